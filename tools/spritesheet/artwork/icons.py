"""The glyphs on the round buttons.

Icons are cream glyphs with the small outline and a solid drop shadow to the lower right; they
are drawn over the steel round button.
"""

import math

from .palette import HL, OLV, OUT, SMALL, STL_D
from .shapes import outlined_stroke_path, star_points
from .svg import circle, ellipse, group, n, path, poly, rect, svg


ICON_SW = SMALL


def icon(draw):
    """draw(fill, line, accent) -> items; called twice so the shadow is an exact
    silhouette of the glyph."""
    shadow = group(draw(STL_D, STL_D, STL_D, shadow=True), "translate(2 3)")
    return svg(72, 72, [shadow] + draw(HL, OUT, OLV, shadow=False))


def icon_store(fill, ln, acc, shadow):
    sw = ICON_SW
    return (outlined_stroke_path("M 25 30 V 22 A 11 11 0 0 1 47 22 V 30", fill, 5, ln, sw) +
            [path("M 14 27 H 58 L 61 63 H 11 Z", fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round"),
             circle(25, 33, 2.5, fill=ln), circle(47, 33, 2.5, fill=ln),
             poly(star_points(36, 48, 9, 3.8), fill=acc, stroke=ln, stroke_width=sw, stroke_linejoin="round")])


def icon_arcade(fill, ln, acc, shadow):
    sw = ICON_SW
    body = ("M 20 22 H 52 C 61 22 65 28 66 36 L 68 48 C 69 57 61 61 55 55 L 49 48 H 23 L 17 55 "
            "C 11 61 3 57 4 48 L 6 36 C 7 28 11 22 20 22 Z")
    return [path(body, fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round"),
            rect(15, 32, 6, 16, 1.5, fill=ln), rect(10, 37, 16, 6, 1.5, fill=ln),
            circle(52, 39, 4.5, fill=acc, stroke=ln, stroke_width=sw),
            circle(59, 32, 4.5, fill=acc, stroke=ln, stroke_width=sw),
            rect(31, 31, 10, 4, 2, fill=ln)]


def icon_social(fill, ln, acc, shadow):
    sw = ICON_SW
    d = ("M 22 10 H 50 A 14 14 0 0 1 64 24 V 35 A 14 14 0 0 1 50 49 H 34 L 18 62 L 21 49 "
         "A 13 13 0 0 1 8 35 V 24 A 14 14 0 0 1 22 10 Z")
    return [path(d, fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round"),
            circle(24, 30, 4, fill=ln), circle(36, 30, 4, fill=ln), circle(48, 30, 4, fill=ln)]


def icon_video(fill, ln, acc, shadow):
    sw = ICON_SW
    return [rect(27, 54, 18, 8, 3, fill=fill, stroke=ln, stroke_width=sw),
            rect(7, 12, 58, 42, 10, fill=fill, stroke=ln, stroke_width=sw),
            path("M 30 23 L 48 33 L 30 43 Z", fill=acc, stroke=ln, stroke_width=sw, stroke_linejoin="round")]


def icon_back(fill, ln, acc, shadow):
    sw = ICON_SW
    pts = [(8, 36), (32, 13), (32, 27), (62, 27), (62, 45), (32, 45), (32, 59)]
    return [poly(pts, fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round")]


def icon_music(fill, ln, acc, shadow):
    sw = ICON_SW
    items = [poly([(28, 18), (60, 9), (60, 20), (28, 29)], fill=fill, stroke=ln, stroke_width=sw,
                  stroke_linejoin="round"),
             rect(25, 20, 6, 36, 0, fill=fill, stroke=ln, stroke_width=sw),
             rect(57, 11, 6, 36, 0, fill=fill, stroke=ln, stroke_width=sw)]
    for cx, cy in ((21, 56), (53, 47)):
        items.append(group([ellipse(0, 0, 10, 7.5, fill=fill, stroke=ln, stroke_width=sw)],
                           f"translate({cx} {cy}) rotate(-22)"))
    # Redraw the stems' inner fill so the heads' outlines do not cut them.
    items += [rect(26, 24, 4, 28, 0, fill=fill), rect(58, 15, 4, 28, 0, fill=fill)]
    return items


def icon_sound(fill, ln, acc, shadow):
    sw = ICON_SW
    items = [path("M 8 28 H 20 L 35 15 V 57 L 20 44 H 8 Z", fill=fill, stroke=ln, stroke_width=sw,
                  stroke_linejoin="round")]
    for r, wdt in ((11, 5), (21, 5)):
        a = math.radians(42)
        x0, y0 = 38 + r * math.cos(-a), 36 + r * math.sin(-a)
        x1, y1 = 38 + r * math.cos(a), 36 + r * math.sin(a)
        items += outlined_stroke_path(f"M {n(x0)} {n(y0)} A {r} {r} 0 0 1 {n(x1)} {n(y1)}", fill, wdt, ln, sw)
    return items


def icon_trophy(fill, ln, acc, shadow):
    sw = ICON_SW
    items = (outlined_stroke_path("M 20 18 H 12 C 9 31 15 36 24 37", fill, 4, ln, sw) +
             outlined_stroke_path("M 52 18 H 60 C 63 31 57 36 48 37", fill, 4, ln, sw) +
             [rect(31, 44, 10, 12, 0, fill=fill, stroke=ln, stroke_width=sw),
              path("M 18 10 H 54 V 24 C 54 38 46 46 36 46 C 26 46 18 38 18 24 Z", fill=fill, stroke=ln,
                   stroke_width=sw, stroke_linejoin="round"),
              rect(21, 55, 30, 9, 2.5, fill=fill, stroke=ln, stroke_width=sw),
              poly(star_points(36, 27, 9, 3.8), fill=acc, stroke=ln, stroke_width=sw, stroke_linejoin="round")])
    return items


def icon_pause(fill, ln, acc, shadow):
    sw = ICON_SW
    return [rect(18, 14, 13, 44, 3, fill=fill, stroke=ln, stroke_width=sw),
            rect(41, 14, 13, 44, 3, fill=fill, stroke=ln, stroke_width=sw)]


def icon_play(fill, ln, acc, shadow):
    sw = ICON_SW
    return [path("M 20 12 L 60 36 L 20 60 Z", fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round")]


def icon_retry(fill, ln, acc, shadow):
    sw = ICON_SW
    # Most of a circle, its open end leading into an arrowhead: go round again.
    r, cx, cy = 20, 36, 38
    a0, a1 = math.radians(-60), math.radians(215)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    items = outlined_stroke_path(f"M {n(x0)} {n(y0)} A {r} {r} 0 1 1 {n(x1)} {n(y1)}", fill, 7, ln, sw)
    tip = [(x0 - 13, y0 - 9), (x0 + 10, y0 - 13), (x0 + 5, y0 + 10)]
    items.append(poly(tip, fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round"))
    return items


def icon_watch(fill, ln, acc, shadow):
    sw = ICON_SW
    # An eye: what happened, seen again.
    return [path("M 6 36 C 18 16 54 16 66 36 C 54 56 18 56 6 36 Z", fill=fill, stroke=ln, stroke_width=sw,
                 stroke_linejoin="round"),
            circle(36, 36, 11, fill=acc, stroke=ln, stroke_width=sw),
            circle(36, 36, 4.5, fill=ln)]
