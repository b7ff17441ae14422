"""The ships among the targets: the destroyer and the gunboat, hulls cut off at the waterline."""

from .bursts import smoke_puffs
from .palette import BIG, HL, KHK_D, OLV, OUT, RED, SEA_L, SMALL, STL, STL_D, shade_of
from .shapes import hl_line
from .svg import circle, line, path, pathd, poly, rect, stroked, svg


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
