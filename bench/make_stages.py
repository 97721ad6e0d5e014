#!/usr/bin/env python3
"""Writes the large stages the search benchmarks and the played-stage checks run on.

  bench/make_stages.py [DIR]     (default: bench/stages)

walled-9x10.toml and walled-64x64.toml: an open room with a few ledges, the start on the floor
at the left and the goal sealed in walls at the right, so no press ever clears them: every
search from them must see all it can before it may answer. With clone limit 99 the big one
has far more situations than any search may hold.
"""
import os
import sys

ROOT = os.path.dirname(os.path.abspath(__file__))


def room(width, height, clone_limit):
    grid = [["." for _ in range(width)] for _ in range(height)]
    grid[height - 1] = ["#"] * width
    # Ledges every few rows, alternating sides, so characters can climb and fall far.
    for row in range(height - 4, 0, -4):
        left = (row // 4) % 2 == 0
        span = range(0, width // 3) if left else range(width - width // 3, width)
        for column in span:
            grid[row][column] = "#"
    grid[height - 2][0] = "S"
    # The goal in a sealed cell near the floor at the right.
    goal = width - 2
    for dr, dc in [(-1, 0), (0, -1), (0, 1), (-1, -1), (-1, 1)]:
        r, c = height - 2 + dr, goal + dc
        if 0 <= c < width:
            grid[r][c] = "#"
    grid[height - 2][goal] = "G"
    rows = "\n".join("".join(row) for row in grid)
    return ("clone_limit = %d\ncamera_offset = [0.0, 0.0]\ncamera_size_offset = 0.0\n"
            'note = "A room whose goal is sealed in: no press clears it."\n'
            'map = """\n%s\n"""\n' % (clone_limit, rows))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "stages")
    os.makedirs(out, exist_ok=True)
    for name, (w, h, limit) in {"walled-9x10.toml": (9, 10, 4),
                                "walled-64x64.toml": (64, 64, 99)}.items():
        with open(os.path.join(out, name), "w") as f:
            f.write(room(w, h, limit))


if __name__ == "__main__":
    main()
