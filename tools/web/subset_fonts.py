#!/usr/bin/python3
"""Cuts the game's fonts down to the characters the game can show, for the browser page: the main
font (CJK and Latin) is most of the page's download otherwise.

The characters kept: every character of the content's JSON files (texts, names, tables) and of the
sources' string literals, printable ASCII, Latin-1, general punctuation, the CJK symbols and
punctuation and the full-width forms. Both fonts keep the same set, so the fallback still covers what
the main font lacks.

Usage: subset_fonts.py OUT_DIR MAIN_FONT FALLBACK_FONT DIR...   (DIRs are searched for .json, .cpp, .h)
Writes OUT_DIR/Main.ttf and OUT_DIR/Fallback.ttf. Needs Debian's python3-fonttools.
"""

import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def characters(dirs):
    chars = set()
    for lo, hi in ((0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x3000, 0x303F), (0xFF00, 0xFFEF)):
        chars.update(range(lo, hi + 1))
    for top in dirs:
        for dirpath, _, files in os.walk(top):
            for name in files:
                if not name.endswith((".json", ".cpp", ".h")):
                    continue
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(ord(c) for c in f.read() if ord(c) >= 0x80)
    return chars


def cut(source, target, chars):
    options = subset.Options()
    options.font_number = 0  # the first font of a collection
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    font = subset.load_font(source, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=chars)
    subsetter.subset(font)
    tmp = target + ".tmp"
    subset.save_font(font, tmp, options)
    TTFont(tmp).close()  # reads back, or fails before the old file is replaced
    os.replace(tmp, target)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    out, main_font, fallback_font, dirs = argv[0], argv[1], argv[2], argv[3:]
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are no news
    os.makedirs(out, exist_ok=True)
    chars = characters(dirs)
    cut(main_font, os.path.join(out, "Main.ttf"), chars)
    cut(fallback_font, os.path.join(out, "Fallback.ttf"), chars)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
