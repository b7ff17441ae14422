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
    add_sprite("bomb", (160, 160), {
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
    add_sprite("switch", (168, 84), {"on": (1, True, [("switch_on.svg", switch(True))]),
                                     "off": (1, True, [("switch_off.svg", switch(False))])})


def main():
    builders = [build_ui, build_clouds, build_bomber, build_bomb, build_hills, build_title, build_logo]
    for b in builders:
        b()
    with open(os.path.join(ROOT, "assets", "sprites.json"), "w", encoding="utf-8") as f:
        json.dump({"sprites": SHEET}, f, indent=2)
        f.write("\n")
    print(f"wrote {len(SHEET)} sprites", file=sys.stderr)


if __name__ == "__main__":
    main()
