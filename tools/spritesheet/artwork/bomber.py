"""The player's bomber, cruising and crashing.

Side view, nose right, on a 132x66 canvas. The fuselage is two profile curves (top and bottom
as functions of x), so colour bands can be cut out of it exactly without clip paths.
"""

import math

from .bursts import flame, smoke_puffs, smoke_trail
from .palette import FIRE, HL, KHK, KHK_D, OLV, OLV_D, OUT, SEA_L, SMALL, STL, STL_D
from .svg import circle, ellipse, line, path, pathd, poly, rect, stroked, svg


def hermite(knots, x):
    """Smooth curve through knots [(x, y)], tangents from neighbours."""
    if x <= knots[0][0]:
        return knots[0][1]
    if x >= knots[-1][0]:
        return knots[-1][1]
    for i in range(len(knots) - 1):
        (x0, y0), (x1, y1) = knots[i], knots[i + 1]
        if x0 <= x <= x1:
            break

    def slope(j):
        a, b = knots[max(j - 1, 0)], knots[min(j + 1, len(knots) - 1)]
        return (b[1] - a[1]) / (b[0] - a[0])

    h = x1 - x0
    t = (x - x0) / h
    m0, m1 = slope(i) * h, slope(i + 1) * h
    t2, t3 = t * t, t * t * t
    return ((2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * m0 +
            (-2 * t3 + 3 * t2) * y1 + (t3 - t2) * m1)


FUS_TAIL, FUS_NOSE0, FUS_TIP = 8.0, 110.0, 126.0
FUS_TOP = [(8, 27), (24, 27.6), (44, 26.2), (70, 25), (96, 25.3), (110, 26)]
FUS_BOT = [(8, 31), (24, 34.5), (44, 40), (70, 45.3), (96, 46.4), (110, 46)]
NOSE_CY, NOSE_HY = 36.0, 10.0


def fus_top(x):
    if x <= FUS_NOSE0:
        return hermite(FUS_TOP, x)
    u = min((x - FUS_NOSE0) / (FUS_TIP - FUS_NOSE0), 1.0)
    return NOSE_CY - NOSE_HY * math.sqrt(max(0.0, 1 - u * u))


def fus_bot(x):
    if x <= FUS_NOSE0:
        return hermite(FUS_BOT, x)
    u = min((x - FUS_NOSE0) / (FUS_TIP - FUS_NOSE0), 1.0)
    return NOSE_CY + NOSE_HY * math.sqrt(max(0.0, 1 - u * u))


def xs(a, b, step=2.0):
    """Sample positions from a to b, denser toward the rounded nose where the
    profile turns vertical."""
    out, x = [], a
    while x < b:
        out.append(x)
        x += step if x < FUS_NOSE0 + 8 else step / 4
    out.append(b)
    return out


def band(a, b, upper, lower):
    """Polygon between two profile functions over [a, b], clamped to the fuselage."""
    top = [(x, max(upper(x), fus_top(x))) for x in xs(a, b)]
    bot = [(x, min(max(lower(x), fus_top(x)), fus_bot(x))) for x in reversed(xs(a, b))]
    return top + bot


def nacelle(cx, cy, back, h, body, sw, cowl=STL_D):
    """Engine nacelle pointing right, front face at cx."""
    d = pathd(["M", back, cy - 1.5, "C", back + 14, cy - h - 1, cx - 14, cy - h, cx - 4, cy - h,
               "L", cx, cy - h + 1.5, "L", cx, cy + h - 1.5, "L", cx - 4, cy + h,
               "C", cx - 14, cy + h, back + 14, cy + h + 1, back, cy + 1.5, "Z"])
    return [path(d, fill=body, **stroked({}, sw)),
            rect(cx - 6, cy - h + 0.5, 6, 2 * h - 1, 1.5, fill=cowl, **stroked({}, sw)),
            path(pathd(["M", cx, cy - 3.5, "Q", cx + 6, cy - 1, cx + 6.5, cy, "Q", cx + 6, cy + 1, cx, cy + 3.5, "Z"]),
                 fill=STL, **stroked({}, sw))]


def propeller(cx, cy, radius, phase, sw, dim=False, disc=2.6):
    """A three-blade prop seen edge-on: a faint disc plus blades at their
    projected lengths; phase in [0, 1) steps the blades a third of a turn."""
    k = sw / SMALL
    items = [ellipse(cx, cy, disc, radius, fill=HL, fill_opacity=0.22 if dim else 0.34)]
    for i in range(3):
        a = 2 * math.pi * (phase / 3 + i / 3)
        tip = cy + radius * math.cos(a)
        depth = math.sin(a)  # blades swinging toward the viewer read slightly wider
        items.append(line([(cx + 0.6 * depth, cy), (cx + 0.9 * depth, tip)], stroke=OUT,
                          stroke_width=sw + (0.6 * k if depth > 0 else 0), stroke_opacity=0.6 if dim else 0.9))
    return items


def bomber_items(phase, sw=SMALL, banked=False):
    """The bomber in its 132x66 frame. banked=True tips it toward the viewer so
    the wing planforms show (for the title art); detail strokes scale with sw."""
    k = sw / SMALL
    items = []
    if banked:
        # Far wing, tailplane and engine rise behind the fuselage.
        items.append(poly([(8, 29), (22, 28), (15, 17), (10, 17)], fill=KHK_D, **stroked({}, sw)))
        items.append(poly([(58, 29.5), (90, 28), (80, 5), (70, 5)], fill=OLV_D, **stroked({}, sw)))
        items += nacelle(98, 18.5, 68, 5, OLV_D, sw)
        items += propeller(104, 18.5, 10, (phase + 0.5) % 1.0, sw, dim=True, disc=3.5)
    else:
        # Far-side engine: only its prop shows above the spine, which is what says "twin".
        items += propeller(103.5, 27, 11, (phase + 0.5) % 1.0, sw, dim=True)
        items.append(poly([(1, 30.5), (22, 29.5), (25, 32.5), (3, 34)], fill=KHK_D, **stroked({}, sw)))
    fin = [(30, 28), (17, 8.5), (14.5, 6.5), (9, 6.5), (7, 9), (5, 29)]
    items.append(poly(fin, fill=KHK, **stroked({}, sw)))
    items.append(poly([(16, 10), (9.5, 10), (8.5, 18), (20, 15)], fill=OLV))
    items.append(line([(9, 9), (14, 9)], stroke=HL, stroke_width=1.5 * k, stroke_opacity=0.8))
    # Cockpit canopy, tucked under the fuselage outline.
    items.append(path("M 72 27 C 74 20 78 18.5 84 18.5 C 89 18.5 92 21 95 27 Z", fill=SEA_L, **stroked({}, sw)))
    items.append(line([(76, 23), (80, 20.5)], stroke=HL, stroke_width=1.6 * k))
    items.append(line([(84, 18.8), (84, 26)], stroke=OUT, stroke_width=1.2 * k))
    # Fuselage: khaki base, olive camouflage over the spine, shaded belly.
    body = [(x, fus_top(x)) for x in xs(FUS_TAIL, FUS_TIP)] + [(x, fus_bot(x)) for x in reversed(xs(FUS_TAIL, FUS_TIP))]
    items.append(poly(body, fill=KHK))
    items.append(poly(band(FUS_TAIL, 108, fus_top,
                           lambda x: fus_top(x) + 0.42 * (fus_bot(x) - fus_top(x)) + 1.8 * math.sin(x / 6.0)),
                      fill=OLV))
    items.append(poly(band(FUS_TAIL, 112, lambda x: fus_bot(x) - 3.2, fus_bot), fill=KHK_D))
    # Glazed nose with its frame.
    items.append(poly(band(111, FUS_TIP, fus_top, fus_bot), fill=SEA_L))
    items.append(line([(113.5, 28), (116, 31), (119, 34), (120, 42)], stroke=HL, stroke_width=1.6 * k,
                      stroke_opacity=0.9))
    for x in (111, 118.5):
        items.append(line([(x, fus_top(x)), (x, fus_bot(x))], stroke=OUT, stroke_width=1.2 * k))
    items.append(line([(111, 38.5), (125.6, 38.5)], stroke=OUT, stroke_width=1.2 * k))
    items.append(poly(body, fill="none", **stroked({}, sw)))
    # Spine highlight: the light comes from the upper left.
    items.append(line([(x, fus_top(x) + 1.8) for x in xs(14, 66)], stroke=HL, stroke_width=1.5 * k,
                      stroke_opacity=0.75))
    # Roundel and panel details.
    items += [circle(47, 35.5, 5.6, fill=HL, **stroked({}, 1.5 * k)), circle(47, 35.5, 2.6, fill=OLV_D)]
    items += [rect(60, 30, 3, 3, 0.8, fill=OUT, fill_opacity=0.7), rect(66, 30, 3, 3, 0.8, fill=OUT, fill_opacity=0.7)]
    if banked:
        # Near wing and tailplane swing down toward the viewer, top surfaces lit.
        items.append(poly([(6, 33), (24, 32.5), (15, 47), (7, 47)], fill=KHK_D, **stroked({}, sw)))
        items.append(poly([(55, 40), (90, 38.5), (66, 78), (50, 78)], fill=OLV, **stroked({}, sw)))
        items.append(line([(88, 40), (66.5, 76)], stroke=HL, stroke_width=1.5 * k, stroke_opacity=0.7))
        items.append(path("M 61 50 C 66 48 73 49 76 51 C 74 55 70 55 71 59 C 70 63 64 66 58 65 "
                          "C 59 61 56 58 58 55 C 59 53 58 51 61 50 Z", fill=KHK))
        items += nacelle(102, 54, 70, 7, OLV, sw)
        items.append(line([(78, 48.5), (95, 48.3)], stroke=HL, stroke_width=1.4 * k, stroke_opacity=0.7))
        items += propeller(108.5, 54, 14, phase, sw, disc=5)
    else:
        # Near wing seen edge-on, then the near engine slung under it.
        items.append(poly([(52, 37.5), (86, 36), (90, 38.5), (56, 41.5)], fill=OLV, **stroked({}, sw)))
        items += nacelle(100, 42.5, 62, 6.2, OLV, sw)
        items.append(line([(70, 37.6), (92, 37.2)], stroke=HL, stroke_width=1.4 * k, stroke_opacity=0.7))
        items += propeller(106.5, 42.5, 12, phase, sw)
    return items


def bomber_cruise(frame):
    return svg(132, 66, bomber_items(frame / 3.0))


def bomber_collision(frame):
    items = bomber_items(frame / 4.0 * 3 % 1.0)
    items += smoke_puffs(smoke_trail(56, 34, frame, 4, 4, 13, 3.0, 2.6, 1.2))
    flick = (0.0, 0.6, -0.3, 0.9)[frame]
    grow = (1.0, 1.15, 0.92, 1.08)[frame]
    items += flame(82, 38, 26 * grow, 7.5, 0.18, flick)
    items += flame(96, 26, 16 * (2.1 - grow), 5, 0.35, -flick)  # far engine, over the spine
    # Scorch on the cowling and sparks blown back.
    items.append(rect(91, 39, 4, 6, 1, fill=OUT, fill_opacity=0.55))
    for i, (sx, sy) in enumerate(((44, 30), (36, 37), (52, 42))):
        jitter = ((frame + i) % 4) * 3
        items.append(rect(sx - jitter, sy - jitter * 0.4, 2.5, 2.5, 0.6, fill=FIRE))
    return svg(132, 66, items)


def build_bomber(sheet):
    sheet.add_sprite("bomber", (132, 66), {
        "Cruise": (20, True, [(f"bomber/cruise_{i}.svg", bomber_cruise(i)) for i in range(3)]),
        "Collision": (12, True, [(f"bomber/collision_{i}.svg", bomber_collision(i)) for i in range(4)])})
