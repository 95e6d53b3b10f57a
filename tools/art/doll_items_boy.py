"""The boy's wardrobe: shirts, jackets, trousers and shoes on his own body model."""

from dollkit import *
from dollwear import *
from doll_items_wear import (LINE, fab, crease, creases, gleam, band, buttons, bow, sleeve_band, stripes_torso, stripes_sleeve,
                             top_tee, jacket_panels, jacket_blazer, jacket_denim, jacket_cardigan, shoes_sneakers, shoes_loafers,
                             shoes_hightops, shoes_slipons, shoe_right, both_feet, foot_x)

B = BOY


def poly_d(pts):
    return "M" + "L".join("%s %s" % (f(a), f(c)) for a, c in pts) + "Z"


def shirt_tee(p, pl, b):
    top_tee(p, pl, b, b.armpit[1] + 24, b.hip_y - 16)


def shirt_polo(p, pl, b):
    top_tee(p, pl, b, b.armpit[1] + 24, b.hip_y - 16, neck="high")
    for sgn in (1, -1):
        pts = [(CX + 1, 206), (151, 198), (160, 204), (150, 222)]
        if sgn < 0:
            pts = mirror(pts)
        p.path(poly_d(pts), fill=pl["light"], **LINE)
    p.rect(125, 206, 10, 32, 2, fill=pl["fill"], stroke=PLUM, stroke_width=2.0)
    buttons(p, 130, [216, 229], 2.4, pl["light"])


def shirt_stripes(p, pl, b):
    mint = pal("#8FD9BC")
    off = 3.0
    hem_y = b.hip_y - 14
    r = top_right(b, "crew", b.arm_in[-1][1] - 6, hem_y, 2.0, off)
    p.sym(r, fill=p.lin([(0, WHITE), (100, "#EEF5F2")]), **LINE)
    stripes_torso(p, r, b.armpit[1] + 12, hem_y - 2, 16, 7, mint["mid"])
    stripes_sleeve(p, b, off, 244, b.arm_in[-1][1] - 12, 16, 7, mint["mid"])
    p.sym(r, fill="none", **LINE)
    sleeve_band(p, b, b.arm_in[-1][1] - 6, off, mint, 7.0)
    p.path("M%s 204Q130 218 %s 204" % (f(mx(151)), f(151)), fill="none", stroke=mint["dark"], stroke_width=3.0)


def shirt_hoodie(p, pl, b):
    org = pal("#F6A04D")
    off = 4.0
    hem_y = b.hip_y - 8
    # hood lying behind the neck and on the shoulders
    hood = sym_loop([(CX, 194), (150, 186, "c"), (166, 200), (176, 214), (164, 226), (146, 222), (CX, 232)])
    p.spline(hood, fill=org["mid"], **LINE)
    r = top_right(b, "crew", b.arm_in[-1][1] - 4, hem_y, 4.0, off, puff=2.0)
    p.sym(r, fill=fab(p, org), **LINE)
    sf = side_fn(r, b.armpit[1] + 6, hem_y + 1)
    band(p, sf, hem_y - 12, hem_y, 2.0, 0.0, fill=org["mid"], stroke=PLUM, stroke_width=2.0)
    sleeve_band(p, b, b.arm_in[-1][1] - 4, off, org, 10.0)
    p.path("M%s 208Q130 222 %s 208" % (f(mx(150)), f(150)), fill=org["dark"], stroke=PLUM, stroke_width=2.0)
    pocket = [(104, 318), (156, 318), (166, 354), (94, 354)]
    p.path(poly_d(pocket), fill=org["fill"], **LINE)
    for x in (124, 136):
        p.path("M%s 216V%s" % (f(x), f(250 if x < 130 else 246)), fill="none", stroke=WHITE, stroke_width=2.4, stroke_linecap="round")
        p.circle(x, 252 if x < 130 else 248, 2.2, fill=WHITE, stroke=PLUM, stroke_width=1.0)
    creases(p, org, [[(158, 270), (152, 300)]])


def shirt_dress(p, pl, b):
    blue = pal("#D8E6F8")
    off = 3.0
    hem_y = b.hip_y - 10
    r = top_right(b, "high", 320, hem_y, 3.0, off, puff=1.0)
    p.sym(r, fill=p.lin([(0, WHITE), (100, "#E6EEF8")]), **LINE)
    sleeve_band(p, b, 320, off, {"mid": "#EEF3FB"}, 12.0)
    for sgn in (1, -1):
        pts = [(CX, 210), (149, 194), (162, 204), (148, 220)]
        if sgn < 0:
            pts = mirror(pts)
        p.path(poly_d(pts), fill=WHITE, **LINE)
    p.path("M130 222V%s" % f(hem_y), fill="none", stroke="#B9C6DA", stroke_width=1.8)
    buttons(p, 133, [240, 268, 296, 324], 2.2, WHITE)
    bow(p, 130, 214, 8.5, "#F29BB8", "#D67396")
    creases(p, blue, [[(162, 280), (154, 320)], [(b.arm_out_x(280), 270), (b.arm_out_x(300) - 2, 300)]], col="#C5D2E6")
    p.rect(146, 250, 16, 16, 2, fill="none", stroke="#B9C6DA", stroke_width=1.6)


def jacket_bomber(p, pl, b):
    olive = pal("#93B889")
    hem_y = b.hip_y - 4
    r = jacket_right(b, hem_y, 12, 7.0, b.arm_in[-1][1] - 4, loose=2.0, neck_x=150, lapel_y=230)
    jacket_panels(p, olive, r)
    sf = lambda y: b.side_x(y) + 9
    for sgn in (1, -1):
        q = [(CX + 12, hem_y - 12), (sf(hem_y), hem_y - 12), (sf(hem_y) - 1, hem_y), (CX + 12, hem_y + 2)]
        if sgn < 0:
            q = mirror(q)
        p.path(poly_d(q), fill=olive["mid"], stroke=PLUM, stroke_width=2.0, stroke_linejoin="round")
        for i in range(5):
            x = CX + sgn * (18 + i * 9)
            p.path("M%s %sV%s" % (f(x), f(hem_y - 10), f(hem_y)), fill="none", stroke=olive["dark"], stroke_width=1.3, opacity="0.7")
        sleeve_band(p, b, b.arm_in[-1][1] - 4, 7.0, olive, 11.0)
        p.path("M%s 300L%s 330" % (f(CX + sgn * 30), f(CX + sgn * 40)), fill="none", stroke=PLUM, stroke_width=2.2)
        p.path("M%s %sV%s" % (f(CX + sgn * 14), f(232), f(hem_y - 12)), fill="none", stroke="#CFC8B8", stroke_width=2.0,
               stroke_dasharray="2 2")
    collar = sym_loop([(CX + 10, 222, "c"), (150, 196, "c"), (160, 202), (CX + 18, 230, "c"), (CX, 236, "c")])
    p.spline([q for q in collar if not (abs(q[0] - CX) < 0.1)], fill=olive["mid"], **LINE)
    p.rect(b.arm_out_x(262) - 6, 252, 12, 16, 3, fill="#FFD77A", stroke=PLUM, stroke_width=1.5)


def jacket_varsity(p, pl, b):
    red, cream = pal("#E06A7A"), pal("#FFF1DA")
    hem_y = b.hip_y - 2
    r = jacket_right(b, hem_y, 13, 7.0, b.arm_in[-1][1] - 4, loose=2.0, neck_x=150, lapel_y=234)
    jacket_panels(p, cream, r)
    # body panel in red over the cream sleeves
    ny = b.shoulder_y(150) - 7 * 0.7
    ax, ay = b.armpit
    panel = [(150, ny, "c")] + shoulder_to_tip(b, 150, 7.0)[:-1] + [(b.tip[0] + 4, b.tip[1] + 2, "c"), (ax, ay + 7, "c")]
    panel += side(b, ay + 10, hem_y, 7.0, 2.0)
    panel += [(b.side_x(hem_y) + 9, hem_y, "c"), (CX + 13, hem_y + 2, "c"), (CX + 13, 234, "c"), (144, ny + 6)]
    p.spline(panel, fill=fab(p, red), **LINE)
    p.spline(mirror(panel), fill=fab(p, red), **LINE)
    sf = lambda y: b.side_x(y) + 9
    for sgn in (1, -1):
        q = [(CX + 13, hem_y - 12), (sf(hem_y), hem_y - 12), (sf(hem_y) - 1, hem_y), (CX + 13, hem_y + 2)]
        if sgn < 0:
            q = mirror(q)
        p.path(poly_d(q), fill=cream["mid"], stroke=PLUM, stroke_width=2.0)
        p.path("M%s %sH%s" % (f(CX + sgn * 13), f(hem_y - 6), f(sf(hem_y) * (1 if sgn > 0 else 0) + mx(sf(hem_y)) * (0 if sgn > 0 else 1))),
               fill="none", stroke=red["mid"], stroke_width=2.0)
        sleeve_band(p, b, b.arm_in[-1][1] - 4, 7.0, red, 10.0)
        buttons(p, CX + sgn * 19, [262, 292, 322], 2.6, cream["light"])
    # letter patch
    p.path("M146 256H168V282H146Z", fill=cream["light"], stroke=PLUM, stroke_width=2.0)
    p.path("M151 276L157 260L163 276M153.5 270H160.5", fill="none", stroke=red["dark"], stroke_width=2.6, stroke_linecap="round",
           stroke_linejoin="round")
    collar = [(CX + 13, 234, "c"), (150, ny, "c"), (158, ny + 3), (CX + 19, 232, "c")]
    p.spline(collar, fill=cream["mid"], **LINE)
    p.spline(mirror(collar), fill=cream["mid"], **LINE)


def boy_jeans(p, pl, b):
    den = pal("#6F93C9")
    wy = b.waist_y + 8
    hem_y = b.ankle_y - 4
    r = pants_right(b, wy, hem_y, 3.0, 2.0)
    p.sym(r, fill=fab(p, den), **LINE)
    sf = lambda y: b.side_x(y) + 3.0
    band(p, sf, wy, wy + 11, 1.0, 0.0, fill=den["fill"], stroke=PLUM, stroke_width=2.0)
    buttons(p, 130, [wy + 5.5], 2.6, GOLD)
    p.path("M130 %sV%s" % (f(wy + 11), f(b.crotch_y)), fill="none", stroke=den["dark"], stroke_width=1.8)
    for sgn in (1, -1):
        pts = [(133, wy + 16), (150, wy + 14), (158, wy + 32)]
        if sgn < 0:
            pts = mirror(pts)
        p.spline(pts, closed=False, fill="none", stroke=GOLD_D, stroke_width=1.4, stroke_dasharray="3 3")
        for x in (146, 164):
            p.rect(CX + sgn * (x - CX) - 2, wy - 1, 4, 13, 1.5, fill=den["light"], stroke=PLUM, stroke_width=1.2)
        kx = CX + sgn * ((b.leg_out_x(b.knee_y) + b.leg_in_x(b.knee_y)) / 2 - CX)
        p.path("M%s %sQ%s %s %s %s" % (f(kx - 6), f(b.knee_y), f(kx), f(b.knee_y + 4), f(kx + 6), f(b.knee_y)), fill="none",
               stroke=den["dark"], stroke_width=1.6, opacity="0.6")
        gleam(p, [(CX + sgn * 16, 450), (CX + sgn * 17, 510)], 3.0, 0.35)


def boy_chinos(p, pl, b):
    wy = b.waist_y + 6
    hem_y = b.ankle_y - 8
    r = pants_right(b, wy, hem_y, 3.5, 4.0, k=1.0)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = lambda y: b.side_x(y) + 3.5
    band(p, sf, wy, wy + 10, 1.0, 0.0, fill="#8E6A4A", stroke=PLUM, stroke_width=2.0)
    p.rect(123, wy - 1, 14, 12, 2, fill="none", stroke=GOLD, stroke_width=2.4)
    p.path("M130 %sV%s" % (f(wy + 10), f(b.crotch_y)), fill="none", stroke=pl["dark"], stroke_width=1.6)
    for sgn in (1, -1):
        ox, ix = b.side_x(hem_y) + 7.5, b.leg_in_x(hem_y) - 3.0
        q = [(ix, hem_y - 10), (ox - 1, hem_y - 10), (ox, hem_y + 1), (ix, hem_y + 1.5)]
        if sgn < 0:
            q = mirror(q)
        p.path(poly_d(q), fill=pl["fill"], stroke=PLUM, stroke_width=2.0, stroke_linejoin="round")
        crease(p, pl, [(CX + sgn * 18, wy + 14), (CX + sgn * 19, 500), (CX + sgn * 18, hem_y - 14)], 1.6, 0.6)
        p.path("M%s %sQ%s %s %s %s" % (f(CX + sgn * 4), f(wy + 14), f(CX + sgn * 20), f(wy + 16), f(CX + sgn * 28), f(wy + 30)),
               fill="none", stroke=pl["dark"], stroke_width=1.6, opacity="0.7")


def boy_shorts(p, pl, b):
    kh = pal("#D9BE8C")
    wy = b.waist_y + 8
    r = pants_right(b, wy, 470, 3.5, 6.0, k=1.0)
    p.sym(r, fill=fab(p, kh), **LINE)
    sf = lambda y: b.side_x(y) + 3.5
    band(p, sf, wy, wy + 10, 1.0, 0.0, fill=kh["fill"], stroke=PLUM, stroke_width=2.0)
    p.path("M130 %sV%s" % (f(wy + 10), f(b.crotch_y + 2)), fill="none", stroke=kh["dark"], stroke_width=1.6)
    for sgn in (1, -1):
        q = [(146, 420), (164, 420), (165, 446), (147, 446)]
        if sgn < 0:
            q = mirror(q)
        p.path(poly_d(q), fill=kh["fill"], stroke=PLUM, stroke_width=1.8, stroke_linejoin="round")
        ox, ix = b.side_x(470) + 9.5, b.leg_in_x(470) - 3.0
        q = [(ix, 462), (ox - 1, 462), (ox, 471), (ix, 471.5)]
        if sgn < 0:
            q = mirror(q)
        p.path(poly_d(q), fill=kh["mid"], stroke=PLUM, stroke_width=2.0, stroke_linejoin="round")


def boy_joggers(p, pl, b):
    wy = b.waist_y + 6
    hem_y = b.ankle_y - 16
    r = pants_right(b, wy, hem_y, 4.0, 5.0, k=0.8)
    p.sym(r, fill=fab(p, pl), **LINE)
    sf = lambda y: b.side_x(y) + 4.0
    band(p, sf, wy, wy + 12, 1.0, 0.0, fill=pl["fill"], stroke=PLUM, stroke_width=2.0)
    p.path("M126 %sQ122 %s 124 %sM134 %sQ138 %s 136 %s" % (f(wy + 8), f(wy + 22), f(wy + 30), f(wy + 8), f(wy + 22), f(wy + 30)),
           fill="none", stroke=pl["dark"], stroke_width=2.0, stroke_linecap="round")
    for sgn in (1, -1):
        pts = [(b.side_x(y) + 2, y) for y in (wy + 16, 400, 480, 548, hem_y - 14)]
        if sgn < 0:
            pts = mirror(pts)
        p.spline(pts, closed=False, fill="none", stroke=pl["dark"], stroke_width=3.5, stroke_linecap="round")
        ox, ix = b.side_x(hem_y) + 5, b.leg_in_x(hem_y) - 2.5
        q = [(ix, hem_y - 12), (ox, hem_y - 12), (ox - 1, hem_y + 1), (ix + 1, hem_y + 1)]
        if sgn < 0:
            q = mirror(q)
        p.path(poly_d(q), fill=pl["mid"], stroke=PLUM, stroke_width=2.0, stroke_linejoin="round")


def boy_suit_trousers(p, pl, b):
    navy = pal("#4F5E92")
    wy = b.waist_y + 4
    hem_y = b.ankle_y + 6
    r = pants_right(b, wy, hem_y, 3.5, 6.0, k=1.0)
    p.sym(r, fill=fab(p, navy), **LINE)
    sf = lambda y: b.side_x(y) + 3.5
    band(p, sf, wy, wy + 10, 1.0, 0.0, fill="#3E2F45", stroke=PLUM, stroke_width=2.0)
    p.rect(124, wy - 0.5, 12, 11, 2, fill="#D6D0DE", stroke=PLUM, stroke_width=1.4)
    p.path("M130 %sV%s" % (f(wy + 10), f(b.crotch_y)), fill="none", stroke=navy["dark"], stroke_width=1.6)
    for sgn in (1, -1):
        crease(p, navy, [(CX + sgn * 18, wy + 12), (CX + sgn * 19, 520), (CX + sgn * 19, hem_y - 4)], 1.8, 0.7, WHITE)


def boy_boots(p, pl, b):
    brown = pal("#8E6650")
    top = b.ankle_y - 30
    r = shoe_right(b, top, 1.5, 4.0)
    both_feet(p, r, fill=fab(p, brown), **LINE)
    fx, fb = foot_x(b), b.foot[3][1]
    for sgn in (1, -1):
        def X(x):
            return CX + sgn * (x - CX)
        p.path("M%s %sQ%s %s %s %s" % (f(X(fx - 14)), f(fb - 5), f(X(fx)), f(fb - 1), f(X(fx + 17)), f(fb - 6)), fill="none",
               stroke=brown["dark"], stroke_width=2.5)
        for i in range(4):
            y = top + 8 + i * 7
            p.path("M%s %sL%s %s" % (f(X(fx - 4)), f(y), f(X(fx + 4)), f(y + 2)), fill="none", stroke="#F3E2C7", stroke_width=1.8,
                   stroke_linecap="round")
        ox, ix = b.leg_out_x(top) + 4, b.leg_in_x(top) - 4
        p.path("M%s %sL%s %s" % (f(X(ix)), f(top + 4), f(X(ox)), f(top + 4)), fill="none", stroke=brown["dark"], stroke_width=2.0)


SHIRTS = [
    ("BoyShirt1", shirt_tee, Tint("#BCD6F2"), 0, 1),
    ("BoyShirt2", shirt_polo, Tint("#BFE6D8"), 0, 2),
    ("BoyShirt3", shirt_stripes, "#8FD9BC", 5, 2),
    ("BoyShirt4", shirt_hoodie, "#F6A04D", 3, 2),
    ("BoyShirt5", shirt_dress, "#FFFFFF", 0, 4),
]

JACKETS = [
    ("BoyJacket1", lambda p, pl, b: jacket_blazer(p, pl, b, b.hip_y + 26), Tint("#D6DCE8"), 0, 4),
    ("BoyJacket2", jacket_denim, "#6F93C9", 6, 2),
    ("BoyJacket3", jacket_bomber, "#93B889", 5, 3),
    ("BoyJacket4", jacket_varsity, "#E06A7A", 2, 3),
    ("BoyJacket5", jacket_cardigan, Tint("#F6D5BE"), 0, 2),
]

PANTS = [
    ("BoyPants1", boy_jeans, "#6F93C9", 6, 1),
    ("BoyPants2", boy_chinos, Tint("#E8DCC2"), 0, 2),
    ("BoyPants3", boy_shorts, "#D9BE8C", 8, 1),
    ("BoyPants4", boy_joggers, Tint("#CFD6E4"), 0, 2),
    ("BoyPants5", boy_suit_trousers, "#4F5E92", 6, 4),
]

SHOES = [
    ("BoyShoes1", shoes_sneakers, Tint("#BCD6F2"), 0, 2),
    ("BoyShoes2", shoes_loafers, "#9C6A4E", 8, 3),
    ("BoyShoes3", boy_boots, "#8E6650", 8, 3),
    ("BoyShoes4", shoes_hightops, "#E5677B", 2, 2),
    ("BoyShoes5", shoes_slipons, Tint("#E4D2C0"), 0, 1),
]
