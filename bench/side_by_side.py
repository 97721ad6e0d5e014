#!/usr/bin/env python3
"""The game against an empty SDL2 + GL 3.3 window that only clears and presents, side by side.

Builds the game, the empty window (bench/empty_window.cpp) and the present probe
(bench/present_probe.cpp) in BUILD, then runs game and empty window in interleaved pairs on the
same display, with the probe preloaded into both. For each screen it prints the medians of:

  cpu/frame   CPU seconds (all threads) per presented frame, once the screen has settled
  cpu/s       CPU seconds per second over the same span
  fps         presented frames per second
  start       time from exec to the first presented frame
  peak        peak resident memory of the process

and, for each, the median of the game/empty ratios taken pair by pair, so a machine whose speed
drifts during the run still gives a fair ratio.

  bench/side_by_side.py [--build DIR] [--pairs N] [--display xvfb|offscreen] [--scenes A,B]
                       [--game PATH] [--quad]

Screens: Game (the game screen at rest), Title, and Played: stage 18 played, a move every half
second (right, then left, over and over), so that something moves in almost every frame.

--game measures another build of the game (an older commit, say) against the empty window of
BUILD; that build is not rebuilt.

--quad also runs, in every pair, the empty window that draws one textured, blended quad
(bench/quad_window.cpp) and prints its figures and its own ratio to the empty window: the
driver's price of drawing anything, which the game cannot go below.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def parse_args():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(ROOT, "build"), help="CMake build directory")
    p.add_argument("--pairs", type=int, default=5, help="interleaved pairs per screen")
    p.add_argument("--display", choices=["xvfb", "offscreen"], default="xvfb")
    p.add_argument("--scenes", default="Game,Title,Played", help="the game's screens to measure")
    p.add_argument("--warmup", type=float, default=2.5, help="seconds after the first frame before measuring")
    p.add_argument("--window", type=float, default=3.0, help="seconds measured")
    p.add_argument("--no-build", action="store_true", help="use what BUILD already holds")
    p.add_argument("--game", help="the game binary to measure (default: BUILD/stackstep)")
    p.add_argument("--quad", action="store_true", help="also measure the one-quad window")
    return p.parse_args()


PLAYED_STAGE = 18
# Presses start before the measured span and go on past it; the probe ends the run.
PLAYED_SCRIPT = "wait 2.0\n" + "press right\nwait 0.5\npress left\nwait 0.5\n" * 60


def game_command(game, data, scene, scratch):
    if scene != "Played":
        return [game, "--data-dir", data, "--scene", scene]
    script = os.path.join(scratch, "played.txt")
    with open(script, "w") as f:
        f.write(PLAYED_SCRIPT)
    stage = os.path.join(ROOT, "assets", "stages", "18-summit.toml")
    return [game, "--data-dir", data, "--stage", stage, "--stage-id", str(PLAYED_STAGE),
            "--script", script]


def build(directory):
    if not os.path.exists(os.path.join(directory, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", directory, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", directory, "--target", "stackstep", "bench_empty_window",
                    "bench_quad_window", "bench_present_probe"], check=True,
                   stdout=subprocess.DEVNULL)


def start_xvfb():
    """A private X server for the whole run; returns (process, DISPLAY value)."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            server.kill()
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def run(command, env, limit):
    """Starts `command`, waits for it, returns the probe's figures and the peak memory."""
    probe_out = env["BENCH_PROBE_OUT"]
    if os.path.exists(probe_out):
        os.remove(probe_out)
    started = time.monotonic()
    pid = os.posix_spawn(command[0], command, env,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                                       (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    deadline = started + limit
    while True:
        finished, status, usage = os.wait4(pid, os.WNOHANG)
        if finished:
            break
        if time.monotonic() > deadline:
            os.kill(pid, 9)
            _, status, usage = os.wait4(pid, 0)
            break
        time.sleep(0.02)
    figures = {}
    if os.path.exists(probe_out):
        with open(probe_out) as f:
            for line in f:
                key, value = line.split()
                figures[key] = float(value)
    if "cpu_seconds" not in figures:
        sys.exit("no figures from %s (exit status %d)" % (" ".join(command), status))
    window = figures["window_seconds"]
    swaps = figures["swaps"]
    return {
        "cpu/frame": figures["cpu_seconds"] / swaps if swaps else float("nan"),
        "cpu/s": figures["cpu_seconds"] / window,
        "fps": swaps / window,
        "start": figures["first_swap"] - started,
        "peak": usage.ru_maxrss / 1024.0,
    }


UNITS = {"cpu/frame": (1000.0, "ms"), "cpu/s": (1000.0, "ms"), "fps": (1.0, ""),
         "start": (1000.0, "ms"), "peak": (1.0, "MB")}


def main():
    args = parse_args()
    build_dir = os.path.abspath(args.build)
    if not args.no_build:
        build(build_dir)
    game = os.path.abspath(args.game) if args.game else os.path.join(build_dir, "stackstep")
    empty = os.path.join(build_dir, "bench_empty_window")
    quad = os.path.join(build_dir, "bench_quad_window")
    probe = os.path.join(build_dir, "libbench_present_probe.so")

    scratch = tempfile.mkdtemp(prefix="stackstep-side-by-side-")
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    env.update({"SDL_AUDIODRIVER": "dummy", "LD_PRELOAD": probe,
                "BENCH_PROBE_OUT": os.path.join(scratch, "probe.txt"),
                "BENCH_PROBE_WARMUP": str(args.warmup), "BENCH_PROBE_WINDOW": str(args.window)})
    server = None
    if args.display == "xvfb":
        server, display = start_xvfb()
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
        env["SDL_VIDEODRIVER"] = "offscreen"
    limit = args.warmup + args.window + 30.0

    try:
        for scene in args.scenes.split(","):
            results = {"game": [], "empty": []}
            if args.quad:
                results["quad"] = []
            for pair in range(args.pairs):
                data = os.path.join(scratch, "data-%s-%d" % (scene, pair))
                # The order alternates, so neither side always runs on the warmer machine.
                order = [("game", game_command(game, data, scene, scratch)), ("empty", [empty])]
                if args.quad:
                    order.append(("quad", [quad]))
                if pair % 2:
                    order.reverse()
                for side, command in order:
                    results[side].append(run(command, env, limit))
            report(scene, results)
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(scratch, ignore_errors=True)


def median_ratio(results, side, key):
    ratios = [s[key] / e[key] for s, e in zip(results[side], results["empty"]) if e[key]]
    return statistics.median(ratios) if ratios else float("nan")


def report(scene, results):
    name = "Played stage %d" % PLAYED_STAGE if scene == "Played" else scene + " screen"
    quad = "quad" in results
    print("%s (%d pairs, medians)" % (name, len(results["game"])))
    print("  %-10s %12s %12s %8s" % ("", "game", "empty", "ratio") +
          ("%12s %8s" % ("quad", "ratio") if quad else ""))
    for key, (scale, unit) in UNITS.items():
        value = {side: statistics.median(r[key] for r in results[side]) * scale for side in results}
        line = "  %-10s %9.1f %-2s %9.1f %-2s %7.2fx" % (key, value["game"], unit, value["empty"], unit,
                                                      median_ratio(results, "game", key))
        if quad:
            line += " %9.1f %-2s %7.2fx" % (value["quad"], unit, median_ratio(results, "quad", key))
        print(line)
    sys.stdout.flush()


if __name__ == "__main__":
    main()
