#!/usr/bin/env python3
"""Writes the page's home-screen icons (icon-192.png, icon-512.png) into the folder given: the
Blob character's first idle frame, from the game's own pixel art, on the game's ink colour."""
import pathlib
import struct
import sys
import tomllib
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SKIN = ROOT / "assets" / "sprites" / "skins" / "blob.toml"
SPRITE = "blob_owner_idle"
BACKGROUND = (0x1A, 0x1C, 0x2C)
GRID = 20  # the 16-pixel sprite with a margin, so the launcher's rounded mask cuts no pixels


def colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def png(width, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = pathlib.Path(sys.argv[1])
    skin = tomllib.loads(SKIN.read_text())
    palette = {key: colour(value) for key, value in skin["palette"].items()}
    frame = skin["sprites"][SPRITE]["frames"][0].strip("\n").split("\n")
    offset = (GRID - len(frame)) // 2
    for size in (192, 512):
        rows = []
        for y in range(size):
            row = []
            gy = y * GRID // size - offset
            for x in range(size):
                gx = x * GRID // size - offset
                key = frame[gy][gx] if 0 <= gy < len(frame) and 0 <= gx < len(frame[gy]) else "."
                row.extend(palette.get(key, BACKGROUND))
            rows.append(row)
        (out / f"icon-{size}.png").write_bytes(png(size, rows))


if __name__ == "__main__":
    main()
