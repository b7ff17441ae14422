"""The armour among the ground targets: tanks, a half-track, the field gun and the tracked
anti-aircraft gun.
"""

import math

from .palette import HL, KHK, KHK_D, OLV, OLV_D, OUT, SEA_L, SMALL, STL, STL_D, shade_of
from .shapes import hl_line, outlined_stroke_path, sandbags, star_points
from .svg import circle, group, line, path, poly, rect, stroked, svg


def running_gear(x0, x1, gy, h=15, wheels=4, sw=SMALL):
    """A track run whose outline ends exactly on the ground line gy."""
    y = gy - h - sw / 2
    items = [rect(x0, y, x1 - x0, h, h / 2, fill=STL_D, **stroked({}, sw))]
    cy = y + h / 2
    end_r = h / 2 - 2.2
    items += [circle(x0 + h / 2, cy, end_r, fill=STL, **stroked({}, 1.5)),
              circle(x1 - h / 2, cy, end_r, fill=STL, **stroked({}, 1.5))]
    span = (x1 - x0) - 2 * h
    for i in range(wheels):
        x = x0 + h + span * (i + 0.5) / wheels
        items += [circle(x, cy + 1, h / 2 - 3, fill=STL, **stroked({}, 1.5)), circle(x, cy + 1, 1.3, fill=OUT)]
    for x in (x0 + h / 2, x1 - h / 2):
        items.append(circle(x, cy, 1.6, fill=OUT))
    items.append(line([(x0 + h / 2, y + 2.5), (x1 - h / 2, y + 2.5)], stroke=HL, stroke_width=1.4,
                      stroke_opacity=0.35))
    return items


def tank(gy, body, shade, variant=0):
    """A small tank in local x 0..83 (its muzzle pokes out to about -10), facing left."""
    sw = SMALL
    items = running_gear(4, 80, gy, 15, 4)
    top = gy - 28
    hull = [(1, gy - 15), (9, top), (72, top), (82, top + 5), (82, gy - 15)]
    items.append(poly(hull, fill=body, **stroked({}, sw)))
    items.append(poly([(3, gy - 17.5), (82, gy - 17.5), (82, gy - 15), (1.6, gy - 15)], fill=shade))
    items.append(poly(hull, fill="none", **stroked({}, sw)))
    items.append(hl_line([(10.5, top + 2), (70, top + 2)]))
    items.append(rect(68, top - 4, 11, 4, 1, fill=shade, **stroked({}, sw)))  # stowage bin on the rear deck
    if variant == 0:
        items.append(line([(61, top - 10), (67, top - 32)], stroke=OUT, stroke_width=1.3))
        items.append(rect(-7, top - 9.5, 8, 6, 1.2, fill=shade, **stroked({}, sw)))
        items.append(rect(0, top - 8.5, 28, 4, 0, fill=shade, **stroked({}, sw)))
        turret = f"M 23 {top} L 27 {top - 10} Q 29 {top - 13} 35 {top - 13} L 57 {top - 13} " \
                 f"Q 63 {top - 12} 64 {top - 6} L 66 {top} Z"
        items.append(path(turret, fill=body, **stroked({}, sw)))
        items.append(path(f"M 58 {top - 10} Q 62 {top - 8} 62.5 {top - 3} L 63.5 {top} L 40 {top} "
                          f"L 40 {top - 3} Z", fill=shade, fill_opacity=0.7))
        items.append(rect(46, top - 17, 10, 4.5, 1.5, fill=body, **stroked({}, sw)))
        items.append(hl_line([(29, top - 10.5), (34, top - 11.4), (56, top - 11.4)]))
        items += [rect(44, top - 9, 3, 6, 0, fill=KHK), rect(49, top - 9, 3, 6, 0, fill=KHK)]
    else:
        # A cast turret: rounder, lower, with a longer gun and a muzzle brake.
        items.append(line([(24, top - 9), (20, top - 31)], stroke=OUT, stroke_width=1.3))
        items.append(rect(-10, top - 9.5, 7, 6, 1.2, fill=shade, **stroked({}, sw)))
        items.append(rect(-4, top - 8.3, 32, 3.6, 0, fill=shade, **stroked({}, sw)))
        turret = f"M 20 {top} C 20 {top - 9} 30 {top - 14} 44 {top - 14} C 58 {top - 14} 68 {top - 9} 68 {top} Z"
        items.append(path(turret, fill=body, **stroked({}, sw)))
        items.append(path(f"M 60 {top - 10} C 65 {top - 7} 66 {top - 4} 66 {top} L 46 {top} Z",
                          fill=shade, fill_opacity=0.7))
        items.append(path(f"M 38 {top - 14} L 40 {top - 18} L 50 {top - 18} L 52 {top - 14} Z",
                          fill=body, **stroked({}, sw)))
        items.append(path(f"M 25 {top - 6} C 28 {top - 10} 34 {top - 12} 42 {top - 12}", fill="none",
                          stroke=HL, stroke_width=1.5, stroke_opacity=0.7, stroke_linecap="round"))
        items.append(poly(star_points(46, top - 6.5, 4.2, 1.8), fill=shade))
    return items


def halftrack(gy):
    """A half-track in local x 0..86, facing left: wheels under the bonnet, tracks under the bed."""
    sw = SMALL
    body, shade = OLV, OLV_D
    items = running_gear(44, 86, gy, 15, 2)
    # Canvas tilt over the bed, behind the bed's side.
    items.append(path(f"M 47 {gy - 27} L 47 {gy - 38} Q 48 {gy - 44} 56 {gy - 44} L 80 {gy - 44} "
                      f"Q 86 {gy - 44} 86 {gy - 38} L 86 {gy - 27} Z", fill=KHK_D, **stroked({}, sw)))
    for x in (58, 70):
        items.append(line([(x, gy - 43), (x, gy - 28)], stroke=shade_of(KHK_D, 0.3), stroke_width=1.5))
    items.append(hl_line([(50, gy - 40), (54, gy - 42.5), (80, gy - 42.5)]))
    # Cab with its windscreen, bonnet, then the bed side over everything's feet.
    items.append(poly([(28, gy - 14), (30, gy - 28), (34, gy - 40), (47, gy - 40), (47, gy - 14)],
                      fill=body, **stroked({}, sw)))
    items.append(poly([(33.5, gy - 29), (36.5, gy - 37.5), (44, gy - 37.5), (44, gy - 29)], fill=SEA_L,
                      **stroked({}, 1.5)))
    items.append(line([(37.5, gy - 31), (39.5, gy - 36)], stroke=HL, stroke_width=1.4))
    items.append(line([(38, gy - 40), (32, gy - 47)], stroke=OUT, stroke_width=2.6))  # pintle gun
    items.append(poly([(2, gy - 13), (3, gy - 25), (30, gy - 28), (30, gy - 13)], fill=body, **stroked({}, sw)))
    for y in (gy - 22, gy - 18.5):
        items.append(line([(3.5, y), (8, y)], stroke=OUT, stroke_width=1.3))
    items.append(poly([(46, gy - 13), (46, gy - 30), (86, gy - 30), (86, gy - 13)], fill=body, **stroked({}, sw)))
    items.append(poly([(46.8, gy - 17), (85.2, gy - 17), (85.2, gy - 14), (46.8, gy - 14)], fill=shade))
    items.append(hl_line([(5, gy - 23.5), (29, gy - 26.3)]))
    items.append(hl_line([(49, gy - 28), (84, gy - 28)]))
    # Front wheel with its mudguard.
    r = 8.5
    wy = gy - r - sw / 2
    items.append(path(f"M 2 {wy + 1} Q 3 {wy - r - 3} 14 {wy - r - 3} Q 25 {wy - r - 3} 26 {wy + 1}",
                      fill="none", stroke=OUT, stroke_width=4.5, stroke_linecap="round"))
    items.append(path(f"M 2 {wy + 1} Q 3 {wy - r - 3} 14 {wy - r - 3} Q 25 {wy - r - 3} 26 {wy + 1}",
                      fill="none", stroke=shade, stroke_width=2, stroke_linecap="round"))
    items += [circle(14, wy, r, fill=shade_of(STL_D, 0.4), **stroked({}, sw)),
              circle(14, wy, r * 0.5, fill=STL, **stroked({}, 1.5)), circle(14, wy, 1.4, fill=OUT)]
    items.append(rect(-1, gy - 16, 5, 3.5, 1, fill=STL_D, **stroked({}, 1.5)))
    return items


def tankteam():
    # The right-hand tank first, so the left one's rear deck covers the tip of its gun.
    items = [group(tank(70, OLV, OLV_D, 0), "translate(96 0)"), group(tank(70, OLV, OLV_D, 0), "translate(8 0)")]
    return svg(180, 70, items)


def tankteam2():
    items = [group(halftrack(70), "translate(92 0)"), group(tank(70, KHK, KHK_D, 1), "translate(12 0)")]
    return svg(180, 70, items)


def artillery():
    w, h = 180, 80
    sw = SMALL
    items = sandbags(134, h, 2, 3)
    # Trail legs run back to a spade dug in behind the gun.
    items += outlined_stroke_path("M 104 62 L 166 76", OLV_D, 5, OUT, sw)
    items.append(poly([(162, 70), (171, 70), (172, 80 - sw / 2), (163, 80 - sw / 2)], fill=STL_D, **stroked({}, sw)))
    # Barrel raised up-left, with its recoil cylinder and a muzzle brake.
    gun = [rect(-72, -3.3, 72, 6.6, 1.5, fill=OLV, **stroked({}, sw)),
           rect(-82, -4.6, 11, 9.2, 1.5, fill=OLV_D, **stroked({}, sw)),
           rect(-36, 2, 38, 6, 2, fill=OLV_D, **stroked({}, sw)),
           rect(-2, -5, 16, 12, 2, fill=OLV_D, **stroked({}, sw)),
           line([(-68, -1.4), (-6, -1.4)], stroke=HL, stroke_width=1.4, stroke_opacity=0.7)]
    items.append(group(gun, "translate(110 52) rotate(30)"))
    # The shield is a plate leaning back over the axle; the wheel stands in front of it.
    shield = [(96, 70), (94, 38), (99, 33), (112, 30), (116, 34), (116, 70)]
    items.append(poly(shield, fill=OLV, **stroked({}, sw)))
    items.append(poly([(108, 31.5), (112, 30), (116, 34), (116, 70), (110, 70)], fill=OLV_D, fill_opacity=0.8))
    items.append(rect(100, 40, 5, 4, 1, fill=OUT))
    items.append(hl_line([(96, 40), (100, 35), (110, 32)]))
    items.append(line([(88, 56), (120, 56)], stroke=OUT, stroke_width=4.5))  # axle
    r = 15 - sw / 2
    cx, cy = 106, h - 15
    items += [circle(cx, cy, r, fill=shade_of(STL_D, 0.4), **stroked({}, sw)),
              circle(cx, cy, r - 4, fill=STL_D, **stroked({}, 1.5))]
    for a in range(0, 360, 45):
        items.append(line([(cx, cy), (cx + (r - 5) * math.cos(math.radians(a)), cy + (r - 5) * math.sin(math.radians(a)))],
                          stroke=OUT, stroke_width=1.5))
    items.append(circle(cx, cy, 3, fill=STL, **stroked({}, 1.5)))
    items.append(path(f"M {cx - r + 2} {cy - 4} A {r - 2} {r - 2} 0 0 1 {cx - 4} {cy - r + 2}", fill="none",
                      stroke=HL, stroke_width=1.4, stroke_opacity=0.45, stroke_linecap="round"))
    # Shells stood ready by the trail, and a wall of bags in front.
    for x in (128, 134):
        items += [rect(x, h - 12, 5, 11, 1, fill=KHK_D, **stroked({}, 1.5)),
                  path(f"M {x} {h - 12} Q {x + 2.5} {h - 19} {x + 5} {h - 12} Z", fill=STL, **stroked({}, 1.5))]
    items += sandbags(4, h, 3, 5)
    return svg(w, h, items)


def tracked_aa():
    w, h = 160, 100
    sw = SMALL
    items = running_gear(10, 150, h, 18, 5)
    # Twin barrels up-left from a cradle on an open mount.
    px, py = 86, 48
    guns = []
    for off in (-4.5, 4.5):
        guns += [rect(-54, off - 2, 52, 4, 1, fill=STL_D, **stroked({}, sw)),
                 rect(-58, off - 2.8, 7, 5.6, 1, fill=STL_D, **stroked({}, sw)),
                 line([(-49, off - 0.6), (-8, off - 0.6)], stroke=HL, stroke_width=1.1, stroke_opacity=0.45)]
    guns += [rect(-14, -10, 26, 20, 3, fill=OLV_D, **stroked({}, sw)),
             rect(-22, -14, 10, 7, 1.5, fill=KHK_D, **stroked({}, 1.5))]  # the ammunition box rides on top
    items.append(group(guns, f"translate({px} {py}) rotate(45)"))
    mount = [(58, 66), (62, 56), (70, 50), (112, 50), (118, 66)]
    items.append(poly(mount, fill=OLV, **stroked({}, sw)))
    items.append(poly([(100, 51), (112, 50), (118, 66), (104, 66)], fill=OLV_D, fill_opacity=0.7))
    items.append(hl_line([(63.5, 57), (70.5, 52.5), (100, 52.5)]))
    items += [circle(px, py, 5, fill=STL, **stroked({}, 1.5)), circle(px, py, 1.6, fill=OUT)]
    hull = [(4, h - 20), (16, 64), (140, 64), (156, 70), (156, h - 20)]
    items.append(poly(hull, fill=OLV, **stroked({}, sw)))
    items.append(poly([(6.5, h - 23), (155, h - 23), (155, h - 20), (4, h - 20)], fill=OLV_D))
    items.append(poly(hull, fill="none", **stroked({}, sw)))
    items.append(hl_line([(17.5, 66), (138, 66)]))
    for x in (28, 40):
        items.append(rect(x, 70, 8, 4, 1, fill=OLV_D, **stroked({}, 1.5)))  # vision ports
    items.append(rect(122, 68, 22, 7, 1.5, fill=OLV_D, **stroked({}, sw)))
    items += [circle(96, 72, 3.8, fill=KHK, **stroked({}, 1.5)), circle(96, 72, 1.4, fill=OLV_D)]
    return svg(w, h, items)
