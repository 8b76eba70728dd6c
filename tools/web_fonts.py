#!/usr/bin/env python3
"""Cuts the game's fonts down to the letters it can show, for the browser build: printable ASCII,
Latin-1 and every letter of the language table and of the game's own texts. A text the game
makes at run time is made of digits, signs and these.

    python3 tools/web_fonts.py OUT_FOLDER FONT...

writes OUT_FOLDER/NAME.ttf for each FONT (the first face of a collection).
"""
import os
import sys

from fontTools import subset

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Where the letters the game shows are written down.
TEXT_SOURCES = (os.path.join(ROOT, "assets"), os.path.join(ROOT, "game"))
TEXT_SUFFIXES = (".tsv", ".json", ".cpp", ".h")


def letters():
    found = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    for folder in TEXT_SOURCES:
        for base, _, names in os.walk(folder):
            for name in names:
                if name.endswith(TEXT_SUFFIXES):
                    with open(os.path.join(base, name), encoding="utf-8") as text:
                        found |= {ord(c) for c in text.read() if ord(c) > 0x7F}
    return sorted(found)


def cut(font_path, out_path, unicodes):
    options = subset.Options()
    options.font_number = 0
    options.hinting = False  # the game's texts are drawn large; hints only weigh
    options.desubroutinize = True
    options.notdef_outline = True
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    subset.save_font(font, out_path, options)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: web_fonts.py OUT_FOLDER FONT...")
    out_folder, fonts = sys.argv[1], sys.argv[2:]
    os.makedirs(out_folder, exist_ok=True)
    unicodes = letters()
    for font_path in fonts:
        name = os.path.splitext(os.path.basename(font_path))[0] + ".ttf"
        cut(font_path, os.path.join(out_folder, name), unicodes)
        print(f"web_fonts: {name} {os.path.getsize(os.path.join(out_folder, name)) / 1e3:.0f} kB of "
              f"{os.path.getsize(font_path) / 1e3:.0f} kB, {len(unicodes)} letters")


if __name__ == "__main__":
    main()
