#!/usr/bin/env python3
"""Cuts the game's font down to the characters the game can write, for the browser build's
download. The characters are read from where the game's words come from: the word tables and
the narration tables of every language (their last column), and the digits and marks that
scores, altitudes, times and mission numbers are written with.

usage: subset_font.py FONT OUT TABLE.tsv...
       subset_font.py --check FONT TABLE.tsv...   (exit 1 naming what FONT cannot draw)
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# What the game writes at run time besides the tables' words: numbers (a crash's altitude can be
# below zero), the version under the title ("v1.4.0").
RUN_TIME = set("0123456789 -.:/v")


def characters(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = [l for l in text.splitlines() if l and not l.startswith("#")]
    return "".join(l.split("\t")[-1] for l in lines[1:])


def wanted_by(tables):
    wanted = set(RUN_TIME)
    for table in tables:
        if not table.endswith(".tsv"):
            raise SystemExit("subset_font: %s is not a table (.tsv)" % table)
        wanted.update(c for c in characters(table) if c.isprintable())
    return wanted


def missing_from(font, wanted):
    cmap = font.getBestCmap()
    return sorted(c for c in wanted if ord(c) not in cmap)


def main(argv):
    if len(argv) >= 4 and argv[1] == "--check":
        font_path, tables = argv[2], argv[3:]
        missing = missing_from(TTFont(font_path), wanted_by(tables))
        if missing:
            sys.stderr.write("subset_font: %s has no glyph for %r\n" % (font_path, "".join(missing)))
            return 1
        return 0
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    font_path, out_path, tables = argv[1], argv[2], argv[3:]
    wanted = wanted_by(tables)
    font = TTFont(font_path)
    missing = missing_from(font, wanted)
    if missing:
        # A word the page would show as boxes: the build stops instead.
        sys.stderr.write("subset_font: the font has no glyph for %r, which the tables use\n" % "".join(missing))
        return 1
    options = subset.Options()
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]          # the font's licence and names travel with it
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]   # a font editor's time stamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    font.save(out_path)
    print("subset_font: %d characters kept" % len(wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
