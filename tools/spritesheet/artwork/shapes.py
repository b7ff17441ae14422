"""Small shapes several families share: the inner shadows of rounded faces, stars, outlined
strokes, highlight lines and sandbag walls.
"""

import math

from .palette import HL, KHK, KHK_D, SMALL
from .svg import line, path, pathd, rect, stroked


def rr_top_band(x, y, w, h, r, d):
    """The part of a rounded rect not covered by itself moved down by d: an
    inner shadow under the top edge, exact without needing a clip path."""
    return pathd(["M", x, y + r + d, "L", x, y + r, "A", r, r, 0, 0, 1, x + r, y, "L", x + w - r, y,
                  "A", r, r, 0, 0, 1, x + w, y + r, "L", x + w, y + r + d,
                  "A", r, r, 0, 0, 0, x + w - r, y + d, "L", x + r, y + d, "A", r, r, 0, 0, 0, x, y + r + d, "Z"])


def circle_top_band(cx, cy, r, d):
    """Crescent: a circle minus itself moved down by d."""
    hx = math.sqrt(r * r - (d / 2) ** 2)
    yy = cy + d / 2
    return pathd(["M", cx - hx, yy, "A", r, r, 0, 1, 1, cx + hx, yy, "A", r, r, 0, 0, 0, cx - hx, yy, "Z"])


def star_points(cx, cy, r_out, r_in, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / k)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def outlined_stroke_path(d, colour, width, line_col, sw):
    return [path(d, fill="none", stroke=line_col, stroke_width=width + 2 * sw, stroke_linecap="round",
                 stroke_linejoin="round"),
            path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                 stroke_linejoin="round")]


def hl_line(points, width=1.5, opacity=0.7):
    return line(points, stroke=HL, stroke_width=width, stroke_opacity=opacity)


def sandbags(x0, gy, rows, count, bw=15, bh=8, sw=SMALL):
    """A staggered pile, each row one bag shorter and half a bag in."""
    items = []
    for r in range(rows):
        y = gy - sw / 2 - (r + 1) * bh + r * 1.2
        for i in range(count - r):
            x = x0 + r * bw / 2 + i * (bw - 1)
            items.append(rect(x, y, bw, bh, bh / 2.4, fill=KHK, **stroked({}, sw)))
            items.append(rect(x + 2.5, y + bh - 3.2, bw - 5, 1.8, 0.9, fill=KHK_D))
            items.append(line([(x + 3, y + 2.2), (x + bw * 0.5, y + 2.2)], stroke=HL, stroke_width=1.3,
                              stroke_opacity=0.7))
    return items
