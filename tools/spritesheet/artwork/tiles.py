"""The ground and sea tiles the flight lays end to end; their surface is on the canvas top edge."""

import math
import random

from .palette import (
    BIG, EARTH, HL, KHK, KHK_D, OLV, OLV_D, OUT, SEA, SEA_L, SKY_D, SMALL, STL, STL_D, light_of,
    mix, shade_of)
from .sheet import frames, idle
from .svg import ellipse, group, line, n, poly, rect, stroked, svg


TILE_W, TILE_H = 420, 160
TILE_PLAIN = 120  # tiles overlap by up to this much, so both side bands stay identical columns
WAVE = 50         # divides both usual tile spacings (300, 350), so crests line up across the joins;
                  # every wave feature is a function of x alone with its phase fixed to x = 0


def window(x):
    """0 across the plain side bands, rising smoothly to 1 mid-tile, so any
    detail has faded out before it could meet a neighbour's edge."""
    a, b = TILE_PLAIN, TILE_W - TILE_PLAIN
    if x <= a or x >= b:
        return 0.0
    return math.sin(math.pi * (x - a) / (b - a)) ** 2


def strip(top, bottom, x0=0, x1=TILE_W, step=2):
    xs_ = [x0 + i * step for i in range(int((x1 - x0) / step) + 1)]
    return [(x, top(x)) for x in xs_] + [(x, bottom(x)) for x in reversed(xs_)]


def stone(cx, cy, rx, ry, rot, fill, sw=SMALL):
    return group([ellipse(0, 0, rx, ry, fill=fill, **stroked({}, sw)),
                  ellipse(-rx * 0.3, -ry * 0.35, rx * 0.45, ry * 0.3, fill=HL, fill_opacity=0.35)],
                 f"translate({n(cx)} {n(cy)}) rotate({n(rot)})")


def ground_tile():
    w, h = TILE_W, TILE_H

    def lip(x):
        u = ((x - TILE_PLAIN) / 15) % 1.0
        return 12 + window(x) ** 0.5 * 4.5 * math.sin(math.pi * u) ** 0.6  # rounded tufts, pinched between

    items = [rect(0, 0, w, h, fill=EARTH)]
    # Strata: straight where tiles meet, bowing gently mid-tile.
    mid = (TILE_W - 2 * TILE_PLAIN)
    bow = lambda x, k, a: a * window(x) * math.sin(2 * math.pi * k * (x - TILE_PLAIN) / mid)
    items.append(poly(strip(lambda x: 50 + bow(x, 1, 5), lambda x: 58 + bow(x, 1, 5) + 3 * window(x)),
                      fill=shade_of(EARTH, 0.22)))
    items.append(poly(strip(lambda x: 84 + bow(x, 1.5, -4), lambda x: 89 + bow(x, 1.5, -4)),
                      fill=mix(EARTH, KHK_D, 0.45)))
    items.append(poly(strip(lambda x: 122 + bow(x, 1, 3), lambda x: h + 1), fill=shade_of(EARTH, 0.3)))
    # Grit and stones only mid-tile.
    rnd = random.Random(17)
    for _ in range(26):
        x = rnd.uniform(TILE_PLAIN + 12, w - TILE_PLAIN - 12)
        y = rnd.uniform(24, 150)
        r = rnd.uniform(1.2, 2.4)
        items.append(ellipse(x, y, r * 1.4, r, fill=mix(EARTH, KHK, 0.3) if rnd.random() < 0.6 else shade_of(EARTH, 0.4)))
    items += [stone(168, 70, 9, 6, -8, STL), stone(184, 74, 5, 3.5, 12, KHK_D),
              stone(252, 108, 11, 7, 6, KHK_D), stone(232, 36, 6, 4, -14, STL),
              stone(206, 138, 8, 5, 0, STL_D)]
    # Grass lip: the overhang's shadow, the turf with its dark underside, then the surface line.
    items.append(poly(strip(lambda x: lip(x), lambda x: lip(x) + 6), fill=shade_of(EARTH, 0.4)))
    items.append(poly(strip(lambda x: 0, lip), fill=OLV))
    items.append(poly(strip(lambda x: max(lip(x) - 4, 8), lip), fill=OLV_D))
    items.append(line([(x, lip(x)) for x in range(0, w + 1, 1)], stroke=OUT, stroke_width=SMALL,
                      stroke_linecap="butt"))
    items.append(rect(0, 5, w, 2, fill=light_of(OLV, 0.45)))
    items.append(rect(0, 0, w, BIG, fill=OUT))
    return svg(w, h, items)


def water_tile(frame):
    w, h = TILE_W, TILE_H
    ph = WAVE / 6 * frame     # crests move one way,
    drift = -WAVE / 10 * frame  # the swell under them the other, so the sea reads as moving

    def crest(x):
        u = ((x - ph) / WAVE) % 1.0
        # Cusped at the crest, round in the trough; kept shallow so a hull standing on
        # the surface line leaves only a sliver of sky above the troughs.
        return 1.5 + 3.2 * math.sin(math.pi * u) ** 0.75

    def swell(y0, amp, k=1, off=0.0):
        return lambda x: y0 + amp * math.sin(2 * math.pi * k * (x - drift) / WAVE + off)

    deep = mix(SEA, SKY_D, 0.45)
    items = [poly(strip(crest, lambda x: h + 1, step=1), fill=SEA)]
    items.append(poly(strip(crest, swell(22, 3), step=1), fill=SEA_L))
    items.append(poly(strip(swell(58, 2.5, 1, 2.0), swell(63, 3, 1, 2.6)), fill=mix(SEA, SEA_L, 0.5)))
    items.append(poly(strip(swell(104, 3, 1, 1.0), lambda x: h + 1), fill=deep))
    # Glints repeat every wave, staggered between rows; offsets and lengths are in
    # sixtieths of a wave so they keep their places within it.
    rows = ((34, ((6, 16), (34, 6))), (46, ((48, 8),)), (76, ((22, 12), (44, 4))), (122, ((10, 9),)))
    for row, (y, dashes) in enumerate(rows):
        for k in range(-1, TILE_W // WAVE + 2):
            for off, ln in dashes:
                off, ln = off * WAVE / 60, ln * WAVE / 60
                x0 = k * WAVE + off + drift * (1 if row % 2 else -1)
                items.append(line([(x0, y), (x0 + ln, y)], stroke=HL, stroke_width=2,
                                  stroke_opacity=0.5 - row * 0.09))
    # Each crest's lit face looks left, toward the light.
    for k in range(-1, TILE_W // WAVE + 2):
        c = k * WAVE + ph
        pts = [(c - WAVE * t, crest(c - WAVE * t) + 3.4) for t in (0.42, 0.32, 0.22, 0.12, 0.05)]
        items.append(line(pts, stroke=HL, stroke_width=2.2, stroke_opacity=0.75))
    items.append(line([(x, crest(x)) for x in range(-2, w + 3)], stroke=OUT, stroke_width=BIG))
    return svg(w, h, items)


def build_tiles(sheet):
    sheet.add_sprite("ground", (TILE_W, TILE_H), idle("ground.svg", ground_tile()))
    sheet.add_sprite("water", (TILE_W, TILE_H), frames("water", "idle", 2, True, [water_tile(i) for i in range(2)]))
