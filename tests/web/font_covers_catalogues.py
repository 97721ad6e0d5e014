#!/usr/bin/python3
"""The browser build's cut-down font draws every character of every message catalogue.

    font_covers_catalogues.py FONT.ttf

Cuts FONT.ttf down as the browser build does (web/subset_font.py), then reads the code points
of assets/lang/*.toml and fails, naming each, when the cut font has no glyph for one."""
import pathlib
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent


def main():
    with tempfile.TemporaryDirectory() as scratch:
        cut = pathlib.Path(scratch) / "game.ttf"
        subprocess.run([sys.executable, str(ROOT / "web" / "subset_font.py"), sys.argv[1], str(cut)],
                       check=True)
        cmap = TTFont(cut).getBestCmap()
    missing = []
    catalogues = sorted((ROOT / "assets" / "lang").glob("*.toml"))
    for catalogue in catalogues:
        for character in sorted(set(catalogue.read_text(encoding="utf-8"))):
            if ord(character) >= 0x20 and ord(character) not in cmap:
                missing.append(f"{catalogue.name}: U+{ord(character):04X} {character}")
    if len(catalogues) < 2:
        missing.append("fewer than two catalogues in assets/lang")
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
