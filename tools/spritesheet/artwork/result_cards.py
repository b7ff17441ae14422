"""The result cards: banners the game writes a mission's result on, the middle left clear for
the text.
"""

import math

from .bursts import flame, smoke_puffs
from .palette import BIG, HL, KHK, KHK_D, OLV, OLV_D, ORG, OUT, RED, SMALL, STL_D, mix, shade_of
from .shapes import rr_top_band, star_points
from .sheet import single
from .svg import circle, group, line, n, path, pathd, poly, rect, stroked, svg


OW, OH = 600, 260


def card_frame(frame_fill, frame_shade, panel_fill):
    """A chunky framed card like the menu buttons: the frame sits on a darker
    lip and the panel is recessed into it."""
    sw = BIG
    x, y, w, h, r = sw / 2, sw / 2, OW - sw, OH - sw, 30
    inset = 16
    items = [rect(x, y + 6, w, h - 6, r, fill=frame_shade, **stroked({}, sw)),
             rect(x, y, w, h - 6, r, fill=frame_fill, **stroked({}, sw)),
             rect(x + 8, y + 7, w - 16, 20, 10, fill=HL, fill_opacity=0.15)]
    ix, iy, iw, ih, ir = x + inset, y + inset, w - 2 * inset, h - 6 - 2 * inset, r - inset + 4
    items += [rect(ix, iy, iw, ih, ir, fill=panel_fill),
              path(rr_top_band(ix, iy, iw, ih, ir, 9), fill=OUT, fill_opacity=0.3),
              rect(ix, iy, iw, ih, ir, fill="none", **stroked({}, sw))]
    items.append(path(pathd(["M", x + 8, y + r + 12, "A", r - 8, r - 8, 0, 0, 1, x + r, y + 8, "L", x + 140, y + 8]),
                      fill="none", stroke=HL, stroke_opacity=0.7, stroke_width=3, stroke_linecap="round"))
    return items


def laurel(cx, cy, R, a0, a1, count, size=17):
    """Half a wreath: a stem arc from a0 to a1 (degrees, clockwise) with leaves
    paired along it, largest at the root, pointing toward the tip."""
    sw = SMALL
    pts = [(cx + R * math.cos(math.radians(a0 + (a1 - a0) * i / 30)),
            cy + R * math.sin(math.radians(a0 + (a1 - a0) * i / 30))) for i in range(31)]
    items = [line(pts, stroke=OUT, stroke_width=7), line(pts, stroke=KHK_D, stroke_width=3)]
    leaves = []
    for i in range(count):
        t = (i + 0.5) / count
        a = math.radians(a0 + (a1 - a0) * t)
        px, py = cx + R * math.cos(a), cy + R * math.sin(a)
        heading = math.degrees(a) + (90 if a1 > a0 else -90)  # along the stem, toward the tip
        sz = size * (1 - 0.35 * t)
        for side in (-1, 1):  # -1 outside the ring, 1 inside
            rot = heading + (-38 if side < 0 else 38) * (1 if a1 > a0 else -1)
            leaf = [path(pathd(["M", 0, 0, "C", sz * 0.5, -sz * 0.62, sz * 1.5, -sz * 0.6, sz * 2, 0,
                                "C", sz * 1.5, sz * 0.6, sz * 0.5, sz * 0.62, 0, 0, "Z"]),
                         fill=KHK if side < 0 else KHK_D, **stroked({}, sw)),
                    line([(sz * 0.3, 0), (sz * 1.5, 0)], stroke=shade_of(KHK_D, 0.3), stroke_width=1.2)]
            leaves.append(group(leaf, f"translate({n(px)} {n(py)}) rotate({n(rot)})"))
    tip = math.radians(a1)
    tx, ty = cx + R * math.cos(tip), cy + R * math.sin(tip)
    heading = math.degrees(tip) + (90 if a1 > a0 else -90)
    leaves.append(group([path(pathd(["M", 0, 0, "Q", size * 0.5, -size * 0.36, size * 1.3, 0, "Q", size * 0.5,
                                     size * 0.36, 0, 0, "Z"]), fill=KHK, **stroked({}, sw))],
                        f"translate({n(tx)} {n(ty)}) rotate({n(heading)})"))
    # Inner leaves first so the outer row overlaps them, as a wreath is usually drawn.
    return items + leaves[1::2] + leaves[0::2]


def bevel_star(cx, cy, ro, ri):
    """A pressed-metal star: facets that face the upper-left light are pale."""
    pts = star_points(cx, cy, ro, ri)
    items = [poly(pts, fill=KHK, **stroked({}, BIG))]
    for i in range(10):
        p, q = pts[i], pts[(i + 1) % 10]
        mx, my = (p[0] + q[0]) / 2 - cx, (p[1] + q[1]) / 2 - cy
        if -mx - my > 0:
            items.append(poly([(cx, cy), p, q], fill=HL))
    items.append(poly(pts, fill="none", **stroked({}, BIG)))
    return items


def overlay_passed():
    items = card_frame(KHK, KHK_D, OLV)
    side = laurel(118, 122, 72, 86, 262, 8)
    # A ribbon ties the stem at its root.
    side += [poly([(121, 196), (110, 214), (116, 215), (120, 208), (125, 214)], fill=RED, **stroked({}, SMALL)),
             circle(123, 194, 5, fill=RED, **stroked({}, SMALL))]
    side += bevel_star(122, 122, 33, 14)
    for x, y, r in ((56, 44, 9), (188, 56, 7), (196, 184, 6), (176, 30, 5)):
        side.append(poly(star_points(x, y, r, r * 0.42), fill=KHK, **stroked({}, SMALL)))
    items += side
    items.append(group(side, f"translate({OW} 0) scale(-1 1)"))
    return svg(OW, OH, items)


def broken_wing(sw=SMALL):
    """A wing snapped off at its root, camouflage side up, trailing smoke."""
    d = "M 0 0 L 86 -6 Q 100 -6 104 2 L 106 10 Q 70 18 0 20 L 6 14 L -2 10 L 5 5 Z"
    items = [path(d, fill=KHK, **stroked({}, sw)),
             path("M 24 -1.6 Q 40 8 60 4 Q 74 0 86 -5.6 Q 100 -6 104 2 L 105 6 Q 80 10 60 12 Q 38 14 24 10 Z",
                  fill=OLV),
             path("M 4 14 L 30 17 Q 70 16 105.6 9 L 106 10 Q 70 18 0 20 Z", fill=KHK_D),
             path(d, fill="none", **stroked({}, sw)),
             circle(52, 7, 5, fill=HL, **stroked({}, 1.5)), circle(52, 7, 2.2, fill=OLV_D),
             line([(12, 1.5), (84, -3)], stroke=HL, stroke_width=1.5, stroke_opacity=0.7),
             poly([(0, 0), (5, 5), (-2, 10), (6, 14), (0, 20), (-5, 12), (-1, 8), (-6, 4)], fill=OUT)]
    return items


def overlay_gameover():
    panel = mix(STL_D, OUT, 0.5)
    items = card_frame(RED, shade_of(RED, 0.35), panel)
    side = []
    # The wing tumbles down and out; its smoke trails back up from the broken root.
    root = (142, 118)
    side += smoke_puffs([[(150, 100, 9), (144, 106, 6)], [(162, 80, 11), (172, 86, 7)],
                         [(172, 56, 13), (184, 62, 8)], [(178, 32, 10), (190, 36, 6)]])
    side.append(group(flame(0, 0, 32, 10, 0.0, 0.3), f"translate({root[0]} {root[1]}) rotate(135)"))
    side.append(group(broken_wing(sw=SMALL / 1.25), f"translate({root[0]} {root[1]}) rotate(135) scale(1.25 -1.25)"))
    for x, y, r in ((64, 92, 0), (182, 150, 25), (94, 214, 50), (120, 72, 70)):
        side.append(group([rect(-3, -2, 6, 4, 1, fill=STL_D, **stroked({}, 1.5))],
                          f"translate({x} {y}) rotate({r})"))
    for x, y in ((168, 120), (132, 150), (150, 38)):
        side.append(rect(x, y, 4, 4, 1, fill=ORG, **stroked({}, 1.2)))
    items += side
    items.append(group(side, f"translate({OW} 0) scale(-1 1)"))
    return svg(OW, OH, items)


def build_result_cards(sheet):
    sheet.add_sprite("overlay_passed", (OW, OH), single("overlay_passed.svg", overlay_passed()))
    sheet.add_sprite("overlay_gameover", (OW, OH), single("overlay_gameover.svg", overlay_gameover()))
