"""Shared tools for the doll and wardrobe art (tools/art/gen_dolls.py).

Every doll part and item is drawn in the coordinates of one virtual doll canvas
(260 x 720 px, 100 px per world unit) and then saved cropped to its own bounds, so the
textures stay small while everything still lines up: the manifest records where the
centre of each crop sits on the canvas. A Piece therefore keeps the bounding box of
what it draws (following its own group transforms) and writes the crop on save.

Clothes are built from the body model below rather than drawn freehand, so a top, a
dress or a pair of trousers follows the same shoulders, waist and legs for every girl.
"""

import math
import re

from svgkit import *  # noqa: F401,F403  (palette and element builders)
from svgkit import Svg, f, path as _path, circle as _circle, ellipse as _ellipse, rect as _rect, group as _group, tr

CANVAS_W, CANVAS_H = 260, 720
CX = 130

# Near-white paints for pictures the game tints by multiplying: untinted they read as
# white cloth, tinted they give a clean colour with grey shading kept as shade.
TINT_PAL = {"light": "#FFFFFF", "fill": "#F3F1F5", "mid": "#E1DDE6", "dark": "#C5BECC", "line": PLUM}


class Tint(str):
    """The own colour of a recolourable item: the item is drawn in it, and the hue slider tints over it (a
    tint multiplies, so these are light pastels that let every hue show through)."""


def tint_pal(base):
    """Paints for a recolourable item from its light own colour."""
    return {"light": lighten(base, 0.6), "fill": lighten(base, 0.3), "mid": base, "dark": darken(base, 0.16), "line": PLUM}


# ---- colours --------------------------------------------------------------------

def _rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#3A1630", t)


def multiply(a, b):
    """What the colour a looks like under a film of colour b (as paint multiplies)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] * rb[i] / 255.0 for i in range(3)])


def pal(base):
    """Paints for a coloured (not tinted) item from one base colour."""
    return {"light": lighten(base, 0.55), "fill": lighten(base, 0.25), "mid": base, "dark": darken(base, 0.22), "line": PLUM}


# ---- geometry helpers -------------------------------------------------------------

def mx(x):
    return 2 * CX - x


def mirror(pts):
    return [(mx(p[0]), p[1]) + tuple(p[2:]) for p in pts]


def interp(tab, y):
    """x at height y on a polyline given as (x, y) points sorted by y; clamps at the ends."""
    if y <= tab[0][1]:
        return tab[0][0]
    for (x0, y0), (x1, y1) in zip(tab, tab[1:]):
        if y <= y1:
            t = (y - y0) / float(y1 - y0) if y1 != y0 else 0.0
            return x0 + (x1 - x0) * t
    return tab[-1][0]


def spline_d(pts, closed=True, k=1.0):
    """Catmull-Rom curve through the points as cubic Beziers. A point tagged 'c'
    (third element) is a corner; two corners in a row give a straight line."""
    n = len(pts)
    if n < 2:
        return ""

    def corner(i):
        if not closed and (i == 0 or i == n - 1):
            return True
        return len(pts[i % n]) > 2 and pts[i % n][2] == "c"

    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    segs = n if closed else n - 1
    for i in range(segs):
        a, b = pts[i % n], pts[(i + 1) % n]
        ca, cb = corner(i), corner(i + 1)
        if ca and cb:
            d += "L%s %s" % (f(b[0]), f(b[1]))
            continue
        p = a if ca else pts[(i - 1) % n]
        q = b if cb else pts[(i + 2) % n]
        c1 = (a[0] + (b[0] - p[0]) * k / 6.0, a[1] + (b[1] - p[1]) * k / 6.0)
        c2 = (b[0] - (q[0] - a[0]) * k / 6.0, b[1] - (q[1] - a[1]) * k / 6.0)
        d += "C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(b[0]), f(b[1]))
    if closed:
        d += "Z"
    return d


def sym_loop(right):
    """Closed outline of a left-right symmetric shape from its right half, which must
    start and end on the centre line (top centre first)."""
    left = list(reversed(mirror(right)))
    return list(right) + left[1:-1]


def sym_d(right, k=1.0):
    return spline_d(sym_loop(right), True, k)


# ---- bounding boxes of drawn paths -------------------------------------------------

_TOK = re.compile(r"[A-Za-z]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_ARGS = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}


def _bez(p, n=12):
    out = []
    for i in range(n + 1):
        t = i / float(n)
        u = 1 - t
        if len(p) == 4:
            x = u * u * u * p[0][0] + 3 * u * u * t * p[1][0] + 3 * u * t * t * p[2][0] + t * t * t * p[3][0]
            y = u * u * u * p[0][1] + 3 * u * u * t * p[1][1] + 3 * u * t * t * p[2][1] + t * t * t * p[3][1]
        else:
            x = u * u * p[0][0] + 2 * u * t * p[1][0] + t * t * p[2][0]
            y = u * u * p[0][1] + 2 * u * t * p[1][1] + t * t * p[2][1]
        out.append((x, y))
    return out


def _arc(x1, y1, rx, ry, phi, fa, fs, x2, y2, n=16):
    # Endpoint to centre conversion as SVG defines it, then sampled.
    rx, ry = abs(rx), abs(ry)
    if rx == 0 or ry == 0:
        return [(x2, y2)]
    cp, sp = math.cos(math.radians(phi)), math.sin(math.radians(phi))
    dx, dy = (x1 - x2) / 2.0, (y1 - y2) / 2.0
    x1p, y1p = cp * dx + sp * dy, -sp * dx + cp * dy
    lam = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry)
    if lam > 1:
        s = math.sqrt(lam)
        rx, ry = rx * s, ry * s
    num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p
    den = rx * rx * y1p * y1p + ry * ry * x1p * x1p
    co = math.sqrt(max(0.0, num / den)) if den else 0.0
    if fa == fs:
        co = -co
    cxp, cyp = co * rx * y1p / ry, -co * ry * x1p / rx
    cx = cp * cxp - sp * cyp + (x1 + x2) / 2.0
    cy = sp * cxp + cp * cyp + (y1 + y2) / 2.0

    def ang(ux, uy, vx, vy):
        a = math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)
        return a

    t1 = ang(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry)
    dt = ang((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry)
    if not fs and dt > 0:
        dt -= 2 * math.pi
    elif fs and dt < 0:
        dt += 2 * math.pi
    out = []
    for i in range(n + 1):
        t = t1 + dt * i / float(n)
        x = rx * math.cos(t)
        y = ry * math.sin(t)
        out.append((cp * x - sp * y + cx, sp * x + cp * y + cy))
    return out


def path_points(d):
    """Points along a path (curves sampled), enough for a tight bounding box."""
    toks = _TOK.findall(d)
    pts = []
    i = 0
    cmd = None
    cx = cy = sx = sy = 0.0
    last_c = None
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in "Zz":
                cx, cy = sx, sy
                pts.append((cx, cy))
                last_c = None
                continue
        n = _ARGS[cmd.upper()]
        a = [float(v) for v in toks[i:i + n]]
        i += n
        rel = cmd.islower()
        C = cmd.upper()
        if C == "M":
            x, y = (cx + a[0], cy + a[1]) if rel else (a[0], a[1])
            cx, cy, sx, sy = x, y, x, y
            pts.append((x, y))
            cmd = "l" if rel else "L"
            last_c = None
        elif C == "L" or C == "T":
            x, y = (cx + a[0], cy + a[1]) if rel else (a[0], a[1])
            pts.append((x, y))
            cx, cy = x, y
            last_c = None
        elif C == "H":
            cx = cx + a[0] if rel else a[0]
            pts.append((cx, cy))
        elif C == "V":
            cy = cy + a[0] if rel else a[0]
            pts.append((cx, cy))
        elif C in "CSQ":
            vals = a
            if rel:
                vals = [v + (cx if j % 2 == 0 else cy) for j, v in enumerate(a)]
            if C == "C":
                p = [(cx, cy), (vals[0], vals[1]), (vals[2], vals[3]), (vals[4], vals[5])]
            elif C == "S":
                r = (2 * cx - last_c[0], 2 * cy - last_c[1]) if last_c else (cx, cy)
                p = [(cx, cy), r, (vals[0], vals[1]), (vals[2], vals[3])]
            else:
                p = [(cx, cy), (vals[0], vals[1]), (vals[2], vals[3])]
            pts.extend(_bez(p))
            last_c = p[-2]
            cx, cy = p[-1]
        elif C == "A":
            x, y = (cx + a[5], cy + a[6]) if rel else (a[5], a[6])
            pts.extend(_arc(cx, cy, a[0], a[1], a[2], int(a[3]), int(a[4]), x, y))
            cx, cy = x, y
    return pts


def _mul(m, n):
    a, b, c, d, e, g = m
    a2, b2, c2, d2, e2, g2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * g2 + e, b * e2 + d * g2 + g)


class Piece:
    """One picture drawn in canvas coordinates and saved cropped to what it covers."""

    def __init__(self):
        self.svg = Svg(1, 1)
        self.stack = [[]]
        self.mats = [(1, 0, 0, 1, 0, 0)]
        self.scales = [1.0]
        self.bb = [1e9, 1e9, -1e9, -1e9]

    # paints
    def lin(self, stops, x1=0, y1=0, x2=0, y2=100):
        return self.svg.lin(stops, x1, y1, x2, y2)

    def rad(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        return self.svg.rad(stops, cx, cy, r, fx, fy)

    # bounds
    def _track(self, pts, kw):
        pad = 0.0
        st = kw.get("stroke")
        if st and st != "none":
            pad = float(kw.get("stroke_width", 1.0)) / 2.0
        pad *= self.scales[-1]
        a, b, c, d, e, g = self.mats[-1]
        bb = self.bb
        for x, y in pts:
            X, Y = a * x + c * y + e, b * x + d * y + g
            bb[0] = min(bb[0], X - pad)
            bb[1] = min(bb[1], Y - pad)
            bb[2] = max(bb[2], X + pad)
            bb[3] = max(bb[3], Y + pad)

    def _emit(self, el):
        self.stack[-1].append(el)

    # elements
    def path(self, d, **kw):
        if not d:
            return self
        self._track(path_points(d), kw)
        self._emit(_path(d, **kw))
        return self

    def spline(self, pts, closed=True, k=1.0, **kw):
        return self.path(spline_d(pts, closed, k), **kw)

    def sym(self, right, k=1.0, **kw):
        return self.path(sym_d(right, k), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self._track([(cx + rx * math.cos(a * math.pi / 8), cy + ry * math.sin(a * math.pi / 8)) for a in range(16)] +
                    [(cx - rx, cy), (cx + rx, cy), (cx, cy - ry), (cx, cy + ry)], kw)
        self._emit(_ellipse(cx, cy, rx, ry, **kw))
        return self

    def circle(self, cx, cy, r, **kw):
        self._track([(cx + r * math.cos(a * math.pi / 8), cy + r * math.sin(a * math.pi / 8)) for a in range(16)], kw)
        self._emit(_circle(cx, cy, r, **kw))
        return self

    def rect(self, x, y, w, h, rx=0, **kw):
        self._track([(x, y), (x + w, y), (x, y + h), (x + w, y + h)], kw)
        self._emit(_rect(x, y, w, h, rx, **kw))
        return self

    def heart(self, cx, cy, s, **kw):
        return self.path(heart_d(cx, cy, s), **kw)

    def sparkle(self, x, y, r, **kw):
        return self.path(sparkle_d(x, y, r), **kw)

    def star(self, cx, cy, r, inner=0.48, n=5, rot=-90, **kw):
        p = star_points(cx, cy, r, inner, n, rot)
        return self.path("M" + "L".join("%s %s" % (f(x), f(y)) for x, y in p) + "Z", **kw)

    def raw(self, el, pts, kw=None):
        """An element built elsewhere, with points that bound it."""
        self._track(pts, kw or {})
        self._emit(el)
        return self

    # groups
    def push(self, x=0, y=0, s=1.0, rot=0, sx=None, sy=None, about=None):
        """Start a transformed group: translate(x y) rotate(rot) scale(...)."""
        m = (1, 0, 0, 1, x, y)
        if rot:
            r = math.radians(rot)
            m = _mul(m, (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0))
        ssx = sx if sx is not None else s
        ssy = sy if sy is not None else s
        m = _mul(m, (ssx, 0, 0, ssy, 0, 0))
        self.mats.append(_mul(self.mats[-1], m))
        self.scales.append(self.scales[-1] * math.sqrt(abs(ssx * ssy)))
        self.stack.append([])
        self.stack[-1].append(tr(x, y, s, rot, sx, sy))
        return self

    def pop(self):
        items = self.stack.pop()
        self.mats.pop()
        self.scales.pop()
        t = items[0]
        self._emit(_group(items[1:], transform=t))
        return self

    def rotated(self, cx, cy, deg):
        """Start a group rotated about (cx, cy)."""
        r = math.radians(deg)
        c, s = math.cos(r), math.sin(r)
        e = cx - c * cx + s * cy
        g = cy - s * cx - c * cy
        self.mats.append(_mul(self.mats[-1], (c, s, -s, c, e, g)))
        self.scales.append(self.scales[-1])
        self.stack.append(["rotate(%s %s %s)" % (f(deg), f(cx), f(cy))])
        return self

    # output
    def box(self, pad=1.5):
        x0 = int(math.floor(self.bb[0] - pad))
        y0 = int(math.floor(self.bb[1] - pad))
        x1 = int(math.ceil(self.bb[2] + pad))
        y1 = int(math.ceil(self.bb[3] + pad))
        return x0, y0, x1 - x0, y1 - y0

    def save(self, full_path, size=None, box=None):
        """Write the cropped picture (or a fixed-size one when size is given, drawn in its
        own coordinates; or cropped to a given box shared with other pictures); returns
        (centre on the canvas, bytes written)."""
        assert len(self.stack) == 1, "unbalanced push/pop"
        if size is not None:
            w, h = size
            self.svg.w, self.svg.h = w, h
            self.svg.body = list(self.stack[0])
            return (w / 2.0, h / 2.0), self.svg.save(full_path)
        if box is None:
            # the crop never leaves the doll canvas; only the antialiasing margin can be trimmed
            x0, y0, w, h = self.box()
            x1, y1 = min(CANVAS_W, x0 + w), min(CANVAS_H, y0 + h)
            x0, y0 = max(0, x0), max(0, y0)
            w, h = x1 - x0, y1 - y0
        else:
            x0, y0, w, h = box
        self.svg.w, self.svg.h = w, h
        self.svg.body = [_group(self.stack[0], transform=tr(-x0, -y0))]
        n = self.svg.save(full_path)
        return (x0 + w / 2.0, y0 + h / 2.0), n


# ---- the doll body model -----------------------------------------------------------
#
# Right half only (viewer's right); the left half mirrors about x = 130. Point lists run
# from top to bottom. Clothes read these tables, so changing a body here refits the
# wardrobe.

class BodyModel:
    def __init__(self, kind):
        self.kind = kind
        if kind == "girl":
            self.neck = (145, 166)
            self.shoulder = [(145, 194), (149, 202), (163, 207.5), (177, 216)]
            self.arm_out = [(177, 216), (183.5, 232), (187, 268), (190, 305), (194, 350), (198, 394)]
            self.hand = [(202.5, 405), (205, 421), (200.5, 436), (192.5, 441), (185.5, 435.5), (183, 420)]
            self.arm_in = [(168, 250), (174, 272), (179, 306), (183, 352), (186, 396)]
            self.torso = [(168, 250), (165, 262), (162, 290), (157, 318), (162, 345), (170, 368), (172, 392)]
            self.leg_out = [(172, 392), (172, 420), (168, 470), (163, 520), (161, 548), (163, 585), (159, 630), (153, 668)]
            self.foot = [(156.5, 684), (159, 698), (156, 708), (147.5, 712), (139, 709), (136.5, 699), (137, 684)]
            self.leg_in = [(130, 412), (134, 440), (137, 500), (139, 548), (140, 585), (140, 620), (139, 668)]
            self.waist_y, self.hip_y, self.crotch_y, self.knee_y, self.ankle_y = 318, 368, 410, 548, 668
        else:
            self.neck = (147.5, 166)
            self.shoulder = [(147.5, 194), (152, 203), (170, 210), (186, 220)]
            self.arm_out = [(186, 220), (192.5, 238), (195.5, 274), (198, 310), (201, 355), (204, 398)]
            self.hand = [(209.5, 409), (212, 426), (206.5, 442), (197.5, 446.5), (189.5, 440), (187, 423)]
            self.arm_in = [(173, 254), (179, 276), (184, 310), (188, 356), (191, 400)]
            self.torso = [(173, 254), (171, 276), (169, 310), (167, 340), (168, 370), (169, 398)]
            self.leg_out = [(169, 398), (169, 426), (166, 480), (163, 548), (163, 590), (160, 635), (155, 666)]
            self.foot = [(159, 683), (162, 697), (158.5, 706.5), (148, 710.5), (137.5, 707.5), (135, 698), (136, 684)]
            self.leg_in = [(130, 420), (134, 450), (137, 500), (139, 548), (140, 588), (140, 625), (139, 666)]
            self.waist_y, self.hip_y, self.crotch_y, self.knee_y, self.ankle_y = 330, 370, 418, 548, 666
        self.armpit = self.torso[0]
        self.tip = self.shoulder[-1]

    # x of each outline at a height
    def arm_out_x(self, y):
        return interp(self.arm_out, y)

    def arm_in_x(self, y):
        return interp(self.arm_in, y)

    def torso_x(self, y):
        return interp(self.torso, y)

    def leg_out_x(self, y):
        return interp(self.leg_out, y)

    def leg_in_x(self, y):
        return interp(self.leg_in, y)

    def side_x(self, y):
        """Outer edge of the trunk and legs below the armpit."""
        return self.torso_x(y) if y <= self.torso[-1][1] else self.leg_out_x(y)

    def shoulder_y(self, x):
        """Height of the top of the shoulder at x (between the neck and the shoulder tip)."""
        tab = sorted(((p[1], p[0]) for p in self.shoulder), key=lambda t: t[1])
        return interp(tab, x)

    def contour_right(self):
        nx, ny = self.neck
        pts = [(CX, ny, "c"), (nx, ny, "c")]
        pts += self.shoulder
        pts += self.arm_out[1:]
        pts += self.hand
        pts += list(reversed(self.arm_in))[:-1]
        pts.append(self.armpit + ("c",))
        pts += self.torso[1:]
        pts += self.leg_out[1:]
        pts += self.foot
        pts += list(reversed(self.leg_in))[:-1]
        pts.append((CX, self.leg_in[0][1], "c"))
        return pts


GIRL = BodyModel("girl")
BOY = BodyModel("boy")

# Face features share these places on every girl's head, so the face items fit all.
HEAD_ANCHOR = (130, 106)
EYE_Y = 122
EYE_DX = 28
BROW_Y = 95
MOUTH_Y = 157
EAR = (197, 118)


def union_box(pieces):
    boxes = [pc.box() for pc in pieces]
    x0 = min(b[0] for b in boxes)
    y0 = min(b[1] for b in boxes)
    x1 = max(b[0] + b[2] for b in boxes)
    y1 = max(b[1] + b[3] for b in boxes)
    return x0, y0, x1 - x0, y1 - y0
