"""Accessories for the girls: earrings, necklaces, glasses, hats, bags, pets, tattoos."""

import math

from dollkit import *
from doll_items_wear import bow, fab, gleam, LINE

THIN = dict(stroke=PLUM, stroke_width=1.6, stroke_linejoin="round")

# Ear lobes (where the earrings hang from), viewer's left and right.
LOBE_Y = EAR[1] + 12
LOBES = (mx(EAR[0] + 2), EAR[0] + 2)


# ---- earrings: each side is its own child picture ----------------------------------------

def ear_pearl(p, x, pl):
    y = LOBE_Y
    p.circle(x, y + 1, 2.6, fill=GOLD, stroke=PLUM, stroke_width=1.2)
    p.path("M%s %sV%s" % (f(x), f(y + 3), f(y + 10)), fill="none", stroke=GOLD_D, stroke_width=1.5)
    p.circle(x, y + 15, 5.2, fill=p.rad([(0, WHITE), (70, "#F3ECF4"), (100, "#D9CCE0")], cx=35, cy=30, r=70), **THIN)
    p.circle(x - 1.6, y + 13.4, 1.5, fill=WHITE)


def ear_hoop(p, x, pl):
    y = LOBE_Y
    p.circle(x, y + 11, 10, fill="none", stroke=PLUM, stroke_width=4.6)
    p.circle(x, y + 11, 10, fill="none", stroke=GOLD, stroke_width=2.6)
    p.path("M%s %sA10 10 0 0 1 %s %s" % (f(x - 7), f(y + 4), f(x + 3), f(y + 1.5)), fill="none", stroke=WHITE, stroke_width=1.2,
           opacity="0.8")


def ear_star(p, x, pl):
    p.star(x, LOBE_Y + 2, 6.5, 0.48, fill=p.lin([(0, pl["light"]), (100, pl["mid"])]), stroke=PLUM, stroke_width=1.5)
    p.circle(x - 1.5, LOBE_Y, 1.2, fill=WHITE)


def ear_heart(p, x, pl):
    y = LOBE_Y
    p.circle(x, y + 1, 2.2, fill=pl["mid"], stroke=PLUM, stroke_width=1.1)
    p.path("M%s %sV%s" % (f(x), f(y + 3), f(y + 9)), fill="none", stroke=PLUM, stroke_width=1.5)
    p.heart(x, y + 14, 6.0, fill=p.lin([(0, pl["light"]), (100, pl["mid"])]), stroke=PLUM, stroke_width=1.5)
    p.circle(x - 2.5, y + 11.5, 1.3, fill=WHITE)


def ear_crystal(p, x, pl):
    y = LOBE_Y
    p.circle(x, y + 1, 2.2, fill="#D6E8FA", stroke=PLUM, stroke_width=1.1)
    p.path("M%s %sV%s" % (f(x), f(y + 3), f(y + 8)), fill="none", stroke="#B9C6D6", stroke_width=1.5)
    p.path("M%s %sL%s %sL%s %sL%s %sZ" % (f(x), f(y + 7), f(x + 5), f(y + 14), f(x), f(y + 26), f(x - 5), f(y + 14)),
           fill=p.lin([(0, "#E4F3FF"), (100, "#7DB6E8")]), **THIN)
    p.path("M%s %sL%s %sL%s %s" % (f(x - 5), f(y + 14), f(x), f(y + 16), f(x + 5), f(y + 14)), fill="none", stroke=WHITE,
           stroke_width=1.0, opacity="0.8")


EARRINGS = [
    # name, drawing, colour (None = tinted), colourNumber, value
    ("EarRings1", ear_pearl, "#FFFFFF", 0, 3),
    ("EarRings2", ear_hoop, "#FFD77A", 4, 2),
    ("EarRings3", ear_star, Tint("#FBE7A6"), 0, 2),
    ("EarRings4", ear_heart, Tint("#F7C6D4"), 0, 2),
    ("EarRings5", ear_crystal, "#7DB6E8", 6, 4),
]


# ---- necklaces ---------------------------------------------------------------------------

def drape(y0=196.0, depth=226.0, half=15.0, n=11):
    """Points along a necklace hanging round the base of the neck."""
    pts = []
    for i in range(n):
        t = i / float(n - 1)
        x = CX - half + 2 * half * t
        y = y0 + (depth - y0) * math.sin(math.pi * t)
        pts.append((x, y))
    return pts


def neck_pearls(p, pl, b):
    pts = drape(196, 228, 16.5, 13)
    p.spline(pts, closed=False, fill="none", stroke="#D9CCE0", stroke_width=1.5)
    for x, y in pts:
        p.circle(x, y, 3.3, fill=p.rad([(0, WHITE), (75, "#F3ECF4"), (100, "#D5C7DD")], cx=35, cy=30, r=70), stroke=PLUM,
                 stroke_width=1.2)


def neck_heart(p, pl, b):
    pts = drape(196, 226, 16, 9)
    p.spline(pts, closed=False, fill="none", stroke=PLUM, stroke_width=3.2)
    p.spline(pts, closed=False, fill="none", stroke=GOLD, stroke_width=1.6)
    p.heart(130, 234, 8.0, fill=p.lin([(0, "#FFE9A8"), (100, GOLD_D)]), stroke=PLUM, stroke_width=1.8)
    p.circle(126.5, 230.5, 1.8, fill=WHITE)


def neck_choker(p, pl, b):
    y = 188
    p.path("M114 %sQ130 %s 146 %sL146 %sQ130 %s 114 %sZ" % (f(y), f(y + 5), f(y), f(y + 7), f(y + 12), f(y + 7)),
           fill=p.lin([(0, pl["fill"]), (100, pl["mid"])]), stroke=PLUM, stroke_width=1.8, stroke_linejoin="round")
    p.path("M118 %sQ130 %s 142 %s" % (f(y + 2.5), f(y + 6.5), f(y + 2.5)), fill="none", stroke=WHITE, stroke_width=1.2, opacity="0.6")
    p.circle(130, y + 12, 2.0, fill="none", stroke=PLUM, stroke_width=1.4)
    p.path("M130 %sL134 %sL130 %sL126 %sZ" % (f(y + 13), f(y + 18), f(y + 24), f(y + 18)), fill=pl["light"], **THIN)


def neck_beads(p, pl, b):
    pts = drape(196, 232, 17, 15)
    p.spline(pts, closed=False, fill="none", stroke=PLUM_M, stroke_width=1.2)
    for i, (x, y) in enumerate(pts):
        big = i % 2 == 0
        p.circle(x, y, 3.6 if big else 2.4, fill=pl["mid"] if big else pl["light"], stroke=PLUM, stroke_width=1.2)
    p.circle(130, 238, 5, fill=p.lin([(0, pl["light"]), (100, pl["mid"])]), stroke=PLUM, stroke_width=1.5)
    p.circle(128.5, 236.5, 1.5, fill=WHITE)


def neck_star(p, pl, b):
    pts = drape(196, 222, 16, 9)
    p.spline(pts, closed=False, fill="none", stroke=PLUM, stroke_width=3.0)
    p.spline(pts, closed=False, fill="none", stroke="#DCD8E6", stroke_width=1.4)
    p.path("M130 222V228", fill="none", stroke="#B9B3C8", stroke_width=1.6)
    p.star(130, 236, 9, 0.46, fill=p.lin([(0, WHITE), (100, "#BFC3D6")]), stroke=PLUM, stroke_width=1.8)
    p.circle(128, 233, 1.6, fill=WHITE)


NECKLACES = [
    ("Necklace1", neck_pearls, "#FFFFFF", 0, 3),
    ("Necklace2", neck_heart, "#FFD77A", 4, 3),
    ("Necklace3", neck_choker, Tint("#CFC3F0"), 0, 2),
    ("Necklace4", neck_beads, Tint("#BFE6D8"), 0, 1),
    ("Necklace5", neck_star, "#DCD8E6", 0, 2),
]


# ---- glasses -------------------------------------------------------------------------------

def glasses_round(p, pl):
    for x in (CX - EYE_DX, CX + EYE_DX):
        p.circle(x, EYE_Y, 19, fill="#FFFFFF", opacity="0.18")
        p.circle(x, EYE_Y, 19, fill="none", stroke=PLUM, stroke_width=4.2)
        p.circle(x, EYE_Y, 19, fill="none", stroke=GOLD, stroke_width=2.2)
        p.path("M%s %sA14 14 0 0 1 %s %s" % (f(x - 12), f(EYE_Y - 6), f(x - 3), f(EYE_Y - 14)), fill="none", stroke=WHITE,
               stroke_width=2.2, opacity="0.8", stroke_linecap="round")
    p.path("M121 118Q130 112 139 118", fill="none", stroke=PLUM, stroke_width=4.0, stroke_linecap="round")
    p.path("M121 118Q130 112 139 118", fill="none", stroke=GOLD, stroke_width=2.0, stroke_linecap="round")
    for sgn in (1, -1):
        p.path("M%s 117L%s 112" % (f(CX + sgn * 47), f(CX + sgn * 62)), fill="none", stroke=PLUM, stroke_width=4.0, stroke_linecap="round")
        p.path("M%s 117L%s 112" % (f(CX + sgn * 47), f(CX + sgn * 62)), fill="none", stroke=GOLD, stroke_width=2.0, stroke_linecap="round")


def glasses_heart(p, pl):
    for x in (CX - EYE_DX, CX + EYE_DX):
        p.heart(x, EYE_Y + 1, 19, fill=p.lin([(0, "#F9A3C0", 0.95), (100, "#D8537F", 0.95)]), stroke=PLUM, stroke_width=3.0)
        p.heart(x, EYE_Y + 1, 15.5, fill="none", stroke="#FCD0DE", stroke_width=2.0)
        p.path("M%s %sQ%s %s %s %s" % (f(x - 12), f(EYE_Y - 4), f(x - 10), f(EYE_Y - 12), f(x - 3), f(EYE_Y - 11)), fill="none",
               stroke=WHITE, stroke_width=2.4, opacity="0.85", stroke_linecap="round")
    p.path("M122 112Q130 107 138 112", fill="none", stroke=PLUM, stroke_width=3.5, stroke_linecap="round")
    for sgn in (1, -1):
        p.path("M%s 111L%s 110" % (f(CX + sgn * 48), f(CX + sgn * 63)), fill="none", stroke=PLUM, stroke_width=3.5, stroke_linecap="round")


def glasses_cateye(p, pl):
    for sgn in (1, -1):
        x = CX + sgn * EYE_DX
        pts = [(-17, -6), (-8, -15), (8, -15), (19, -20, "c"), (21, -6), (14, 10), (0, 15), (-13, 10)]
        q = [(x + sgn * a, EYE_Y + c) + tuple(t) for a, c, *t in pts]
        p.spline(q, fill="#FFFFFF", opacity="0.2")
        p.spline(q, fill="none", stroke=PLUM, stroke_width=5.0, stroke_linejoin="round")
        p.spline(q, fill="none", stroke=pl["mid"], stroke_width=2.8, stroke_linejoin="round")
        p.circle(x + sgn * 17, EYE_Y - 13, 1.8, fill=WHITE)
        p.path("M%s %sQ%s %s %s %s" % (f(x - sgn * 10), f(EYE_Y - 4), f(x - sgn * 8), f(EYE_Y - 10), f(x - sgn * 2), f(EYE_Y - 11)),
               fill="none", stroke=WHITE, stroke_width=2.0, opacity="0.7", stroke_linecap="round")
        p.path("M%s 110L%s 108" % (f(CX + sgn * 49), f(CX + sgn * 63)), fill="none", stroke=PLUM, stroke_width=4.0, stroke_linecap="round")
    p.path("M120 114Q130 109 140 114", fill="none", stroke=PLUM, stroke_width=4.0, stroke_linecap="round")
    p.path("M120 114Q130 109 140 114", fill="none", stroke=pl["mid"], stroke_width=2.0, stroke_linecap="round")


def glasses_sun(p, pl):
    for sgn in (1, -1):
        x = CX + sgn * EYE_DX
        pts = [(-20, -10), (-4, -13), (20, -13), (22, 0), (14, 14), (0, 17), (-14, 12), (-19, 2)]
        q = [(x + sgn * a, EYE_Y + c) for a, c in pts]
        p.spline(q, fill=p.lin([(0, "#3A2B44"), (60, "#5E4A74"), (100, "#9C83B8")]), stroke=PLUM, stroke_width=3.2)
        p.path("M%s %sL%s %s" % (f(x - 10), f(EYE_Y - 4), f(x - 2), f(EYE_Y - 10)), fill="none", stroke=WHITE, stroke_width=2.6,
               opacity="0.6", stroke_linecap="round")
        p.path("M%s %sL%s %s" % (f(x - 8), f(EYE_Y + 4), f(x - 5), f(EYE_Y + 1)), fill="none", stroke=WHITE, stroke_width=2.0,
               opacity="0.5", stroke_linecap="round")
        p.path("M%s 112L%s 110" % (f(CX + sgn * 50), f(CX + sgn * 63)), fill="none", stroke=PLUM, stroke_width=4.0, stroke_linecap="round")
    p.path("M121 113Q130 108 139 113", fill="none", stroke=PLUM, stroke_width=4.0, stroke_linecap="round")


def glasses_star(p, pl):
    for x in (CX - EYE_DX, CX + EYE_DX):
        p.star(x, EYE_Y + 1, 23, 0.6, fill=p.lin([(0, "#FFF3C8"), (100, GOLD)]), stroke=PLUM, stroke_width=2.8)
        p.circle(x, EYE_Y + 2, 12.5, fill="#E7F6FF", opacity="0.85", stroke=PLUM, stroke_width=2.0)
        p.path("M%s %sA9 9 0 0 1 %s %s" % (f(x - 8), f(EYE_Y - 1), f(x - 2), f(EYE_Y - 7)), fill="none", stroke=WHITE, stroke_width=2.2,
               stroke_linecap="round")
    p.path("M124 114Q130 110 136 114", fill="none", stroke=PLUM, stroke_width=3.6, stroke_linecap="round")
    for x, y in ((84, 92), (176, 92), (150, 146)):
        p.sparkle(x, y, 5, fill=WHITE, stroke=PLUM, stroke_width=1.0)


GLASSES = [
    ("Glasses1", glasses_round, "#FFD77A", 4, 2),
    ("Glasses2", glasses_heart, "#F29BB8", 1, 3),
    ("Glasses3", glasses_cateye, Tint("#F7C6D4"), 0, 3),
    ("Glasses4", glasses_sun, "#5E4A74", 8, 2),
    ("Glasses5", glasses_star, "#FFD77A", 4, 4),
]


# ---- hats -------------------------------------------------------------------------------------

def hat_beanie(p, pl):
    dome = [(130, 8), (168, 13), (196, 33), (210, 64), (212, 70, "c"), (CX, 70, "c")]
    p.sym(dome, fill=fab(p, pl), **LINE)
    for x in (110, 150, 88, 172):
        p.path("M%s 66Q%s 40 %s 18" % (f(x), f(x + (x - 130) * 0.15), f(130 + (x - 130) * 0.5)), fill="none", stroke=pl["dark"],
               stroke_width=1.6, opacity="0.6")
    cuff = [(CX, 62), (170, 61), (204, 60, "c"), (214, 64, "c"), (214, 86, "c"), (200, 90, "c"), (168, 86), (CX, 85)]
    p.sym(cuff, fill=p.lin([(0, pl["fill"]), (100, pl["mid"])]), **LINE)
    for i in range(15):
        x = 52 + i * 11
        p.path("M%s 65V%s" % (f(x), f(84 if 60 < x < 200 else 82)), fill="none", stroke=pl["dark"], stroke_width=1.5, opacity="0.7")
    p.circle(130, 14, 10.5, fill=p.rad([(0, pl["light"]), (100, pl["mid"])], cx=40, cy=35, r=70), **LINE)
    for a in range(8):
        ang = a * math.pi / 4
        p.path("M%s %sL%s %s" % (f(130 + 3.5 * math.cos(ang)), f(14 + 3.5 * math.sin(ang)), f(130 + 8 * math.cos(ang)),
                                 f(14 + 8 * math.sin(ang))), fill="none", stroke=pl["dark"], stroke_width=1.3, opacity="0.6")
    gleam(p, [(104, 30), (130, 24), (156, 30)], 4.0, 0.45)


def hat_wrap(p, pl):
    pink = pal("#F29BB8")
    # The scarf falls past the ears to the shoulders on both sides of the face: it hides the hair, so it has
    # to cover where the hair would be.
    drape = [(194, 78), (214, 92), (226, 140), (228, 200), (220, 246), (198, 268), (178, 262), (172, 220), (176, 178),
             (188, 154), (195, 130), (196, 100)]
    for side in (drape, [(mx(x), y) for x, y in drape]):
        p.spline(side, closed=True, fill=fab(p, pink), **LINE)
    for sgn in (1, -1):
        p.path("M%s 120Q%s 190 %s 250" % (f(CX + sgn * 80), f(CX + sgn * 96), f(CX + sgn * 70)), fill="none",
               stroke=pink["dark"], stroke_width=1.8, opacity="0.6")
    dome = [(130, 10), (170, 14), (198, 34), (212, 66), (212, 96, "c"), (202, 100), (196, 88), (170, 82), (CX, 84)]
    p.sym(dome, fill=fab(p, pink), **LINE)
    # wrapped folds crossing at the front
    p.path("M52 94Q80 56 130 60Q180 56 208 94", fill="none", stroke=pink["dark"], stroke_width=2.0, opacity="0.7")
    p.path("M60 60Q100 30 150 44Q182 54 204 80", fill=pink["fill"], stroke=PLUM, stroke_width=2.2, stroke_linejoin="round")
    p.path("M56 78Q96 44 146 54Q176 62 196 86", fill="none", stroke=pink["dark"], stroke_width=1.8, opacity="0.7")
    for x, y in ((90, 30), (160, 28), (182, 60), (78, 70), (120, 44), (146, 70)):
        p.circle(x, y, 2.4, fill=WHITE, opacity="0.9")
    # knot
    p.path("M118 50Q112 34 126 30Q136 26 142 36Q148 50 134 56Q124 58 118 50Z", fill=pink["mid"], **LINE)
    p.path("M124 36Q130 40 138 38", fill="none", stroke=pink["dark"], stroke_width=1.6)
    gleam(p, [(96, 22), (120, 16), (146, 18)], 4.0, 0.45)


def hat_sun(p, pl):
    straw = pal("#F3D49A")
    p.ellipse(130, 56, 104, 21, fill=p.lin([(0, straw["light"]), (100, straw["mid"])]), **LINE)
    p.ellipse(130, 56, 92, 15, fill="none", stroke=straw["dark"], stroke_width=1.5, opacity="0.6", stroke_dasharray="4 4")
    crown = [(CX, 5), (160, 7), (180, 18), (186, 37), (187, 56, "c"), (CX, 62, "c")]
    p.sym(crown, fill=fab(p, straw), **LINE)
    p.path("M73 44Q130 60 187 44L187 56Q130 72 73 56Z", fill="#F29BB8", stroke=PLUM, stroke_width=2.2, stroke_linejoin="round")
    bow(p, 176, 52, 8, "#F7B3C8", "#E58AA8")
    for i in range(4):
        y = 12 + i * 8
        w = 40 + i * 6
        p.path("M%s %sQ130 %s %s %s" % (f(130 - w), f(y + 4), f(y + 8), f(130 + w), f(y + 4)), fill="none", stroke=straw["dark"],
               stroke_width=1.3, opacity="0.5")
    p.circle(98, 52, 5, fill=WHITE, stroke=PLUM, stroke_width=1.4)
    p.circle(98, 52, 2, fill=GOLD)


def hat_beret(p, pl):
    p.rotated(124, 29, -9)
    p.ellipse(124, 29, 70, 21, fill=fab(p, pl), **LINE)
    p.path("M64 37Q124 55 184 37", fill="none", stroke=pl["dark"], stroke_width=2.0, opacity="0.6")
    p.path("M88 17Q124 9 160 17", fill="none", stroke=WHITE, stroke_width=4.0, opacity="0.5", stroke_linecap="round")
    p.path("M121 8.5Q123 3 129 4", fill="none", stroke=PLUM, stroke_width=3.0, stroke_linecap="round")
    p.pop()


def hat_cap(p, pl):
    crown = [(CX, 10), (166, 13), (192, 30), (203, 56), (204, 62, "c"), (CX, 62, "c")]
    p.sym(crown, fill=fab(p, pl), **LINE)
    for x in (104, 156):
        p.path("M%s 60Q%s 30 130 12" % (f(x), f(x + (x - 130) * 0.1)), fill="none", stroke=pl["dark"], stroke_width=1.6, opacity="0.6")
    p.path("M68 62Q130 50 192 62Q196 74 186 78Q130 66 74 78Q64 74 68 62Z", fill=p.lin([(0, pl["mid"]), (100, pl["dark"])]), **LINE)
    p.circle(130, 11, 4, fill=pl["mid"], stroke=PLUM, stroke_width=1.6)
    p.star(150, 40, 8, 0.45, fill=pl["light"], stroke=PLUM, stroke_width=1.5)
    gleam(p, [(100, 30), (124, 22)], 4.0, 0.5)


def hat_flowers(p, pl):
    arc = []
    for i in range(11):
        t = i / 10.0
        a = math.pi * (1.08 - 1.16 * t)
        arc.append((130 + 80 * math.cos(a), 70 - 36 * math.sin(a)))
    p.spline(arc, closed=False, fill="none", stroke="#5FBB98", stroke_width=4.0, stroke_linecap="round")
    cols = ["#F7B3C8", "#FFFFFF", "#C9B6EE", "#FFD77A"]
    for i, (x, y) in enumerate(arc):
        if i % 2 == 1:
            ang = math.atan2(arc[min(i + 1, 10)][1] - arc[i - 1][1], arc[min(i + 1, 10)][0] - arc[i - 1][0])
            for s in (1, -1):
                lx, ly = x + 7 * math.cos(ang + s * 1.9), y + 7 * math.sin(ang + s * 1.9)
                p.ellipse(lx, ly, 5, 2.6, fill="#8FD9BC", stroke=PLUM, stroke_width=1.2)
    for i, (x, y) in enumerate(arc):
        if i % 2 == 0:
            c = cols[(i // 2) % 4]
            r = 9 if i in (4, 6) else 7.5
            for a in range(5):
                ang = math.radians(a * 72 - 90 + i * 11)
                p.circle(x + r * 0.55 * math.cos(ang), y + r * 0.55 * math.sin(ang), r * 0.52, fill=c, stroke=PLUM, stroke_width=1.3)
            p.circle(x, y, r * 0.32, fill=GOLD if c != "#FFD77A" else "#F29BB8", stroke=PLUM, stroke_width=1.0)


HATS = [
    # name, drawing, colour (None = tinted), hides hair, colourNumber, value
    # A beanie sits on the hair, which shows beneath it; only the scarf, drawn over the whole head, hides it.
    ("Hat1", hat_beanie, Tint("#F7C6D4"), False, 0, 2),
    ("Hat2", hat_sun, "#F3D49A", False, 4, 3),
    ("Hat3", hat_beret, Tint("#CFC3F0"), False, 0, 2),
    ("Hat4", hat_cap, Tint("#BCD6F2"), False, 0, 1),
    ("Hat5", hat_flowers, "#F7B3C8", False, 1, 4),
    ("Hat6", hat_wrap, "#F29BB8", True, 1, 3),
]


# ---- bags ---------------------------------------------------------------------------------------

def grip_y(b):
    """Height at which a handle passes through her closed fingers: a third of the way up from the fingertips."""
    top, tips = b.hand[0][1], max(y for _, y in b.hand)
    return tips - (tips - top) / 3.0


def bag_tote(p, pl, b):
    sx = b.shoulder[2][0] + 2
    p.path("M%s %sQ%s %s %s 332" % (f(sx), f(b.shoulder[2][1] - 2), f(b.arm_out_x(260) + 14), f(250), f(b.arm_out_x(330) + 12)),
           fill="none", stroke=PLUM, stroke_width=6.0, stroke_linecap="round")
    p.path("M%s %sQ%s %s %s 332" % (f(sx), f(b.shoulder[2][1] - 2), f(b.arm_out_x(260) + 14), f(250), f(b.arm_out_x(330) + 12)),
           fill="none", stroke=pl["fill"], stroke_width=3.4, stroke_linecap="round")
    x0 = b.arm_out_x(340) - 10
    body = [(x0, 332, "c"), (x0 + 44, 332, "c"), (x0 + 50, 392, "c"), (x0 - 6, 392, "c")]
    p.spline(body, fill=fab(p, pl), **LINE)
    p.path("M%s 344H%s" % (f(x0 + 2), f(x0 + 42)), fill="none", stroke=pl["dark"], stroke_width=1.6, opacity="0.7")
    p.heart(x0 + 22, 368, 8, fill=pl["light"], stroke=PLUM, stroke_width=1.5)


def bag_crossbody(p, pl, b):
    pink = pal("#F29BB8")
    sx, sy = b.shoulder[2][0] - 2, b.shoulder[2][1] - 2
    p.path("M%s %sL%s 352" % (f(sx), f(sy), f(mx(b.torso_x(350)) + 8)), fill="none", stroke=PLUM, stroke_width=4.6, stroke_linecap="round")
    p.path("M%s %sL%s 352" % (f(sx), f(sy), f(mx(b.torso_x(350)) + 8)), fill="none", stroke=GOLD, stroke_width=2.2, stroke_linecap="round",
           stroke_dasharray="3 2")
    x = mx(b.torso_x(350)) - 4
    p.path("M%s 352H%sQ%s 352 %s 358V376Q%s 382 %s 382H%sQ%s 382 %s 376V358Q%s 352 %s 352Z" % (
        f(x - 14), f(x + 14), f(x + 20), f(x + 20), f(x + 20), f(x + 14), f(x - 14), f(x - 20), f(x - 20), f(x - 20), f(x - 14)),
        fill=fab(p, pink), **LINE)
    p.path("M%s 352Q%s 372 %s 352" % (f(x - 20), f(x), f(x + 20)), fill=pink["mid"], stroke=PLUM, stroke_width=2.0)
    p.circle(x, 364, 3, fill=GOLD, stroke=PLUM, stroke_width=1.2)


def bag_clutch(p, pl, b):
    hx, hy = b.hand[3]
    x, y = hx + 4, hy - 8
    p.path("M%s %sQ%s %s %s %s" % (f(x - 6), f(y - 8), f(x - 2), f(y - 22), f(x + 6), f(y - 8)), fill="none", stroke=PLUM,
           stroke_width=2.4)
    p.heart(x, y, 14, fill=p.lin([(0, "#F26A82"), (100, "#C93A55")]), stroke=PLUM, stroke_width=2.4)
    p.heart(x, y, 9.5, fill="none", stroke="#F9A3B5", stroke_width=1.6, stroke_dasharray="2 2")
    p.circle(x - 6, y - 5, 2, fill=WHITE, opacity="0.8")


def bag_handbag(p, pl, b):
    # The strap's top loops over her fingers and the bag hangs just below the hand, so she is holding it.
    x, grip = mx(b.hand[3][0]) - 2, grip_y(b)
    y = grip + 11
    p.path("M%s %sQ%s %s %s %s" % (f(x - 14), f(y + 12), f(x), f(y - 34), f(x + 14), f(y + 12)), fill="none", stroke=PLUM,
           stroke_width=5.0, stroke_linecap="round")
    p.path("M%s %sQ%s %s %s %s" % (f(x - 14), f(y + 12), f(x), f(y - 34), f(x + 14), f(y + 12)), fill="none", stroke=pl["mid"],
           stroke_width=2.6, stroke_linecap="round")
    body = [(x - 26, y + 10, "c"), (x + 26, y + 10, "c"), (x + 30, y + 52), (x + 24, y + 56, "c"), (x - 24, y + 56, "c"), (x - 30, y + 52)]
    p.spline(body, fill=fab(p, pl), **LINE)
    p.path("M%s %sQ%s %s %s %s" % (f(x - 26), f(y + 10), f(x), f(y + 30), f(x + 26), f(y + 10)), fill=pl["fill"], stroke=PLUM,
           stroke_width=2.0)
    bow(p, x, y + 24, 6.5, pl["light"], pl["mid"])


def bag_basket(p, pl, b):
    x, grip = mx(b.hand[3][0]) - 2, grip_y(b)
    y = grip + 6
    wick = pal("#E0B27A")
    p.path("M%s %sQ%s %s %s %s" % (f(x - 22), f(y + 18), f(x), f(y - 30), f(x + 22), f(y + 18)), fill="none", stroke=PLUM,
           stroke_width=5.0, stroke_linecap="round")
    p.path("M%s %sQ%s %s %s %s" % (f(x - 22), f(y + 18), f(x), f(y - 30), f(x + 22), f(y + 18)), fill="none", stroke=wick["fill"],
           stroke_width=2.6, stroke_linecap="round")
    for i, (fx, fy, c) in enumerate(((x - 14, y + 14, "#F7B3C8"), (x, y + 10, "#FFFFFF"), (x + 14, y + 14, "#C9B6EE"), (x - 6, y + 18, "#FFD77A"),
                                     (x + 8, y + 19, "#F29BB8"))):
        for a in range(5):
            ang = math.radians(a * 72 + i * 20)
            p.circle(fx + 3.6 * math.cos(ang), fy + 3.6 * math.sin(ang), 3.2, fill=c, stroke=PLUM, stroke_width=1.0)
        p.circle(fx, fy, 1.8, fill=GOLD_D)
    body = [(x - 28, y + 20, "c"), (x + 28, y + 20, "c"), (x + 22, y + 58, "c"), (x - 22, y + 58, "c")]
    p.spline(body, fill=fab(p, wick), **LINE)
    for j in range(3):
        yy = y + 30 + j * 10
        p.path("M%s %sH%s" % (f(x - 26 + j * 1.5), f(yy), f(x + 26 - j * 1.5)), fill="none", stroke=wick["dark"], stroke_width=1.6, opacity="0.7")
    for i in range(6):
        xx = x - 20 + i * 8
        p.path("M%s %sV%s" % (f(xx), f(y + 22), f(y + 56)), fill="none", stroke=wick["dark"], stroke_width=1.2, opacity="0.5")
    p.path("M%s %sH%s" % (f(x - 28), f(y + 20), f(x + 28)), fill="none", stroke=PLUM, stroke_width=4.0, stroke_linecap="round")
    p.path("M%s %sH%s" % (f(x - 28), f(y + 20), f(x + 28)), fill="none", stroke=wick["light"], stroke_width=2.0, stroke_linecap="round")


BAGS = [
    ("Bag1", bag_tote, Tint("#F8E2A6"), 0, 2),
    ("Bag2", bag_crossbody, "#F29BB8", 1, 2),
    ("Bag3", bag_clutch, "#E2485E", 2, 3),
    ("Bag4", bag_handbag, Tint("#F7C6D4"), 0, 3),
    ("Bag5", bag_basket, "#E0B27A", 3, 2),
]


# ---- pets: drawn facing forward, origin at the middle of their feet ------------------------------

def pet_kitten(p):
    fur, fur_d = "#FBE3C8", "#E9B98C"
    o = LINE
    p.path("M22 -10Q44 -16 40 -40Q38 -50 32 -46", fill="none", stroke=PLUM, stroke_width=8.0, stroke_linecap="round")
    p.path("M22 -10Q44 -16 40 -40Q38 -50 32 -46", fill="none", stroke=fur_d, stroke_width=4.5, stroke_linecap="round")
    p.path("M-22 0Q-26 -34 -14 -44L14 -44Q26 -34 22 0Z", fill=p.lin([(0, fur), (100, fur_d)]), **o)
    p.ellipse(-10, -2, 8, 5, fill=fur, **o)
    p.ellipse(10, -2, 8, 5, fill=fur, **o)
    p.path("M-26 -62L-24 -86L-8 -72ZM26 -62L24 -86L8 -72Z", fill=fur, **o)
    p.path("M-22 -68L-21 -80L-13 -73ZM22 -68L21 -80L13 -73Z", fill="#F7B3C8")
    p.ellipse(0, -58, 28, 22, fill=p.lin([(0, fur), (100, fur_d)]), **o)
    p.path("M-6 -76Q0 -70 6 -76M-10 -78L-8 -72M10 -78L8 -72", fill="none", stroke=fur_d, stroke_width=2.0, stroke_linecap="round")
    for x in (-10, 10):
        p.ellipse(x, -60, 3.6, 4.6, fill=PLUM)
        p.circle(x + 1.2, -61.6, 1.4, fill=WHITE)
    p.path("M-2 -52L2 -52L0 -50Z", fill="#E58AA8", stroke="#E58AA8", stroke_width=1.5, stroke_linejoin="round")
    p.path("M-5 -48Q-2.5 -45 0 -48Q2.5 -45 5 -48", fill="none", stroke=PLUM, stroke_width=1.5, stroke_linecap="round")
    p.path("M-14 -52H-26M-14 -49L-25 -46M14 -52H26M14 -49L25 -46", fill="none", stroke=PLUM_M, stroke_width=1.2, stroke_linecap="round")
    p.ellipse(-17, -53, 4, 2.5, fill="#F7B3C8", opacity="0.7")
    p.ellipse(17, -53, 4, 2.5, fill="#F7B3C8", opacity="0.7")
    p.path("M-10 -40Q0 -34 10 -40", fill="none", stroke="#F29BB8", stroke_width=3.0, stroke_linecap="round")
    p.circle(0, -36, 3, fill=GOLD, stroke=PLUM, stroke_width=1.2)


def pet_puppy(p):
    fur, fur_d = "#F1D3B0", "#C99A6E"
    o = LINE
    p.path("M20 -16Q36 -26 32 -40", fill="none", stroke=PLUM, stroke_width=8.0, stroke_linecap="round")
    p.path("M20 -16Q36 -26 32 -40", fill="none", stroke=fur, stroke_width=4.5, stroke_linecap="round")
    p.path("M-24 0Q-28 -36 -14 -46L14 -46Q28 -36 24 0Z", fill=p.lin([(0, fur), (100, fur_d)]), **o)
    p.path("M-8 -40Q0 -20 8 -40Z", fill="#FFF7EA")
    p.ellipse(-11, -2, 8.5, 5, fill=fur, **o)
    p.ellipse(11, -2, 8.5, 5, fill=fur, **o)
    p.ellipse(0, -62, 28, 24, fill=p.lin([(0, fur), (100, fur_d)]), **o)
    p.ellipse(0, -52, 13, 9, fill="#FFF7EA", stroke=PLUM, stroke_width=1.5)
    for s in (1, -1):
        p.path("M%s -78Q%s -84 %s -70Q%s -52 %s -50Q%s -58 %s -78Z" % (f(s * 18), f(s * 36), f(s * 38), f(s * 38), f(s * 30), f(s * 22),
                                                                    f(s * 18)), fill=fur_d, **o)
    p.ellipse(10, -66, 7, 6, fill=fur_d, opacity="0.6")
    for x in (-9, 9):
        p.ellipse(x, -64, 3.6, 4.4, fill=PLUM)
        p.circle(x + 1.2, -65.6, 1.4, fill=WHITE)
    p.ellipse(0, -55, 4.5, 3.2, fill=PLUM)
    p.path("M-5 -49Q0 -45 5 -49", fill="none", stroke=PLUM, stroke_width=1.5, stroke_linecap="round")
    p.path("M-2 -47Q0 -41 2 -47Z", fill="#F29BB8", stroke=PLUM, stroke_width=1.0)
    p.path("M-12 -42Q0 -36 12 -42", fill="none", stroke="#5FA8E0", stroke_width=3.5, stroke_linecap="round")
    p.circle(0, -37, 3.2, fill=GOLD, stroke=PLUM, stroke_width=1.2)


def pet_bunny(p):
    fur, fur_d = "#FFFFFF", "#E3DAE8"
    o = LINE
    p.path("M-22 0Q-28 -30 -14 -40L14 -40Q28 -30 22 0Z", fill=p.lin([(0, fur), (100, fur_d)]), **o)
    p.circle(24, -10, 7, fill=fur, **o)
    p.ellipse(-10, -2, 9, 5, fill=fur, **o)
    p.ellipse(10, -2, 9, 5, fill=fur, **o)
    for s in (1, -1):
        p.rotated(s * 10, -70, s * 12)
        p.ellipse(s * 10, -92, 8, 22, fill=fur, **o)
        p.ellipse(s * 10, -92, 4, 15, fill="#F7C6D6")
        p.pop()
    p.ellipse(0, -56, 24, 20, fill=p.lin([(0, fur), (100, fur_d)]), **o)
    for x in (-9, 9):
        p.ellipse(x, -58, 3.4, 4.2, fill=PLUM)
        p.circle(x + 1.1, -59.5, 1.3, fill=WHITE)
    p.path("M-2.5 -51H2.5L0 -48Z", fill="#E58AA8")
    p.path("M-4 -46Q-2 -43 0 -46Q2 -43 4 -46", fill="none", stroke=PLUM, stroke_width=1.4, stroke_linecap="round")
    p.ellipse(-15, -50, 4, 2.5, fill="#F7B3C8", opacity="0.8")
    p.ellipse(15, -50, 4, 2.5, fill="#F7B3C8", opacity="0.8")
    bow(p, 14, -74, 5, "#C9B6EE", "#9D86D6")


def pet_duckling(p):
    o = LINE
    p.ellipse(-7, -1.5, 7, 3.5, fill="#F6A04D", **o)
    p.ellipse(7, -1.5, 7, 3.5, fill="#F6A04D", **o)
    p.ellipse(0, -20, 22, 18, fill=p.lin([(0, "#FFF0A8"), (100, "#F8CC4E")]), **o)
    p.path("M14 -26Q28 -32 24 -16Q20 -12 14 -16Z", fill="#FBD96A", **o)
    p.circle(0, -46, 16, fill=p.lin([(0, "#FFF3B8"), (100, "#F8D25E")]), **o)
    p.path("M-2 -62Q0 -70 4 -66Q2 -64 4 -60", fill="none", stroke=PLUM, stroke_width=2.0, stroke_linecap="round")
    for x in (-6, 6):
        p.circle(x, -48, 2.6, fill=PLUM)
        p.circle(x + 0.9, -49, 1.0, fill=WHITE)
    p.path("M-7 -42Q0 -46 7 -42Q0 -36 -7 -42Z", fill="#F6A04D", stroke=PLUM, stroke_width=1.6, stroke_linejoin="round")
    p.ellipse(-11, -42, 3, 2, fill="#F7B3C8", opacity="0.8")
    p.ellipse(11, -42, 3, 2, fill="#F7B3C8", opacity="0.8")


def pet_hedgehog(p):
    o = LINE
    spikes = []
    n = 11
    for i in range(n + 1):
        a = math.pi * (1.0 + i / float(n))
        r = 34 if i % 2 == 0 else 26
        spikes.append((r * math.cos(a), -24 + r * 0.9 * math.sin(a)) + (("c",) if i % 2 == 0 else ()))
    spikes += [(30, -6, "c"), (-30, -6, "c")]
    p.spline(spikes, fill=p.lin([(0, "#C39A7D"), (100, "#8E6650")]), **o)
    p.ellipse(0, -12, 24, 14, fill="#FBE3C8", **o)
    p.ellipse(-10, -1, 7, 4, fill="#F1C9A4", **o)
    p.ellipse(10, -1, 7, 4, fill="#F1C9A4", **o)
    for x in (-8, 8):
        p.circle(x, -16, 2.8, fill=PLUM)
        p.circle(x + 1, -17, 1.0, fill=WHITE)
    p.ellipse(0, -10, 3.4, 2.6, fill=PLUM)
    p.ellipse(-15, -10, 3.5, 2.2, fill="#F7B3C8", opacity="0.8")
    p.ellipse(15, -10, 3.5, 2.2, fill="#F7B3C8", opacity="0.8")
    p.circle(-14, -38, 6, fill="#E2485E", stroke=PLUM, stroke_width=1.4)
    p.path("M-14 -44Q-12 -48 -9 -47", fill="none", stroke="#5FBB98", stroke_width=2.0, stroke_linecap="round")


PETS = [
    # name, drawing, side, scale, colourNumber, value
    ("Pet1", pet_kitten, "left", 1.0, 3, 3),
    ("Pet2", pet_puppy, "right", 1.0, 8, 3),
    ("Pet3", pet_bunny, "left", 0.95, 0, 4),
    ("Pet4", pet_duckling, "right", 1.0, 4, 2),
    ("Pet5", pet_hedgehog, "left", 0.95, 8, 3),
]


def draw_pet(p, fn, side, scale):
    x = 44 if side == "left" else 216
    p.push(x, 714, scale)
    fn(p)
    p.pop()


# ---- tattoos ---------------------------------------------------------------------------------------

INK = "#4E4A86"


# The whole doll is on screen while tattoos are chosen, so each sits where the body is wide enough for it to
# read at that size: the top of the arm, the chest, the thigh, the cheeks.

def tat_heart(p, b):
    y = 235
    x = b.arm_out_x(y) - 11
    p.heart(x, y, 9.5, fill="#E86A8A", stroke=INK, stroke_width=1.6, opacity="0.9")
    p.path("M%s %sQ%s %s %s %s" % (f(x - 9), f(y + 12), f(x), f(y + 7), f(x + 9), f(y + 12)), fill="none", stroke=INK, stroke_width=1.6,
           opacity="0.8")


def tat_rose(p, b):
    x, y = mx(b.shoulder[2][0]) + 6, b.shoulder[2][1] + 14
    p.push(x, y, 2.1)
    x, y = 0, 0
    p.circle(x, y, 5, fill="#E2485E", stroke=INK, stroke_width=1.2, opacity="0.9")
    p.path("M%s %sQ%s %s %s %sQ%s %s %s %s" % (f(x - 2), f(y - 1), f(x + 1), f(y - 4), f(x + 3), f(y), f(x + 1), f(y + 3), f(x - 1), f(y + 1)),
           fill="none", stroke=INK, stroke_width=1.0, opacity="0.9")
    p.path("M%s %sQ%s %s %s %s" % (f(x + 3), f(y + 4), f(x + 8), f(y + 10), f(x + 6), f(y + 14)), fill="none", stroke="#3E8F6A",
           stroke_width=1.4, opacity="0.9")
    p.ellipse(x + 9, y + 9, 3.5, 1.8, fill="#5FBB98", stroke=INK, stroke_width=0.8, opacity="0.9")
    p.pop()


def tat_butterfly(p, b):
    y = 466
    x = mx((b.leg_out_x(y) + b.leg_in_x(y)) / 2)
    p.push(x, y, 2.2)
    x, y = 0, 0
    for s in (1, -1):
        p.path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x), f(y), f(x + s * 7), f(y - 9), f(x + s * 6), f(y - 1), f(x + s * 6), f(y + 6),
                                                  f(x), f(y + 1)), fill="#8FB8F0", stroke=INK, stroke_width=1.0, opacity="0.9")
    p.path("M%s %sV%s" % (f(x), f(y - 4), f(y + 5)), fill="none", stroke=INK, stroke_width=1.6, stroke_linecap="round")
    p.pop()


def tat_stars(p, b):
    # A trail down the forearm: as large as its width allows.
    for i, (y, r) in enumerate(((300, 7.0), (322, 5.8), (342, 4.8))):
        x = (b.arm_out_x(y) + b.arm_in_x(y)) / 2
        p.star(x, y, r, 0.45, fill="#FFD77A", stroke=INK, stroke_width=1.2, opacity="0.95")


def tat_cheek_star(p, b):
    x, y = CX + 42, 146
    p.star(x, y, 7.5, 0.45, fill="#FFD77A", stroke=INK, stroke_width=1.2, opacity="0.95")
    p.circle(x + 9, y - 8, 1.6, fill=INK, opacity="0.8")


def tat_cheek_heart(p, b):
    x, y = CX - 42, 147
    p.heart(x, y, 6.0, fill="#F27C9C", stroke=INK, stroke_width=1.2, opacity="0.95")


TATTOOS = [
    # name, drawing, on the head, colourNumber, value
    ("Tattoo1", tat_heart, False, 1, 1),
    ("Tattoo2", tat_rose, False, 2, 2),
    ("Tattoo3", tat_butterfly, False, 6, 2),
    ("Tattoo4", tat_stars, False, 4, 1),
    ("Tattoo5", tat_cheek_star, True, 4, 2),
    ("Tattoo6", tat_cheek_heart, True, 1, 1),
]
