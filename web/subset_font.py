#!/usr/bin/env python3
"""Cuts the game font down to the characters the browser build can show, so that the page's
download stays small: printable ASCII, Latin-1, and every other character that appears in the
game's sources and assets, whether written as itself or by its code point (\\u2190, as C++ and
TOML escape it).  Usage: subset_font.py FONT.ttf OUT.ttf"""
import pathlib
import re
import sys

from fontTools import subset

ROOT = pathlib.Path(__file__).resolve().parent.parent
# engine/input names the keys a hint or the key list shows (the arrows among them).
TEXT_DIRS = ["app", "game", "common", "utilities", "effects", "screens", "debug", "scenes", "assets",
             "engine/input"]
SUFFIXES = {".cpp", ".h", ".toml"}
# \uXXXX and \UXXXXXXXX, as C++ and TOML write a character by its code point.
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for folder in TEXT_DIRS:
        for path in (ROOT / folder).rglob("*"):
            if path.suffix in SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8")
                chars.update(c for c in text if ord(c) > 0x7F)
                for short, long in ESCAPE.findall(text):
                    code = int(short or long, 16)
                    if code > 0x7F and not 0xD800 <= code <= 0xDFFF and code <= 0x10FFFF:
                        chars.add(chr(code))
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
