"""The studio mark, animated.

A propeller roundel between two feathered wings over a ribbon of stars. It assembles (roundel
pops, feathers fan out, ribbon unrolls), the prop spins up to a blur, then winds down and a
glint settles it.
"""

import math

from .palette import BIG, HL, KHK, KHK_D, OLV, OLV_D, SKY_M, SKY_P, STL, STL_D
from .shapes import circle_top_band, star_points
from .svg import circle, group, n, path, pathd, poly, stroked, svg


LC = 240  # logo centre
LOGO_FRAMES = 16


# Scale of an element over its first frames: a pop with one overshoot.
POP = [0.3, 0.8, 1.1, 1.0]


def pop(frame, start, seq=POP):
    i = frame - start
    if i < 0:
        return 0.0
    return seq[i] if i < len(seq) else 1.0


def feather(i, grow):
    """Right-wing feather i (0 = top); grow scales its length out from the root."""
    root = 292
    length = (160 - i * 32) * grow
    if length < 4:
        return None
    yt = 190 + i * 24            # root top
    lift = (26 - i * 4) * grow   # the wing sweeps up toward its tip
    th = 26                      # feather thickness at the root
    tip_x = root + length
    tip_y = yt - lift + th * 0.35
    tr = th * 0.42
    d = pathd(["M", root, yt, "C", root + length * 0.45, yt - lift * 0.3, tip_x - tr * 2, tip_y - tr - 4,
               tip_x - tr, tip_y - tr, "A", tr, tr, 0, 0, 1, tip_x - tr * 0.4, tip_y + tr,
               "C", tip_x - length * 0.35, tip_y + tr + 6, root + length * 0.3, yt + th + 2, root, yt + th, "Z"])
    fill = KHK if i < 2 else KHK_D
    items = [path(d, fill=fill, **stroked({}, BIG))]
    if length > 30:  # lit top edge, light from above
        hl = pathd(["M", root + 14, yt + 5, "C", root + length * 0.45, yt + 5 - lift * 0.3,
                    tip_x - tr * 3, tip_y - tr + 1, tip_x - tr * 1.6, tip_y - tr + 3])
        items.append(path(hl, fill="none", stroke=HL, stroke_width=3, stroke_linecap="round",
                          stroke_opacity=0.7 if i < 2 else 0.45))
    return items


def wings(frame):
    right = []
    for i in reversed(range(4)):  # upper feathers overlap the lower ones
        g = pop(frame, 3 + i)
        f = feather(i, g) if g > 0 else None
        if f:
            right += f
    if not right:
        return []
    return [group(right), group(right, f"translate({2 * LC} 0) scale(-1 1)")]


def blade(angle, opacity=1.0):
    d = "M -5 -16 C -15 -34 -13 -52 0 -62 C 13 -52 15 -34 5 -16 Z"
    hl = "M -6 -26 C -9 -38 -7 -50 -1 -56"
    return group([path(d, fill=STL, opacity=opacity, **stroked({}, BIG)),
                  path(hl, fill="none", stroke=HL, stroke_width=3, stroke_linecap="round",
                       stroke_opacity=0.7 * opacity)],
                 f"translate({LC} {LC}) rotate({n(angle)})")


# Propeller angle per frame: still, spin-up, blur, wind-down to rest upright.
PROP_ANGLE = [0, 0, 0, 0, 6, 20, 44, 80, 130, 200, 280, 360, 430, 470, 486, 480]
PROP_BLUR = {9, 10, 11, 12}


def roundel(frame):
    k = pop(frame, 0, [0.0, 0.35, 0.8, 1.1, 0.97])
    if k <= 0.01:
        return [circle(LC, LC, 10, fill=HL)]
    items = [circle(LC, LC, 96, fill=OLV_D, **stroked({}, BIG)),
             circle(LC, LC, 80, fill=KHK, **stroked({}, BIG)),
             circle(LC, LC, 66, fill=SKY_M, **stroked({}, BIG)),
             # Light from the upper left: a lit arc on the outer ring, dawn glow low in the disc.
             path(pathd(["M", LC - 88 * math.cos(math.radians(20)), LC - 88 * math.sin(math.radians(20)),
                         "A", 88, 88, 0, 0, 1, LC - 88 * math.cos(math.radians(75)), LC - 88 * math.sin(math.radians(75))]),
                  fill="none", stroke=HL, stroke_width=4, stroke_linecap="round", stroke_opacity=0.55),
             # Dawn glow in the bottom of the disc: the top-band crescent flipped over.
             group([path(circle_top_band(LC, LC, 64.5, 30), fill=SKY_P, fill_opacity=0.6)],
                   f"translate(0 {2 * LC}) scale(1 -1)")]
    # Three small stars ride the outer ring once the prop is turning.
    for j, a in enumerate((-90, -150, -30)):
        sc = pop(frame, 8 + j, [0.5, 1.25, 1.0])
        if sc > 0:
            x, y = LC + 88 * math.cos(math.radians(a)), LC + 88 * math.sin(math.radians(a))
            items.append(poly(star_points(x, y, 11 * sc, 4.6 * sc), fill=HL, **stroked({}, 2)))
    angle = PROP_ANGLE[frame]
    if frame in PROP_BLUR:
        items.append(circle(LC, LC, 62, fill=HL, fill_opacity=0.3))
        items += [blade(angle + b, 0.35) for b in (0, 120, 240)]
        for b in (0, 120, 240):  # motion arcs trailing each blade tip
            a0, a1 = math.radians(angle + b - 90 - 55), math.radians(angle + b - 90 - 5)
            items.append(path(pathd(["M", LC + 54 * math.cos(a0), LC + 54 * math.sin(a0),
                                     "A", 54, 54, 0, 0, 1, LC + 54 * math.cos(a1), LC + 54 * math.sin(a1)]),
                              fill="none", stroke=HL, stroke_width=4, stroke_linecap="round", stroke_opacity=0.8))
    else:
        items += [blade(angle + b) for b in (0, 120, 240)]
    items += [circle(LC, LC, 17, fill=STL_D, **stroked({}, BIG)), circle(LC - 5, LC - 5, 5, fill=HL)]
    if abs(k - 1) < 1e-6:
        return items
    return [group(items, f"translate({LC} {LC}) scale({n(k)}) translate({-LC} {-LC})")]


def ribbon(frame):
    t = pop(frame, 5, [0.3, 0.75, 1.05, 1.0])
    if t <= 0.02:
        return []
    y, h = 348, 44
    half = 150 * t
    items = [
        # Folded tails tuck behind the band.
        poly([(LC - half - 10, y + 14), (LC - half + 34 * t, y + 14), (LC - half + 34 * t, y + h + 12),
              (LC - half - 10, y + h + 12), (LC - half + 6, y + h / 2 + 13)], fill=OLV_D, **stroked({}, BIG)),
        poly([(LC + half + 10, y + 14), (LC + half - 34 * t, y + 14), (LC + half - 34 * t, y + h + 12),
              (LC + half + 10, y + h + 12), (LC + half - 6, y + h / 2 + 13)], fill=OLV_D, **stroked({}, BIG)),
        path(pathd(["M", LC - half + 20 * t, y, "Q", LC, y - 16, LC + half - 20 * t, y,
                    "L", LC + half - 20 * t, y + h, "Q", LC, y + h - 16, LC - half + 20 * t, y + h, "Z"]),
             fill=OLV, **stroked({}, BIG)),
        path(pathd(["M", LC - half + 30 * t, y + 7, "Q", LC, y - 8, LC + half - 30 * t, y + 7]),
             fill="none", stroke=HL, stroke_width=3, stroke_linecap="round", stroke_opacity=0.5),
    ]
    if frame >= 7:
        for dx in (-56, 0, 56):
            yy = y + h / 2 - 8 + abs(dx) / 56 * 3.4
            items.append(poly(star_points(LC + dx, yy, 9, 3.8), fill=HL, **stroked({}, 2)))
    return items


def glint(frame):
    """A sparkle that crosses the ring's lit shoulder as the mark comes to rest."""
    sizes = {12: 8, 13: 22, 14: 12}
    r = sizes.get(frame, 0)
    if not r:
        return []
    x, y = LC - 64, LC - 66
    return [poly(star_points(x, y, r, r * 0.22, 4, -90), fill=HL, **stroked({}, 2)),
            circle(x, y, r * 0.18, fill=HL)]


def logo_frame(frame):
    items = wings(frame) + ribbon(frame) + roundel(frame) + glint(frame)
    return svg(480, 480, items)


def build_logo(sheet):
    sheet.add_sprite("logo", (480, 480), {"Logo": (8, False, [(f"logo/{i:02d}.svg", logo_frame(i))
                                                         for i in range(LOGO_FRAMES)])})
