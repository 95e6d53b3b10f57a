"""Clothes and shoes for the girls and the boy, drawn on the body model (dollwear)."""

import math

from dollkit import *
from dollwear import *

LINE = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")


def fab(p, pl, top=0, bot=100):
    return p.lin([(top, pl["light"]), (40, pl["fill"]), (bot, pl["mid"])])


def crease(p, pl, pts, w=1.8, op=0.65, col=None):
    p.spline(pts, closed=False, fill="none", stroke=col or pl["dark"], stroke_width=w, stroke_linecap="round", opacity=str(op))


def creases(p, pl, lines, w=1.8, op=0.65, col=None, both=True):
    for ln in lines:
        crease(p, pl, ln, w, op, col)
        if both:
            crease(p, pl, mirror(ln), w, op, col)


def gleam(p, pts, w=3.0, op=0.5):
    p.spline(pts, closed=False, fill="none", stroke=WHITE, stroke_width=w, stroke_linecap="round", opacity=str(op))


def across(p, sidef, y, curve=2.0, inset=1.5, **kw):
    """A line from side to side of a garment at height y (bands, hems, waistlines)."""
    x = sidef(y) - inset
    kw.setdefault("fill", "none")
    p.path("M%s %sQ%s %s %s %s" % (f(mx(x)), f(y), f(CX), f(y + curve * 2), f(x), f(y)), **kw)


def band(p, sidef, y0, y1, curve=2.0, inset=0.0, **kw):
    """A strip across a garment between two heights, following its sides."""
    x0, x1 = sidef(y0) - inset, sidef(y1) - inset
    d = "M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
        f(mx(x0)), f(y0), f(CX), f(y0 + curve * 2), f(x0), f(y0), f(x1), f(y1), f(CX), f(y1 + curve * 2), f(mx(x1)), f(y1))
    p.path(d, **kw)


def buttons(p, x, ys, r=3.2, fill=WHITE, stroke=PLUM):
    for y in ys:
        p.circle(x, y, r, fill=fill, stroke=stroke, stroke_width=1.5)
        p.circle(x - r * 0.3, y - r * 0.3, r * 0.3, fill=WHITE, opacity="0.7")


def bow(p, x, y, s, fill, knot=None):
    o = dict(stroke=PLUM, stroke_width=1.8, stroke_linejoin="round")
    p.path("M%s %sL%s %sQ%s %s %s %sZ" % (f(x), f(y), f(x - s * 1.2), f(y - s * 0.8), f(x - s * 1.5), f(y), f(x - s * 1.2), f(y + s * 0.8)),
           fill=fill, **o)
    p.path("M%s %sL%s %sQ%s %s %s %sZ" % (f(x), f(y), f(x + s * 1.2), f(y - s * 0.8), f(x + s * 1.5), f(y), f(x + s * 1.2), f(y + s * 0.8)),
           fill=fill, **o)
    p.circle(x, y, s * 0.38, fill=knot or darken(fill, 0.15), stroke=PLUM, stroke_width=1.4)


def sleeve_band(p, b, y, off, pl, h=7.0, flare=0.0):
    """Cuff or sleeve hem band on both arms."""
    for sgn in (1, -1):
        ox = b.arm_out_x(y) + off + flare
        ix = b.arm_in_x(y) - off - flare * 0.6
        ox2 = b.arm_out_x(y - h) + off + flare * 0.9
        ix2 = b.arm_in_x(y - h) - off - flare * 0.5
        pts = [(ix2, y - h), (ox2, y - h), (ox, y), (ix, y + 1.5)]
        if sgn < 0:
            pts = mirror(pts)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in pts) + "Z", fill=pl["mid"], stroke=PLUM, stroke_width=2.0,
               stroke_linejoin="round")


def stripes_torso(p, right, y0, y1, step, h, col, curve=1.5, inset=1.3):
    """Stripes across the body of a top whose right half is `right`, each ending on the side seams."""
    seam = seam_fn(right)
    y = y0
    while y + h <= y1:
        x = min(seam(y), seam(y + h))
        band(p, lambda _y: x, y, y + h, curve, inset, fill=col)
        y += step


def stripes_sleeve(p, b, off, y0, y1, step, h, col):
    y = y0
    while y + h <= y1:
        for sgn in (1, -1):
            pts = [(b.arm_in_x(y) - off + 1.2, y), (b.arm_out_x(y) + off - 1.2, y),
                   (b.arm_out_x(y + h) + off - 1.2, y + h), (b.arm_in_x(y + h) - off + 1.2, y + h)]
            if sgn < 0:
                pts = mirror(pts)
            p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in pts) + "Z", fill=col)
        y += step


# ---- tops ------------------------------------------------------------------------------

def top_tee(p, pl, b, sleeve_y=None, hem_y=None, neck="crew"):
    sleeve_y = sleeve_y or b.armpit[1] + 22
    hem_y = hem_y or b.hip_y - 22
    r = top_right(b, neck, sleeve_y, hem_y, 2.0, 3.0)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = side_fn(r, b.armpit[1] + 8, hem_y + 1)
    across(p, sf, hem_y - 6, 1.5, fill="none", stroke=pl["dark"], stroke_width=1.8, opacity="0.7")
    nx, depth, _ = NECKS[neck]
    p.path("M%s %sQ%s %s %s %s" % (f(mx(nx - 1)), f(b.shoulder_y(nx) + 1), f(CX), f(depth + 12), f(nx - 1), f(b.shoulder_y(nx) + 1)),
           fill="none", stroke=pl["dark"], stroke_width=1.8, opacity="0.7")
    creases(p, pl, [[(b.armpit[0] - 6, b.armpit[1] + 8), (b.armpit[0] - 12, b.armpit[1] + 20)],
                    [(b.torso_x(300) - 4, 300), (b.torso_x(325) - 6, 325)]])
    for sgn in (1, -1):
        y = sleeve_y - 6
        x0, x1 = b.arm_in_x(y) - 2, b.arm_out_x(y) + 2
        p.path("M%s %sL%s %s" % (f(CX + sgn * (x0 - CX)), f(y + 1), f(CX + sgn * (x1 - CX)), f(y)), fill="none",
               stroke=pl["dark"], stroke_width=1.6, opacity="0.7")
    gleam(p, [(CX - 22, b.armpit[1] - 10), (CX, b.armpit[1] - 14), (CX + 22, b.armpit[1] - 10)], 3.0, 0.45)


def top_tank(p, pl, b):
    r = top_right(b, "scoop", None, b.hip_y - 28, 1.5, 3.0, strap=9)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = side_fn(r, b.armpit[1] + 8, b.hip_y)
    for y in (b.hip_y - 34,):
        across(p, sf, y, 1.5, fill="none", stroke=pl["dark"], stroke_width=1.6, opacity="0.7")
    p.path("M%s 231Q130 244 %s 231" % (f(mx(156)), f(156)), fill="none", stroke=pl["dark"], stroke_width=1.6, opacity="0.6")
    creases(p, pl, [[(158, 270), (152, 292)], [(152, 305), (146, 325)]])
    gleam(p, [(140, 250), (150, 262)], 3.0, 0.5)


def top_breton(p, pl, b):
    off = 3.0
    r = top_right(b, "boat", 332, 348, 3.0, off)
    p.sym(r, fill=p.lin([(0, WHITE), (100, "#EEF0F7")]), **LINE)
    stripes_torso(p, r, 262, 346, 14, 6, "#3F5796")
    stripes_sleeve(p, b, off, 240, 326, 14, 6, "#3F5796")
    p.sym(top_right(b, "boat", 332, 348, 3.0, off), fill="none", **LINE)
    p.path("M%s 206Q130 214 %s 206" % (f(mx(160)), f(160)), fill="none", stroke="#3F5796", stroke_width=3.0)
    p.path("M%s 208Q130 215 %s 208" % (f(mx(160)), f(160)), fill="none", stroke=PLUM, stroke_width=1.2)


def top_blouse(p, pl, b):
    r = top_right(b, "square", 266, 338, 12.0, 3.0, puff=7.0)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = side_fn(r, b.armpit[1] + 6, 340)
    # peplum seam at the waist and gathers on the sleeves
    across(p, sf, 318, 2.0, fill="none", stroke=pl["dark"], stroke_width=2.0)
    creases(p, pl, [[(140, 322), (138, 336)], [(154, 322), (157, 336)], [(188, 232), (192, 246)], [(182, 248), (186, 262)],
                    [(148, 250), (146, 268)]])
    sleeve_band(p, b, 266, 3.0, {"mid": pl["light"]}, 5.0)
    p.path("M%s 234H%s" % (f(mx(155)), f(155)), fill="none", stroke=WHITE, stroke_width=3.0, opacity="0.8")
    bow(p, 130, 238, 6.5, "#FFFFFF", pl["mid"])
    gleam(p, [(146, 262), (150, 290)], 3.0, 0.45)


def top_offshoulder(p, pl, b):
    r = top_right(b, "off", 262, 322, 4.0, 3.0, puff=5.0)
    p.sym(r, fill=fab(p, pl), **LINE)
    # ruffle along the neckline
    fr = sym_loop([(CX, 231)] + [(148, 227), (b.arm_in_x(231), 226), (b.arm_out_x(231) + 6, 227, "c"), (b.arm_out_x(244) + 7, 246, "c"),
                                 (b.arm_in_x(246), 246), (150, 248), (CX, 252)])
    p.spline(fr, fill=pl["light"], **LINE)
    for x in (136, 146, 158, 170, 182):
        y = 232 if x < 165 else 230
        p.path("M%s %sL%s %s" % (f(x), f(y), f(x + 1), f(y + 14)), fill="none", stroke=pl["dark"], stroke_width=1.4, opacity="0.6")
        p.path("M%s %sL%s %s" % (f(mx(x)), f(y), f(mx(x) - 1), f(y + 14)), fill="none", stroke=pl["dark"], stroke_width=1.4, opacity="0.6")
    creases(p, pl, [[(156, 266), (150, 290)], [(148, 296), (146, 314)]])


def top_sweater(p, pl, b):
    r = top_right(b, "high", 390, 352, 6.0, 3.5, puff=3.0)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = side_fn(r, b.armpit[1] + 6, 353)
    band(p, sf, 340, 352, 2.0, 0.0, fill=pl["mid"], stroke=PLUM, stroke_width=2.0, stroke_linejoin="round")
    sleeve_band(p, b, 390, 3.5, pl, 9.0)
    # ribbed collar
    p.path("M%s 198Q130 206 %s 198L%s 207Q130 216 %s 207Z" % (f(mx(150)), f(150), f(152), f(mx(152))), fill=pl["mid"], **LINE)
    # cable knit lines
    for x in (CX - 14, CX + 14):
        d = "M%s 222" % f(x)
        for i in range(8):
            y = 222 + i * 14
            d += "Q%s %s %s %s" % (f(x + (5 if i % 2 == 0 else -5)), f(y + 7), f(x), f(y + 14))
        p.path(d, fill="none", stroke=pl["dark"], stroke_width=1.8, opacity="0.7")
    for x in (CX - 30, CX + 30, CX):
        p.path("M%s 222V336" % f(x), fill="none", stroke=pl["dark"], stroke_width=1.2, opacity="0.45", stroke_dasharray="3 4")
    gleam(p, [(142, 232), (150, 252)], 3.0, 0.4)


# ---- dresses -----------------------------------------------------------------------------

def dress_sundress(p, pl, b):
    r = dress_right(b, "sweet", None, 478, 190, strap=7)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = side_fn(r, b.armpit[1] + 6, 482)
    across(p, sf, b.waist_y, 2.0, fill="none", stroke=pl["dark"], stroke_width=2.0)
    across(p, sf, 468, 3.2, fill="none", stroke=pl["dark"], stroke_width=1.8, opacity="0.7")
    creases(p, pl, [[(142, 330), (150, 400), (160, 466)], [(154, 360), (174, 464)], [(136, 350), (138, 470)]])
    bow(p, 144, b.waist_y + 1, 7.0, pl["fill"])
    p.path("M141 324L136 346M147 324L153 344", fill="none", stroke=PLUM, stroke_width=2.2, stroke_linecap="round")
    gleam(p, [(140, 256), (150, 262)], 3.0, 0.6)


def dress_party(p, pl, b):
    wy = b.waist_y
    bod = bodice_right(b, "sweet", None, 3.0, strap=5) + side(b, b.armpit[1] + 10, wy + 8, 3.0)
    bod += [(b.side_x(wy + 8) + 3, wy + 8, "c"), (CX, wy + 10)]
    # tulle skirt in tiers with scalloped hems
    for i, (hy, hx, col) in enumerate([(478, 204, pl["mid"]), (460, 196, pl["fill"]), (436, 186, pl["light"])]):
        wy = b.waist_y - 2
        pts = [(CX, wy), (b.side_x(wy) + 3, wy, "c")] + skirt_profile(b, wy, b.side_x(wy) + 3, hy - 6, hx, 3.0, 0.8)
        n = 6
        for j in range(n + 1):
            x = hx - (hx - CX) * j / float(n)
            q = (x, hy + (4 if j % 2 == 0 else -2))
            pts.append(q + ("c",) if j == 0 else q)
        p.sym(pts, fill=col, **LINE)
        for j in range(3):
            x = CX + (hx - CX) * (0.25 + 0.3 * j)
            p.sparkle(x, hy - 16 - 6 * j, 3.5, fill=WHITE, opacity="0.85")
            p.sparkle(mx(x) + 4, hy - 22 - 5 * j, 3.0, fill=WHITE, opacity="0.85")
    p.sym(bod, fill=fab(p, pl), **LINE)
    p.path("M%s %sQ130 %s %s %s" % (f(mx(b.side_x(b.waist_y + 2) + 2)), f(b.waist_y + 2), f(b.waist_y + 8),
                                     f(b.side_x(b.waist_y + 2) + 2), f(b.waist_y + 2)), fill="none", stroke=WHITE, stroke_width=3.5,
           opacity="0.8")
    bow(p, 130, b.waist_y + 4, 7.5, "#FFFFFF", pl["mid"])
    for x, y in ((142, 270), (118, 290), (150, 300), (126, 262)):
        p.sparkle(x, y, 3.2, fill=WHITE, opacity="0.9")


def dress_slip(p, pl, b):
    r = dress_right(b, "v", None, 532, 178, strap=3, k=1.5)
    p.sym(r, fill=fab(p, pl), **LINE)
    # lace trim along the hem and neckline
    sf = side_fn(r, b.armpit[1] + 6, 536)
    y = 528
    xs = [CX + (sf(y) - CX) * i / 7.0 for i in range(8)]
    for x in xs[:-1]:
        for xx in (x, mx(x) - (xs[1] - xs[0])):
            p.path("M%s %sA%s %s 0 0 0 %s %s" % (f(xx), f(y + 4), f((xs[1] - xs[0]) / 2), f((xs[1] - xs[0]) / 2), f(xx + (xs[1] - xs[0])),
                                                 f(y + 4)), fill=pl["light"], stroke=PLUM, stroke_width=1.5)
    p.path("M%s 212L130 244L%s 212" % (f(mx(152)), f(152)), fill="none", stroke=pl["light"], stroke_width=3.0, stroke_linejoin="round")
    creases(p, pl, [[(150, 290), (146, 330)], [(150, 400), (158, 470), (164, 520)], [(140, 420), (142, 520)]])
    gleam(p, [(145, 360), (150, 420)], 3.0, 0.5)


def dress_gown(p, pl, b):
    r = dress_right(b, "off", 258, 652, 236, puff=4.0, k=1.7, curve=6.0)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = side_fn(r, b.armpit[1] + 6, 660)
    across(p, sf, b.waist_y, 2.0, fill="none", stroke=pl["dark"], stroke_width=2.0)
    band(p, sf, 630, 646, 4.5, 1.3, fill=pl["light"], opacity="0.9")
    creases(p, pl, [[(146, 340), (168, 500), (196, 640)], [(138, 350), (146, 500), (156, 644)], [(154, 330), (190, 480), (222, 630)]])
    for x, y, r_ in ((150, 420, 4.5), (112, 470, 4.0), (182, 520, 5.0), (90, 560, 4.5), (140, 590, 4.0), (200, 600, 3.5),
                     (120, 380, 3.5), (166, 260, 3.5), (100, 620, 3.5), (60, 630, 3.0)):
        p.sparkle(x, y, r_, fill=WHITE, opacity="0.9")
    # sash and rose at the waist
    p.path("M%s %sQ130 %s %s %s" % (f(mx(sf(b.waist_y) - 1)), f(b.waist_y), f(b.waist_y + 6), f(sf(b.waist_y) - 1), f(b.waist_y)),
           fill="none", stroke=WHITE, stroke_width=4.0, opacity="0.85")
    p.circle(150, b.waist_y + 2, 7, fill="#F7B3C8", stroke=PLUM, stroke_width=1.8)
    p.path("M146 %sQ150 %s 154 %s" % (f(b.waist_y + 1), f(b.waist_y - 4), f(b.waist_y + 2)), fill="none", stroke=PLUM, stroke_width=1.3)
    fr = sym_loop([(CX, 231), (148, 227), (b.arm_in_x(231), 226), (b.arm_out_x(231) + 6, 227, "c"), (b.arm_out_x(240) + 7, 242, "c"),
                   (b.arm_in_x(242), 242), (150, 244), (CX, 248)])
    p.spline(fr, fill=pl["light"], **LINE)


def dress_shirt(p, pl, b):
    r = dress_right(b, "v", 270, 472, 186, k=1.0)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = side_fn(r, b.armpit[1] + 6, 476)
    # collar
    for sgn in (1, -1):
        pts = [(130, 236), (151, 204), (160, 210), (146, 236)]
        if sgn < 0:
            pts = mirror(pts)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in pts) + "Z", fill=pl["light"], **LINE)
    p.path("M130 238V466", fill="none", stroke=pl["dark"], stroke_width=1.8)
    buttons(p, 134, [256, 282, 360, 392, 424], 2.6)
    band(p, sf, b.waist_y - 5, b.waist_y + 5, 1.5, 0.0, fill="#F3E2C7", stroke=PLUM, stroke_width=2.0)
    p.rect(126, b.waist_y - 6, 9, 12, 2, fill=GOLD, stroke=PLUM, stroke_width=1.6)
    sleeve_band(p, b, 270, 3.0, pl, 6.0)
    creases(p, pl, [[(150, 350), (158, 420), (166, 464)], [(140, 360), (142, 462)]])
    p.rect(146, 262, 14, 14, 2, fill="none", stroke=pl["dark"], stroke_width=1.6)


def sailor_top(p, pl, b):
    navy = "#34467E"
    r = top_right(b, "v", 270, 338, 4.0, 3.0)
    p.sym(r, fill=p.lin([(0, WHITE), (100, "#EEF0F7")]), **LINE)
    # the square sailor collar
    col = sym_loop([(CX, 246, "c"), (152, 203, "c"), (168, 210), (176, 222, "c"), (170, 238, "c"), (CX + 16, 266, "c"), (CX, 272, "c")])
    p.spline(col, fill=navy, **LINE)
    p.path("M%s 210L130 258L%s 210" % (f(mx(160)), f(160)), fill="none", stroke=WHITE, stroke_width=2.2, stroke_linejoin="round")
    p.path("M130 246L%s 205M130 246L%s 205" % (f(mx(153)), f(153)), fill="none", stroke=PLUM, stroke_width=2.0)
    bow(p, 130, 262, 9, "#E2485E", "#C93A55")
    p.path("M126 266L120 290L128 286ZM134 266L140 290L132 286Z", fill="#E2485E", stroke=PLUM, stroke_width=1.6, stroke_linejoin="round")
    for sgn in (1, -1):
        y = 262
        x0, x1 = b.arm_in_x(y) - 3, b.arm_out_x(y) + 3
        p.path("M%s %sL%s %s" % (f(CX + sgn * (x0 - CX)), f(y), f(CX + sgn * (x1 - CX)), f(y - 1)), fill="none", stroke=navy,
               stroke_width=3.0)
    creases(p, pl, [[(150, 290), (146, 330)]], col="#C8CCE0")


def sailor_skirt(p, pl, b):
    navy = "#34467E"
    r = skirt_right(b, 322, 452, 186, k=0.9)
    p.sym(r, fill=p.lin([(0, "#4A5E98"), (100, navy)]), **LINE)
    sf = side_fn(r, 322, 456)
    for i in range(1, 6):
        t = i / 6.0
        x0 = CX + (sf(330) - CX) * t
        x1 = CX + (sf(452) - CX) * t
        for sgn in (1, -1):
            p.path("M%s 330L%s %s" % (f(CX + sgn * (x0 - CX)), f(CX + sgn * (x1 - CX)), f(452 + 3.5 * (1 - t * t))), fill="none",
                   stroke="#22305E", stroke_width=1.8, opacity="0.8")
    across(p, sf, 440, 3.0, fill="none", stroke=WHITE, stroke_width=2.5)
    band(p, sf, 322, 331, 1.0, 0.0, fill="#4A5E98", stroke=PLUM, stroke_width=2.0)


# ---- skirts ---------------------------------------------------------------------------------

def skirt_pleated(p, pl, b):
    r = skirt_right(b, 322, 448, 184, k=0.9)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = side_fn(r, 322, 452)
    band(p, sf, 322, 331, 1.0, 0.0, fill=pl["fill"], stroke=PLUM, stroke_width=2.0)
    for i in range(1, 6):
        t = i / 6.0
        x0 = CX + (sf(333) - CX) * t
        x1 = CX + (sf(448) - CX) * t
        for sgn in (1, -1):
            p.path("M%s 333L%s %s" % (f(CX + sgn * (x0 - CX)), f(CX + sgn * (x1 - CX)), f(448 + 3.5 * (1 - t * t))), fill="none",
                   stroke=pl["dark"], stroke_width=1.8, opacity="0.75")
    p.path("M130 333V451", fill="none", stroke=pl["dark"], stroke_width=1.8, opacity="0.75")


def skirt_aline(p, pl, b):
    r = skirt_right(b, 320, 545, 198, k=1.0, curve=5)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = side_fn(r, 320, 550)
    band(p, sf, 320, 331, 1.0, 0.0, fill=pl["fill"], stroke=PLUM, stroke_width=2.0)
    buttons(p, 148, [326], 3.0, pl["light"])
    creases(p, pl, [[(142, 350), (150, 450), (158, 540)], [(160, 380), (180, 538)], [(132, 380), (134, 545)]])
    across(p, sf, 534, 4.5, fill="none", stroke=pl["dark"], stroke_width=1.6, opacity="0.6")


def skirt_denim(p, pl, b):
    den = pal("#7FA3D9")
    r = skirt_right(b, 326, 440, 180, k=0.8, curve=2)
    p.sym(r, fill=fab(p, den), **LINE)
    sf = side_fn(r, 326, 444)
    band(p, sf, 326, 336, 1.0, 0.0, fill=den["fill"], stroke=PLUM, stroke_width=2.0)
    p.path("M130 336V442", fill="none", stroke=GOLD_D, stroke_width=1.4, stroke_dasharray="3 3")
    buttons(p, 130, [331], 2.8, GOLD)
    for sgn in (1, -1):
        pts = [(138, 340), (156, 340), (158, 356), (148, 362), (138, 356)]
        if sgn < 0:
            pts = mirror(pts)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in pts) + "Z", fill="none", stroke=GOLD_D, stroke_width=1.4,
               stroke_dasharray="3 3")
    for i in range(14):
        x = CX - 48 + i * 7
        p.path("M%s 440L%s 446" % (f(x), f(x + 1)), fill="none", stroke=den["light"], stroke_width=2.0, stroke_linecap="round")
    across(p, sf, 434, 1.0, fill="none", stroke=den["dark"], stroke_width=1.5, opacity="0.8")


def skirt_tutu(p, pl, b):
    for i, (hy, hx, col) in enumerate([(452, 206, "#F29BB8"), (440, 198, "#F7B3C8"), (424, 190, "#FCD0DE")]):
        wy = 324
        pts = [(CX, wy), (b.side_x(wy) + 3, wy, "c")] + skirt_profile(b, wy, b.side_x(wy) + 3, hy - 6, hx, 3.0, 0.6)
        n = 8
        for j in range(n + 1):
            x = hx - (hx - CX) * j / float(n)
            pts.append((x, hy + (4 if j % 2 == 0 else -3)))
        pts[len(pts) - n - 1] = pts[len(pts) - n - 1] + ("c",)
        p.sym(pts, fill=col, **LINE)
        for j in range(3):
            x = CX + (hx - CX) * (0.2 + 0.3 * j)
            p.sparkle(x, hy - 12 - 5 * j, 3.0, fill=WHITE, opacity="0.9")
            p.sparkle(mx(x) + 3, hy - 18 - 4 * j, 2.6, fill=WHITE, opacity="0.9")
    sf = lambda y: b.side_x(y) + 3
    band(p, sf, 322, 334, 1.0, 0.0, fill="#F7B3C8", stroke=PLUM, stroke_width=2.0)
    bow(p, 150, 328, 6.0, "#FDE2EA", "#F29BB8")


def skirt_plaid(p, pl, b):
    r = skirt_right(b, 320, 508, 170, k=1.6, curve=3)
    p.sym(r, fill=p.lin([(0, "#E66F84"), (100, "#C9485F")]), **LINE)
    sf = side_fn(r, 320, 512)
    for y in range(346, 500, 30):
        band(p, sf, y, y + 5, 1.5, 1.3, fill="#7E2A47", opacity="0.7")
        band(p, sf, y + 12, y + 14, 1.5, 1.3, fill="#FBE3C0", opacity="0.8")
    for k in (0.3, 0.7):
        for sgn in (1, -1):
            x0 = CX + sgn * (sf(330) - CX) * k
            x1 = CX + sgn * (sf(506) - CX) * k
            p.path("M%s 331L%s 506" % (f(x0), f(x1)), fill="none", stroke="#7E2A47", stroke_width=4.0, opacity="0.55")
            p.path("M%s 331L%s 506" % (f(x0 + 8 * sgn), f(x1 + 9 * sgn)), fill="none", stroke="#FBE3C0", stroke_width=1.5, opacity="0.8")
    band(p, sf, 320, 331, 1.0, 0.0, fill="#7E2A47", stroke=PLUM, stroke_width=2.0)
    p.path("M%s 508L%s 484" % (f(sf(506) - 14), f(sf(484) - 12)), fill="none", stroke=PLUM, stroke_width=2.0)


def skirt_maxi(p, pl, b):
    mint = pal("#8FD9BC")
    r = skirt_right(b, 320, 662, 214, k=1.3, curve=6)
    p.sym(r, fill=fab(p, mint), **LINE)
    sf = side_fn(r, 320, 668)
    band(p, sf, 320, 331, 1.0, 0.0, fill=mint["fill"], stroke=PLUM, stroke_width=2.0)
    band(p, sf, 644, 656, 5.0, 1.3, fill=mint["mid"], opacity="0.8")
    creases(p, mint, [[(140, 360), (150, 500), (160, 650)], [(160, 380), (186, 520), (200, 650)]])
    fl = [(146, 380), (112, 420), (170, 460), (128, 500), (96, 560), (160, 560), (190, 610), (124, 610), (74, 630), (148, 640),
          (200, 520), (116, 350)]
    for x, y in fl:
        if abs(x - CX) > sf(y) - CX - 7:
            continue
        for a in range(5):
            ang = math.radians(a * 72 - 90)
            p.circle(x + 4 * math.cos(ang), y + 4 * math.sin(ang), 3.0, fill=WHITE)
        p.circle(x, y, 2.2, fill=GOLD)


# ---- trousers ---------------------------------------------------------------------------------

def pants_jeans(p, pl, b, hem_y=None):
    den = pal("#7FA3D9")
    hem_y = hem_y or b.ankle_y - 4
    wy = b.waist_y + 12
    r = pants_right(b, wy, hem_y, 2.5, 3.0)
    p.sym(r, fill=fab(p, den), **LINE)
    sf = lambda y: b.side_x(y) + 2.5
    band(p, sf, wy, wy + 10, 1.0, 0.0, fill=den["fill"], stroke=PLUM, stroke_width=2.0)
    buttons(p, 130, [wy + 5], 2.6, GOLD)
    p.path("M130 %sV%s" % (f(wy + 10), f(b.crotch_y)), fill="none", stroke=den["dark"], stroke_width=1.8)
    for sgn in (1, -1):
        pts = [(132, wy + 14), (148, wy + 12), (156, wy + 28)]
        if sgn < 0:
            pts = mirror(pts)
        p.spline(pts, closed=False, fill="none", stroke=GOLD_D, stroke_width=1.4, stroke_dasharray="3 3")
        kx = CX + sgn * ((b.leg_out_x(b.knee_y) + b.leg_in_x(b.knee_y)) / 2 - CX)
        p.path("M%s %sQ%s %s %s %s" % (f(kx - 6), f(b.knee_y), f(kx), f(b.knee_y + 4), f(kx + 6), f(b.knee_y)), fill="none",
               stroke=den["dark"], stroke_width=1.6, opacity="0.6")
        # turned-up hem
        ox, ix = b.side_x(hem_y) + 5.5, b.leg_in_x(hem_y) - 3.5
        pts = [(ix, hem_y - 10), (ox - 1, hem_y - 10), (ox, hem_y + 1), (ix, hem_y + 1.5)]
        if sgn < 0:
            pts = mirror(pts)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in pts) + "Z", fill=den["light"], stroke=PLUM, stroke_width=2.0,
               stroke_linejoin="round")
        gleam(p, [(CX + sgn * 14, 440), (CX + sgn * 15, 500)], 3.0, 0.35)


def pants_leggings(p, pl, b):
    wy = b.waist_y + 16
    r = pants_right(b, wy, 642, 1.5, 0.0, crotch_drop=3.0, inner_off=0.8)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = lambda y: b.side_x(y) + 1.5
    band(p, sf, wy, wy + 8, 1.0, 0.0, fill=pl["fill"], stroke=PLUM, stroke_width=2.0)
    creases(p, pl, [[(162, 420), (158, 500)], [(150, 600), (152, 630)], [(142, 470), (143, 540)]], op=0.5)


def pants_wide(p, pl, b):
    wy = b.waist_y + 2
    r = pants_right(b, wy, 666, 3.0, 20.0, k=1.3)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = lambda y: b.side_x(y) + 3.0
    band(p, sf, wy, wy + 11, 1.0, 0.0, fill=pl["fill"], stroke=PLUM, stroke_width=2.0)
    for sgn in (1, -1):
        for x in (150, 166):
            p.rect(CX + sgn * (x - CX) - 2, wy - 1, 4, 13, 1.5, fill=pl["light"], stroke=PLUM, stroke_width=1.2)
        kx = CX + sgn * 20
        p.path("M%s %sQ%s %s %s 662" % (f(kx), f(wy + 12), f(kx + sgn * 2), f(480), f(kx + sgn * 8)), fill="none", stroke=pl["dark"],
               stroke_width=1.8, opacity="0.7")
    p.path("M130 %sV%s" % (f(wy + 11), f(b.crotch_y)), fill="none", stroke=pl["dark"], stroke_width=1.6)


def pants_shorts(p, pl, b):
    den = pal("#7FA3D9")
    wy = b.waist_y + 14
    r = pants_right(b, wy, 452, 2.5, 4.0, k=1.0)
    p.sym(r, fill=fab(p, den), **LINE)
    sf = lambda y: b.side_x(y) + 2.5
    band(p, sf, wy, wy + 9, 1.0, 0.0, fill=den["fill"], stroke=PLUM, stroke_width=2.0)
    buttons(p, 130, [wy + 4.5], 2.4, GOLD)
    p.path("M130 %sV%s" % (f(wy + 9), f(b.crotch_y + 2)), fill="none", stroke=den["dark"], stroke_width=1.6)
    for sgn in (1, -1):
        for i in range(6):
            x = CX + sgn * (136 + i * 6.5 - CX)
            p.path("M%s 452L%s 458" % (f(x), f(x + sgn)), fill="none", stroke=den["light"], stroke_width=2.0, stroke_linecap="round")
        pts = [(132, wy + 13), (148, wy + 11), (156, wy + 26)]
        if sgn < 0:
            pts = mirror(pts)
        p.spline(pts, closed=False, fill="none", stroke=GOLD_D, stroke_width=1.4, stroke_dasharray="3 3")


def pants_joggers(p, pl, b):
    lav = pal("#BCA5EA")
    wy = b.waist_y + 10
    r = pants_right(b, wy, 650, 3.5, 5.0, k=0.8)
    p.sym(r, fill=fab(p, lav), **LINE)
    sf = lambda y: b.side_x(y) + 3.5
    band(p, sf, wy, wy + 11, 1.0, 0.0, fill=lav["fill"], stroke=PLUM, stroke_width=2.0)
    p.path("M126 %sQ122 %s 124 %sM134 %sQ138 %s 136 %s" % (f(wy + 8), f(wy + 22), f(wy + 30), f(wy + 8), f(wy + 22), f(wy + 30)),
           fill="none", stroke=WHITE, stroke_width=2.0, stroke_linecap="round")
    for sgn in (1, -1):
        pts = [(b.side_x(y) + 1.5, y) for y in (wy + 14, 400, 480, 548, 620)]
        if sgn < 0:
            pts = mirror(pts)
        p.spline(pts, closed=False, fill="none", stroke=WHITE, stroke_width=3.5, stroke_linecap="round")
        ox, ix = b.side_x(650) + 4, b.leg_in_x(650) - 2.5
        q = [(ix, 638), (ox, 638), (ox - 1, 652), (ix + 1, 652)]
        if sgn < 0:
            q = mirror(q)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in q) + "Z", fill=lav["mid"], stroke=PLUM, stroke_width=2.0,
               stroke_linejoin="round")


# ---- jackets -------------------------------------------------------------------------------------

def jacket_panels(p, pl, r, fill=None):
    p.spline(r, fill=fill or fab(p, pl), **LINE)
    p.spline(mirror(r), fill=fill or fab(p, pl), **LINE)


def lapels(p, pl, b, neck_x=151.0, low=262.0, front=14.0, width=16.0, fill=None, notch=True):
    for sgn in (1, -1):
        ny = b.shoulder_y(neck_x) - 4
        pts = [(neck_x - 1, ny, "c"), (neck_x + width * 0.6, ny + 6, "c"), (CX + front + width, low - 34, "c"),
               (CX + front + 1, low, "c")]
        if notch:
            pts.insert(2, (neck_x + width * 0.3, ny + 20, "c"))
            pts.insert(3, (neck_x + width * 0.9, ny + 24, "c"))
        if sgn < 0:
            pts = mirror(pts)
        p.spline(pts, fill=fill or pl["light"], **LINE)


def jacket_denim(p, pl, b, hem_y=None):
    den = pal("#7FA3D9")
    hem_y = hem_y or b.hip_y - 4
    r = jacket_right(b, hem_y, 15, 6.0, b.arm_in[-1][1] - 6)
    jacket_panels(p, den, r)
    sleeve_band(p, b, b.arm_in[-1][1] - 6, 6.0, den, 8.0)
    for sgn in (1, -1):
        sf = lambda y: b.side_x(y) + 6
        x0, x1 = CX + 15, sf(hem_y)
        q = [(x0, hem_y - 10), (x1, hem_y - 10), (x1, hem_y), (x0, hem_y + 2)]
        pk = [(x0 + 6, 262), (x0 + 22, 262), (x0 + 22, 282), (x0 + 14, 286), (x0 + 6, 282)]
        if sgn < 0:
            q, pk = mirror(q), mirror(pk)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in q) + "Z", fill=den["mid"], stroke=PLUM, stroke_width=2.0,
               stroke_linejoin="round")
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in pk) + "Z", fill=den["fill"], stroke=PLUM, stroke_width=1.8,
               stroke_linejoin="round")
        buttons(p, CX + sgn * 24, [300, 330], 2.6, GOLD)
        p.path("M%s 250L%s 250" % (f(CX + sgn * 17), f(CX + sgn * 44)), fill="none", stroke=GOLD_D, stroke_width=1.4,
               stroke_dasharray="3 3")
        p.path("M%s %sL%s %s" % (f(CX + sgn * 17), f(hem_y - 14), f(CX + sgn * 17), f(250)), fill="none", stroke=GOLD_D,
               stroke_width=1.4, stroke_dasharray="3 3")
    # shirt-style collar
    for sgn in (1, -1):
        pts = [(150, 196), (162, 204), (158, 228), (146, 222)]
        if sgn < 0:
            pts = mirror(pts)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in pts) + "Z", fill=den["light"], **LINE)


def jacket_blazer(p, pl, b, hem_y=None):
    hem_y = hem_y or b.hip_y + 22
    r = jacket_right(b, hem_y, 12, 6.0, b.arm_in[-1][1] - 4, loose=2.0, lapel_y=300)
    jacket_panels(p, pl, r)
    lapels(p, pl, b, 151, 300, 12, 16, pl["light"])
    for sgn in (1, -1):
        x = CX + sgn * 26
        p.path("M%s 352H%s" % (f(x - 12), f(x + 12)), fill="none", stroke=PLUM, stroke_width=2.0)
        p.rect(x - 12, 352, 24, 6, 2, fill=pl["fill"], stroke=PLUM, stroke_width=1.6)
        sleeve_band(p, b, b.arm_in[-1][1] - 4, 6.0, pl, 3.0)
        buttons(p, CX + sgn * (b.arm_out_x(380) - CX + 2), [378], 1.8, pl["mid"])
    buttons(p, CX + 17, [320], 3.2, pl["mid"])
    p.path("M%s 258L%s 266" % (f(CX + 34), f(CX + 48)), fill="none", stroke=PLUM, stroke_width=2.0)
    p.path("M%s 260l3 -10l3 10Z" % f(CX + 38), fill="#F59AB6", stroke=PLUM, stroke_width=1.2)


def jacket_biker(p, pl, b):
    dark = pal("#6A5275")
    hem_y = b.hip_y - 12
    r = jacket_right(b, hem_y, 16, 6.0, b.arm_in[-1][1] - 4)
    jacket_panels(p, dark, r)
    lapels(p, dark, b, 151, 268, 16, 18, dark["fill"], notch=False)
    sf = lambda y: b.side_x(y) + 6
    for sgn in (1, -1):
        q = [(CX + 16, hem_y - 9), (sf(hem_y), hem_y - 9), (sf(hem_y), hem_y), (CX + 16, hem_y + 2)]
        if sgn < 0:
            q = mirror(q)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in q) + "Z", fill=dark["mid"], stroke=PLUM, stroke_width=2.0)
        p.path("M%s 300L%s 318" % (f(CX + sgn * 26), f(CX + sgn * 44)), fill="none", stroke="#D6D0DE", stroke_width=2.0)
        sleeve_band(p, b, b.arm_in[-1][1] - 4, 6.0, dark, 9.0)
    p.path("M%s 232V%s" % (f(CX + 18), f(hem_y - 10)), fill="none", stroke="#D6D0DE", stroke_width=2.0, stroke_dasharray="2 2")
    for x, y in ((CX + 38, 232), (mx(CX + 38), 232)):
        p.circle(x, y, 2.2, fill="#D6D0DE", stroke=PLUM, stroke_width=1.0)
    gleam(p, [(CX + 30, 262), (CX + 34, 290)], 3.0, 0.35)
    gleam(p, [(b.arm_out_x(260) + 2, 250), (b.arm_out_x(320) + 3, 320)], 3.0, 0.35)


def jacket_cardigan(p, pl, b):
    hem_y = b.hip_y - 18
    r = jacket_right(b, hem_y, 10, 5.0, b.arm_in[-1][1] - 6, neck_x=148, lapel_y=250)
    jacket_panels(p, pl, r)
    sf = lambda y: b.side_x(y) + 5
    for sgn in (1, -1):
        q = [(CX + 10, hem_y - 10), (sf(hem_y), hem_y - 10), (sf(hem_y), hem_y), (CX + 10, hem_y + 2)]
        edge = [(148, 202), (CX + 10, 250), (CX + 10, hem_y), (CX + 17, hem_y), (CX + 17, 252), (156, 204)]
        if sgn < 0:
            q, edge = mirror(q), mirror(edge)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in q) + "Z", fill=pl["mid"], stroke=PLUM, stroke_width=2.0)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in edge) + "Z", fill=pl["fill"], stroke=PLUM, stroke_width=2.0,
               stroke_linejoin="round")
        buttons(p, CX + sgn * 13.5, [264, 290, 316], 2.6, pl["light"])
        sleeve_band(p, b, b.arm_in[-1][1] - 6, 5.0, pl, 10.0)
        for y in range(234, 330, 16):
            p.path("M%s %sl4 4l4 -4" % (f(CX + sgn * 32 - 4), f(y)), fill="none", stroke=pl["dark"], stroke_width=1.4, opacity="0.6")


def jacket_trench(p, pl, b):
    tan = pal("#E3C08E")
    hem_y = 548
    r2 = jacket_right(b, hem_y, 10, 6.5, b.arm_in[-1][1] - 4, loose=9.0, lapel_y=312)
    jacket_panels(p, tan, r2)
    lapels(p, tan, b, 151, 312, 10, 20, tan["fill"])
    sf = side_fn(r2, b.armpit[1] + 10, hem_y)
    for sgn in (1, -1):
        buttons(p, CX + sgn * 22, [330, 366], 3.0, "#8E6A4A")
        p.path("M%s 400L%s 540" % (f(CX + sgn * 40), f(CX + sgn * 50)), fill="none", stroke=tan["dark"], stroke_width=1.8, opacity="0.6")
        sleeve_band(p, b, b.arm_in[-1][1] - 4, 6.5, tan, 10.0)
    # belt with a loose knot
    y = b.waist_y + 4
    for sgn in (1, -1):
        x = sf(y)
        q = [(CX + 10, y - 6), (x, y - 6), (x, y + 5), (CX + 10, y + 5)]
        if sgn < 0:
            q = mirror(q)
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in q) + "Z", fill=tan["mid"], stroke=PLUM, stroke_width=2.0)
    p.path("M150 %sL156 %sL146 %sZ" % (f(y + 4), f(y + 40), f(y + 38)), fill=tan["mid"], stroke=PLUM, stroke_width=1.8,
           stroke_linejoin="round")
    p.rect(143, y - 7, 14, 14, 2, fill="none", stroke="#8E6A4A", stroke_width=2.2)


# ---- shoes -----------------------------------------------------------------------------------------

def both_feet(p, r, **kw):
    p.spline(r, **kw)
    p.spline(mirror(r), **kw)


def foot_x(b):
    return b.foot[3][0]


def shoes_sneakers(p, pl, b):
    top = b.ankle_y - 6
    r = shoe_right(b, top, 1.0, 3.0)
    both_feet(p, r, fill=fab(p, pl), **LINE)
    fx, fb = foot_x(b), b.foot[3][1]
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        sole = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(X(fx - 13)), f(fb - 8), f(X(fx)), f(fb - 4), f(X(fx + 16)), f(fb - 9), f(X(fx + 16.5)), f(fb - 1),
            f(X(fx + 6)), f(fb + 5), f(X(fx - 2)), f(fb + 5.5), f(X(fx - 12)), f(fb + 2), f(X(fx - 14)), f(fb - 4),
            f(X(fx - 13)), f(fb - 8))
        p.path(sole, fill=WHITE, stroke=PLUM, stroke_width=2.0, stroke_linejoin="round")
        toe = "M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
            f(X(fx - 12)), f(fb - 8), f(X(fx)), f(fb - 20), f(X(fx + 15)), f(fb - 9), f(X(fx + 15.5)), f(fb - 5), f(X(fx)), f(fb - 1),
            f(X(fx - 12.5)), f(fb - 5))
        p.path(toe, fill=pl["light"], stroke=PLUM, stroke_width=1.6, stroke_linejoin="round")
        p.path("M%s %sL%s %sQ%s %s %s %sL%s %sZ" % (f(X(fx - 5)), f(top - 2), f(X(fx + 5)), f(top - 2), f(X(fx + 6)), f(fb - 20),
                                                  f(X(fx)), f(fb - 19), f(X(fx - 6)), f(fb - 19)), fill=pl["fill"], stroke=PLUM,
               stroke_width=1.5, stroke_linejoin="round")
        for i in range(3):
            y = top + 6 + i * 6
            p.path("M%s %sL%s %sM%s %sL%s %s" % (f(X(fx - 6)), f(y), f(X(fx + 6)), f(y + 3), f(X(fx + 6)), f(y), f(X(fx - 6)), f(y + 3)),
                   fill="none", stroke=pl["dark"], stroke_width=1.6, stroke_linecap="round")
        p.path("M%s %sQ%s %s %s %s" % (f(X(fx + 10)), f(fb - 26), f(X(fx + 15)), f(fb - 20), f(X(fx + 11)), f(fb - 13)), fill="none",
               stroke=pl["dark"], stroke_width=2.2, stroke_linecap="round")


def shoes_flats(p, pl, b):
    pink = pal("#F4A1BC")
    fx, fb = foot_x(b), b.foot[3][1]
    top = b.ankle_y + 20
    r = [(fx - 13.5, top, "c"), (fx - 5, top + 4), (fx + 5, top + 4), (fx + 14.5, top - 1, "c"), (fx + 14.8, fb - 9), (fx + 10, fb + 1),
         (fx + 2, fb + 4), (fx - 6, fb + 2), (fx - 12.5, fb - 5)]
    both_feet(p, r, fill=fab(p, pink), **LINE)
    for sgn in (1, -1):
        bow(p, CX + sgn * (fx - CX), top + 7, 4.0, "#FDE2EA", pink["mid"])


def shoes_boots(p, pl, b):
    brown = pal("#A9735A")
    top = b.knee_y + 14
    r = shoe_right(b, top, 1.5, 3.5)
    both_feet(p, r, fill=fab(p, brown), **LINE)
    fx, fb = foot_x(b), b.foot[3][1]
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        ox, ix = b.leg_out_x(top) + 3.5, b.leg_in_x(top) - 3.5
        cuff = [(X(ix - 1), top - 2), (X(ox + 1), top - 2), (X(b.leg_out_x(top + 14) + 4.5), top + 14), (X(b.leg_in_x(top + 14) - 4.5), top + 14)]
        p.path("M" + "L".join("%s %s" % (f(a), f(c)) for a, c in cuff) + "Z", fill=brown["fill"], stroke=PLUM, stroke_width=2.0,
               stroke_linejoin="round")
        p.path("M%s %sQ%s %s %s %s" % (f(X(fx - 13)), f(fb - 6), f(X(fx)), f(fb - 2), f(X(fx + 16)), f(fb - 7)), fill="none",
               stroke=brown["dark"], stroke_width=2.0)
        p.path("M%s %sL%s %s" % (f(X(b.leg_out_x(620) + 1)), 600, f(X(b.leg_out_x(650) + 1)), 650), fill="none", stroke=WHITE,
               stroke_width=3.0, opacity="0.4", stroke_linecap="round")
        buttons(p, X(b.leg_out_x(top + 8) - 1), [top + 7], 2.0, GOLD)


def shoes_heels(p, pl, b):
    fx, fb = foot_x(b), b.foot[3][1]
    top = b.ankle_y + 16
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        p.path("M%s %sL%s %sL%s %sL%s %sZ" % (f(X(fx + 10)), f(fb - 8), f(X(fx + 14)), f(fb - 8), f(X(fx + 13)), f(fb + 4.5),
                                              f(X(fx + 11)), f(fb + 4.5)), fill=pl["mid"], stroke=PLUM, stroke_width=2.0,
               stroke_linejoin="round")
    r = [(fx - 13, top, "c"), (fx - 3, top + 8), (fx + 7, top + 6), (fx + 14.5, top - 2, "c"), (fx + 14, fb - 9), (fx + 8, fb + 1.5),
         (fx + 1, fb + 5.5, "c"), (fx - 6, fb + 1), (fx - 12.5, fb - 7)]
    both_feet(p, r, fill=fab(p, pl), **LINE)
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        y = b.ankle_y + 4
        p.path("M%s %sQ%s %s %s %s" % (f(X(b.leg_in_x(y) - 2.5)), f(y), f(X(fx)), f(y + 3), f(X(b.leg_out_x(y) + 2.5)), f(y)),
               fill="none", stroke=PLUM, stroke_width=5.0, stroke_linecap="round")
        p.path("M%s %sQ%s %s %s %s" % (f(X(b.leg_in_x(y) - 2.5)), f(y), f(X(fx)), f(y + 3), f(X(b.leg_out_x(y) + 2.5)), f(y)),
               fill="none", stroke=pl["fill"], stroke_width=2.6, stroke_linecap="round")
        p.ellipse(X(fx - 4), top + 14, 3.0, 1.8, fill=WHITE, opacity="0.7")


def shoes_maryjanes(p, pl, b):
    blk = pal("#5A4363")
    fx, fb = foot_x(b), b.foot[3][1]
    # white socks up to mid calf
    sock = shoe_right(b, 620, 0.0, 1.5)
    both_feet(p, sock, fill=p.lin([(0, WHITE), (100, "#EEE8F2")]), **LINE)
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        y = 628
        p.path("M%s %sQ%s %s %s %s" % (f(X(b.leg_in_x(y) - 1)), f(y), f(X(fx)), f(y + 3), f(X(b.leg_out_x(y) + 1)), f(y)),
               fill="none", stroke="#F29BB8", stroke_width=2.0)
    top = b.ankle_y + 18
    r = [(fx - 13.5, top, "c"), (fx - 5, top + 3), (fx + 5, top + 3), (fx + 14.5, top - 1, "c"), (fx + 15, fb - 9), (fx + 10, fb + 2),
         (fx + 2, fb + 5), (fx - 6, fb + 3), (fx - 13, fb - 5)]
    both_feet(p, r, fill=fab(p, blk), **LINE)
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        p.path("M%s %sL%s %s" % (f(X(fx - 12)), f(top - 6), f(X(fx + 13)), f(top - 7)), fill="none", stroke=PLUM, stroke_width=4.5,
               stroke_linecap="round")
        p.path("M%s %sL%s %s" % (f(X(fx - 12)), f(top - 6), f(X(fx + 13)), f(top - 7)), fill="none", stroke=blk["mid"],
               stroke_width=2.2, stroke_linecap="round")
        p.circle(X(fx + 9), top - 7, 2.2, fill=GOLD, stroke=PLUM, stroke_width=1.0)
        p.ellipse(X(fx - 3), top + 12, 3.5, 1.8, fill=WHITE, opacity="0.6")


def shoes_rainboots(p, pl, b):
    yel = pal("#FFD27A")
    top = 596
    r = shoe_right(b, top, 1.5, 5.0)
    both_feet(p, r, fill=fab(p, yel), **LINE)
    fx, fb = foot_x(b), b.foot[3][1]
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        p.path("M%s %sQ%s %s %s %s" % (f(X(fx - 14)), f(fb - 6), f(X(fx)), f(fb - 2), f(X(fx + 17)), f(fb - 7)), fill="none",
               stroke=yel["dark"], stroke_width=2.5)
        ox, ix = b.leg_out_x(top) + 5, b.leg_in_x(top) - 5
        p.path("M%s %sL%s %s" % (f(X(ix)), f(top + 8), f(X(ox)), f(top + 8)), fill="none", stroke=yel["dark"], stroke_width=2.0)
        p.path("M%s 612L%s 650" % (f(X(b.leg_out_x(612) + 1)), f(X(b.leg_out_x(650) + 1))), fill="none", stroke=WHITE, stroke_width=3.0,
               opacity="0.6", stroke_linecap="round")
        p.heart(X(fx + 2), 640, 4.0, fill="#F29BB8", stroke=PLUM, stroke_width=1.2)


def shoes_loafers(p, pl, b):
    brown = pal("#9C6A4E")
    fx, fb = foot_x(b), b.foot[3][1]
    top = b.ankle_y + 12
    r = [(fx - 15, top, "c"), (fx - 5, top + 3), (fx + 6, top + 3), (fx + 16.5, top - 1, "c"), (fx + 17, fb - 9), (fx + 11, fb + 2),
         (fx + 2, fb + 5), (fx - 7, fb + 3), (fx - 14.5, fb - 5)]
    both_feet(p, r, fill=fab(p, brown), **LINE)
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        p.path("M%s %sQ%s %s %s %s" % (f(X(fx - 8)), f(top + 10), f(X(fx + 1)), f(top + 14), f(X(fx + 10)), f(top + 10)), fill="none",
               stroke=PLUM, stroke_width=2.0)
        p.rect(X(fx + 1) - 5, top + 6, 10, 4, 1.5, fill=brown["dark"])
        p.path("M%s %sQ%s %s %s %s" % (f(X(fx - 14)), f(fb - 5), f(X(fx)), f(fb - 1), f(X(fx + 17)), f(fb - 6)), fill="none",
               stroke=brown["dark"], stroke_width=2.2)


def shoes_hightops(p, pl, b):
    red = pal("#E5677B")
    top = b.ankle_y - 22
    r = shoe_right(b, top, 1.0, 3.5)
    both_feet(p, r, fill=fab(p, red), **LINE)
    fx, fb = foot_x(b), b.foot[3][1]
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        sole = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(X(fx - 13.5)), f(fb - 8), f(X(fx)), f(fb - 4), f(X(fx + 17)), f(fb - 9), f(X(fx + 17)), f(fb - 1),
            f(X(fx + 6)), f(fb + 5), f(X(fx - 2)), f(fb + 5.5), f(X(fx - 12)), f(fb + 2), f(X(fx - 14.5)), f(fb - 4),
            f(X(fx - 13.5)), f(fb - 8))
        p.path(sole, fill=WHITE, stroke=PLUM, stroke_width=2.0, stroke_linejoin="round")
        p.circle(X(b.leg_out_x(top + 12) - 3), top + 12, 4.5, fill=WHITE, stroke=PLUM, stroke_width=1.5)
        p.star(X(b.leg_out_x(top + 12) - 3), top + 12, 3.2, 0.45, fill=red["mid"])
        for i in range(4):
            y = top + 8 + i * 7
            p.path("M%s %sL%s %s" % (f(X(fx - 4)), f(y), f(X(fx + 4)), f(y + 1)), fill="none", stroke=WHITE, stroke_width=2.0,
                   stroke_linecap="round")


def shoes_slipons(p, pl, b):
    fx, fb = foot_x(b), b.foot[3][1]
    top = b.ankle_y + 10
    r = [(fx - 15, top, "c"), (fx - 5, top + 2), (fx + 6, top + 2), (fx + 16.5, top - 1, "c"), (fx + 17, fb - 9), (fx + 11, fb + 2),
         (fx + 2, fb + 5), (fx - 7, fb + 3), (fx - 14.5, fb - 5)]
    both_feet(p, r, fill=fab(p, pl), **LINE)
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        for i in range(3):
            for j in range(4):
                if (i + j) % 2 == 0:
                    p.rect(X(fx - 9 + j * 5) - (5 if sgn < 0 else 0), top + 6 + i * 5, 5, 5, fill=pl["dark"], opacity="0.8")
        p.path("M%s %sQ%s %s %s %s" % (f(X(fx - 14)), f(fb - 5), f(X(fx)), f(fb - 1), f(X(fx + 17)), f(fb - 6)), fill="none",
               stroke=PLUM, stroke_width=2.0)
