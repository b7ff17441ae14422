#!/usr/bin/env python3
"""Cuts the game's font down to the characters the game can write, for the browser build's
download. The characters are read from where the game's words come from: the string literals
of the game's code (captions, label texts), the narration table, and the digits that scores,
altitudes and mission numbers are written with.

usage: subset_font.py FONT OUT SOURCE...   (a .tsv source gives its last column, code its literals)
"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# A C++ string literal, escapes included; raw strings and character literals do not carry text
# the game shows.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def characters(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith(".tsv"):
        lines = [l for l in text.splitlines() if l and not l.startswith("#")]
        return "".join(l.split("\t")[-1] for l in lines[1:])
    return "".join(m.group(1).encode("latin-1", "backslashreplace").decode("unicode_escape", "ignore")
                   if m.group(1).isascii() else m.group(1) for m in LITERAL.finditer(text))


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    font_path, out_path, sources = argv[1], argv[2], argv[3:]
    wanted = set("0123456789 -")  # numbers the game formats at run time
    for source in sources:
        wanted.update(c for c in characters(source) if c.isprintable())
    font = TTFont(font_path)
    cmap = font.getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in cmap)
    if missing:
        sys.stderr.write("subset_font: the font has no glyph for %r; they will show as boxes\n" % "".join(missing))
    options = subset.Options()
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]          # the font's licence and names travel with it
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]   # a font editor's time stamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted if ord(c) in cmap])
    subsetter.subset(font)
    font.save(out_path)
    print("subset_font: %d characters kept" % len(wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
