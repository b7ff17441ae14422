"""The palette, the only colours any sprite uses, with the shades derived from it and the two
outline weights.
"""


OUT = "#1a1c22"
HL = "#f4f1de"
SKY_D = "#1d2b53"
SKY_M = "#3e5f8a"
SKY_P = "#f3d9b1"
OLV = "#5b6b2f"
OLV_D = "#3f4a22"
KHK = "#c2b280"
KHK_D = "#8f7f55"
STL = "#7d8791"
STL_D = "#4a525a"
ORG = "#f08a24"
RED = "#c8352b"
FIRE = "#ffd35a"
SEA = "#2f5d7c"
SEA_L = "#4f86a8"
EARTH = "#6b4f32"
CLOUD = "#e9eef2"


def mix(a, b, t):
    """Blend two palette colours; shades are derived, never new hues."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(pa, pb))


CLOUD_D = mix(CLOUD, SKY_M, 0.25)  # cloud belly, tinted by the sky below it
BIG = 3    # outline weight for large things
SMALL = 2  # outline weight for small things


def shade_of(c, t=0.3):
    return mix(c, OUT, t)


def light_of(c, t=0.35):
    return mix(c, HL, t)


BARK = mix(EARTH, OUT, 0.45)   # dead wood reads darker than the earth it stands in
LEAF_LIT = mix(OLV, KHK, 0.45)
CONCRETE = mix(STL, KHK, 0.25)  # steel-grey warmed slightly so it reads as cast, not plate
SMOKE_L = mix(CLOUD, STL, 0.45)
