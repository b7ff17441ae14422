"""The hills backdrop: a strip of ridges that tiles seamlessly, with trees standing on them."""

import math
import random

from .palette import BIG, EARTH, HL, KHK, KHK_D, OLV, OLV_D, OUT, SMALL
from .sheet import single
from .svg import circle, ellipse, line, poly, rect, stroked, svg


HILLS_W, HILLS_H = 1440, 360


def periodic(terms, base):
    """A ridge made only of whole-period sines, so the strip tiles seamlessly."""
    def f(x):
        return base + sum(a * math.sin(2 * math.pi * k * x / HILLS_W + ph) for a, k, ph in terms)
    return f


def ridge_layer(f, fill, sw=BIG, step=6):
    xs_ = list(range(-12, HILLS_W + 13, step))
    pts = [(x, f(x)) for x in xs_]
    items = [poly(pts + [(HILLS_W + 12, HILLS_H + 10), (-12, HILLS_H + 10)], fill=fill)]
    # Slopes that face the light get a lit band under the ridge, as wide as they are steep.
    band_top, band_bot = [], []
    for x in xs_:
        slope = (f(x + 2) - f(x - 2)) / 4
        lit = max(0.0, min(1.0, -slope * 2.2))
        band_top.append((x, f(x) + sw / 2))
        band_bot.append((x, f(x) + sw / 2 + 12 * lit))
    items.append(poly(band_top + list(reversed(band_bot)), fill=HL, fill_opacity=0.22))
    items.append(line(pts, stroke=OUT, stroke_width=sw))
    return items


def tree(x, ground, h, canopy, sw=SMALL, kind="round"):
    items = [rect(x - 1.5, ground - h * 0.45, 3, h * 0.45 + 3, 0, fill=EARTH, **stroked({}, sw))]
    if kind == "round":
        r = h * 0.33
        cy = ground - h + r
        items += [circle(x, cy, r, fill=canopy, **stroked({}, sw)),
                  circle(x - r * 0.35, cy - r * 0.35, r * 0.32, fill=HL, fill_opacity=0.3)]
    else:  # poplar
        rx, ry = h * 0.2, h * 0.42
        cy = ground - h + ry
        items += [ellipse(x, cy, rx, ry, fill=canopy, **stroked({}, sw)),
                  ellipse(x - rx * 0.35, cy - ry * 0.3, rx * 0.3, ry * 0.35, fill=HL, fill_opacity=0.3)]
    return items


def hills():
    far = periodic([(26, 2, 0.3), (15, 5, 1.1), (7, 9, 2.0)], 138)
    mid = periodic([(22, 3, 2.2), (12, 7, 0.4), (5, 11, 1.0)], 212)
    near = periodic([(16, 2, 4.0), (10, 6, 1.7), (4, 13, 0.5)], 290)
    items = ridge_layer(far, KHK)
    # Tiny copses on the far ridge; khaki-dark so they recede behind the olive ones.
    for x in (330, 346, 362, 780, 1120, 1136):
        items += tree(x, far(x) + 3, 12, KHK_D)
    items += ridge_layer(mid, OLV)
    rnd = random.Random(7)
    for x in (96, 140, 410, 436, 700, 980, 1010, 1046, 1290):
        items += tree(x, mid(x) + 4, rnd.uniform(16, 22), OLV_D, kind="poplar" if x % 3 == 0 else "round")
    items += ridge_layer(near, OLV_D)
    for x in (260, 296, 640, 1160, 1196, 1228):
        items += tree(x, near(x) + 5, rnd.uniform(22, 28), OLV, kind="round" if x % 2 == 0 else "poplar")
    return svg(HILLS_W, HILLS_H, items)


def build_hills(sheet):
    sheet.add_sprite("hills", (HILLS_W, HILLS_H), single("hills.svg", hills()))
