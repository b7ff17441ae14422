"""The trees and bushes the bomber flies past, standing on the canvas bottom edge."""

import math

from .bursts import scaled
from .palette import BARK, BIG, EARTH, KHK_D, LEAF_LIT, OLV, OLV_D, OUT, SMALL, light_of
from .sheet import idle
from .svg import blob, circle, ellipse, line, path, pathd, poly, stroked, svg


def canopy(circles, sw=BIG, lit_until=None, lit_above=None):
    """A leafy crown in the clouds' manner: the silhouette in shade, the body
    lifted to the upper left leaving a shaded rim, and a lit crown made of the
    upper-left clumps shrunk toward the light, merging into one mass."""
    items = blob(circles, OLV_D, sw)
    cx0, cy0 = centroid(circles)
    body = scaled(circles, cx0, cy0, 0.92, -2, -3)
    items += blob(body, OLV, 0)
    xs_ = [c[0] for c in circles]
    lit_until = lit_until if lit_until is not None else min(xs_) + 0.6 * (max(xs_) - min(xs_))
    lit_above = lit_above if lit_above is not None else cy0 + 4
    lit = [(x - 0.14 * r, y - 0.2 * r, 0.72 * r) for x, y, r in body if x < lit_until and y < lit_above]
    items += blob(lit, LEAF_LIT, 0)
    # A few leaf-clump crescents in the shaded half give the mass some texture.
    for x, y, r in body:
        if x > cx0 - 4 and y > cy0 - 10 and r > 12:
            a0, a1 = math.radians(20), math.radians(110)
            rr = r * 0.55
            items.append(path(pathd(["M", x + rr * math.cos(a0), y + rr * math.sin(a0), "A", rr, rr, 0, 0, 1,
                                     x + rr * math.cos(a1), y + rr * math.sin(a1)]),
                              fill="none", stroke=OLV_D, stroke_width=2.2, stroke_linecap="round"))
    return items


def centroid(circles):
    return (sum(c[0] for c in circles) / len(circles), sum(c[1] for c in circles) / len(circles))


def trunk(pts, widths, colour, sw=BIG):
    """A tapered limb along pts; all outlines go first so forks merge cleanly."""
    under, over = [], []
    for (x0, y0), (x1, y1), w0, w1 in zip(pts, pts[1:], widths, widths[1:]):
        dx, dy = x1 - x0, y1 - y0
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L, dx / L
        quad = [(x0 + nx * w0 / 2, y0 + ny * w0 / 2), (x1 + nx * w1 / 2, y1 + ny * w1 / 2),
                (x1 - nx * w1 / 2, y1 - ny * w1 / 2), (x0 - nx * w0 / 2, y0 - ny * w0 / 2)]
        under.append(poly(quad, fill=OUT, stroke=OUT, stroke_width=2 * sw, stroke_linejoin="round"))
        over.append(poly(quad, fill=colour))
    for (x, y), wd in zip(pts[1:-1], widths[1:-1]):
        under.append(circle(x, y, wd / 2 + sw, fill=OUT))
        over.append(circle(x, y, wd / 2, fill=colour))
    return under, over


def limbs(specs, colour, sw=BIG, lit=None, feet=()):
    """specs: [(points, widths)]; drawn as one outlined mass with any foot
    outlines (path data) merged in, then a lit edge on the side facing the light."""
    under, over = [], []
    for d in feet:
        under.append(path(d, fill=OUT, stroke=OUT, stroke_width=2 * sw, stroke_linejoin="round"))
        over.append(path(d, fill=colour))
    for pts, widths in specs:
        u, o = trunk(pts, widths, colour, sw)
        under += u
        over += o
    items = under + over
    lit = lit or light_of(colour, 0.3)
    for pts, widths in specs:
        if widths[0] < 5:
            continue
        edge = [(x - wd * 0.28, y) for (x, y), wd in zip(pts, widths)]
        items.append(line(edge[:max(2, len(edge) - 1)], stroke=lit, stroke_width=max(1.4, widths[0] * 0.16),
                          stroke_opacity=0.8))
    return items


def roots(cx, gy, w):
    """A flared foot (path data) so the trunk seems to grip the ground; it runs
    under the canvas edge so no outline shows along the ground."""
    return pathd(["M", cx - w * 2.3, gy + 4, "Q", cx - w * 1.05, gy - 1, cx - w, gy - w * 2.6,
                  "L", cx + w, gy - w * 2.6, "Q", cx + w * 1.05, gy - 1, cx + w * 2.5, gy + 4, "Z"])


def greentree1():
    w, h = 90, 150
    items = limbs([([(45, h + 4), (45, 96), (46, 70)], [13, 11, 9]),
                   ([(45, 98), (33, 82), (28, 68)], [6, 5, 3.5]),
                   ([(46, 88), (58, 74), (62, 64)], [6, 4.5, 3.5])], EARTH, feet=[roots(45, h, 6.5)])
    crown = [(45, 32, 22), (28, 50, 17), (62, 48, 18), (36, 70, 16), (57, 70, 16), (45, 56, 21),
             (30, 32, 13), (60, 30, 14), (44, 16, 13), (70, 64, 11), (22, 66, 11)]
    items += canopy(crown)
    return svg(w, h, items)


def greentree2():
    w, h = 110, 180
    items = limbs([([(55, h + 4), (54, 124), (50, 96), (40, 76)], [16, 14, 11, 8]),
                   ([(53, 118), (66, 98), (76, 78)], [10, 8, 6]),
                   ([(50, 100), (36, 90), (24, 84)], [6, 4.5, 3])], EARTH, feet=[roots(55, h, 8)])
    # Two clumps with a gap of sky between them, so it reads differently from the round tree.
    crown = [(36, 52, 21), (22, 70, 15), (48, 32, 17), (32, 30, 12), (44, 74, 14), (26, 86, 10),
             (76, 58, 18), (90, 74, 13), (66, 78, 14), (80, 40, 13), (94, 54, 10), (58, 18, 12)]
    items += canopy(crown, lit_until=92, lit_above=62)
    return svg(w, h, items)


def bush():
    w, h = 100, 55
    # The lowest clumps run past the canvas bottom, so the ground cuts the bush off square.
    circles = [(20, 40, 15), (38, 28, 19), (60, 24, 20), (78, 36, 16), (50, 44, 16), (86, 46, 11), (12, 50, 10),
               (30, 50, 13), (70, 50, 13)]
    return svg(w, h, canopy(circles, BIG, lit_until=58))


def dead_tree(w, h, specs, stub=None):
    base = specs[0]
    items = limbs(specs, BARK, feet=[roots(base[0][0][0], h, base[1][0] * 0.42)])
    if stub:  # a snapped end shows pale heartwood
        x, y, r = stub
        items.append(ellipse(x, y, r, r * 0.55, fill=KHK_D, **stroked({}, SMALL)))
    return svg(w, h, items)


def deadtree1():
    w, h = 80, 140
    return dead_tree(w, h, [
        ([(40, h + 4), (40, 100), (38, 60), (42, 22), (44, 6)], [12, 10, 7.5, 4.5, 2.5]),
        ([(39, 84), (26, 70), (18, 48), (14, 36)], [6, 5, 3.5, 2.2]),
        ([(39, 68), (54, 52), (60, 34), (66, 24)], [5.5, 4.5, 3, 2]),
        ([(41, 38), (30, 26), (26, 16)], [3.5, 2.8, 2]),
        ([(20, 56), (10, 50)], [3, 2])])


def deadtree2():
    w, h = 100, 160
    return dead_tree(w, h, [
        ([(48, h + 4), (50, 120), (46, 90), (52, 64), (48, 44)], [16, 13, 11, 8, 6]),
        ([(47, 96), (30, 82), (16, 60), (10, 40)], [7.5, 6, 4.5, 3]),
        ([(50, 74), (70, 60), (82, 40), (92, 30)], [7, 5.5, 4, 2.5]),
        ([(22, 70), (8, 66), (4, 58)], [3.5, 2.5, 2]),
        ([(78, 48), (84, 28), (82, 16)], [3.5, 2.6, 2]),
        ([(49, 50), (38, 30), (36, 18)], [4.5, 3.2, 2.2]),
        ([(50, 112), (66, 104)], [6, 3.5])], stub=(48, 43, 4))


def deadtree3():
    w, h = 90, 120
    return dead_tree(w, h, [
        ([(36, h + 4), (38, 90), (46, 60), (58, 38)], [14, 12, 9, 7]),
        ([(43, 70), (26, 56), (16, 40), (12, 28)], [6, 5, 3.5, 2.2]),
        ([(55, 44), (72, 36), (84, 24)], [5, 3.5, 2.2]),
        ([(57, 42), (58, 24), (64, 12)], [4, 3, 2]),
        ([(20, 48), (8, 46)], [2.8, 2])], stub=(58.5, 37.5, 4.2))


def build_plants(sheet):
    sheet.add_sprite("greentree1", (90, 150), idle("greentree1.svg", greentree1()))
    sheet.add_sprite("greentree2", (110, 180), idle("greentree2.svg", greentree2()))
    sheet.add_sprite("bush", (100, 55), idle("bush.svg", bush()))
    sheet.add_sprite("deadtree1", (80, 140), idle("deadtree1.svg", deadtree1()))
    sheet.add_sprite("deadtree2", (100, 160), idle("deadtree2.svg", deadtree2()))
    sheet.add_sprite("deadtree3", (90, 120), idle("deadtree3.svg", deadtree3()))
