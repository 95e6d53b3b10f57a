"""Face items for the girls: eyes (with iris colour variants), brows and lips; plus the
shared eyelid pictures. All sit at the fixed face places from dollkit."""

import math

from dollkit import *

EYE_XS = (CX - EYE_DX, CX + EYE_DX)


class EyeShape:
    """Opening of one eye in local coordinates (centre 0,0; +x towards the outer corner)."""

    def __init__(self, w, ht, hb, lift=0.0, p=2.2, iris=(10.5, 13.0), iris_dy=1.0):
        self.w, self.ht, self.hb, self.lift, self.p = w, ht, hb, lift, p
        self.irx, self.iry = iris
        self.iris_dy = iris_dy

    def _super(self, x):
        t = min(1.0, abs(x) / self.w)
        return (1 - t ** self.p) ** (1 / self.p)

    def top(self, x):
        # The outer corner can sit higher than the inner one (a lifted, cat-like eye).
        return -self.ht * self._super(x) - self.lift * (x / self.w + 1) / 2

    def bottom(self, x):
        return self.hb * self._super(x) - self.lift * (x / self.w + 1) / 2

    def outline(self, n=14):
        up = [(self.w * (-1 + 2 * i / n), 0) for i in range(n + 1)]
        up = [(x, self.top(x)) for x, _ in up]
        lo = [(x, self.bottom(x)) for x, _ in reversed(up)]
        up[0] = up[0] + ("c",)
        up[-1] = up[-1] + ("c",)
        return up + lo[1:-1]

    def iris(self, n=28):
        pts = []
        for i in range(n):
            a = 2 * math.pi * i / n
            x = self.irx * math.cos(a)
            y = self.iris_dy + self.iry * math.sin(a)
            y = max(y, self.top(x) + 0.6)
            y = min(y, self.bottom(x) - 0.6)
            pts.append((x, y))
        return pts


def _lash_d(shape, x0, x1, n=10):
    xs = [x0 + (x1 - x0) * i / n for i in range(n + 1)]
    return spline_d([(x, shape.top(x)) for x in xs], closed=False)


def draw_eye(p, shape, iris_col, style):
    """One eye, drawn at the origin with its outer corner towards +x."""
    w = shape.w
    p.spline(shape.outline(), fill=p.lin([(0, "#E9E1F1"), (45, WHITE)]), stroke=PLUM, stroke_width=1.6, stroke_linejoin="round")
    ir = shape.iris()
    dark = darken(iris_col, 0.55)
    p.spline(ir, fill=p.lin([(0, darken(iris_col, 0.45)), (50, iris_col), (100, lighten(iris_col, 0.45))]),
             stroke=dark, stroke_width=1.4)
    p.ellipse(0, shape.iris_dy + 0.5, shape.irx * 0.42, shape.iry * 0.45, fill=darken(iris_col, 0.7))
    if style == "star":
        p.star(0, shape.iris_dy + 5, 3.6, 0.45, fill=lighten(iris_col, 0.7), opacity="0.9")
    else:
        p.path("M%s %sQ0 %s %s %s" % (f(-shape.irx * 0.7), f(shape.iris_dy + shape.iry * 0.55), f(shape.iris_dy + shape.iry * 0.95),
                                      f(shape.irx * 0.7), f(shape.iris_dy + shape.iry * 0.55)),
               fill="none", stroke=lighten(iris_col, 0.6), stroke_width=1.6, opacity="0.8", stroke_linecap="round")
    # upper lash line and its flick
    lw = {"round": 3.6, "almond": 4.2, "doe": 3.8, "cat": 4.4, "star": 3.6, "boy": 4.0}[style]
    p.path(_lash_d(shape, -w, w), fill="none", stroke=PLUM, stroke_width=lw, stroke_linecap="round")
    tx, ty = w, shape.top(w)
    if style == "cat":
        p.path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(tx - 6), f(ty - 1.5), f(tx + 2), f(ty - 2), f(tx + 8), f(ty - 7),
                                                  f(tx + 4), f(ty + 1), f(tx - 2), f(ty + 2)), fill=PLUM, stroke=PLUM,
               stroke_width=1.2, stroke_linejoin="round")
    else:
        n = {"round": 2, "almond": 3, "doe": 3, "star": 2, "boy": 0}[style]
        for i in range(n):
            x = w - 1 - i * 4.5
            y = shape.top(x)
            p.path("M%s %sQ%s %s %s %s" % (f(x), f(y), f(x + 3.5), f(y - 2), f(x + 5.5 - i), f(y - 6 + i)),
                   fill="none", stroke=PLUM, stroke_width=2.0, stroke_linecap="round")
    # lower lash line, lightly
    bl = [(x, shape.bottom(x)) for x in (-w * 0.35, 0, w * 0.45, w * 0.8)]
    p.spline(bl, closed=False, fill="none", stroke=PLUM_M, stroke_width=1.6, stroke_linecap="round")
    if style == "doe":
        for x in (w * 0.25, w * 0.55):
            y = shape.bottom(x)
            p.path("M%s %sL%s %s" % (f(x), f(y), f(x + 1.5), f(y + 3.5)), fill="none", stroke=PLUM_M, stroke_width=1.4, stroke_linecap="round")


K = 1.12
EYE_STYLES = [
    # name, shape, style, iris colours (default first)
    ("Eyes1", EyeShape(14 * K, 16 * K, 14.5 * K, 0, 2.3, (10.5 * K, 13.2 * K)), "round", ["#4F9BD9", "#55B889", "#9A7BDB"]),
    ("Eyes2", EyeShape(15 * K, 13 * K, 12.5 * K, 1.0, 2.0, (10.0 * K, 12.0 * K), 0.5), "almond", ["#A8703F", "#6A4633", "#D19B3F"]),
    ("Eyes3", EyeShape(14 * K, 15 * K, 14 * K, 0, 2.4, (11.0 * K, 13.5 * K)), "doe", ["#7B4F63", "#4D5A8C", "#C4607F"]),
    ("Eyes4", EyeShape(15 * K, 12 * K, 11 * K, 2.5, 2.0, (9.6 * K, 11.5 * K), 0.0), "cat", ["#4FA77C", "#8A93A6", "#3F7FC7"]),
    ("Eyes5", EyeShape(14 * K, 16 * K, 15 * K, 0, 2.5, (11.0 * K, 13.6 * K)), "star", ["#E27BA6", "#E0A73C", "#3FB7C4"]),
]


def draw_eyes(p, shape, style, col):
    for ex in EYE_XS:
        sgn = 1 if ex > CX else -1
        p.push(ex, EYE_Y, sx=sgn, sy=1)
        draw_eye(p, shape, col, style)
        p.pop()
        # highlights keep the same light direction on both eyes
        d = shape.iris_dy
        p.ellipse(ex + 3.5, EYE_Y + d - 5, 3.8, 4.4, fill=WHITE)
        p.circle(ex - 4, EYE_Y + d + 5, 1.8, fill=WHITE, opacity="0.9")
        if style == "round" or style == "star":
            p.circle(ex + 6, EYE_Y + d + 2, 1.2, fill=WHITE, opacity="0.9")


def eye_icon(col):
    """Round 64 px swatch for one iris colour."""
    p = Piece()
    p.circle(32, 32, 29.5, fill=darken(col, 0.35), stroke=PLUM, stroke_width=3.0)
    p.circle(32, 30, 25.5, fill=p.lin([(0, lighten(col, 0.5)), (100, col)]))
    p.circle(32, 31, 14, fill=p.lin([(0, darken(col, 0.4)), (55, col), (100, lighten(col, 0.45))]), stroke=darken(col, 0.55), stroke_width=1.5)
    p.circle(32, 31, 6, fill=darken(col, 0.7))
    p.ellipse(37, 25, 4.5, 5, fill=WHITE)
    p.circle(27, 37, 2, fill=WHITE, opacity="0.9")
    p.path("M14 24A20 18 0 0 1 50 24A20 10 0 0 0 14 24Z", fill=WHITE, opacity="0.35")
    return p


# ---- brows ---------------------------------------------------------------------------

BROWS = [
    # name, (inner thickness, outer thickness, arch, tilt), colour or None for tinted, colourNumber, value
    ("Brows1", (4.6, 2.2, 4.0, -1.0), "#7A4A3A", 8, 1),
    ("Brows2", (4.0, 2.4, 1.2, 0.5), "#4A2E35", 8, 1),
    ("Brows3", (3.2, 1.6, 5.5, -2.0), "#A85E3E", 3, 2),
    ("Brows4", (5.6, 3.2, 2.5, -0.5), Tint("#C9A27E"), 0, 2),
    ("Brows5", (3.6, 2.0, 3.5, 2.0), Tint("#B89378"), 0, 2),
]


def draw_brows(p, params, col):
    ti, to, arch, tilt = params
    fill = col
    for ex in EYE_XS:
        sgn = 1 if ex > CX else -1
        p.push(ex, BROW_Y, sx=sgn, sy=1)
        n = 8
        up, lo = [], []
        for i in range(n + 1):
            t = i / float(n)
            x = -13 + 27 * t
            yc = -arch * math.sin(math.pi * min(1.0, t * 1.15)) + tilt * (t - 0.5) * 2
            th = ti + (to - ti) * t
            up.append((x, yc - th / 2))
            lo.append((x, yc + th / 2))
        pts = [up[0] + ("c",)] + up[1:-1] + [up[-1]] + list(reversed(lo))[1:-1] + [lo[0] + ("c",)]
        if isinstance(col, Tint):
            p.spline(pts, fill=p.lin([(0, lighten(col, 0.3)), (100, darken(col, 0.1))]), stroke=PLUM_M, stroke_width=1.0,
                     stroke_linejoin="round")
        else:
            p.spline(pts, fill=fill, stroke=darken(col, 0.3), stroke_width=0.8, stroke_linejoin="round")
        p.pop()


# ---- lips ------------------------------------------------------------------------------

# The recolourable lips' own colour.
LIPS_TINT = "#F4B6C6"


def draw_lips(p, kind):
    y = MOUTH_Y
    o = dict(stroke=PLUM, stroke_width=1.8, stroke_linejoin="round", stroke_linecap="round")
    if kind == "smile":
        p.path("M118 %sQ130 %s 142 %sQ130 %s 118 %sZ" % (f(y - 2), f(y + 1), f(y - 2), f(y + 11), f(y - 2)),
               fill=p.lin([(0, "#F27C9C"), (100, "#D9577D")]), **o)
        p.path("M124 %sQ130 %s 136 %s" % (f(y + 4), f(y + 6.5), f(y + 4)), fill="none", stroke=WHITE, stroke_width=1.6, opacity="0.7",
               stroke_linecap="round")
    elif kind == "pout":
        up = "M118 %sQ123 %s 127 %sQ130 %s 133 %sQ137 %s 142 %sQ130 %s 118 %sZ" % (
            f(y), f(y - 6), f(y - 4.5), f(y - 3), f(y - 4.5), f(y - 6), f(y), f(y + 1.5), f(y))
        lo = "M118 %sQ130 %s 142 %sQ137 %s 130 %sQ123 %s 118 %sZ" % (f(y), f(y + 1.5), f(y), f(y + 9), f(y + 9), f(y + 9), f(y))
        p.path(lo, fill=p.lin([(0, "#E2485E"), (100, "#B72E4B")]), **o)
        p.path(up, fill=p.lin([(0, "#E95A6F"), (100, "#C93A55")]), **o)
        p.ellipse(134, y + 4.5, 3.5, 1.6, fill=WHITE, opacity="0.75")
    elif kind == "open":
        p.path("M117 %sQ130 %s 143 %sQ141 %s 130 %sQ119 %s 117 %sZ" % (f(y - 3), f(y - 1), f(y - 3), f(y + 11), f(y + 12), f(y + 11), f(y - 3)),
               fill="#8E3B5A", **o)
        p.path("M121 %sQ130 %s 139 %sL138 %sQ130 %s 122 %sZ" % (f(y - 2), f(y - 0.5), f(y - 2), f(y + 2), f(y + 3), f(y + 2)), fill=WHITE)
        p.path("M123 %sQ130 %s 137 %sQ130 %s 123 %sZ" % (f(y + 9), f(y + 4), f(y + 9), f(y + 12), f(y + 9)), fill="#F48FA6")
        p.path("M117 %sQ130 %s 143 %sQ141 %s 130 %sQ119 %s 117 %sZ" % (f(y - 3), f(y - 1), f(y - 3), f(y + 11), f(y + 12), f(y + 11), f(y - 3)),
               fill="none", **o)
    elif kind == "cat":
        p.path("M119 %sQ124.5 %s 130 %sQ135.5 %s 141 %s" % (f(y - 1), f(y + 6), f(y), f(y + 6), f(y - 1)), fill="none",
               stroke="#D9667F", stroke_width=2.6, stroke_linecap="round", stroke_linejoin="round")
        p.path("M119 %sQ124.5 %s 130 %sQ135.5 %s 141 %s" % (f(y - 1), f(y + 6), f(y), f(y + 6), f(y - 1)), fill="none",
               stroke=PLUM, stroke_width=1.0, stroke_linecap="round", opacity="0.6")
    elif kind == "gloss":
        up = "M120 %sQ125 %s 130 %sQ135 %s 140 %sQ130 %s 120 %sZ" % (f(y), f(y - 4.5), f(y - 2.5), f(y - 4.5), f(y), f(y + 2), f(y))
        lo = "M120 %sQ130 %s 140 %sQ130 %s 120 %sZ" % (f(y), f(y + 2), f(y), f(y + 14), f(y))
        p.path(lo, fill=p.lin([(0, "#C0508A"), (100, "#8E2F60")]), **o)
        p.path(up, fill="#B04476", **o)
        p.ellipse(126, y + 3.8, 2.8, 1.3, fill=WHITE, opacity="0.85")
        p.circle(132.5, y + 4.2, 0.9, fill=WHITE, opacity="0.85")
    elif kind == "tint":
        up = "M119 %sQ124.5 %s 130 %sQ135.5 %s 141 %sQ130 %s 119 %sZ" % (f(y), f(y - 5), f(y - 3), f(y - 5), f(y), f(y + 2), f(y))
        lo = "M119 %sQ130 %s 141 %sQ130 %s 119 %sZ" % (f(y), f(y + 2), f(y), f(y + 8.5), f(y))
        rose = tint_pal(LIPS_TINT)
        p.path(lo, fill=p.lin([(0, rose["light"]), (100, rose["mid"])]), **o)
        p.path(up, fill=rose["mid"], **o)
        p.ellipse(134, y + 4.5, 3, 1.3, fill=WHITE)


LIPS = [
    # name, kind, recolourable, colourNumber, value
    ("Lips1", "smile", False, 1, 1),
    ("Lips2", "pout", False, 2, 3),
    ("Lips3", "open", False, 1, 2),
    ("Lips4", "cat", False, 1, 1),
    ("Lips5", "gloss", False, 7, 3),
    ("Lips6", "tint", True, 0, 2),
]


# ---- eyelids -----------------------------------------------------------------------------
#
# Drawn over whatever eyes the doll wears, so the eyes stay fully open: a lid never paints
# below the highest eye opening at any x, only the skin above it and the lash line itself
# (it reaches at most into the lash stroke every eye draws there). Each girl gets the three
# looks in her own skin: 0 = fine lash line with a pink-lilac crease shadow, 1 = soft shadow
# with lashes flicked outwards, 2 = winged liner with a touch of shimmer.

# The crop every girl's eyelids have always had; kept fixed so the manifest's eyelidsCenter
# (its middle) does not move when the looks change.
LID_BOX = (CX - EYE_DX - 33, EYE_Y - 31, 122, 55)

# How far the lid may reach down into the eye's own lash stroke (the thinnest is 3.6 wide).
LID_SINK = 1.2
LID_IN, LID_OUT = -14.5, 16.6
LID_REACH = max(shape.w for _, shape, _, _ in EYE_STYLES)


def lid_top(x):
    """Highest eye opening among all the eye items at x (local, +x outwards); past the
    widest eye it keeps the height of that eye's corner."""
    x = max(-LID_REACH, min(LID_REACH, x))
    return min(shape.top(x) for _, shape, _, _ in EYE_STYLES if abs(x) <= shape.w)


def _lid_edge(x0, x1, n, lift=0.0):
    """Points along the lowest line a lid may use, raised by lift."""
    out = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / float(n)
        out.append((x, lid_top(x) + LID_SINK - lift))
    return out


def _lid_shadow(p, skin, col, top, peak, fade_at):
    """Eye shadow from the lash line up to a soft edge at height top over the middle of the
    eye, strongest at peak (percent of the way down) and fading to nothing above."""
    n = 20
    edge = _lid_edge(LID_IN, LID_OUT, n)
    # a lens that tapers into the lash line at both corners, so the shadow has no hard sides
    h = lid_top(2.0) + LID_SINK - top
    dome = [(x, y - h * math.sin(math.pi * i / n) ** 0.6) for i, (x, y) in enumerate(edge)][-2:0:-1]
    pts = [edge[0] + ("c",)] + edge[1:-1] + [edge[-1] + ("c",)] + dome
    shade = multiply(skin["fill"], col)
    p.spline(pts, fill=p.lin([(0, shade, 0), (fade_at, shade, 0.35), (peak, shade, 0.9), (100, shade, 0.75)]))


def _lash_line(p, width, x0=LID_IN + 1.0, x1=LID_OUT):
    # centred half its width above the lid's lowest line, so its bottom edge sits on it
    p.spline(_lid_edge(x0, x1, 20, width / 2.0), closed=False, fill="none", stroke=PLUM, stroke_width=width,
             stroke_linecap="round", stroke_linejoin="round")


def _lashes(p, xs, base_len, step, width=1.7):
    for i, x in enumerate(xs):
        y = lid_top(x) + LID_SINK - 1.2
        ln = base_len + i * step
        p.path("M%s %sQ%s %s %s %s" % (f(x), f(y), f(x + ln * 0.35), f(y - ln * 0.75), f(x + ln * 0.85), f(y - ln * 0.95)),
               fill="none", stroke=PLUM, stroke_width=width, stroke_linecap="round")


def draw_eyelid(p, skin, look):
    for ex in EYE_XS:
        sgn = 1 if ex > CX else -1
        p.push(ex, EYE_Y, sx=sgn, sy=1)
        if look == 0:
            _lid_shadow(p, skin, "#E8B4E4", -26.0, 45, 12)
            crease = _lid_edge(-10.0, 13.0, 8, 4.6)
            p.spline(crease, closed=False, fill="none", stroke=skin["line"], stroke_width=1.2, opacity="0.55",
                     stroke_linecap="round")
            _lash_line(p, 2.2)
            _lashes(p, (13.0, 15.6), 3.2, 1.0, 1.4)
        elif look == 1:
            _lid_shadow(p, skin, "#EBA9BF", -24.5, 78, 20)
            _lash_line(p, 2.8)
            _lashes(p, (8.5, 11.8, 14.6, 17.0), 3.8, 1.0)
        else:
            _lid_shadow(p, skin, "#D9C2EE", -24.0, 70, 22)
            # liner along the lash line, thickening outwards into a lifted wing
            lo = _lid_edge(LID_IN + 1.5, LID_OUT + 0.2, 24)
            up = []
            for x, y in reversed(lo):
                t = max(0.0, (x - LID_IN) / (LID_OUT - LID_IN))
                up.append((x, y - 1.6 - 2.6 * t * t))
            up = [pt for pt in up if pt[0] < 11.0]
            tip = (26.5, -12.5)
            wing = [lo[0] + ("c",)] + lo[1:-1] + [lo[-1] + ("c",), (21.5, -6.6), tip + ("c",), (20.0, -11.0), (15.0, -14.6)] + up
            wing[-1] = wing[-1] + ("c",)
            p.spline(wing, fill=PLUM)
            # shimmer: a pearly sheen on the middle of the lid and a few glints
            sheen = _lid_edge(-3.0, 6.0, 4, 4.2)
            p.spline(sheen, closed=False, fill="none", stroke=WHITE, stroke_width=2.0, opacity="0.22", stroke_linecap="round")
            for x, dy, r, op in ((-2.5, 5.2, 1.5, "0.85"), (3.0, 6.4, 1.0, "0.75"), (7.0, 4.8, 0.8, "0.7")):
                p.sparkle(x, lid_top(x) + LID_SINK - dy, r, fill=WHITE, opacity=op)
        p.pop()


LID_LOOKS = 3
