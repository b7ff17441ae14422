"""Fire and smoke, shared by everything that burns: flames, smoke puffs and trails, rings of
puffs, fireballs, smoke clouds and flying debris.
"""

import math
import random

from .palette import EARTH, FIRE, HL, ORG, RED, SMALL, STL, STL_D
from .svg import blob, circle, group, n, path, pathd, rect, stroked


def flame(x, y, length, height, tilt, flick):
    """A flame licking back (to the left) from its root at (x, y)."""
    def tongue(scale, colour):
        L, H = length * scale, height * scale
        tx, ty = x - L, y - L * tilt - flick * H * 0.6
        d = pathd(["M", x + H * 0.35, y, "C", x + H * 0.3, y - H, x - L * 0.4, ty - H * 0.2, tx, ty,
                   "C", x - L * 0.45, y + H * 0.2 - L * tilt * 0.3, x - H * 0.2, y + H * 0.7, x + H * 0.35, y, "Z"])
        return d, colour
    out = []
    for i, (scale, colour) in enumerate(((1.0, RED), (0.74, ORG), (0.45, FIRE))):
        d, c = tongue(scale, colour)
        out.append(path(d, fill=c, **(stroked({}, SMALL) if i == 0 else {})))
    return out


def smoke_puffs(clusters, sw=SMALL):
    """Dark smoke: steel-dark puffs outlined as one mass, each cluster lit by a
    short arc on its upper left."""
    circles = [c for cl in clusters for c in cl]
    items = blob(circles, STL_D, sw)
    for cl in clusters:
        cx, cy, r = max(cl, key=lambda c: c[2])
        if r < 4:
            continue
        a0, a1 = math.radians(200), math.radians(260)
        rr = r - sw - 1.2
        items.append(path(pathd(["M", cx + rr * math.cos(a0), cy + rr * math.sin(a0),
                                 "A", rr, rr, 0, 0, 1, cx + rr * math.cos(a1), cy + rr * math.sin(a1)]),
                          fill="none", stroke=STL, stroke_width=1.6, stroke_linecap="round"))
    return items


def smoke_trail(x, y, frame, frames, count, spacing, rise, r0, dr):
    """Clusters drifting back from (x, y); moving each by spacing/frames per frame
    makes the loop seamless."""
    clusters = []
    for k in range(count):
        t = k + frame / frames
        cx = x - t * spacing
        cy = y - t * rise
        r = r0 + t * dr
        wob = 1 if k % 2 else -1
        clusters.append([(cx, cy, r), (cx + r * 0.7, cy + wob * r * 0.35, r * 0.62),
                         (cx - r * 0.5, cy - wob * r * 0.4, r * 0.7)])
    return clusters


def puff_ring(cx, cy, R, count, seed, spread=0.55, size=0.46):
    """A lumpy disc: one core circle and a jittered ring of lobes."""
    rnd = random.Random(seed)
    circles = [(cx, cy, R * 0.68)]
    for i in range(count):
        a = 2 * math.pi * (i + rnd.uniform(-0.2, 0.2)) / count
        d = R * spread * rnd.uniform(0.9, 1.1)
        circles.append((cx + d * math.cos(a), cy + d * math.sin(a), R * size * rnd.uniform(0.8, 1.15)))
    return circles


def scaled(circles, cx, cy, k, dx=0.0, dy=0.0):
    """Shrink a set of circles toward (cx, cy), keeping the silhouette's character."""
    return [(cx + (x - cx) * k + dx, cy + (y - cy) * k + dy, r * k) for x, y, r in circles]


def fireball(cx, cy, R, seed, core=True):
    c = puff_ring(cx, cy, R, 9, seed)
    items = blob(c, RED, SMALL)
    items += blob(scaled(c, cx, cy, 0.76, -R * 0.05, -R * 0.08), ORG, 0)
    items += blob(scaled(c, cx, cy, 0.48, -R * 0.08, -R * 0.14), FIRE, 0)
    if core:
        items.append(circle(cx - R * 0.12, cy - R * 0.18, R * 0.2, fill=HL))
    return items


def smoke_cloud(cx, cy, R, seed, lobes=8):
    c = puff_ring(cx, cy, R, lobes, seed)
    items = blob(c, STL_D, SMALL)
    items += blob(scaled(c, cx, cy, 0.7, -R * 0.1, -R * 0.14), STL, 0)
    return items, c


def debris(cx, cy, dist, seed, count=7, size=4.0):
    rnd = random.Random(seed)
    items = []
    for i in range(count):
        a = math.radians(-160 + 140 * i / (count - 1) + rnd.uniform(-8, 8))
        d = dist * rnd.uniform(0.8, 1.1)
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        rot = rnd.uniform(0, 180)
        sz = size * rnd.uniform(0.7, 1.2)
        items.append(group([rect(-sz / 2, -sz / 3, sz, sz * 0.66, 0.8, fill=EARTH if i % 2 else STL_D,
                                 **stroked({}, 1.5))], f"translate({n(x)} {n(y)}) rotate({n(rot)})"))
    return items
