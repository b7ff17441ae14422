"""The title card: the bomber banking up over a dawn sea and headlands, flak bursting behind it.

A framed card: every layer is shaped to the card's rounded corners, so no clip path is needed
and the menu background never shows through a corner. It is two pictures drawn one over the
other: the dawn sky (two gradients over the whole card) and everything in front of it. Each is
rasterised on its own, so that neither holds a slow phone's start for long. The sky, smooth
gradients whose edge lies under the card's outline, is drawn at half size and shown at twice it:
a quarter of the pixels to make and to hold.
"""

import math
import random

from .bomber import bomber_items
from .bursts import puff_ring, scaled
from .clouds import CLOUDS, cloud_items
from .hills import tree
from .palette import (
    BIG, FIRE, HL, KHK, OLV, OLV_D, ORG, OUT, SEA, SEA_L, SKY_D, SKY_M, SKY_P, STL_D)
from .shapes import star_points
from .sheet import single
from .svg import blob, circle, group, line, n, path, poly, rect, svg


TW, TH, TR = 720, 640, 24
HORIZON = 468


def card_bottom_shape(top_pts):
    """Closes a ridge or sea surface down to the card's rounded bottom edge."""
    r = TR - 1.5
    x0, x1 = top_pts[0][0], top_pts[-1][0]
    pts = " L ".join(f"{n(x)} {n(y)}" for x, y in top_pts)
    d = f"M {pts}"
    if x1 >= TW - 1.5:
        d += f" L {n(TW - 1.5)} {n(TH - 1.5 - r)} A {n(r)} {n(r)} 0 0 1 {n(TW - 1.5 - r)} {n(TH - 1.5)}"
    else:
        d += f" L {n(x1)} {n(TH - 1.5)}"
    if x0 <= 1.5:
        d += f" L {n(1.5 + r)} {n(TH - 1.5)} A {n(r)} {n(r)} 0 0 1 1.5 {n(TH - 1.5 - r)}"
    else:
        d += f" L {n(x0)} {n(TH - 1.5)}"
    return d + " Z"


def ridge(x0, x1, f, step=6):
    pts = [(x, f(x)) for x in range(int(x0), int(x1), step)]
    return pts + [(x1, f(x1))]


def flak(cx, cy, R, seed, flash=False):
    c = puff_ring(cx, cy, R, 7, seed, spread=0.5, size=0.5)
    items = blob(c, STL_D, BIG)
    items += blob(scaled(c, cx, cy, 0.62, R * 0.1, R * 0.12), OUT, 0)
    if flash:
        items += [poly(star_points(cx + R * 0.1, cy + R * 0.1, R * 0.55, R * 0.22, 6, -90), fill=ORG),
                  circle(cx + R * 0.1, cy + R * 0.1, R * 0.2, fill=FIRE)]
    rnd = random.Random(seed)
    for i in range(5):  # shrapnel specks flung out of the burst
        a = 2 * math.pi * i / 5 + rnd.uniform(-0.3, 0.3)
        d = R * rnd.uniform(1.35, 1.7)
        items.append(rect(cx + d * math.cos(a) - 2, cy + d * math.sin(a) - 2, 4, 4, 1, fill=OUT))
    return items


CARD = dict(x=1.5, y=1.5, w=TW - 3, h=TH - 3, r=TR - 1.5)


def title_sky():
    """The card's dawn sky and the sun's glow over it, the back of the title card."""
    defs = (f'    <linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{HORIZON}">\n'
            f'      <stop offset="0%" stop-color="{SKY_D}"/>\n'
            f'      <stop offset="52%" stop-color="{SKY_M}"/>\n'
            f'      <stop offset="100%" stop-color="{SKY_P}"/>\n'
            f'    </linearGradient>\n'
            f'    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="150" cy="{HORIZON}" r="260">\n'
            f'      <stop offset="0%" stop-color="{FIRE}" stop-opacity="0.75"/>\n'
            f'      <stop offset="35%" stop-color="{SKY_P}" stop-opacity="0.45"/>\n'
            f'      <stop offset="100%" stop-color="{SKY_P}" stop-opacity="0"/>\n'
            f'    </radialGradient>\n')
    card = CARD
    items = [rect(card["x"], card["y"], card["w"], card["h"], card["r"], fill="url(#sky)"),
             rect(card["x"], card["y"], card["w"], card["h"], card["r"], fill="url(#glow)")]
    return svg(TW // 2, TH // 2, [group(items, "scale(0.5)")], defs)


def title_art():
    """Everything in front of the sky: sun, clouds, sea, headlands, flak, the bomber, the frame."""
    defs = (f'    <linearGradient id="sea" gradientUnits="userSpaceOnUse" x1="0" y1="{HORIZON}" x2="0" y2="{TH}">\n'
            f'      <stop offset="0%" stop-color="{SEA_L}"/>\n'
            f'      <stop offset="45%" stop-color="{SEA}"/>\n'
            f'      <stop offset="100%" stop-color="{SEA}"/>\n'
            f'    </linearGradient>\n')
    card = CARD
    items = []
    # The dawn sun sits on the horizon, upper left of the scene, where the light comes from.
    items += [circle(150, HORIZON, 58, fill=FIRE, fill_opacity=0.35), circle(150, HORIZON, 44, fill=HL)]
    # High clouds, lit from the left.
    for cname, tx, ty, sc in (("cloud3", 420, 40, 0.62), ("cloud2", 30, 120, 0.55), ("cloud4", 470, 300, 0.5)):
        size, capsule, bumps = CLOUDS[cname]
        items.append(group(cloud_items(capsule, bumps), f"translate({tx} {ty}) scale({sc})"))
    # Sea with the sun's glitter path.
    items.append(path(card_bottom_shape([(1.5, HORIZON), (TW - 1.5, HORIZON)]), fill="url(#sea)"))
    for i in range(9):
        y = HORIZON + 6 + i * i * 2.2 + i * 6
        half = 10 + i * 7
        items.append(line([(150 - half, y), (150 + half * 0.8, y)], stroke=HL, stroke_width=2 + i * 0.35,
                          stroke_opacity=0.75 - i * 0.05))
        if i % 2:
            items.append(line([(150 + half + 12, y + 3), (150 + half + 30, y + 3)], stroke=HL,
                              stroke_width=2, stroke_opacity=0.5))
    # Headlands from the right: far khaki, olive, then a dark olive foreground.
    far = lambda x: HORIZON - 16 - 48 * math.sin(math.pi * (x - 330) / 470) ** 1.4 - 8 * math.sin(x / 23)
    mid = lambda x: 540 - 70 * math.sin(math.pi * (x - 420) / 520) ** 1.2 - 6 * math.sin(x / 17)
    near = lambda x: 610 - 45 * math.sin(math.pi * (x - 290) / 660) ** 1.1 - 5 * math.sin(x / 13)
    # Each headland rests on its own flat shoreline, so the sea shows in the bays
    # between them and nearer layers cover the rest.
    layers = ((far, 330, HORIZON + 12, KHK), (mid, 420, 572, OLV), (near, 290, None, OLV_D))
    for f, x0, shore, fill in layers:
        if shore is None:  # the foreground runs off the card's bottom edge
            top = [(266, TH - 1.5)] + ridge(x0, TW - 1.5, f)
            items.append(path(card_bottom_shape(top), fill=fill))
        else:
            top = [(x0 - 14, shore)] + ridge(x0, TW - 1.5, f)
            items.append(poly(top + [(TW - 1.5, shore)], fill=fill))
            items.append(line([(x0 - 16, shore + 1), (x0 + 40, shore + 1)], stroke=HL, stroke_width=3,
                              stroke_opacity=0.75))
        items.append(line(top, stroke=OUT, stroke_width=BIG))
    for x in (560, 578, 652, 668, 690):
        items += tree(x, mid(x) + 4, 26 if x % 3 else 20, OLV_D, sw=BIG - 1, kind="round" if x % 2 == 0 else "poplar")
    # Flak behind the bomber, then the bomber banking up to the right.
    items += flak(620, 262, 30, 5)
    items += flak(636, 128, 22, 6, flash=True)
    scale = 3.9
    # Speed lines streaming off the tail, along the line of flight.
    for i, (x0, y0, ln) in enumerate(((40, 330, 120), (60, 372, 90), (30, 300, 70))):
        a = math.radians(-12)
        items.append(line([(x0, y0), (x0 + ln * math.cos(a), y0 + ln * math.sin(a))], stroke=HL,
                          stroke_width=4 - i, stroke_opacity=0.55))
    plane = bomber_items(0.25, sw=BIG / scale, banked=True)
    items.append(group(plane, f"translate(96 150) rotate(-12 {66 * scale} {40 * scale}) scale({scale})"))
    items += flak(130, 380, 26, 7, flash=True)
    items += flak(232, 84, 18, 8)
    # The card's outline goes on last so every layer ends cleanly under it.
    items.append(rect(card["x"], card["y"], card["w"], card["h"], card["r"], fill="none", stroke=OUT,
                      stroke_width=BIG))
    return svg(TW, TH, items, defs)


def build_title(sheet):
    sheet.add_sprite("title_sky", (TW // 2, TH // 2), single("title_sky.svg", title_sky()))
    sheet.add_sprite("title_art", (TW, TH), single("title_art.svg", title_art()))
