#!/usr/bin/env python3
"""Makes the full-bleed form of the app icon that phones crop to their own shape (a "maskable"
icon, and the one iOS puts on the home screen): the icon's sky fills the whole square and the
emblem shrinks into the middle, inside the circle that every crop keeps.

usage: full_bleed_icon.py ICON.svg OUT.svg
"""
import re
import sys

EMBLEM_SCALE = 0.74  # the emblem's corners stay inside the central circle of 80 % of the side


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        svg = f.read()
    size = float(re.search(r'viewBox="0 0 ([0-9.]+) ', svg).group(1))
    tile = re.search(r"<rect\b[^>]*/>", svg)
    if not tile:
        sys.stderr.write("full_bleed_icon: %s has no tile <rect> to widen\n" % argv[1])
        return 1
    fill = re.search(r'fill="([^"]+)"', tile.group(0)).group(1)
    c = size / 2
    body = svg[tile.end():svg.rindex("</svg>")]
    svg = (svg[:tile.start()]
           + '<rect width="%g" height="%g" fill="%s"/>\n' % (size, size, fill)
           + '  <g transform="translate(%g %g) scale(%g) translate(%g %g)">' % (c, c, EMBLEM_SCALE, -c, -c)
           + body + "</g>\n</svg>\n")
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(svg)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
