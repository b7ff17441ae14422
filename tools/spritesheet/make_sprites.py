#!/usr/bin/env python3
"""Writes every SVG under assets/sprites/ and assets/sprites.json.

The art is authored as code (the artwork package, one module per family of sprites) rather than
in an editor so that shared pieces (the bomber, puffs, buttons) stay identical across frames and
sprites, and so the palette and outline weights live in one place. Re-run after editing; the
output is committed alongside this script.

With --check nothing is written over the assets: the pictures are drawn into a scratch folder
and compared with the committed ones, and every file that differs, is missing or is extra is
listed; the exit status is 1 if there is any.
"""
import argparse
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # the test suite runs this from the source tree; leave no caches in it

from artwork.build import make_sheet  # noqa: E402 (after the line above, on purpose)
from artwork.check import differences  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def check(sheet, assets):
    with tempfile.TemporaryDirectory(prefix="sortie-sprites-") as drawn:
        sheet.write(drawn)
        differ, missing, extra = differences(drawn, assets)
    if not (differ or missing or extra):
        print(f"{len(sheet.files)} pictures and the sprite index match the generator", file=sys.stderr)
        return 0
    print(f"the pictures in {assets} are not what tools/spritesheet/make_sprites.py draws:", file=sys.stderr)
    for word, files in (("differs", differ), ("missing", missing), ("extra", extra)):
        for rel in files:
            print(f"  {word}: {rel}", file=sys.stderr)
    print("run python3 tools/spritesheet/make_sprites.py and commit assets/sprites/ and assets/sprites.json"
          " (an extra file is one no sprite names any more: delete it)", file=sys.stderr)
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the committed pictures with what this draws instead of writing them")
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"),
                        help="the assets folder holding sprites/ and sprites.json (default: the game's)")
    args = parser.parse_args()
    if args.check and not os.path.isdir(args.assets):
        parser.error(f"no assets folder at {args.assets}")
    sheet = make_sheet()
    if args.check:
        return check(sheet, args.assets)
    sheet.write(args.assets)
    print(f"wrote {len(sheet.index)} sprites", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
