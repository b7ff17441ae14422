"""The clouds the bomber flies among.

Clouds carry no outline: they are scenery behind outlined gameplay sprites, and the missing
edge pushes them back. Form comes from a lit top-left and a sky-tinted belly instead.
"""

from .palette import CLOUD, CLOUD_D, HL
from .sheet import single
from .svg import circle, rect, svg


CLOUDS = {
    # name: (size, belly capsule (x0, x1, top, bottom), bumps [(cx, cy, r)])
    "cloud1": ((360, 170), (14, 346, 108, 164),
               [(78, 104, 44), (150, 80, 68), (236, 90, 58), (300, 116, 36)]),
    "cloud2": ((300, 140), (12, 288, 90, 135),
               [(64, 86, 38), (128, 64, 56), (198, 72, 50), (250, 94, 30)]),
    "cloud3": ((440, 200), (14, 426, 132, 194),
               [(70, 128, 46), (142, 96, 70), (226, 72, 70), (312, 98, 62), (380, 130, 40)]),
    "cloud4": ((260, 120), (10, 250, 78, 116),
               [(58, 70, 34), (118, 52, 48), (184, 66, 38), (222, 82, 22)]),
}


def cloud_items(capsule, bumps, belly=10, lit_until=None):
    x0, x1, top, bottom = capsule
    ch = bottom - top
    items = [rect(x0, top, x1 - x0, ch, ch / 2, fill=CLOUD_D)]
    items += [circle(cx, cy, r, fill=CLOUD_D) for cx, cy, r in bumps]
    # Main body: same shape with the capsule lifted, leaving a flat lit-from-above belly.
    items.append(rect(x0, top, x1 - x0, ch - belly, (ch - belly) / 2, fill=CLOUD))
    items += [circle(cx, cy, r, fill=CLOUD) for cx, cy, r in bumps]
    # The lit crown: each bump shrunk toward the upper left, so the overlaps merge
    # into one mass with a rim of body colour on the shaded side. Puffs at the far
    # right face away from the light and stay unlit.
    lit_until = lit_until if lit_until is not None else x1 - 0.25 * (x1 - x0)
    items += [circle(cx - 0.12 * r, cy - 0.16 * r, 0.78 * r, fill=HL) for cx, cy, r in bumps if cx < lit_until]
    return items


def build_clouds(sheet):
    for name, (size, capsule, bumps) in CLOUDS.items():
        for cx, cy, r in bumps:  # bumps must not dip into the belly band
            assert cy + r <= capsule[3] - 10, (name, cx)
        sheet.add_sprite(name, size, single(f"{name}.svg", svg(*size, cloud_items(capsule, bumps))))
