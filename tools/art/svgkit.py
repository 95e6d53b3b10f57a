"""Small helpers for writing the game's SVG art.

The game's SVG rasteriser is limited: gradients need percentage or userSpaceOnUse
coordinates, and <use>, clip-path, <text>, filters, masks and patterns are ignored.
Only one class per element is understood, so shapes carry their paint as attributes
and groups pass paint down by inheritance.
"""

import math
import os

# House palette: soft pastels with a deep plum for outlines.
PLUM = "#5B2A4E"
PLUM_M = "#8A4F7D"
PINK = "#F7B3C8"
PINK_L = "#FDE2EA"
PINK_D = "#E58AA8"
LAV = "#C9B6EE"
LAV_L = "#EEE6FB"
LAV_D = "#9D86D6"
MINT = "#A6E3CC"
MINT_L = "#DDF6EC"
MINT_D = "#5FBB98"
CREAM = "#FFF7EA"
CREAM_D = "#F3E2C7"
GOLD = "#FFD77A"
GOLD_D = "#EFAE45"
WHITE = "#FFFFFF"
SKIN = "#FFE1D2"
SKIN_D = "#F4BFA8"
HAIR = "#7B3F5A"


def f(v):
    """Short number formatting keeps the files small."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pts(seq):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in seq)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append('%s="%s"' % (k, v))
    return (" " + " ".join(out)) if out else ""


class Svg:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self.grads = {}
        self.style = ""

    def _grad(self, key, text_fn):
        if key in self.grads:
            return "url(#%s)" % self.grads[key]
        gid = "g%d" % len(self.grads)
        self.grads[key] = gid
        self.defs.append(text_fn(gid))
        return "url(#%s)" % gid

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            o = '<stop offset="%s%%" stop-color="%s"' % (f(off), col)
            if op != 1:
                o += ' stop-opacity="%s"' % f(op) if op * 10 == int(op * 10) else ' stop-opacity="%.2f"' % op
            out.append(o + "/>")
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Linear gradient in percentages of the shape's box (default top to bottom)."""
        key = ("l", tuple(map(tuple, stops)), x1, y1, x2, y2)
        return self._grad(key, lambda gid: '<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>'
                          % (gid, f(x1), f(y1), f(x2), f(y2), self._stops(stops)))

    def rad(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        key = ("r", tuple(map(tuple, stops)), cx, cy, r, fx, fy)
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s%%" fy="%s%%"' % (f(fx), f(fy))
        return self._grad(key, lambda gid: '<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%"%s>%s</radialGradient>'
                          % (gid, f(cx), f(cy), f(r), fxy, self._stops(stops)))

    def add(self, *items):
        for it in items:
            if it:
                self.body.append(it)
        return self

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.w, self.h, self.w, self.h)
        parts = [head]
        if self.style:
            parts.append("<style>%s</style>" % self.style)
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>\n")
        return "\n".join(parts)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = self.text()
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(data)
        return len(data)


# ---- primitive element builders -------------------------------------------------

def rect(x, y, w, h, rx=0, **kw):
    return "<rect%s/>" % attrs(x=float(x), y=float(y), width=float(w), height=float(h),
                               rx=float(rx) if rx else None, **kw)


def circle(cx, cy, r, **kw):
    return "<circle%s/>" % attrs(cx=float(cx), cy=float(cy), r=float(r), **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse%s/>" % attrs(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)


def path(d, **kw):
    return "<path%s/>" % attrs(d=d, **kw)


def poly(points, **kw):
    return "<polygon%s/>" % attrs(points=pts(points), **kw)


def line(x1, y1, x2, y2, **kw):
    return "<line%s/>" % attrs(x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **kw)


def group(items, **kw):
    return "<g%s>%s</g>" % (attrs(**kw), "".join(i for i in items if i))


def tr(x=0, y=0, s=1, rot=0, sx=None, sy=None):
    parts = []
    if x or y:
        parts.append("translate(%s %s)" % (f(x), f(y)))
    if rot:
        parts.append("rotate(%s)" % f(rot))
    if sx is not None or sy is not None:
        parts.append("scale(%s %s)" % (f(sx if sx is not None else 1), f(sy if sy is not None else 1)))
    elif s != 1:
        parts.append("scale(%s)" % ("%.4g" % s))
    return " ".join(parts) or None


# ---- shape paths --------------------------------------------------------------

def sparkle_d(x, y, r):
    """Four-pointed twinkle with concave sides."""
    k = r * 0.18
    return ("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(x), f(y - r), f(x + k), f(y - k), f(x + r), f(y),
        f(x + k), f(y + k), f(x), f(y + r),
        f(x - k), f(y + k), f(x - r), f(y),
        f(x - k), f(y - k), f(x), f(y - r)))


def sparkle(x, y, r, fill=WHITE, **kw):
    return path(sparkle_d(x, y, r), fill=fill, **kw)


def star_points(cx, cy, r, inner=0.48, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def heart_d(cx, cy, s):
    """Heart whose width is about 2*s, centred on (cx, cy)."""
    return ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(cy + s * 0.95),
        f(cx - s * 0.55), f(cy + s * 0.55), f(cx - s * 1.05), f(cy + s * 0.15), f(cx - s * 1.0), f(cy - s * 0.35),
        f(cx - s * 0.95), f(cy - s * 0.9), f(cx - s * 0.2), f(cy - s * 1.0), f(cx), f(cy - s * 0.45),
        f(cx + s * 0.2), f(cy - s * 1.0), f(cx + s * 0.95), f(cy - s * 0.9), f(cx + s * 1.0), f(cy - s * 0.35),
        f(cx + s * 1.05), f(cy + s * 0.15), f(cx + s * 0.55), f(cy + s * 0.55), f(cx), f(cy + s * 0.95)))


def heart(cx, cy, s, **kw):
    return path(heart_d(cx, cy, s), **kw)


def round_rect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sZ" % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r), f(x + w - r), f(y + h),
        f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r), f(x + r), f(y)))


def round_rect_bottom_d(x, y, w, h, r, top):
    """The part of a rounded rectangle below the line y = top (top must lie above the lower corners)."""
    return ("M%s %sH%sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sZ" % (
        f(x), f(top), f(x + w), f(y + h - r), f(r), f(r), f(x + w - r), f(y + h),
        f(x + r), f(r), f(r), f(x), f(y + h - r)))


def scallop_d(x0, x1, y, n, depth):
    """A row of downward bumps from x0 to x1 along y, closed upwards to y (for awnings and valances)."""
    wseg = (x1 - x0) / n
    d = "M%s %s" % (f(x0), f(y))
    for i in range(n):
        xa = x0 + i * wseg
        d += "Q%s %s %s %s" % (f(xa + wseg / 2), f(y + depth * 2), f(xa + wseg), f(y))
    return d


def sticker_stroke(d, w, inner=WHITE, outline=PLUM, ow=5):
    """A thick white line with a plum outline: the house style for icon glyphs."""
    return (path(d, fill="none", stroke=outline, stroke_width=float(w + ow), stroke_linecap="round", stroke_linejoin="round") +
            path(d, fill="none", stroke=inner, stroke_width=float(w), stroke_linecap="round", stroke_linejoin="round"))


def sparkle_field(rng, x0, y0, x1, y1, n, rmin, rmax, colors=(WHITE,), opmin=0.5, opmax=1.0, dots=0):
    items = []
    for _ in range(n):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        r = rng.uniform(rmin, rmax)
        items.append(sparkle(x, y, r, fill=rng.choice(colors), opacity="%.2f" % rng.uniform(opmin, opmax)))
    for _ in range(dots):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        items.append(circle(x, y, rng.uniform(1.2, 3.0), fill=rng.choice(colors), opacity="%.2f" % rng.uniform(opmin * 0.7, opmax)))
    return "".join(items)


def cloud_d(cx, cy, w):
    """Puffy flat-bottomed cloud about w wide, sitting on the line y = cy."""
    return ("M%s %sA%s %s 0 0 1 %s %sA%s %s 0 1 1 %s %sA%s %s 0 0 1 %s %sZ" % (
        f(cx - w / 2), f(cy), f(w * 0.19), f(w * 0.19), f(cx - w * 0.18), f(cy - w * 0.18),
        f(w * 0.2), f(w * 0.2), f(cx + w * 0.2), f(cy - w * 0.16),
        f(w * 0.18), f(w * 0.18), f(cx + w / 2), f(cy)))
