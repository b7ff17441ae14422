"""Writers for the SVG elements the sprites are made of; numbers are written short so the files
stay readable and diffable.
"""

from .palette import OUT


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
