#!/usr/bin/env python3
"""Writes every SVG under assets/sprites/ and assets/sprites.json.

The art is authored here as code rather than in an editor so that shared pieces
(the bomber, puffs, buttons) stay identical across frames and sprites, and so the
palette and outline weights live in one place. Re-run after editing; the output
is committed alongside this script.
"""
import json
import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")

# Palette: the only colours used anywhere.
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


def n(v):
    """Compact number formatting keeps the SVGs readable and diffable."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        parts.append(f'{k}="{n(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(parts)


def svg(w, h, body, defs=""):
    d = f"  <defs>\n{defs}  </defs>\n" if defs else ""
    inner = "\n".join("  " + line for line in "\n".join(body).splitlines())
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{d}{inner}\n</svg>\n')


def rect(x, y, w, h, r=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r or None, ry=r or None, **kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>'


def path(d, **kw):
    return f'<path {attrs(d=d, **kw)}/>'


def poly(points, **kw):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return f'<polygon {attrs(points=pts, **kw)}/>'


def line(points, **kw):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    kw.setdefault("fill", "none")
    kw.setdefault("stroke_linecap", "round")
    kw.setdefault("stroke_linejoin", "round")
    return f'<polyline {attrs(points=pts, **kw)}/>'


def group(items, transform=None):
    head = f'<g transform="{transform}">' if transform else "<g>"
    return "\n".join([head] + ["  " + i for i in "\n".join(items).splitlines()] + ["</g>"])


def stroked(style, sw):
    return dict(stroke=OUT, stroke_width=sw, stroke_linejoin="round", **style)


def blob(circles, fill, sw, outline=OUT, opacity=None):
    """A puffy shape as a union of circles with one outer outline.

    Drawing every circle fat-stroked first and then every fill on top hides the
    inner seams, which gives an outlined union without computing one.
    """
    out = []
    if sw > 0:
        for cx, cy, r in circles:
            out.append(circle(cx, cy, r + sw / 2, fill=outline, opacity=opacity))
    for cx, cy, r in circles:
        out.append(circle(cx, cy, max(r - sw / 2, 0.5), fill=fill, opacity=opacity))
    return out


def pathd(cmds):
    return " ".join(str(c) if isinstance(c, str) else n(c) for c in cmds)


# ---------------------------------------------------------------- registry

SHEET = {}


def write(relpath, text):
    full = os.path.join(SPRITES, relpath)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def add_sprite(name, size, animations):
    """animations: {anim: (fps, loop, [(relpath, svgtext), ...])}"""
    anims = {}
    for anim, (fps, loop, frames) in animations.items():
        for rel, text in frames:
            write(rel, text)
        anims[anim] = {"fps": fps, "loop": loop, "frames": [rel for rel, _ in frames]}
    SHEET[name] = {"size": list(size), "animations": anims}


def single(rel, text):
    return {"normal": (1, True, [(rel, text)])}


# ---------------------------------------------------------------- menus

def rr_top_band(x, y, w, h, r, d):
    """The part of a rounded rect not covered by itself moved down by d: an
    inner shadow under the top edge, exact without needing a clip path."""
    return pathd(["M", x, y + r + d, "L", x, y + r, "A", r, r, 0, 0, 1, x + r, y, "L", x + w - r, y,
                  "A", r, r, 0, 0, 1, x + w, y + r, "L", x + w, y + r + d,
                  "A", r, r, 0, 0, 0, x + w - r, y + d, "L", x + r, y + d, "A", r, r, 0, 0, 0, x, y + r + d, "Z"])


def circle_top_band(cx, cy, r, d):
    """Crescent: a circle minus itself moved down by d."""
    hx = math.sqrt(r * r - (d / 2) ** 2)
    yy = cy + d / 2
    return pathd(["M", cx - hx, yy, "A", r, r, 0, 1, 1, cx + hx, yy, "A", r, r, 0, 0, 0, cx - hx, yy, "Z"])


def panel():
    w, h = 640, 1000
    return svg(w, h, [
        rect(1.5, 1.5, w - 3, h - 3, 24, fill=OUT, fill_opacity=0.55),
        # A faint lit rim on the top and left only, as if caught by the dawn light.
        path(pathd(["M", 2.5, h - 60, "L", 2.5, 26, "A", 23.5, 23.5, 0, 0, 1, 26, 2.5, "L", w - 60, 2.5]),
             fill="none", stroke=HL, stroke_opacity=0.35, stroke_width=2, stroke_linecap="round"),
        rect(1.5, 1.5, w - 3, h - 3, 24, fill="none", stroke=HL, stroke_opacity=0.14, stroke_width=2),
    ])


def push_button(w, h, r, face, face_pressed, lip, pressed, sw=BIG, lip_h=8):
    """A chunky button: the face sits on a darker lip; pressing drops the face
    onto where the lip was, so the label the game draws should move with it."""
    x, y = sw / 2, sw / 2
    fw, fh = w - sw, h - sw - lip_h - 1
    items = []
    if pressed:
        fy = y + 4
        items.append(rect(x, fy, fw, fh, r, fill=face_pressed))
        # Pressed faces sit in shadow: a dim band under the top edge reads as recessed.
        items.append(path(rr_top_band(x, fy, fw, fh, r, 7), fill=OUT, fill_opacity=0.3))
        items.append(rect(x, fy, fw, fh, r, fill="none", **stroked({}, sw)))
    else:
        items.append(rect(x, y + lip_h, fw, fh + 1, r, fill=lip, **stroked({}, sw)))
        items.append(rect(x, y, fw, fh, r, fill=face, **stroked({}, sw)))
        # Upper sheen and a crisp top-left glint: the one highlight tone.
        inset = sw / 2 + 5
        items.append(rect(x + inset, y + inset, fw - 2 * inset, (fh - 2 * inset) * 0.45, r - inset,
                          fill=HL, fill_opacity=0.12))
        g = r - inset
        items.append(path(pathd(["M", x + inset, y + inset + g + 6, "A", g, g, 0, 0, 1, x + inset + g, y + inset,
                                 "L", x + inset + g + min(fw * 0.28, 90), y + inset]),
                          fill="none", stroke=HL, stroke_opacity=0.75, stroke_width=4, stroke_linecap="round"))
    return items


def button_wide(pressed):
    return svg(440, 120, push_button(440, 120, 28, OLV, mix(OLV, OUT, 0.18), OLV_D, pressed))


def star_points(cx, cy, r_out, r_in, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / k)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def button_mission(pressed):
    w = h = 132
    items = push_button(w, h, 22, KHK, mix(KHK, OUT, 0.15), KHK_D, pressed)
    dy = 4 if pressed else 0
    # A stencilled star in the lower-right corner, pressed into the face.
    items.append(poly(star_points(108, 92 + dy, 11, 4.6), fill=KHK_D, opacity=0.9))
    return svg(w, h, items)


def button_round(pressed):
    w = h = 120
    sw, lip = BIG, 6
    r = (h - sw - lip) / 2
    cx = w / 2
    items = []
    if pressed:
        cy = sw / 2 + r + 4
        items += [circle(cx, cy, r, fill=mix(STL, OUT, 0.18)),
                  path(circle_top_band(cx, cy, r, 8), fill=OUT, fill_opacity=0.3),
                  circle(cx, cy, r, fill="none", **stroked({}, sw))]
    else:
        cy = sw / 2 + r
        items.append(circle(cx, cy + lip, r, fill=STL_D, **stroked({}, sw)))
        items.append(circle(cx, cy, r, fill=STL, **stroked({}, sw)))
        items.append(ellipse(cx - 8, cy - 24, r * 0.62, r * 0.36, fill=HL, fill_opacity=0.1))
        items.append(path(pathd(["M", cx - r + 9, cy - 2, "A", r - 9, r - 9, 0, 0, 1, cx - 6, cy - r + 9]),
                          fill="none", stroke=HL, stroke_opacity=0.75, stroke_width=4, stroke_linecap="round"))
    return svg(w, h, items)


def switch(on):
    w, h = 168, 84
    sw = BIG
    x, y = sw / 2, sw / 2
    tw, th = w - sw, h - sw
    r = th / 2
    items = [rect(x, y, tw, th, r, fill=OLV if on else STL_D),
             # The track is a recess, so its shadow falls on the upper inside edge.
             path(rr_top_band(x, y, tw, th, r, 7), fill=OUT, fill_opacity=0.35),
             rect(x, y, tw, th, r, fill="none", **stroked({}, sw))]
    if on:
        items.append(rect(36, 28, 8, 28, 4, fill=HL, fill_opacity=0.9))
    else:
        items.append(circle(w - 42, h / 2, 11, fill="none", stroke=STL, stroke_width=6))
    kx = w - r - 3 if on else r + 3
    ky = h / 2
    kr = r - 7
    items += [circle(kx + 1, ky + 4, kr, fill=OUT, opacity=0.35),
              circle(kx, ky, kr, fill=HL, **stroked({}, sw)),
              path(pathd(["M", kx + kr - 5, ky - 8, "A", kr - 5, kr - 5, 0, 0, 1, kx - 8, ky + kr - 5]),
                   fill="none", stroke=KHK, stroke_width=5, stroke_linecap="round")]
    return svg(w, h, items)


# ---------------------------------------------------------------- icons
# Icons are cream glyphs with the small outline and a solid drop shadow to the
# lower right; they are drawn over the steel round button.

ICON_SW = SMALL


def icon(draw):
    """draw(fill, line, accent) -> items; called twice so the shadow is an exact
    silhouette of the glyph."""
    shadow = group(draw(STL_D, STL_D, STL_D, shadow=True), "translate(2 3)")
    return svg(72, 72, [shadow] + draw(HL, OUT, OLV, shadow=False))


def outlined_stroke_path(d, colour, width, line_col, sw):
    return [path(d, fill="none", stroke=line_col, stroke_width=width + 2 * sw, stroke_linecap="round",
                 stroke_linejoin="round"),
            path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                 stroke_linejoin="round")]


def icon_store(fill, ln, acc, shadow):
    sw = ICON_SW
    return (outlined_stroke_path("M 25 30 V 22 A 11 11 0 0 1 47 22 V 30", fill, 5, ln, sw) +
            [path("M 14 27 H 58 L 61 63 H 11 Z", fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round"),
             circle(25, 33, 2.5, fill=ln), circle(47, 33, 2.5, fill=ln),
             poly(star_points(36, 48, 9, 3.8), fill=acc, stroke=ln, stroke_width=sw, stroke_linejoin="round")])


def icon_arcade(fill, ln, acc, shadow):
    sw = ICON_SW
    body = ("M 20 22 H 52 C 61 22 65 28 66 36 L 68 48 C 69 57 61 61 55 55 L 49 48 H 23 L 17 55 "
            "C 11 61 3 57 4 48 L 6 36 C 7 28 11 22 20 22 Z")
    return [path(body, fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round"),
            rect(15, 32, 6, 16, 1.5, fill=ln), rect(10, 37, 16, 6, 1.5, fill=ln),
            circle(52, 39, 4.5, fill=acc, stroke=ln, stroke_width=sw),
            circle(59, 32, 4.5, fill=acc, stroke=ln, stroke_width=sw),
            rect(31, 31, 10, 4, 2, fill=ln)]


def icon_social(fill, ln, acc, shadow):
    sw = ICON_SW
    d = ("M 22 10 H 50 A 14 14 0 0 1 64 24 V 35 A 14 14 0 0 1 50 49 H 34 L 18 62 L 21 49 "
         "A 13 13 0 0 1 8 35 V 24 A 14 14 0 0 1 22 10 Z")
    return [path(d, fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round"),
            circle(24, 30, 4, fill=ln), circle(36, 30, 4, fill=ln), circle(48, 30, 4, fill=ln)]


def icon_video(fill, ln, acc, shadow):
    sw = ICON_SW
    return [rect(27, 54, 18, 8, 3, fill=fill, stroke=ln, stroke_width=sw),
            rect(7, 12, 58, 42, 10, fill=fill, stroke=ln, stroke_width=sw),
            path("M 30 23 L 48 33 L 30 43 Z", fill=acc, stroke=ln, stroke_width=sw, stroke_linejoin="round")]


def icon_back(fill, ln, acc, shadow):
    sw = ICON_SW
    pts = [(8, 36), (32, 13), (32, 27), (62, 27), (62, 45), (32, 45), (32, 59)]
    return [poly(pts, fill=fill, stroke=ln, stroke_width=sw, stroke_linejoin="round")]


def icon_music(fill, ln, acc, shadow):
    sw = ICON_SW
    items = [poly([(28, 18), (60, 9), (60, 20), (28, 29)], fill=fill, stroke=ln, stroke_width=sw,
                  stroke_linejoin="round"),
             rect(25, 20, 6, 36, 0, fill=fill, stroke=ln, stroke_width=sw),
             rect(57, 11, 6, 36, 0, fill=fill, stroke=ln, stroke_width=sw)]
    for cx, cy in ((21, 56), (53, 47)):
        items.append(group([ellipse(0, 0, 10, 7.5, fill=fill, stroke=ln, stroke_width=sw)],
                           f"translate({cx} {cy}) rotate(-22)"))
    # Redraw the stems' inner fill so the heads' outlines do not cut them.
    items += [rect(26, 24, 4, 28, 0, fill=fill), rect(58, 15, 4, 28, 0, fill=fill)]
    return items


def icon_sound(fill, ln, acc, shadow):
    sw = ICON_SW
    items = [path("M 8 28 H 20 L 35 15 V 57 L 20 44 H 8 Z", fill=fill, stroke=ln, stroke_width=sw,
                  stroke_linejoin="round")]
    for r, wdt in ((11, 5), (21, 5)):
        a = math.radians(42)
        x0, y0 = 38 + r * math.cos(-a), 36 + r * math.sin(-a)
        x1, y1 = 38 + r * math.cos(a), 36 + r * math.sin(a)
        items += outlined_stroke_path(f"M {n(x0)} {n(y0)} A {r} {r} 0 0 1 {n(x1)} {n(y1)}", fill, wdt, ln, sw)
    return items


def icon_trophy(fill, ln, acc, shadow):
    sw = ICON_SW
    items = (outlined_stroke_path("M 20 18 H 12 C 9 31 15 36 24 37", fill, 4, ln, sw) +
             outlined_stroke_path("M 52 18 H 60 C 63 31 57 36 48 37", fill, 4, ln, sw) +
             [rect(31, 44, 10, 12, 0, fill=fill, stroke=ln, stroke_width=sw),
              path("M 18 10 H 54 V 24 C 54 38 46 46 36 46 C 26 46 18 38 18 24 Z", fill=fill, stroke=ln,
                   stroke_width=sw, stroke_linejoin="round"),
              rect(21, 55, 30, 9, 2.5, fill=fill, stroke=ln, stroke_width=sw),
              poly(star_points(36, 27, 9, 3.8), fill=acc, stroke=ln, stroke_width=sw, stroke_linejoin="round")])
    return items


# ---------------------------------------------------------------- clouds
# Clouds carry no outline: they are scenery behind outlined gameplay sprites, and
# the missing edge pushes them back. Form comes from a lit top-left and a
# sky-tinted belly instead.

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


def build_clouds():
    for name, (size, capsule, bumps) in CLOUDS.items():
        for cx, cy, r in bumps:  # bumps must not dip into the belly band
            assert cy + r <= capsule[3] - 10, (name, cx)
        add_sprite(name, size, single(f"{name}.svg", svg(*size, cloud_items(capsule, bumps))))


# ---------------------------------------------------------------- bomber
# Side view, nose right, on a 132x66 canvas. The fuselage is two profile curves
# (top and bottom as functions of x), so colour bands can be cut out of it
# exactly without clip paths.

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


def build_bomber():
    add_sprite("bomber", (132, 66), {
        "Cruise": (20, True, [(f"bomber/cruise_{i}.svg", bomber_cruise(i)) for i in range(3)]),
        "Collision": (12, True, [(f"bomber/collision_{i}.svg", bomber_collision(i)) for i in range(4)])})


# ---------------------------------------------------------------- bomb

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


def build_bomb():
    add_sprite("bomb", (240, 240), {
        "fall": (1, True, [("bomb/fall.svg", bomb_fall())]),
        "explode": (12, False, [(f"bomb/explode_{i}.svg", bomb_explode(i)) for i in range(6)])})


# ---------------------------------------------------------------- hills

HILLS_W, HILLS_H = 1440, 360


def periodic(terms, base):
    """A ridge made only of whole-period sines, so the strip tiles seamlessly."""
    def f(x):
        return base + sum(a * math.sin(2 * math.pi * k * x / HILLS_W + ph) for a, k, ph in terms)
    return f


def ridge_layer(f, fill, sw=BIG, step=6):
    xs_ = list(range(-12, HILLS_W + 13, step))
    pts = [(x, f(x)) for x in xs_]
    items = [poly(pts + [(HILLS_W + 12, HILLS_H + 10), (-12, HILLS_H + 10)], fill=fill)]
    # Slopes that face the light get a lit band under the ridge, as wide as they are steep.
    band_top, band_bot = [], []
    for x in xs_:
        slope = (f(x + 2) - f(x - 2)) / 4
        lit = max(0.0, min(1.0, -slope * 2.2))
        band_top.append((x, f(x) + sw / 2))
        band_bot.append((x, f(x) + sw / 2 + 12 * lit))
    items.append(poly(band_top + list(reversed(band_bot)), fill=HL, fill_opacity=0.22))
    items.append(line(pts, stroke=OUT, stroke_width=sw))
    return items


def tree(x, ground, h, canopy, sw=SMALL, kind="round"):
    items = [rect(x - 1.5, ground - h * 0.45, 3, h * 0.45 + 3, 0, fill=EARTH, **stroked({}, sw))]
    if kind == "round":
        r = h * 0.33
        cy = ground - h + r
        items += [circle(x, cy, r, fill=canopy, **stroked({}, sw)),
                  circle(x - r * 0.35, cy - r * 0.35, r * 0.32, fill=HL, fill_opacity=0.3)]
    else:  # poplar
        rx, ry = h * 0.2, h * 0.42
        cy = ground - h + ry
        items += [ellipse(x, cy, rx, ry, fill=canopy, **stroked({}, sw)),
                  ellipse(x - rx * 0.35, cy - ry * 0.3, rx * 0.3, ry * 0.35, fill=HL, fill_opacity=0.3)]
    return items


def hills():
    far = periodic([(26, 2, 0.3), (15, 5, 1.1), (7, 9, 2.0)], 138)
    mid = periodic([(22, 3, 2.2), (12, 7, 0.4), (5, 11, 1.0)], 212)
    near = periodic([(16, 2, 4.0), (10, 6, 1.7), (4, 13, 0.5)], 290)
    items = ridge_layer(far, KHK)
    # Tiny copses on the far ridge; khaki-dark so they recede behind the olive ones.
    for x in (330, 346, 362, 780, 1120, 1136):
        items += tree(x, far(x) + 3, 12, KHK_D)
    items += ridge_layer(mid, OLV)
    rnd = random.Random(7)
    for x in (96, 140, 410, 436, 700, 980, 1010, 1046, 1290):
        items += tree(x, mid(x) + 4, rnd.uniform(16, 22), OLV_D, kind="poplar" if x % 3 == 0 else "round")
    items += ridge_layer(near, OLV_D)
    for x in (260, 296, 640, 1160, 1196, 1228):
        items += tree(x, near(x) + 5, rnd.uniform(22, 28), OLV, kind="round" if x % 2 == 0 else "poplar")
    return svg(HILLS_W, HILLS_H, items)


def build_hills():
    add_sprite("hills", (HILLS_W, HILLS_H), single("hills.svg", hills()))


# ---------------------------------------------------------------- title art
# A framed card: every layer is shaped to the card's rounded corners, so no clip
# path is needed and the menu background never shows through a corner.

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


def title_art():
    defs = (f'    <linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{HORIZON}">\n'
            f'      <stop offset="0%" stop-color="{SKY_D}"/>\n'
            f'      <stop offset="52%" stop-color="{SKY_M}"/>\n'
            f'      <stop offset="100%" stop-color="{SKY_P}"/>\n'
            f'    </linearGradient>\n'
            f'    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="150" cy="{HORIZON}" r="260">\n'
            f'      <stop offset="0%" stop-color="{FIRE}" stop-opacity="0.75"/>\n'
            f'      <stop offset="35%" stop-color="{SKY_P}" stop-opacity="0.45"/>\n'
            f'      <stop offset="100%" stop-color="{SKY_P}" stop-opacity="0"/>\n'
            f'    </radialGradient>\n'
            f'    <linearGradient id="sea" gradientUnits="userSpaceOnUse" x1="0" y1="{HORIZON}" x2="0" y2="{TH}">\n'
            f'      <stop offset="0%" stop-color="{SEA_L}"/>\n'
            f'      <stop offset="45%" stop-color="{SEA}"/>\n'
            f'      <stop offset="100%" stop-color="{SEA}"/>\n'
            f'    </linearGradient>\n')
    card = dict(x=1.5, y=1.5, w=TW - 3, h=TH - 3, r=TR - 1.5)
    items = [rect(card["x"], card["y"], card["w"], card["h"], card["r"], fill="url(#sky)"),
             rect(card["x"], card["y"], card["w"], card["h"], card["r"], fill="url(#glow)")]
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


def build_title():
    add_sprite("title_art", (TW, TH), single("title_art.svg", title_art()))


# ---------------------------------------------------------------- logo
# The studio mark: a propeller roundel between two feathered wings over a
# ribbon of stars. It assembles (roundel pops, feathers fan out, ribbon
# unrolls), the prop spins up to a blur, then winds down and a glint settles it.

LC = 240  # logo centre
LOGO_FRAMES = 16


# Scale of an element over its first frames: a pop with one overshoot.
POP = [0.3, 0.8, 1.1, 1.0]


def pop(frame, start, seq=POP):
    i = frame - start
    if i < 0:
        return 0.0
    return seq[i] if i < len(seq) else 1.0


def feather(i, grow):
    """Right-wing feather i (0 = top); grow scales its length out from the root."""
    root = 292
    length = (160 - i * 32) * grow
    if length < 4:
        return None
    yt = 190 + i * 24            # root top
    lift = (26 - i * 4) * grow   # the wing sweeps up toward its tip
    th = 26                      # feather thickness at the root
    tip_x = root + length
    tip_y = yt - lift + th * 0.35
    tr = th * 0.42
    d = pathd(["M", root, yt, "C", root + length * 0.45, yt - lift * 0.3, tip_x - tr * 2, tip_y - tr - 4,
               tip_x - tr, tip_y - tr, "A", tr, tr, 0, 0, 1, tip_x - tr * 0.4, tip_y + tr,
               "C", tip_x - length * 0.35, tip_y + tr + 6, root + length * 0.3, yt + th + 2, root, yt + th, "Z"])
    fill = KHK if i < 2 else KHK_D
    items = [path(d, fill=fill, **stroked({}, BIG))]
    if length > 30:  # lit top edge, light from above
        hl = pathd(["M", root + 14, yt + 5, "C", root + length * 0.45, yt + 5 - lift * 0.3,
                    tip_x - tr * 3, tip_y - tr + 1, tip_x - tr * 1.6, tip_y - tr + 3])
        items.append(path(hl, fill="none", stroke=HL, stroke_width=3, stroke_linecap="round",
                          stroke_opacity=0.7 if i < 2 else 0.45))
    return items


def wings(frame):
    right = []
    for i in reversed(range(4)):  # upper feathers overlap the lower ones
        g = pop(frame, 3 + i)
        f = feather(i, g) if g > 0 else None
        if f:
            right += f
    if not right:
        return []
    return [group(right), group(right, f"translate({2 * LC} 0) scale(-1 1)")]


def blade(angle, opacity=1.0):
    d = "M -5 -16 C -15 -34 -13 -52 0 -62 C 13 -52 15 -34 5 -16 Z"
    hl = "M -6 -26 C -9 -38 -7 -50 -1 -56"
    return group([path(d, fill=STL, opacity=opacity, **stroked({}, BIG)),
                  path(hl, fill="none", stroke=HL, stroke_width=3, stroke_linecap="round",
                       stroke_opacity=0.7 * opacity)],
                 f"translate({LC} {LC}) rotate({n(angle)})")


# Propeller angle per frame: still, spin-up, blur, wind-down to rest upright.
PROP_ANGLE = [0, 0, 0, 0, 6, 20, 44, 80, 130, 200, 280, 360, 430, 470, 486, 480]
PROP_BLUR = {9, 10, 11, 12}


def roundel(frame):
    k = pop(frame, 0, [0.0, 0.35, 0.8, 1.1, 0.97])
    if k <= 0.01:
        return [circle(LC, LC, 10, fill=HL)]
    items = [circle(LC, LC, 96, fill=OLV_D, **stroked({}, BIG)),
             circle(LC, LC, 80, fill=KHK, **stroked({}, BIG)),
             circle(LC, LC, 66, fill=SKY_M, **stroked({}, BIG)),
             # Light from the upper left: a lit arc on the outer ring, dawn glow low in the disc.
             path(pathd(["M", LC - 88 * math.cos(math.radians(20)), LC - 88 * math.sin(math.radians(20)),
                         "A", 88, 88, 0, 0, 1, LC - 88 * math.cos(math.radians(75)), LC - 88 * math.sin(math.radians(75))]),
                  fill="none", stroke=HL, stroke_width=4, stroke_linecap="round", stroke_opacity=0.55),
             # Dawn glow in the bottom of the disc: the top-band crescent flipped over.
             group([path(circle_top_band(LC, LC, 64.5, 30), fill=SKY_P, fill_opacity=0.6)],
                   f"translate(0 {2 * LC}) scale(1 -1)")]
    # Three small stars ride the outer ring once the prop is turning.
    for j, a in enumerate((-90, -150, -30)):
        sc = pop(frame, 8 + j, [0.5, 1.25, 1.0])
        if sc > 0:
            x, y = LC + 88 * math.cos(math.radians(a)), LC + 88 * math.sin(math.radians(a))
            items.append(poly(star_points(x, y, 11 * sc, 4.6 * sc), fill=HL, **stroked({}, 2)))
    angle = PROP_ANGLE[frame]
    if frame in PROP_BLUR:
        items.append(circle(LC, LC, 62, fill=HL, fill_opacity=0.3))
        items += [blade(angle + b, 0.35) for b in (0, 120, 240)]
        for b in (0, 120, 240):  # motion arcs trailing each blade tip
            a0, a1 = math.radians(angle + b - 90 - 55), math.radians(angle + b - 90 - 5)
            items.append(path(pathd(["M", LC + 54 * math.cos(a0), LC + 54 * math.sin(a0),
                                     "A", 54, 54, 0, 0, 1, LC + 54 * math.cos(a1), LC + 54 * math.sin(a1)]),
                              fill="none", stroke=HL, stroke_width=4, stroke_linecap="round", stroke_opacity=0.8))
    else:
        items += [blade(angle + b) for b in (0, 120, 240)]
    items += [circle(LC, LC, 17, fill=STL_D, **stroked({}, BIG)), circle(LC - 5, LC - 5, 5, fill=HL)]
    if abs(k - 1) < 1e-6:
        return items
    return [group(items, f"translate({LC} {LC}) scale({n(k)}) translate({-LC} {-LC})")]


def ribbon(frame):
    t = pop(frame, 5, [0.3, 0.75, 1.05, 1.0])
    if t <= 0.02:
        return []
    y, h = 348, 44
    half = 150 * t
    items = [
        # Folded tails tuck behind the band.
        poly([(LC - half - 10, y + 14), (LC - half + 34 * t, y + 14), (LC - half + 34 * t, y + h + 12),
              (LC - half - 10, y + h + 12), (LC - half + 6, y + h / 2 + 13)], fill=OLV_D, **stroked({}, BIG)),
        poly([(LC + half + 10, y + 14), (LC + half - 34 * t, y + 14), (LC + half - 34 * t, y + h + 12),
              (LC + half + 10, y + h + 12), (LC + half - 6, y + h / 2 + 13)], fill=OLV_D, **stroked({}, BIG)),
        path(pathd(["M", LC - half + 20 * t, y, "Q", LC, y - 16, LC + half - 20 * t, y,
                    "L", LC + half - 20 * t, y + h, "Q", LC, y + h - 16, LC - half + 20 * t, y + h, "Z"]),
             fill=OLV, **stroked({}, BIG)),
        path(pathd(["M", LC - half + 30 * t, y + 7, "Q", LC, y - 8, LC + half - 30 * t, y + 7]),
             fill="none", stroke=HL, stroke_width=3, stroke_linecap="round", stroke_opacity=0.5),
    ]
    if frame >= 7:
        for dx in (-56, 0, 56):
            yy = y + h / 2 - 8 + abs(dx) / 56 * 3.4
            items.append(poly(star_points(LC + dx, yy, 9, 3.8), fill=HL, **stroked({}, 2)))
    return items


def glint(frame):
    """A sparkle that crosses the ring's lit shoulder as the mark comes to rest."""
    sizes = {12: 8, 13: 22, 14: 12}
    r = sizes.get(frame, 0)
    if not r:
        return []
    x, y = LC - 64, LC - 66
    return [poly(star_points(x, y, r, r * 0.22, 4, -90), fill=HL, **stroked({}, 2)),
            circle(x, y, r * 0.18, fill=HL)]


def logo_frame(frame):
    items = wings(frame) + ribbon(frame) + roundel(frame) + glint(frame)
    return svg(480, 480, items)


def build_logo():
    add_sprite("logo", (480, 480), {"Logo": (8, False, [(f"logo/{i:02d}.svg", logo_frame(i))
                                                         for i in range(LOGO_FRAMES)])})


def badge(kind):
    """The corner badge of a mission button: cleared (a tick on olive), the next one to
    fly (a gold disc with a forward chevron) or locked (a steel padlock)."""
    c = 24
    if kind == "cleared":
        items = [circle(c, c, 19, fill=OLV, **stroked({}, BIG)),
                 circle(c - 6, c - 7, 6, fill=HL, fill_opacity=0.25)]
        items += outlined_stroke_path("M 14 25 L 21 32 L 34 17", HL, 5, OUT, SMALL)
    elif kind == "next":
        items = [circle(c, c, 21, fill=FIRE, **stroked({}, BIG)),
                 circle(c - 7, c - 8, 6, fill=HL, fill_opacity=0.45),
                 poly([(18, 13), (33, 24), (18, 35)], fill=OUT),
                 poly([(19, 16), (29, 24), (19, 32)], fill=RED)]
    else:
        items = [circle(c, c, 19, fill=STL_D, **stroked({}, BIG)),
                 path("M 18 23 L 18 18 A 6 6 0 0 1 30 18 L 30 23", fill="none", stroke=STL, stroke_width=4),
                 rect(14, 22, 20, 14, 3, fill=STL, **stroked({}, SMALL)),
                 circle(c, 28, 2.2, fill=OUT)]
    return svg(48, 48, items)


def build_ui():
    add_sprite("panel", (640, 1000), single("panel.svg", panel()))
    for name, fn, size in (("button_wide", button_wide, (440, 120)),
                           ("button_mission", button_mission, (132, 132)),
                           ("button_round", button_round, (120, 120))):
        add_sprite(name, size, {
            "normal": (1, True, [(f"{name}_normal.svg", fn(False))]),
            "pressed": (1, True, [(f"{name}_pressed.svg", fn(True))])})
    for name, fn in (("store", icon_store), ("arcade", icon_arcade), ("social", icon_social),
                     ("video", icon_video), ("back", icon_back), ("music", icon_music),
                     ("sound", icon_sound), ("trophy", icon_trophy)):
        add_sprite(f"icon_{name}", (72, 72), single(f"icon_{name}.svg", icon(fn)))
    for kind in ("cleared", "next", "locked"):
        add_sprite(f"badge_{kind}", (48, 48), single(f"badge_{kind}.svg", badge(kind)))
    add_sprite("switch", (168, 84), {"on": (1, True, [("switch_on.svg", switch(True))]),
                                     "off": (1, True, [("switch_off.svg", switch(False))])})


# ---------------------------------------------------------------- flight scenery
# What the bomber flies past. Things that stand on the ground or float have
# their base on the canvas bottom edge so the game can stand them on the surface
# line; the ground and sea tiles have their surface on the canvas top edge.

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


def idle(rel, text):
    return {"idle": (1, True, [(rel, text)])}


def frames(name, anim, fps, loop, texts):
    return {anim: (fps, loop, [(f"{name}/{anim}_{i}.svg", t) for i, t in enumerate(texts)])}


def shade_of(c, t=0.3):
    return mix(c, OUT, t)


def light_of(c, t=0.35):
    return mix(c, HL, t)


BARK = mix(EARTH, OUT, 0.45)   # dead wood reads darker than the earth it stands in
LEAF_LIT = mix(OLV, KHK, 0.45)
CONCRETE = mix(STL, KHK, 0.25)  # steel-grey warmed slightly so it reads as cast, not plate
SMOKE_L = mix(CLOUD, STL, 0.45)


def hl_line(points, width=1.5, opacity=0.7):
    return line(points, stroke=HL, stroke_width=width, stroke_opacity=opacity)


# ---------------------------------------------------------------- tiles

TILE_W, TILE_H = 420, 160
TILE_PLAIN = 120  # tiles overlap by up to this much, so both side bands stay identical columns
WAVE = 50         # divides both usual tile spacings (300, 350), so crests line up across the joins;
                  # every wave feature is a function of x alone with its phase fixed to x = 0


def window(x):
    """0 across the plain side bands, rising smoothly to 1 mid-tile, so any
    detail has faded out before it could meet a neighbour's edge."""
    a, b = TILE_PLAIN, TILE_W - TILE_PLAIN
    if x <= a or x >= b:
        return 0.0
    return math.sin(math.pi * (x - a) / (b - a)) ** 2


def strip(top, bottom, x0=0, x1=TILE_W, step=2):
    xs_ = [x0 + i * step for i in range(int((x1 - x0) / step) + 1)]
    return [(x, top(x)) for x in xs_] + [(x, bottom(x)) for x in reversed(xs_)]


def stone(cx, cy, rx, ry, rot, fill, sw=SMALL):
    return group([ellipse(0, 0, rx, ry, fill=fill, **stroked({}, sw)),
                  ellipse(-rx * 0.3, -ry * 0.35, rx * 0.45, ry * 0.3, fill=HL, fill_opacity=0.35)],
                 f"translate({n(cx)} {n(cy)}) rotate({n(rot)})")


def ground_tile():
    w, h = TILE_W, TILE_H

    def lip(x):
        u = ((x - TILE_PLAIN) / 15) % 1.0
        return 12 + window(x) ** 0.5 * 4.5 * math.sin(math.pi * u) ** 0.6  # rounded tufts, pinched between

    items = [rect(0, 0, w, h, fill=EARTH)]
    # Strata: straight where tiles meet, bowing gently mid-tile.
    mid = (TILE_W - 2 * TILE_PLAIN)
    bow = lambda x, k, a: a * window(x) * math.sin(2 * math.pi * k * (x - TILE_PLAIN) / mid)
    items.append(poly(strip(lambda x: 50 + bow(x, 1, 5), lambda x: 58 + bow(x, 1, 5) + 3 * window(x)),
                      fill=shade_of(EARTH, 0.22)))
    items.append(poly(strip(lambda x: 84 + bow(x, 1.5, -4), lambda x: 89 + bow(x, 1.5, -4)),
                      fill=mix(EARTH, KHK_D, 0.45)))
    items.append(poly(strip(lambda x: 122 + bow(x, 1, 3), lambda x: h + 1), fill=shade_of(EARTH, 0.3)))
    # Grit and stones only mid-tile.
    rnd = random.Random(17)
    for _ in range(26):
        x = rnd.uniform(TILE_PLAIN + 12, w - TILE_PLAIN - 12)
        y = rnd.uniform(24, 150)
        r = rnd.uniform(1.2, 2.4)
        items.append(ellipse(x, y, r * 1.4, r, fill=mix(EARTH, KHK, 0.3) if rnd.random() < 0.6 else shade_of(EARTH, 0.4)))
    items += [stone(168, 70, 9, 6, -8, STL), stone(184, 74, 5, 3.5, 12, KHK_D),
              stone(252, 108, 11, 7, 6, KHK_D), stone(232, 36, 6, 4, -14, STL),
              stone(206, 138, 8, 5, 0, STL_D)]
    # Grass lip: the overhang's shadow, the turf with its dark underside, then the surface line.
    items.append(poly(strip(lambda x: lip(x), lambda x: lip(x) + 6), fill=shade_of(EARTH, 0.4)))
    items.append(poly(strip(lambda x: 0, lip), fill=OLV))
    items.append(poly(strip(lambda x: max(lip(x) - 4, 8), lip), fill=OLV_D))
    items.append(line([(x, lip(x)) for x in range(0, w + 1, 1)], stroke=OUT, stroke_width=SMALL,
                      stroke_linecap="butt"))
    items.append(rect(0, 5, w, 2, fill=light_of(OLV, 0.45)))
    items.append(rect(0, 0, w, BIG, fill=OUT))
    return svg(w, h, items)


def water_tile(frame):
    w, h = TILE_W, TILE_H
    ph = WAVE / 6 * frame     # crests move one way,
    drift = -WAVE / 10 * frame  # the swell under them the other, so the sea reads as moving

    def crest(x):
        u = ((x - ph) / WAVE) % 1.0
        # Cusped at the crest, round in the trough; kept shallow so a hull standing on
        # the surface line leaves only a sliver of sky above the troughs.
        return 1.5 + 3.2 * math.sin(math.pi * u) ** 0.75

    def swell(y0, amp, k=1, off=0.0):
        return lambda x: y0 + amp * math.sin(2 * math.pi * k * (x - drift) / WAVE + off)

    deep = mix(SEA, SKY_D, 0.45)
    items = [poly(strip(crest, lambda x: h + 1, step=1), fill=SEA)]
    items.append(poly(strip(crest, swell(22, 3), step=1), fill=SEA_L))
    items.append(poly(strip(swell(58, 2.5, 1, 2.0), swell(63, 3, 1, 2.6)), fill=mix(SEA, SEA_L, 0.5)))
    items.append(poly(strip(swell(104, 3, 1, 1.0), lambda x: h + 1), fill=deep))
    # Glints repeat every wave, staggered between rows; offsets and lengths are in
    # sixtieths of a wave so they keep their places within it.
    rows = ((34, ((6, 16), (34, 6))), (46, ((48, 8),)), (76, ((22, 12), (44, 4))), (122, ((10, 9),)))
    for row, (y, dashes) in enumerate(rows):
        for k in range(-1, TILE_W // WAVE + 2):
            for off, ln in dashes:
                off, ln = off * WAVE / 60, ln * WAVE / 60
                x0 = k * WAVE + off + drift * (1 if row % 2 else -1)
                items.append(line([(x0, y), (x0 + ln, y)], stroke=HL, stroke_width=2,
                                  stroke_opacity=0.5 - row * 0.09))
    # Each crest's lit face looks left, toward the light.
    for k in range(-1, TILE_W // WAVE + 2):
        c = k * WAVE + ph
        pts = [(c - WAVE * t, crest(c - WAVE * t) + 3.4) for t in (0.42, 0.32, 0.22, 0.12, 0.05)]
        items.append(line(pts, stroke=HL, stroke_width=2.2, stroke_opacity=0.75))
    items.append(line([(x, crest(x)) for x in range(-2, w + 3)], stroke=OUT, stroke_width=BIG))
    return svg(w, h, items)


# ---------------------------------------------------------------- shots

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


# ---------------------------------------------------------------- vehicles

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


def sandbags(x0, gy, rows, count, bw=15, bh=8, sw=SMALL):
    """A staggered pile, each row one bag shorter and half a bag in."""
    items = []
    for r in range(rows):
        y = gy - sw / 2 - (r + 1) * bh + r * 1.2
        for i in range(count - r):
            x = x0 + r * bw / 2 + i * (bw - 1)
            items.append(rect(x, y, bw, bh, bh / 2.4, fill=KHK, **stroked({}, sw)))
            items.append(rect(x + 2.5, y + bh - 3.2, bw - 5, 1.8, 0.9, fill=KHK_D))
            items.append(line([(x + 3, y + 2.2), (x + bw * 0.5, y + 2.2)], stroke=HL, stroke_width=1.3,
                              stroke_opacity=0.7))
    return items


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


# ---------------------------------------------------------------- buildings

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


# ---------------------------------------------------------------- ships

def hull_items(deck_pts, bow_curve, stern_top, h, fill, boot=5, band=10, sw=BIG):
    """A hull cut off at the waterline (the canvas bottom): its outline runs up
    the stern, along the deck and down the bow, but never along the water."""
    # bow_curve runs from the deck down to the waterline; stern_top is the stern's deck corner.
    outline_pts = [(stern_top[0] - 2, h + 2), stern_top] + list(reversed(deck_pts)) + bow_curve + [(bow_curve[-1][0], h + 2)]

    def bow_x(y):
        for (x0, y0), (x1, y1) in zip(bow_curve, bow_curve[1:]):
            if y0 <= y <= y1:
                return x0 + (x1 - x0) * (y - y0) / max(y1 - y0, 1e-6)
        return bow_curve[-1][0]

    def stern_x(y):
        return stern_top[0] - 2 * (y - stern_top[1]) / (h + 2 - stern_top[1])

    def hband(y0, y1, colour):
        pts = [(bow_x(y0), y0), (stern_x(y0), y0), (stern_x(y1), y1), (bow_x(y1), y1)]
        return poly(pts, fill=colour)

    items = [poly(outline_pts, fill=fill),
             hband(h - boot - band, h - boot, shade_of(fill, 0.25)),
             hband(h - boot, h + 2, RED),
             line(outline_pts, stroke=OUT, stroke_width=sw, stroke_linecap="butt")]
    items.append(line([(x, y + sw / 2 + 1.2) for x, y in deck_pts[1:-1]], stroke=HL, stroke_width=2,
                      stroke_opacity=0.6))
    # Water lapping along the hull: the sea's crest line starts right under it.
    items.append(line([(bow_x(h - 0.8) + 2, h - 0.8), (stern_x(h - 0.8) - 2, h - 0.8)], stroke=HL,
                      stroke_width=1.6, stroke_opacity=0.55, stroke_linecap="butt"))
    return items


def bow_wave(x, h, size):
    """Foam thrown up where the stem meets the water, lit on its upper left."""
    return [path(pathd(["M", x - size * 0.4, h, "Q", x + size * 0.1, h - size * 0.5, x + size * 1.1, h - size * 0.32,
                        "Q", x + size * 0.7, h - size * 0.12, x + size * 1.9, h, "Z"]), fill=HL, fill_opacity=0.92),
            line([(x + size * 2.1, h - 1.5), (x + size * 2.9, h - 1.5)], stroke=HL, stroke_width=2, stroke_opacity=0.7)]


def turret(cx, base, wdt, ht, barrel, facing=-1, twin=True, sw=SMALL, fill=STL):
    """A gun house on the deck line at base; facing -1 points the guns left."""
    items = []
    for k, dy in enumerate((-ht * 0.62, -ht * 0.36) if twin else (-ht * 0.5,)):
        x0 = cx + facing * wdt * 0.3
        x1 = cx + facing * (wdt * 0.3 + barrel)
        items.append(rect(min(x0, x1), base + dy - 1.6, abs(x1 - x0), 3.2, 0.8, fill=STL_D, **stroked({}, 1.6)))
    half = wdt / 2
    front, back = cx + facing * half, cx - facing * half
    pts = [(front + facing * 2, base), (front, base - ht * 0.7), (front - facing * 4, base - ht),
           (back, base - ht), (back, base)]
    items.append(poly(pts, fill=fill, **stroked({}, sw)))
    items.append(line([(front - facing * 4.5, base - ht + 2), (back + facing * 3, base - ht + 2)], stroke=HL,
                      stroke_width=1.4, stroke_opacity=0.65))
    return items


def destroyer():
    w, h = 400, 130
    sw = BIG
    D = 100  # deck height amidships

    def deck(x):
        if x < 300:
            return D - 14 * (1 - min(1.0, max(0.0, x - 6) / 150)) ** 2  # the sheer rises to the bow
        return D + (x - 300) / 96

    deck_pts = [(x, deck(x)) for x in [6] + list(range(12, 391, 6)) + [396]]
    bow = [(6, deck(6)), (10, 100), (17, 114), (27, 125), (33, h + 2)]
    items = []
    # Smoke drifting back from the funnel, behind everything.
    items += smoke_puffs([[(240, 32, 6), (246, 30, 4)], [(256, 24, 8), (264, 26, 5.5)],
                          [(278, 15, 8.5), (288, 17, 6)]])
    # Mast and rigging behind the bridge.
    items += [line([(168, 80), (168, 8)], stroke=OUT, stroke_width=3),
              line([(168, 32), (154, 66)], stroke=OUT, stroke_width=2),
              line([(159, 20), (177, 20)], stroke=OUT, stroke_width=2.2),
              line([(162, 34), (174, 34)], stroke=OUT, stroke_width=2),
              line([(168, 10), (334, 88)], stroke=OUT, stroke_width=1.1, stroke_opacity=0.6)]
    # Funnel, raked aft, with its cap band.
    items.append(poly([(198, D - 2), (206, 40), (234, 40), (232, D - 2)], fill=STL, **stroked({}, sw)))
    items.append(poly([(205.4, 44), (206.1, 40), (234, 40), (233.6, 44)], fill=OUT))
    items.append(poly([(204.8, 48), (205.3, 44.5), (233.5, 44.5), (233.3, 48)], fill=STL_D))
    items.append(line([(202.5, D - 8), (208.5, 51)], stroke=HL, stroke_width=2, stroke_opacity=0.55))
    # Bridge: two tiers with a window strip and a range-finder on top.
    items.append(poly([(128, D), (132, 74), (190, 74), (190, D)], fill=STL, **stroked({}, sw)))
    items.append(poly([(138, 74), (142, 52), (180, 52), (180, 74)], fill=STL, **stroked({}, sw)))
    items.append(rect(144, 57, 34, 6, 1, fill=OUT))
    for x in (150, 158, 166):
        items.append(rect(x, 58, 4, 4, 0.5, fill=SEA_L))
    items.append(rect(150, 44, 18, 8, 2, fill=STL_D, **stroked({}, SMALL)))
    items.append(hl_line([(134, 77), (188, 77)], 2, 0.6))
    items.append(hl_line([(143.5, 55), (178, 55)], 2, 0.6))
    items += [rect(136, 84, 8, 5, 1, fill=OUT, fill_opacity=0.75), rect(176, 84, 8, 5, 1, fill=OUT, fill_opacity=0.75)]
    # Midships: torpedo tubes, a launch and the aft deckhouse with a light gun.
    items.append(rect(250, D - 9, 40, 6, 2.5, fill=STL_D, **stroked({}, SMALL)))
    # The launch hangs from its davits above the deckhouse roof.
    items += [line([(300, D - 12), (300, D - 30), (306, D - 32)], stroke=OUT, stroke_width=1.8),
              line([(340, D - 12), (340, D - 30), (334, D - 32)], stroke=OUT, stroke_width=1.8)]
    items.append(rect(303, D - 29, 35, 10, 5, fill=KHK_D, **stroked({}, SMALL)))
    items.append(rect(304.5, D - 24, 32, 3.6, 1.8, fill=shade_of(KHK_D, 0.3)))
    items.append(line([(308, D - 26.5), (330, D - 26.5)], stroke=HL, stroke_width=1.4, stroke_opacity=0.6))
    items.append(poly([(300, D + 1), (302, D - 12), (342, D - 12), (344, D + 1)], fill=STL, **stroked({}, sw)))
    items.append(line([(240, D - 14), (228, D - 27)], stroke=OUT, stroke_width=3))
    items.append(rect(234, D - 15, 12, 10, 2, fill=STL_D, **stroked({}, SMALL)))
    # Main guns: two forward (one superfiring), one aft facing astern.
    items += turret(68, deck(68), 30, 14, 34)
    items.append(rect(92, deck(106) - 12, 28, 12.5, 1, fill=STL_D, **stroked({}, SMALL)))
    items += turret(106, deck(106) - 12, 28, 13, 34)
    items += turret(364, deck(364), 30, 14, 22, facing=1)
    items += hull_items(deck_pts, bow, (396, deck(396)), h, STL, boot=5, band=8)
    for x in range(46, 380, 16):
        items.append(circle(x, deck(x) + 9, 1.8, fill=OUT, fill_opacity=0.75))
    items.append(path(f"M 20 {deck(20) + 5} L 28 {deck(28) + 5} L 26 {deck(26) + 12} L 22 {deck(22) + 12} Z",
                      fill=STL_D, **stroked({}, 1.5)))  # hawse and anchor
    items += bow_wave(27, h, 14)
    items.append(path(f"M 372 {h} Q 386 {h - 6} 400 {h - 4} L 400 {h} Z", fill=HL, fill_opacity=0.8))
    return svg(w, h, items)


def gunboat():
    w, h = 240, 90
    sw = BIG
    D = 62

    def deck(x):
        return D - 10 * (1 - min(1.0, max(0.0, x - 6) / 90)) ** 2

    deck_pts = [(x, deck(x)) for x in [6] + list(range(12, 229, 6)) + [232]]
    bow = [(6, deck(6)), (10, 64), (17, 76), (26, 85), (30, h + 2)]
    items = [line([(128, D - 2), (128, 10)], stroke=OUT, stroke_width=2.6),
             line([(120, 20), (136, 20)], stroke=OUT, stroke_width=2),
             line([(128, 12), (222, D - 4)], stroke=OUT, stroke_width=1.1, stroke_opacity=0.6)]
    items.append(rect(152, 38, 12, D - 38, 1, fill=STL_D, **stroked({}, SMALL)))  # stubby exhaust stack
    items.append(rect(151, 35, 14, 4, 1, fill=OUT))
    items += smoke_puffs([[(170, 28, 4.5)], [(182, 22, 5.5), (188, 24, 3.5)]])
    # Wheelhouse and cabin.
    items.append(poly([(96, D), (100, 36), (140, 36), (142, D)], fill=STL, **stroked({}, sw)))
    items.append(poly([(140, D), (140, 46), (184, 46), (186, D)], fill=STL, **stroked({}, sw)))
    items.append(rect(104, 41, 30, 6, 1, fill=OUT))
    for x in (108, 116, 124):
        items.append(rect(x, 42, 4, 4, 0.5, fill=SEA_L))
    items.append(rect(96, 32, 46, 5, 1.5, fill=STL_D, **stroked({}, SMALL)))
    items.append(hl_line([(103, 50), (138, 50)], 2, 0.5))
    for x in (152, 164, 176):
        items.append(circle(x, 53, 2.4, fill=SEA_L, **stroked({}, 1.5)))
    # A shielded gun forward, a twin machine gun aft.
    g = deck(50)
    items.append(rect(44, g - 6, 14, 6.5, 1, fill=STL_D, **stroked({}, SMALL)))
    items.append(rect(14, g - 13, 36, 3.4, 1, fill=STL_D, **stroked({}, 1.6)))
    items.append(rect(10, g - 14, 6, 5.4, 1, fill=STL_D, **stroked({}, 1.6)))
    items.append(poly([(40, g - 5), (42, g - 20), (54, g - 20), (58, g - 5)], fill=OLV, **stroked({}, SMALL)))
    items.append(hl_line([(43.5, g - 18), (53, g - 18)]))
    items.append(rect(202, D - 10, 8, 10, 1.5, fill=STL_D, **stroked({}, SMALL)))
    for dy in (-1.8, 1.8):
        items.append(line([(206, D - 10 + dy), (224, D - 20 + dy)], stroke=OUT, stroke_width=1.8))
    items += hull_items(deck_pts, bow, (232, deck(232)), h, STL_D, boot=5, band=6)
    for x in range(64, 220, 20):
        items.append(circle(x, deck(x) + 9, 1.6, fill=OUT, fill_opacity=0.7))
    items += bow_wave(24, h, 10)
    items.append(path(f"M 214 {h} Q 226 {h - 5} 240 {h - 3} L 240 {h} Z", fill=HL, fill_opacity=0.8))
    return svg(w, h, items)


# ---------------------------------------------------------------- plants

def canopy(circles, sw=BIG, lit_until=None, lit_above=None):
    """A leafy crown in the clouds' manner: the silhouette in shade, the body
    lifted to the upper left leaving a shaded rim, and a lit crown made of the
    upper-left clumps shrunk toward the light, merging into one mass."""
    items = blob(circles, OLV_D, sw)
    cx0, cy0 = centroid(circles)
    body = scaled(circles, cx0, cy0, 0.92, -2, -3)
    items += blob(body, OLV, 0)
    xs_ = [c[0] for c in circles]
    lit_until = lit_until if lit_until is not None else min(xs_) + 0.6 * (max(xs_) - min(xs_))
    lit_above = lit_above if lit_above is not None else cy0 + 4
    lit = [(x - 0.14 * r, y - 0.2 * r, 0.72 * r) for x, y, r in body if x < lit_until and y < lit_above]
    items += blob(lit, LEAF_LIT, 0)
    # A few leaf-clump crescents in the shaded half give the mass some texture.
    for x, y, r in body:
        if x > cx0 - 4 and y > cy0 - 10 and r > 12:
            a0, a1 = math.radians(20), math.radians(110)
            rr = r * 0.55
            items.append(path(pathd(["M", x + rr * math.cos(a0), y + rr * math.sin(a0), "A", rr, rr, 0, 0, 1,
                                     x + rr * math.cos(a1), y + rr * math.sin(a1)]),
                              fill="none", stroke=OLV_D, stroke_width=2.2, stroke_linecap="round"))
    return items


def centroid(circles):
    return (sum(c[0] for c in circles) / len(circles), sum(c[1] for c in circles) / len(circles))


def trunk(pts, widths, colour, sw=BIG):
    """A tapered limb along pts; all outlines go first so forks merge cleanly."""
    under, over = [], []
    for (x0, y0), (x1, y1), w0, w1 in zip(pts, pts[1:], widths, widths[1:]):
        dx, dy = x1 - x0, y1 - y0
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L, dx / L
        quad = [(x0 + nx * w0 / 2, y0 + ny * w0 / 2), (x1 + nx * w1 / 2, y1 + ny * w1 / 2),
                (x1 - nx * w1 / 2, y1 - ny * w1 / 2), (x0 - nx * w0 / 2, y0 - ny * w0 / 2)]
        under.append(poly(quad, fill=OUT, stroke=OUT, stroke_width=2 * sw, stroke_linejoin="round"))
        over.append(poly(quad, fill=colour))
    for (x, y), wd in zip(pts[1:-1], widths[1:-1]):
        under.append(circle(x, y, wd / 2 + sw, fill=OUT))
        over.append(circle(x, y, wd / 2, fill=colour))
    return under, over


def limbs(specs, colour, sw=BIG, lit=None, feet=()):
    """specs: [(points, widths)]; drawn as one outlined mass with any foot
    outlines (path data) merged in, then a lit edge on the side facing the light."""
    under, over = [], []
    for d in feet:
        under.append(path(d, fill=OUT, stroke=OUT, stroke_width=2 * sw, stroke_linejoin="round"))
        over.append(path(d, fill=colour))
    for pts, widths in specs:
        u, o = trunk(pts, widths, colour, sw)
        under += u
        over += o
    items = under + over
    lit = lit or light_of(colour, 0.3)
    for pts, widths in specs:
        if widths[0] < 5:
            continue
        edge = [(x - wd * 0.28, y) for (x, y), wd in zip(pts, widths)]
        items.append(line(edge[:max(2, len(edge) - 1)], stroke=lit, stroke_width=max(1.4, widths[0] * 0.16),
                          stroke_opacity=0.8))
    return items


def roots(cx, gy, w):
    """A flared foot (path data) so the trunk seems to grip the ground; it runs
    under the canvas edge so no outline shows along the ground."""
    return pathd(["M", cx - w * 2.3, gy + 4, "Q", cx - w * 1.05, gy - 1, cx - w, gy - w * 2.6,
                  "L", cx + w, gy - w * 2.6, "Q", cx + w * 1.05, gy - 1, cx + w * 2.5, gy + 4, "Z"])


def greentree1():
    w, h = 90, 150
    items = limbs([([(45, h + 4), (45, 96), (46, 70)], [13, 11, 9]),
                   ([(45, 98), (33, 82), (28, 68)], [6, 5, 3.5]),
                   ([(46, 88), (58, 74), (62, 64)], [6, 4.5, 3.5])], EARTH, feet=[roots(45, h, 6.5)])
    crown = [(45, 32, 22), (28, 50, 17), (62, 48, 18), (36, 70, 16), (57, 70, 16), (45, 56, 21),
             (30, 32, 13), (60, 30, 14), (44, 16, 13), (70, 64, 11), (22, 66, 11)]
    items += canopy(crown)
    return svg(w, h, items)


def greentree2():
    w, h = 110, 180
    items = limbs([([(55, h + 4), (54, 124), (50, 96), (40, 76)], [16, 14, 11, 8]),
                   ([(53, 118), (66, 98), (76, 78)], [10, 8, 6]),
                   ([(50, 100), (36, 90), (24, 84)], [6, 4.5, 3])], EARTH, feet=[roots(55, h, 8)])
    # Two clumps with a gap of sky between them, so it reads differently from the round tree.
    crown = [(36, 52, 21), (22, 70, 15), (48, 32, 17), (32, 30, 12), (44, 74, 14), (26, 86, 10),
             (76, 58, 18), (90, 74, 13), (66, 78, 14), (80, 40, 13), (94, 54, 10), (58, 18, 12)]
    items += canopy(crown, lit_until=92, lit_above=62)
    return svg(w, h, items)


def bush():
    w, h = 100, 55
    # The lowest clumps run past the canvas bottom, so the ground cuts the bush off square.
    circles = [(20, 40, 15), (38, 28, 19), (60, 24, 20), (78, 36, 16), (50, 44, 16), (86, 46, 11), (12, 50, 10),
               (30, 50, 13), (70, 50, 13)]
    return svg(w, h, canopy(circles, BIG, lit_until=58))


def dead_tree(w, h, specs, stub=None):
    base = specs[0]
    items = limbs(specs, BARK, feet=[roots(base[0][0][0], h, base[1][0] * 0.42)])
    if stub:  # a snapped end shows pale heartwood
        x, y, r = stub
        items.append(ellipse(x, y, r, r * 0.55, fill=KHK_D, **stroked({}, SMALL)))
    return svg(w, h, items)


def deadtree1():
    w, h = 80, 140
    return dead_tree(w, h, [
        ([(40, h + 4), (40, 100), (38, 60), (42, 22), (44, 6)], [12, 10, 7.5, 4.5, 2.5]),
        ([(39, 84), (26, 70), (18, 48), (14, 36)], [6, 5, 3.5, 2.2]),
        ([(39, 68), (54, 52), (60, 34), (66, 24)], [5.5, 4.5, 3, 2]),
        ([(41, 38), (30, 26), (26, 16)], [3.5, 2.8, 2]),
        ([(20, 56), (10, 50)], [3, 2])])


def deadtree2():
    w, h = 100, 160
    return dead_tree(w, h, [
        ([(48, h + 4), (50, 120), (46, 90), (52, 64), (48, 44)], [16, 13, 11, 8, 6]),
        ([(47, 96), (30, 82), (16, 60), (10, 40)], [7.5, 6, 4.5, 3]),
        ([(50, 74), (70, 60), (82, 40), (92, 30)], [7, 5.5, 4, 2.5]),
        ([(22, 70), (8, 66), (4, 58)], [3.5, 2.5, 2]),
        ([(78, 48), (84, 28), (82, 16)], [3.5, 2.6, 2]),
        ([(49, 50), (38, 30), (36, 18)], [4.5, 3.2, 2.2]),
        ([(50, 112), (66, 104)], [6, 3.5])], stub=(48, 43, 4))


def deadtree3():
    w, h = 90, 120
    return dead_tree(w, h, [
        ([(36, h + 4), (38, 90), (46, 60), (58, 38)], [14, 12, 9, 7]),
        ([(43, 70), (26, 56), (16, 40), (12, 28)], [6, 5, 3.5, 2.2]),
        ([(55, 44), (72, 36), (84, 24)], [5, 3.5, 2.2]),
        ([(57, 42), (58, 24), (64, 12)], [4, 3, 2]),
        ([(20, 48), (8, 46)], [2.8, 2])], stub=(58.5, 37.5, 4.2))


# ---------------------------------------------------------------- result cards
# Banners the game writes its result on: the middle is left clear for the text.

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


def build_scenery():
    add_sprite("ground", (TILE_W, TILE_H), idle("ground.svg", ground_tile()))
    add_sprite("water", (TILE_W, TILE_H), frames("water", "idle", 2, True, [water_tile(i) for i in range(2)]))
    add_sprite("missile", (120, 28), frames("missile", "fly", 12, True, [missile(i) for i in range(2)]))
    add_sprite("ackack", (96, 96), frames("ackack", "burst", SHELL_FPS, False, [ackack(i) for i in range(SHELL_FRAMES)]))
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
        add_sprite(name, size, {**idle(f"{name}.svg", text),
                                "damaged": (1, True, [(f"{name}_damaged.svg", damaged(text, *size))])})
    flag_frames = [building_with_flag(i) for i in range(2)]
    add_sprite("buildingwithflag", (150, 180),
               {**frames("buildingwithflag", "idle", 3, True, flag_frames),
                "damaged": (1, True, [("buildingwithflag/damaged.svg", damaged(flag_frames[0], 150, 180))])})
    add_sprite("greentree1", (90, 150), idle("greentree1.svg", greentree1()))
    add_sprite("greentree2", (110, 180), idle("greentree2.svg", greentree2()))
    add_sprite("bush", (100, 55), idle("bush.svg", bush()))
    add_sprite("deadtree1", (80, 140), idle("deadtree1.svg", deadtree1()))
    add_sprite("deadtree2", (100, 160), idle("deadtree2.svg", deadtree2()))
    add_sprite("deadtree3", (90, 120), idle("deadtree3.svg", deadtree3()))
    add_sprite("overlay_passed", (OW, OH), single("overlay_passed.svg", overlay_passed()))
    add_sprite("overlay_gameover", (OW, OH), single("overlay_gameover.svg", overlay_gameover()))


def main():
    builders = [build_ui, build_clouds, build_bomber, build_bomb, build_hills, build_title, build_logo,
                build_scenery]
    for b in builders:
        b()
    with open(os.path.join(ROOT, "assets", "sprites.json"), "w", encoding="utf-8") as f:
        json.dump({"sprites": SHEET}, f, indent=2)
        f.write("\n")
    print(f"wrote {len(SHEET)} sprites", file=sys.stderr)


if __name__ == "__main__":
    main()
