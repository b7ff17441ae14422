"""The menus' furniture: the panel, the push buttons (wide, mission and round), the switch and
the mission badges.
"""

from .icons import (
    icon, icon_arcade, icon_back, icon_music, icon_pause, icon_play, icon_retry, icon_social,
    icon_sound, icon_store, icon_trophy, icon_video, icon_watch)
from .palette import BIG, FIRE, HL, KHK, KHK_D, OLV, OLV_D, OUT, RED, SMALL, STL, STL_D, mix
from .shapes import circle_top_band, outlined_stroke_path, rr_top_band
from .sheet import single
from .svg import circle, ellipse, path, pathd, poly, rect, stroked, svg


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


def button_mission(pressed):
    w = h = 132
    # A plain face: the corner badge alone says cleared, next or locked.
    return svg(w, h, push_button(w, h, 22, KHK, mix(KHK, OUT, 0.15), KHK_D, pressed))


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


def build_ui(sheet):
    sheet.add_sprite("panel", (640, 1000), single("panel.svg", panel()))
    for name, fn, size in (("button_wide", button_wide, (440, 120)),
                           ("button_mission", button_mission, (132, 132)),
                           ("button_round", button_round, (120, 120))):
        sheet.add_sprite(name, size, {
            "normal": (1, True, [(f"{name}_normal.svg", fn(False))]),
            "pressed": (1, True, [(f"{name}_pressed.svg", fn(True))])})
    for name, fn in (("store", icon_store), ("arcade", icon_arcade), ("social", icon_social),
                     ("video", icon_video), ("back", icon_back), ("music", icon_music),
                     ("sound", icon_sound), ("trophy", icon_trophy), ("pause", icon_pause),
                     ("play", icon_play), ("retry", icon_retry), ("watch", icon_watch)):
        sheet.add_sprite(f"icon_{name}", (72, 72), single(f"icon_{name}.svg", icon(fn)))
    for kind in ("cleared", "next", "locked"):
        sheet.add_sprite(f"badge_{kind}", (48, 48), single(f"badge_{kind}.svg", badge(kind)))
    sheet.add_sprite("switch", (168, 84), {"on": (1, True, [("switch_on.svg", switch(True))]),
                                     "off": (1, True, [("switch_off.svg", switch(False))])})
