#!/usr/bin/env python3
"""Cuts the game font down to the characters the browser build can show, so that the page's
download stays small: printable ASCII, Latin-1, and every other character that appears in the
game's sources and assets.  Usage: subset_font.py FONT.ttf OUT.ttf"""
import pathlib
import sys

from fontTools import subset

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXT_DIRS = ["app", "game", "common", "utilities", "effects", "screens", "debug", "scenes", "assets"]
SUFFIXES = {".cpp", ".h", ".toml"}


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for folder in TEXT_DIRS:
        for path in (ROOT / folder).rglob("*"):
            if path.suffix in SUFFIXES and path.is_file():
                chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return chars


def main():
    source, out = sys.argv[1], sys.argv[2]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters()))
    subsetter.subset(font)
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main()
