"""What is dropped or fired: the bomb falling and bursting, the missile, and the flak shell's
warning and burst.
"""

import math
import random

from .bursts import debris, fireball, flame, puff_ring, scaled, smoke_cloud
from .palette import BIG, FIRE, HL, KHK, OLV, OLV_D, ORG, OUT, RED, SMALL, SMOKE_L, STL, STL_D, mix
from .shapes import hl_line, star_points
from .sheet import frames
from .svg import blob, circle, group, line, n, path, poly, rect, stroked, svg


def bomb_fall():
    sw = SMALL
    items = [
        # Tail cone and flared fins, dark steel so the olive body carries the shape.
        path("M 76 71 L 77.5 62 L 82.5 62 L 84 71 Z", fill=STL_D, **stroked({}, sw)),
        poly([(77.5, 67), (71, 61), (71, 56), (77.5, 60)], fill=STL_D, **stroked({}, sw)),
        poly([(82.5, 67), (89, 61), (89, 56), (82.5, 60)], fill=STL_D, **stroked({}, sw)),
        rect(78.5, 55, 3, 10, 1, fill=STL, **stroked({}, sw)),
        path("M 80 100 C 86 100 89 95 89 88 L 89 81 C 89 75 86 71 83.5 68.5 L 76.5 68.5 "
             "C 74 71 71 75 71 81 L 71 88 C 71 95 74 100 80 100 Z", fill=OLV, **stroked({}, sw)),
        path("M 86.5 76 C 87.8 79 88 82 88 86 C 88 92 86.5 96 83.5 98.2 C 85 93 85.5 85 84.5 77 Z", fill=OLV_D),
        rect(71.6, 83, 16.8, 4, 0, fill=KHK),
        line([(74.5, 78), (74.5, 90)], stroke=HL, stroke_width=2, stroke_opacity=0.85),
        path("M 80 100 C 86 100 89 95 89 88 L 89 81 C 89 75 86 71 83.5 68.5 L 76.5 68.5 "
             "C 74 71 71 75 71 81 L 71 88 C 71 95 74 100 80 100 Z", fill="none", **stroked({}, sw)),
    ]
    return svg(160, 160, items)


def bomb_explode(frame):
    cx, cy = 80, 86
    items = []
    if frame == 0:
        items.append(poly(star_points(cx, cy, 34, 15, 8, -90), fill=ORG, **stroked({}, SMALL)))
        items.append(poly(star_points(cx, cy, 22, 11, 8, -67.5), fill=FIRE))
        items.append(circle(cx - 2, cy - 3, 9, fill=HL))
    elif frame == 1:
        items += fireball(cx, cy - 4, 40, 11)
        items += debris(cx, cy - 4, 46, 3, size=4)
    elif frame == 2:
        items += fireball(cx, cy - 10, 56, 12, core=False)
        items += debris(cx, cy - 10, 62, 3, size=5)
    elif frame == 3:
        sm, _ = smoke_cloud(cx, cy - 14, 52, 13, lobes=9)
        items += sm
        fire = puff_ring(cx + 2, cy - 12, 34, 7, 21)
        items += blob(fire, ORG, 0)
        items += blob(scaled(fire, cx + 2, cy - 12, 0.55, -3, -4), FIRE, 0)
        items += debris(cx, cy - 12, 62, 3, size=5)
    elif frame == 4:
        sm, _ = smoke_cloud(cx, cy - 22, 48, 14, lobes=9)
        items += sm
        for ex, ey, r in ((cx - 10, cy - 12, 7), (cx + 14, cy - 18, 5), (cx + 2, cy - 2, 4)):
            items += [circle(ex, ey, r, fill=ORG), circle(ex - 1, ey - 1, r * 0.5, fill=FIRE)]
    else:
        for i, (dx, dy, R) in enumerate(((-22, -44, 26), (16, -52, 22), (-2, -26, 18))):
            sm, _ = smoke_cloud(cx + dx, cy + dy, R, 30 + i, lobes=6)
            items += sm
    return svg(160, 160, items)


def build_bomb(sheet):
    sheet.add_sprite("bomb", (240, 240), {
        "fall": (1, True, [("bomb/fall.svg", bomb_fall())]),
        "explode": (12, False, [(f"bomb/explode_{i}.svg", bomb_explode(i)) for i in range(6)])})


def missile(frame):
    w, h = 120, 28
    cy = h / 2
    sw = SMALL
    items = []
    # Smoke first so the flame and body sit over it; the puffs step back half a
    # spacing between the two frames, so the trail seems to stream.
    circles = []
    for k in range(3):
        t = k + frame * 0.5
        x = 92 + t * 7
        r = 3.4 + t * 0.75
        wob = (-1) ** k * (1.2 if frame else -1.2)
        circles += [(x, cy + wob, r), (x + r * 0.7, cy - wob * 0.8, r * 0.7)]
    items += blob(circles, SMOKE_L, sw)
    for x, y, r in circles[::2]:
        items.append(circle(x - r * 0.3, y - r * 0.35, r * 0.4, fill=HL, fill_opacity=0.55))
    length = (17, 12)[frame]
    items.append(group(flame(w - 79, cy, length, 5.6, 0.0, (0.3, -0.4)[frame]),
                       f"translate({w} 0) scale(-1 1)"))
    # Fins, then the body over their roots.
    fin = STL_D
    items.append(poly([(60, 8), (70, 2.2), (78, 2.2), (77, 8)], fill=fin, **stroked({}, sw)))
    items.append(poly([(60, 20), (70, 25.8), (78, 25.8), (77, 20)], fill=fin, **stroked({}, sw)))
    items.append(rect(75, 9.5, 5, 9, 1, fill=STL_D, **stroked({}, sw)))
    body = "M 76 7 L 21 7 C 13 7 7.5 10.5 5 14 C 7.5 17.5 13 21 21 21 L 76 21 Z"
    items.append(path(body, fill=STL))
    items.append(path("M 6.5 15.6 C 9.5 18.6 14 21 21 21 L 76 21 L 76 17.4 L 21 17.4 C 15 17.4 10 16.8 6.5 15.6 Z",
                      fill=STL_D))
    items.append(poly([(22, 7), (29, 7), (29, 21), (22, 21)], fill=RED))
    items.append(path("M 12.5 9.6 C 9 11.4 7 12.6 6 14 L 13 14 Z", fill=HL, fill_opacity=0.25))
    items.append(path(body, fill="none", **stroked({}, sw)))
    items.append(hl_line([(14, 9.4), (68, 9.4)], 1.6, 0.75))
    items.append(poly([(62, 14), (77, 12), (77, 16)], fill=OUT, fill_opacity=0.8))
    return svg(w, h, items)


# A flak shell's half second: a warning while it cannot hit, then the burst. Keep these with
# the shell's prefab (assets/prefabs.json: "solid_after" and its 24 px core box).
SHELL_FPS = 20
SHELL_WARN_FRAMES = 9   # 0.45 s of warning at 20 frames a second
SHELL_FRAMES = 10       # its half-second life
SHELL_CORE = 24         # the deadly box, centred in the 96 px frame


def ackack(frame):
    """Frames 0-8: a ring closes on the point where the shell will burst, its dashes turning from
    orange to red, and a spark at the centre pulses; the ring meets the core just as the shell
    becomes deadly, so the player reads both where and when. Frame 9: the burst, a dark puff
    whose solid body covers the whole core box, with a fiery heart and flung specks."""
    c = 48
    sw = SMALL
    items = []
    if frame < SHELL_WARN_FRAMES:
        u = frame / (SHELL_WARN_FRAMES - 1)                 # 0 at the shell's appearance, 1 at the burst
        r = 44 - (44 - (SHELL_CORE / 2 + 4)) * u            # the closing ring's radius
        colour = mix(ORG, RED, u)
        # The ring: a wide dark band under a bright one reads on deep sky and on white cloud alike.
        items.append(circle(c, c, r, fill="none", stroke=OUT, stroke_width=7))
        items.append(circle(c, c, r, fill="none", stroke=colour, stroke_width=3.6,
                            stroke_dasharray=f"{n(r * 0.55)} {n(r * 0.23)}", transform=f"rotate({n(frame * 14)} {c} {c})"))
        # Four ticks aim at the core, so a glance finds the centre even through a cloud's edge.
        for k in range(4):
            a = math.pi / 4 + k * math.pi / 2
            p0 = (c + (r - 1) * math.cos(a), c + (r - 1) * math.sin(a))
            p1 = (c + (r - 8) * math.cos(a), c + (r - 8) * math.sin(a))
            items.append(line([p0, p1], stroke=OUT, stroke_width=5, stroke_linecap="round"))
            items.append(line([p0, p1], stroke=FIRE, stroke_width=2.2, stroke_linecap="round"))
        spark = 4.5 + 2.5 * (frame % 2) + 3 * u
        items += [circle(c, c, spark + 1.6, fill=OUT), circle(c, c, spark, fill=colour),
                  circle(c - spark * 0.25, c - spark * 0.25, spark * 0.45, fill=FIRE)]
    else:
        ring = puff_ring(c, c, 30, 8, 42, spread=0.55, size=0.5)
        items += blob(ring, STL_D, BIG)
        items += blob(scaled(ring, c, c, 0.66, 2, 2.5), OUT, 0)
        # The solid heart spans the core's corners (half its diagonal, 17 px) with room to spare.
        items.append(circle(c, c, 21, fill=OUT))
        items += [poly(star_points(c, c, 19, 8, 8, -90), fill=ORG),
                  poly(star_points(c, c, 10, 5, 8, -67.5), fill=FIRE), circle(c - 2, c - 2, 3.5, fill=HL)]
        rnd = random.Random(7)
        for i in range(7):
            a = 2 * math.pi * (i + rnd.uniform(-0.25, 0.25)) / 7
            p0 = (c + 36 * math.cos(a), c + 36 * math.sin(a))
            p1 = (c + 45 * math.cos(a), c + 45 * math.sin(a))
            items.append(line([p0, p1], stroke=OUT, stroke_width=4.5))
            items.append(line([p0, p1], stroke=ORG, stroke_width=2.2))
    return svg(96, 96, items)


def build_shots(sheet):
    sheet.add_sprite("missile", (120, 28), frames("missile", "fly", 12, True, [missile(i) for i in range(2)]))
    sheet.add_sprite("ackack", (96, 96), frames("ackack", "burst", SHELL_FPS, False, [ackack(i) for i in range(SHELL_FRAMES)]))
