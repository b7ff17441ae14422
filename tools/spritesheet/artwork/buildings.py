"""The buildings among the ground targets: the building flying a flag, the house and the bunker."""

import math

from .palette import (
    BIG, CONCRETE, EARTH, HL, KHK, KHK_D, OLV, OUT, RED, SEA_L, SMALL, STL, STL_D, light_of,
    shade_of)
from .shapes import hl_line, sandbags
from .svg import circle, line, path, poly, rect, stroked, svg


def flag_wave(px, fy, fw, fh, frame):
    """A flag flying right from its pole at px; the two frames move the ripple
    along by half a wave, which at 3 fps reads as flapping."""
    ph = math.pi * frame
    ys = lambda u: 5.5 * u ** 0.7 * math.sin(2 * math.pi * 1.2 * u - 0.9 + ph)
    us = [i / 20 for i in range(21)]
    reach = fw * (1 - 0.06 * frame)
    top = [(px + 2 + u * reach, fy + ys(u)) for u in us]
    bot = [(px + 2 + u * reach, fy + fh + ys(u) * 1.15 - u * 2.5) for u in us]
    outline_pts = top + list(reversed(bot))
    items = [poly(outline_pts, fill=RED)]
    # Cloth falling away to the right turns from the light: shade each such run
    # as one piece so no seams show between slices.
    falling = [ys(us[i + 1]) > ys(us[i]) + 0.1 for i in range(20)]
    i = 0
    while i < 20:
        if not falling[i]:
            i += 1
            continue
        j = i
        while j < 20 and falling[j]:
            j += 1
        items.append(poly(top[i:j + 1] + list(reversed(bot[i:j + 1])), fill=shade_of(RED, 0.35)))
        i = j
    items.append(line([(x + 1.5, y + 3) for x, y in top[1:8]], stroke=HL, stroke_width=1.6, stroke_opacity=0.45))
    items.append(poly(outline_pts, fill="none", **stroked({}, SMALL)))
    return items


def building_with_flag(frame):
    w, h = 150, 180
    sw = BIG
    items = []
    # Radio mast and flagpole rise behind the roof line.
    items.append(line([(126, 96), (126, 40)], stroke=OUT, stroke_width=2))
    for y, hw in ((48, 8), (60, 6)):
        items.append(line([(126 - hw, y), (126 + hw, y)], stroke=OUT, stroke_width=1.6))
    pole_x = 58
    items.append(rect(pole_x - 2, 10, 4, 56, 1, fill=STL, **stroked({}, SMALL)))
    items.append(circle(pole_x, 9, 3.2, fill=KHK, **stroked({}, SMALL)))
    items += flag_wave(pole_x, 13, 46, 27, frame)
    # The command post on the roof.
    items.append(rect(34, 62, 48, 34, 0, fill=CONCRETE, **stroked({}, sw)))
    items.append(rect(34 + sw / 2, 62 + sw / 2, 48 - sw, 5, fill=light_of(CONCRETE, 0.3)))
    items += [rect(42, 74, 8, 12, 1, fill=OUT), rect(62, 74, 8, 12, 1, fill=OUT)]
    # Main block with a crenellated parapet.
    items.append(rect(8, 92, 134, h - 92 + 4, 0, fill=KHK, **stroked({}, sw)))
    items.append(rect(120, 100, 20.5, h - 100, 0, fill=KHK_D, fill_opacity=0.7))
    par = [(4, 104), (4, 86), (16, 86), (16, 91), (28, 91), (28, 86), (44, 86), (44, 91), (56, 91), (56, 86),
           (94, 86), (94, 91), (106, 91), (106, 86), (122, 86), (122, 91), (134, 91), (134, 86), (146, 86), (146, 104)]
    items.append(poly(par, fill=CONCRETE, **stroked({}, sw)))
    items.append(line([(5.5, 88), (14.5, 88)], stroke=HL, stroke_width=2, stroke_opacity=0.6))
    items.append(line([(57.5, 88), (92.5, 88)], stroke=HL, stroke_width=2, stroke_opacity=0.6))
    items.append(rect(5.5, 100, 139, 2.5, fill=shade_of(CONCRETE, 0.3)))
    # Shuttered slit windows and an armoured door.
    for x in (20, 44, 96, 120):
        items += [rect(x - 5, 116, 14, 24, 1.5, fill=KHK_D, **stroked({}, SMALL)),
                  rect(x - 1.5, 119, 7, 18, 1, fill=OUT)]
    items.append(path("M 62 178 L 62 134 Q 62 124 75 124 Q 88 124 88 134 L 88 178 Z", fill=STL_D, **stroked({}, SMALL)))
    items.append(line([(75, 126), (75, 176)], stroke=OUT, stroke_width=1.5))
    for y in (136, 152, 168):
        items += [circle(67, y, 1.3, fill=STL), circle(83, y, 1.3, fill=STL)]
    items.append(rect(56, 114, 38, 6, 1, fill=RED, **stroked({}, SMALL)))  # command stripe over the door
    items.append(hl_line([(9.5, 106), (9.5, 176)], 2, 0.45))
    # Sandbag walls either side of the door.
    items += sandbags(2, h, 2, 4, bw=14, bh=9)
    items += sandbags(94, h, 2, 4, bw=14, bh=9)
    return svg(w, h, items)


def house():
    w, h = 150, 130
    sw = BIG
    items = [rect(100, 8, 14, 34, 0, fill=KHK_D, **stroked({}, sw)),
             rect(97, 4, 20, 7, 1, fill=STL_D, **stroked({}, sw))]
    items.append(rect(16, 60, 118, h - 60 + 4, 0, fill=KHK, **stroked({}, sw)))
    items.append(rect(17.5, 64, 115, 8, fill=KHK_D, fill_opacity=0.8))  # the eaves' shadow
    items.append(rect(17.5, h - 8, 115, 8, fill=STL_D))
    items.append(line([(17.5, h - 8), (132.5, h - 8)], stroke=OUT, stroke_width=SMALL))
    roof = [(4, 68), (38, 16), (112, 16), (146, 68)]
    items.append(poly(roof, fill=STL, **stroked({}, sw)))
    for y in (29, 42, 55):  # courses of roofing
        t = (y - 16) / 52
        items.append(line([(38 - 34 * t + 3, y), (112 + 34 * t - 3, y)], stroke=STL_D, stroke_width=2))
    items.append(poly([(112, 16), (146, 68), (128, 68), (104, 22)], fill=STL_D, fill_opacity=0.6))
    items.append(rect(2, 66, 146, 6, 1.5, fill=STL_D, **stroked({}, SMALL)))
    items.append(hl_line([(9, 64), (38.5, 19), (92, 19)], 2.2, 0.65))
    for x in (28, 94):
        items += [rect(x - 7, 80, 6, 26, 1, fill=OLV, **stroked({}, SMALL)),
                  rect(x + 29, 80, 6, 26, 1, fill=OLV, **stroked({}, SMALL)),
                  rect(x, 80, 28, 26, 1, fill=SEA_L, **stroked({}, SMALL)),
                  line([(x + 14, 81), (x + 14, 105)], stroke=OUT, stroke_width=2),
                  line([(x + 1, 93), (x + 27, 93)], stroke=OUT, stroke_width=2),
                  line([(x + 4, 90), (x + 10, 83)], stroke=HL, stroke_width=2, stroke_opacity=0.8),
                  rect(x - 3, 106, 34, 4, 1, fill=KHK_D, **stroked({}, SMALL))]
    items.append(rect(64, 86, 22, h - 86 + 2, 1.5, fill=EARTH, **stroked({}, SMALL)))
    items += [rect(68, 91, 14, 14, 1, fill=shade_of(EARTH, 0.25)), circle(81, 110, 1.8, fill=KHK)]
    items.append(hl_line([(17.5, 74), (17.5, h - 10)], 2, 0.45))
    return svg(w, h, items)


def bunker():
    w, h = 170, 70
    sw = BIG
    # A vent pipe and a periscope stand on the roof slab, behind its edge.
    items = [rect(112, 6, 8, 16, 1, fill=STL_D, **stroked({}, SMALL)),
             rect(108, 4, 16, 5, 1.5, fill=STL_D, **stroked({}, SMALL)),
             rect(56, 10, 5, 12, 0, fill=STL_D, **stroked({}, SMALL)),
             rect(53, 8, 12, 4, 1, fill=OUT)]
    shell = f"M 24 {h + 3} L 32 30 Q 35 18 50 18 L 120 18 Q 135 18 138 30 L 146 {h + 3} Z"
    items.append(path(shell, fill=CONCRETE))
    items.append(path(f"M 132 24 Q 136 27 138 30 L 146 {h + 3} L 124 {h + 3} Z", fill=shade_of(CONCRETE, 0.3)))
    items.append(rect(30, 29, 108, 4, fill=shade_of(CONCRETE, 0.25)))
    # Cast in lifts: faint pour lines across the face.
    for y in (46, 58):
        items.append(line([(32 - (y - 30) * 0.2 + 6, y), (140 + (y - 30) * 0.2 - 8, y)],
                          stroke=shade_of(CONCRETE, 0.2), stroke_width=1.5, stroke_linecap="butt"))
    items.append(path(shell, fill="none", **stroked({}, sw)))
    items.append(path("M 34.5 30 Q 37 21 50 21 L 104 21", fill="none", stroke=HL, stroke_width=2.2,
                      stroke_opacity=0.6, stroke_linecap="round"))
    # One long firing slit under a visor, split by its steel frames.
    items += [rect(44, 36, 84, 8, 2.5, fill=OUT),
              rect(41, 32, 90, 5, 2, fill=light_of(CONCRETE, 0.15), **stroked({}, SMALL))]
    for x in (64, 86, 108):
        items.append(rect(x - 1.5, 37, 3, 7, 0, fill=STL_D))
    items.append(line([(40, 50), (43, 55), (41, 60)], stroke=shade_of(CONCRETE, 0.45), stroke_width=1.5))
    items.append(line([(122, 21), (125, 26)], stroke=shade_of(CONCRETE, 0.45), stroke_width=1.5))
    items += sandbags(2, h, 3, 3, bw=14, bh=9)
    items += sandbags(128, h, 3, 3, bw=14, bh=9)
    return svg(w, h, items)
