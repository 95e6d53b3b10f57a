"""The dolls themselves: bodies, heads, eyelids and portrait avatars."""

import math
import random
import re

from dollkit import *

OUT = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")

SKINS = {
    "girl1": {"light": "#FFE6D8", "fill": "#FFDCCB", "shade": "#F2B9A0", "line": "#E39F86", "blush": "#F59AAE"},
    "girl2": {"light": "#D9A07A", "fill": "#C98D66", "shade": "#A86E4B", "line": "#8F5A3C", "blush": "#D9647A"},
    "girl3": {"light": "#FFEBD6", "fill": "#F9DDBF", "shade": "#E8BC93", "line": "#D49E74", "blush": "#F7A0B2"},
    "boy1": {"light": "#F8D7BC", "fill": "#F0C6A4", "shade": "#D9A37C", "line": "#C48A62", "blush": "#EE9AA5"},
}

# Jaw and chin, right half from the cheekbone down; the skull above is shared so hair fits all.
FACE_SHAPES = {
    "round": [(194, 131), (187, 151), (172, 167), (151, 179), (130, 182)],
    "oval": [(193.5, 128), (184, 150), (168, 169), (148, 182), (130, 185)],
    "soft": [(196, 133), (191, 151), (178, 167), (155, 179), (130, 181)],
    "boy": [(195, 132), (190, 154), (176, 171), (154, 181), (130, 183)],
}
SKULL = [(130, 32), (160, 35), (184, 50), (195.5, 76), (197, 104)]


def face_right(shape):
    return SKULL + FACE_SHAPES[shape]


def draw_body(p, body, skin, kind):
    p.sym(body.contour_right(), fill=p.lin([(0, skin["light"]), (60, skin["fill"]), (100, skin["shade"])]), **OUT)
    det = dict(fill="none", stroke=skin["line"], stroke_width=2.0, stroke_linecap="round")
    # neck shade under the chin, collarbones, navel, knees, elbows, fingers
    nx = body.neck[0]
    p.path("M%s 184Q130 196 %s 184" % (f(mx(nx) + 1), f(nx - 1)), **det)
    sy = 216 if kind == "girl" else 220
    p.path("M%s %sQ%s %s %s %s" % (f(CX + 10), f(sy), f(CX + 22), f(sy - 2), f(CX + 32), f(sy - 6)), **det)
    p.path("M%s %sQ%s %s %s %s" % (f(CX - 10), f(sy), f(CX - 22), f(sy - 2), f(CX - 32), f(sy - 6)), **det)
    ky = body.knee_y
    for sgn in (1, -1):
        kx = CX + sgn * ((body.leg_out_x(ky) + body.leg_in_x(ky)) / 2 - CX)
        p.path("M%s %sQ%s %s %s %s" % (f(kx - 5), f(ky - 2), f(kx), f(ky + 3), f(kx + 5), f(ky - 2)), **det)
        hx, hy = body.hand[3]
        hx = CX + sgn * (hx - CX)
        p.path("M%s %sV%s" % (f(hx), f(hy - 14), f(hy - 4)), **det)
    if kind == "girl":
        draw_girl_underwear(p, body)
    else:
        draw_boy_underwear(p, body)


UNDER = "#E9E0F0"
UNDER_D = "#CDBFDA"


def draw_girl_underwear(p, b):
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    g = p.lin([(0, "#F4EEF8"), (100, UNDER)])
    # bandeau
    top = [(CX, 258), (146, 253), (b.torso_x(254) - 0.5, 254, "c"), (b.torso_x(268) - 1, 268), (b.torso_x(284) - 1, 284, "c"), (146, 287), (CX, 289)]
    p.sym(top, fill=g, **o)
    p.path("M%s 262Q130 270 %s 262" % (f(mx(152)), f(152)), fill="none", stroke=WHITE, stroke_width=2.0, opacity="0.8", stroke_linecap="round")
    p.path("M130 262L122 257L122 268ZM130 262L138 257L138 268Z", fill=PINK, stroke=PLUM, stroke_width=1.5, stroke_linejoin="round")
    p.circle(130, 262, 2.6, fill=PINK_D, stroke=PLUM, stroke_width=1.2)
    # shorts
    y0 = 350
    right = [(CX, y0 + 2), (b.torso_x(y0) - 0.5, y0, "c"), (b.torso_x(368) - 1, 368), (b.side_x(392) - 1, 392),
             (b.leg_out_x(414) - 1, 414, "c"), (152, 419), (b.leg_in_x(423) + 1, 423, "c"), (CX, 414, "c")]
    p.sym(right, fill=g, **o)
    p.path("M%s %sQ130 %s %s %s" % (f(mx(b.torso_x(y0 + 8) - 1)), f(y0 + 8), f(y0 + 11), f(b.torso_x(y0 + 8) - 1), f(y0 + 8)),
           fill="none", stroke=UNDER_D, stroke_width=2.0)


def draw_boy_underwear(p, b):
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    g = p.lin([(0, "#E4EEF6"), (100, "#C9DAE9")])
    y0 = 342
    right = [(CX, y0 + 1), (b.torso_x(y0) - 0.5, y0, "c"), (b.torso_x(370) - 0.5, 370), (b.side_x(400) - 0.5, 400),
             (b.leg_out_x(440) - 0.5, 440, "c"), (b.leg_in_x(444) + 0.5, 444, "c"), (CX, 422, "c")]
    p.sym(right, fill=g, **o)
    p.rect(mx(b.torso_x(y0)) + 1, y0 + 1, 2 * (b.torso_x(y0) - CX) - 2, 9, fill="#B6C9DD")
    p.path("M130 352V404", fill="none", stroke="#A9BFD5", stroke_width=2.0)


def draw_ears(p, skin, shape):
    for sgn in (1, -1):
        x = CX + sgn * (EAR[0] + 2 - CX)
        p.ellipse(x, EAR[1] + 2, 8.5, 12.5, fill=skin["fill"], **OUT)
        p.path("M%s %sQ%s %s %s %s" % (f(x - sgn * 2), f(EAR[1] - 5), f(x + sgn * 4), f(EAR[1]), f(x - sgn * 1), f(EAR[1] + 8)),
               fill="none", stroke=skin["line"], stroke_width=2.0, stroke_linecap="round")


def draw_head_base(p, skin, shape, extras=()):
    draw_ears(p, skin, shape)
    p.sym(face_right(shape), fill=p.rad([(0, skin["light"]), (70, skin["fill"]), (100, skin["shade"])], cx=50, cy=40, r=65), **OUT)
    for sgn in (1, -1):
        p.ellipse(CX + sgn * 40, 143, 12, 7, fill=skin["blush"], opacity="0.45")
    p.path("M127 143Q130 146 133 143", fill="none", stroke=skin["line"], stroke_width=2.2, stroke_linecap="round")
    if "freckles" in extras:
        for sgn in (1, -1):
            for dx, dy in ((-6, -3), (0, 1), (6, -2), (3, -7)):
                p.circle(CX + sgn * (40 + dx), 139 + dy, 1.3, fill=skin["line"], opacity="0.8")
    if "mole" in extras:
        p.circle(170, 158, 1.8, fill=PLUM_M)
    if "sparkle_cheeks" in extras:
        for sgn in (1, -1):
            p.ellipse(CX + sgn * 40, 143, 7, 4, fill=skin["blush"], opacity="0.5")
            p.path("M%s 140L%s 146M%s 140L%s 146" % (f(CX + sgn * 36), f(CX + sgn * 34), f(CX + sgn * 42), f(CX + sgn * 40)),
                   fill="none", stroke=WHITE, stroke_width=1.6, stroke_linecap="round", opacity="0.9")


CREW_CUT = "#5A3A2C"

# Hairline of the crew cut, right half, from the temple to the centre; it meets the head's
# outline at TEMPLE_Y. A new couple's boy wears no hair item, so his head carries this close
# crop; it stays above the inner edge that all boy hair items share (the quiff's high fringe
# and the temples of the quiff and the side part), so whichever he picks hides it completely.
TEMPLE_Y = 70
CREW_LINE = [(189.5, 65.5), (184.5, 61.8), (174, 57.5), (158, 54.5), (144, 53.2), (130, 53)]


def _split(b, t):
    """The two halves of a cubic Bezier (four points) at t."""
    lerp = lambda u, v: (u[0] + (v[0] - u[0]) * t, u[1] + (v[1] - u[1]) * t)
    ab, bc, cd = lerp(b[0], b[1]), lerp(b[1], b[2]), lerp(b[2], b[3])
    abc, bcd = lerp(ab, bc), lerp(bc, cd)
    m = lerp(abc, bcd)
    return [b[0], ab, abc, m], [m, bcd, cd, b[3]]


def _cut_at_y(b, y):
    """t where a cubic whose height runs one way between its ends crosses y."""
    lo, hi = 0.0, 1.0
    up = b[3][1] > b[0][1]
    for _ in range(40):
        t = (lo + hi) / 2
        yt = _split(b, t)[0][3][1]
        if (yt < y) == up:
            lo = t
        else:
            hi = t
    return (lo + hi) / 2


def _skull_arc(shape, y_end):
    """The head outline's own curve over the top, from the left temple to the right one where it
    is at height y_end, so the hair lies exactly on it. Returns the path and its two ends."""
    loop = sym_loop(face_right(shape))
    d = spline_d(loop, True, 1.0)
    nums = [float(v) for v in re.findall(r"-?\d+\.?\d*", d)]
    segs, cur = [], (nums[0], nums[1])
    for i in range(2, len(nums), 6):
        c = [cur, (nums[i], nums[i + 1]), (nums[i + 2], nums[i + 3]), (nums[i + 4], nums[i + 5])]
        segs.append(c)
        cur = c[3]
    # segments wrap round: walk from the one that climbs past y_end on the left to the one that
    # drops past it on the right
    n = len(segs)
    first = next(i for i in range(n) if segs[i][0][0] < CX and segs[i][0][1] >= y_end > segs[i][3][1])
    arc, i = [], first
    while True:
        arc.append(segs[i])
        if segs[i][3][0] > CX and segs[i][0][1] < y_end <= segs[i][3][1]:
            break
        i = (i + 1) % n
    arc[0] = _split(arc[0], _cut_at_y(arc[0], y_end))[1]
    arc[-1] = _split(arc[-1], _cut_at_y(arc[-1], y_end))[0]
    out = "M%s %s" % (f(arc[0][0][0]), f(arc[0][0][1]))
    for c in arc:
        out += "C%s %s %s %s %s %s" % tuple(f(v) for q in c[1:] for v in q)
    return out, arc[0][0], arc[-1][3]


def _lift(pts, d):
    """The line moved d px up into the hair along its normals (it runs right to left over the forehead, so
    (-dy, dx) points up)."""
    out = []
    for i, (x, y) in enumerate(pts):
        (x0, y0), (x1, y1) = pts[max(0, i - 1)], pts[min(len(pts) - 1, i + 1)]
        ln = math.hypot(x1 - x0, y1 - y0) or 1.0
        out.append((x - (y1 - y0) / ln * d, y + (x1 - x0) / ln * d))
    return out


def _inside(poly, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def _gap(poly, x, y):
    """Distance from a point to the nearest vertex of a finely sampled outline."""
    return min(math.hypot(x - a, y - b) for a, b in poly)


def draw_crew_cut(p, shape):
    from doll_items_hair import shine
    arc, left, right = _skull_arc(shape, TEMPLE_Y)
    # right temple round the front to the left temple
    line = [right] + CREW_LINE + list(reversed(mirror(CREW_LINE)))[1:] + [left]
    smooth = path_points(spline_d(line, closed=False))
    edge = [q for i, q in enumerate(smooth) if i == 0 or math.hypot(q[0] - smooth[i - 1][0], q[1] - smooth[i - 1][1]) > 1e-6]
    edge_d = "".join("L%s %s" % (f(x), f(y)) for x, y in edge)
    dark = darken(CREW_CUT, 0.3)
    p.path(arc + edge_d + "Z", fill=p.rad([(0, lighten(CREW_CUT, 0.2)), (55, CREW_CUT), (100, darken(CREW_CUT, 0.18))], cx=50, cy=15, r=75))
    # close-cropped texture: short flecks combed up and back, kept clear of both edges
    outline = path_points(arc) + edge
    rng = random.Random(11)
    for _ in range(60):
        x, y = rng.uniform(70, 190), rng.uniform(34, 62)
        if not _inside(outline, x, y) or _gap(outline, x, y) < 4.5:
            continue
        a = math.atan2(y - 118, x - CX)
        ln = rng.uniform(2.5, 4.0)
        col = dark if rng.random() < 0.7 else lighten(CREW_CUT, 0.3)
        p.path("M%s %sL%s %s" % (f(x), f(y), f(x + math.cos(a) * ln), f(y + math.sin(a) * ln)), fill="none", stroke=col,
               stroke_width=1.3, stroke_linecap="round", opacity="0.55")
    shine(p, [[(110, 39.5), (130, 37), (150, 39.5)]], w=3.5, op=0.22)
    # A soft hairline: the crop thins towards the forehead in a few faint bands, all inside the hair so any hair
    # item still covers it, rather than a drawn line that reads as a seam.
    for d, w, op in ((3.2, 3.6, 0.18), (1.6, 2.4, 0.22), (0.7, 1.2, 0.3)):
        band = _lift(edge, d)
        p.path("M" + "L".join("%s %s" % (f(x), f(y)) for x, y in band), fill="none", stroke=dark if d > 2 else lighten(CREW_CUT, 0.25),
               stroke_width=w, stroke_linejoin="round", stroke_linecap="round", opacity=str(op))
    # the hair covered the inner half of the head's outline over the skull; draw that curve again
    p.path(arc, fill="none", stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")


def draw_boy_face(p):
    from doll_items_face import EyeShape, draw_eyes, draw_brows
    draw_eyes(p, EyeShape(13.5, 14, 13, 0, 2.3, (10.0, 12.0)), "boy", "#7A5236")
    draw_brows(p, (5.4, 4.2, 2.0, -0.5), "#6B4435")
    y = MOUTH_Y
    p.path("M120 %sQ130 %s 140 %s" % (f(y - 2), f(y + 7), f(y - 2)), fill="none", stroke=PLUM, stroke_width=2.6, stroke_linecap="round")
    p.path("M124 %sQ130 %s 136 %sQ130 %s 124 %sZ" % (f(y + 1), f(y + 3), f(y + 1), f(y + 6), f(y + 1)), fill="#E58AA8", opacity="0.8")


# ---- portraits ------------------------------------------------------------------------------

class FramePiece(Piece):
    """A Piece whose outlines are pulled inside a circle (in output pixels), standing in
    for the clipping the game's rasteriser does not do: a portrait inside a round frame."""

    def __init__(self, cx, cy, r):
        Piece.__init__(self)
        self.clip = (cx, cy, r)
        self.active = False

    def _to_out(self, x, y):
        a, b, c, d, e, g = self.mats[-1]
        return a * x + c * y + e, b * x + d * y + g

    def _to_local(self, X, Y):
        a, b, c, d, e, g = self.mats[-1]
        det = a * d - b * c
        X, Y = X - e, Y - g
        return (d * X - c * Y) / det, (-b * X + a * Y) / det

    def _inside(self, x, y, slack=0.0):
        if not self.active:
            return True
        X, Y = self._to_out(x, y)
        cx, cy, r = self.clip
        return math.hypot(X - cx, Y - cy) <= r + slack

    def _pull(self, pt):
        if not self.active:
            return pt
        X, Y = self._to_out(pt[0], pt[1])
        cx, cy, r = self.clip
        dd = math.hypot(X - cx, Y - cy)
        if dd <= r:
            return pt
        X, Y = cx + (X - cx) * r / dd, cy + (Y - cy) * r / dd
        x, y = self._to_local(X, Y)
        return (x, y, "c")

    def spline(self, pts, closed=True, k=1.0, **kw):
        if closed:
            q = [self._pull(pt) for pt in pts]
        else:
            q = [pt for pt in pts if self._inside(pt[0], pt[1])]
            if len(q) < 2:
                return self
        # curves between pulled points may bow out a pixel; the frame ring covers that
        return Piece.path(self, spline_d(q, closed, k), **kw)

    def sym(self, right, k=1.0, **kw):
        return self.spline(sym_loop(right), True, k, **kw)

    def path(self, d, **kw):
        if all(self._inside(x, y, 1.0) for x, y in path_points(d)):
            Piece.path(self, d, **kw)
        return self

    def ellipse(self, cx, cy, rx, ry, **kw):
        if all(self._inside(x, y, 1.0) for x, y in ((cx - rx, cy), (cx + rx, cy), (cx, cy - ry), (cx, cy + ry))):
            Piece.ellipse(self, cx, cy, rx, ry, **kw)
        return self

    def circle(self, cx, cy, r, **kw):
        return self.ellipse(cx, cy, r, r, **kw)

    def rect(self, x, y, w, h, rx=0, **kw):
        if all(self._inside(a, b, 1.0) for a, b in ((x, y), (x + w, y), (x, y + h), (x + w, y + h))):
            Piece.rect(self, x, y, w, h, rx, **kw)
        return self


AVATAR_BG = {
    "girl1": ("#FDD3E0", "#F29BB8", "#D67396"),
    "girl2": ("#D2F5E7", "#8FD9BC", "#55B28C"),
    "girl3": ("#E6DBFB", "#BCA5EA", "#8F74CB"),
    "boy1": ("#D8E8FB", "#9DC0EC", "#6C93C9"),
}


def avatar(doll_id, draw_figure):
    """200 px round portrait; draw_figure(p) draws head, hair and a top in canvas pixels."""
    light, mid, dark = AVATAR_BG[doll_id]
    p = FramePiece(100, 100, 84.5)
    p.circle(100, 100, 96, fill=dark, stroke=PLUM, stroke_width=4.0)
    p.circle(100, 96, 86, fill=p.lin([(0, light), (100, mid)]))
    p.path("M40 80A64 60 0 0 1 160 80A64 34 0 0 0 40 80Z", fill=WHITE, opacity="0.45")
    p.sparkle(44, 58, 10, fill=WHITE)
    p.sparkle(160, 150, 6, fill=WHITE, opacity="0.8")
    k = 0.62
    p.push(100 - 130 * k, 90 - HEAD_ANCHOR[1] * k, k)
    p.active = True
    draw_figure(p)
    p.active = False
    p.pop()
    p.circle(100, 100, 87.5, fill="none", stroke=dark, stroke_width=5.0)
    p.circle(100, 100, 90, fill="none", stroke=PLUM, stroke_width=2.0)
    return p
