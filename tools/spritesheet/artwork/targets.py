"""The targets the bomber is sent against, whole and after a bomb burst over them.

Things that stand on the ground or float have their base on the canvas bottom edge so the game
can stand them on the surface line.
"""

from .buildings import building_with_flag, bunker, house
from .bursts import flame, smoke_puffs
from .palette import OUT
from .sheet import frames, idle
from .ships import destroyer, gunboat
from .svg import ellipse
from .vehicles import artillery, tankteam, tankteam2, tracked_aa


def damaged(text, w, h):
    """A target after a bomb burst over it: scorch marks low on it, a flame, and dark smoke
    rising from it. Pictures only: the game never asks whether a bomb met a target."""
    base = h - 6
    items = [ellipse(w * 0.34, base - h * 0.22, w * 0.13, h * 0.12, fill=OUT, fill_opacity=0.55),
             ellipse(w * 0.62, base - h * 0.16, w * 0.1, h * 0.1, fill=OUT, fill_opacity=0.5)]
    items += flame(w * 0.5, base - h * 0.28, min(w, h) * 0.32, min(w, h) * 0.2, 0.9, 0.3)
    r = min(w, h) * 0.12
    items += smoke_puffs([[(w * 0.44, h * 0.3, r), (w * 0.52, h * 0.22, r * 1.2)],
                          [(w * 0.6, h * 0.12, r * 0.9), (w * 0.68, h * 0.1, r * 0.7)]])
    extra = "\n".join("  " + line for line in "\n".join(items).splitlines())
    return text.replace("\n</svg>\n", "\n" + extra + "\n</svg>\n")


def build_targets(sheet):
    targets = {
        "tankteam": ((180, 70), tankteam()),
        "tankteam2": ((180, 70), tankteam2()),
        "artillery": ((180, 80), artillery()),
        "house": ((150, 130), house()),
        "bunker": ((170, 70), bunker()),
        "trackedaagun": ((160, 100), tracked_aa()),
        "destroyer": ((400, 130), destroyer()),
        "gunboat": ((240, 90), gunboat()),
    }
    for name, (size, text) in targets.items():
        sheet.add_sprite(name, size, {**idle(f"{name}.svg", text),
                                      "damaged": (1, True, [(f"{name}_damaged.svg", damaged(text, *size))])})
    flag_frames = [building_with_flag(i) for i in range(2)]
    sheet.add_sprite("buildingwithflag", (150, 180),
                     {**frames("buildingwithflag", "idle", 3, True, flag_frames),
                      "damaged": (1, True, [("buildingwithflag/damaged.svg", damaged(flag_frames[0], 150, 180))])})
