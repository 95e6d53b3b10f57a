"""Hair for the girls and the boy.

There is one hair layer, drawn over the head, so every style is a frame around the
face: it leaves the face and the ears open (earrings hang below the lobes) and long
hair falls forward over the shoulders. Outlines stay inside a common envelope (top near
y 16) so the hats that sit on the hair fit every style.
"""

import math

from dollkit import *

HO = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")


def hair_paints(p, hp):
    return p.lin([(0, hp["light"]), (35, hp["fill"]), (100, hp["mid"])])


def strands(p, hp, lines, w=2.0, op=0.7):
    for ln in lines:
        p.spline(ln, closed=False, fill="none", stroke=hp["dark"], stroke_width=w, stroke_linecap="round", opacity=str(op))


def shine(p, lines, w=5.0, op=0.45):
    for ln in lines:
        p.spline(ln, closed=False, fill="none", stroke=WHITE, stroke_width=w, stroke_linecap="round", opacity=str(op))


def mirror_lines(lines):
    return lines + [mirror(l) for l in lines]


def scallop_arcs(pts, r_scale=0.62, sweep=1):
    """Path through the points joined by round bumps (curly edges)."""
    d = ""
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        r = math.hypot(x1 - x0, y1 - y0) * r_scale
        d += "A%s %s 0 0 %d %s %s" % (f(r), f(r), sweep, f(x1), f(y1))
    return d


# ---- girl styles --------------------------------------------------------------------

def hair_long_straight(p, hp):
    right = [(130, 17), (163, 20), (192, 35), (208, 62), (214, 100), (216, 150), (219, 210), (222, 262), (221, 296),
             (214, 313, "c"), (206, 301), (198, 312, "c"), (189, 296), (186, 262), (184, 222), (190, 184), (201, 157),
             (210, 139), (211, 121), (210, 106, "c"), (202, 99), (192, 91), (183, 74), (168, 56), (150, 44), (130, 39, "c")]
    p.sym(right, fill=hair_paints(p, hp), **HO)
    strands(p, hp, mirror_lines([
        [(140, 26), (172, 33), (196, 55), (206, 86)],
        [(150, 48), (172, 64), (186, 84)],
        [(203, 160), (204, 215), (206, 270), (205, 300)],
        [(213, 130), (213, 200), (215, 262)],
        [(194, 195), (194, 250), (196, 295)],
    ]))
    shine(p, mirror_lines([[(141, 28), (170, 32), (192, 52)]]))


def hair_bob(p, hp):
    right = [(130, 16), (168, 20), (196, 37), (212, 68), (217, 105), (218, 140), (214, 168), (206, 186, "c"), (195, 189),
             (189, 182, "c"), (199, 163), (207, 146), (210, 134), (210, 109, "c"), (202, 101), (196, 92), (191, 86, "c"),
             (176, 84), (160, 85), (144, 83), (130, 84)]
    p.sym(right, fill=hair_paints(p, hp), **HO)
    strands(p, hp, mirror_lines([
        [(140, 40), (172, 36), (198, 52), (210, 88)],
        [(180, 84), (176, 70), (178, 56)],
        [(160, 85), (157, 70), (158, 58)],
        [(143, 83), (141, 70)],
        [(212, 120), (212, 150), (206, 176)],
    ]))
    shine(p, mirror_lines([[(136, 29), (168, 30), (194, 50)]]))


def hair_long_wavy(p, hp):
    loop = [(150, 19), (178, 23), (200, 39), (212, 67), (216, 100), (219, 134), (214, 165), (223, 199), (217, 234), (227, 270),
            (221, 304), (229, 331), (213, 339, "c"), (205, 327), (200, 302), (193, 271), (197, 240), (187, 210), (194, 180),
            (204, 156), (211, 138), (211, 118), (209, 106, "c"), (200, 98), (193, 90), (184, 75), (170, 58), (156, 45, "c"),
            (138, 52), (117, 65), (97, 79), (80, 91), (68, 101, "c"), (51, 107, "c"), (50, 122), (51, 139), (58, 157),
            (66, 181), (75, 210), (67, 240), (73, 270), (65, 301), (57, 327), (46, 339, "c"), (31, 331), (39, 304), (33, 270),
            (43, 234), (36, 199), (45, 165), (41, 134), (44, 100), (48, 68), (62, 40), (86, 24), (118, 18)]
    p.spline(loop, fill=hair_paints(p, hp), **HO)
    strands(p, hp, [
        [(152, 24), (128, 36), (100, 56), (80, 82)],
        [(140, 40), (114, 58), (92, 80)],
        [(160, 30), (186, 40), (204, 64), (210, 92)],
        [(209, 150), (218, 190), (210, 226), (219, 262), (212, 300)],
        [(58, 160), (48, 196), (55, 232), (47, 268), (54, 304)],
        [(44, 110), (38, 160)],
        [(214, 110), (216, 140)],
    ])
    shine(p, [[(120, 27), (96, 34), (74, 52)], [(166, 26), (186, 34), (200, 50)]])


def hair_twin_buns(p, hp):
    for sgn in (1, -1):
        x = CX + sgn * 48
        p.circle(x, 31, 23, fill=hair_paints(p, hp), **HO)
        p.path("M%s 22Q%s 18 %s 31Q%s 44 %s 35" % (f(x - sgn * 12), f(x + sgn * 4), f(x + sgn * 14), f(x + sgn * 2), f(x - sgn * 8)),
               fill="none", stroke=hp["dark"], stroke_width=2.0, opacity="0.7", stroke_linecap="round")
        p.path("M%s 19Q%s 13 %s 17" % (f(x - sgn * 10), f(x), f(x + sgn * 10)), fill="none", stroke=WHITE, stroke_width=3.5,
               opacity="0.45", stroke_linecap="round")
    right = [(130, 18), (165, 21), (193, 36), (209, 66), (214, 104), (216, 150), (217, 198, "c"), (205, 203), (193, 201, "c"),
             (193, 180), (204, 151), (210, 135), (210, 108, "c"), (202, 100), (196, 91, "c"), (184, 85), (170, 86), (156, 85),
             (142, 86), (130, 86)]
    p.sym(right, fill=hair_paints(p, hp), **HO)
    strands(p, hp, mirror_lines([
        [(138, 38), (170, 40), (196, 58), (208, 90)],
        [(183, 85), (181, 72)], [(166, 86), (165, 72)], [(148, 86), (147, 74)],
        [(208, 150), (210, 190)], [(200, 160), (199, 195)],
    ]))
    shine(p, mirror_lines([[(138, 30), (168, 31), (192, 50)]]))
    # little ties at the base of the buns
    for sgn in (1, -1):
        x = CX + sgn * 40
        p.ellipse(x, 48, 7, 4.5, fill="#F59AB6", stroke=PLUM, stroke_width=2.0)
        p.circle(x + sgn * 6, 45, 3, fill="#F7C6D6", stroke=PLUM, stroke_width=1.5)


def hair_ponytail(p, hp):
    tail = [(166, 18, "c"), (198, 7), (228, 28), (240, 76), (238, 140), (231, 200), (216, 250, "c"), (219, 200), (224, 142),
            (221, 94), (211, 60), (186, 38, "c")]
    p.spline(tail, fill=hair_paints(p, hp), **HO)
    strands(p, hp, [[(204, 20), (226, 50), (231, 110), (225, 180)], [(214, 40), (228, 100), (224, 160)]])
    cap = [(130, 20), (164, 22), (192, 37), (207, 64), (212, 100), (212, 112, "c"), (206, 106), (199, 96), (194, 82), (186, 66),
           (170, 55), (152, 50), (134, 53), (116, 60), (100, 70), (86, 84), (75, 96), (67, 101), (54, 108, "c"), (48, 100),
           (53, 64), (68, 37), (96, 22)]
    p.spline(cap, fill=hair_paints(p, hp), **HO)
    strands(p, hp, [[(132, 28), (166, 32), (192, 50), (204, 78)], [(124, 34), (100, 46), (80, 70), (70, 92)],
                    [(146, 40), (118, 50), (96, 66)], [(160, 40), (184, 54), (196, 76)]])
    shine(p, [[(150, 27), (176, 32), (194, 48)], [(112, 30), (90, 40), (74, 56)]])
    p.rotated(186, 30, -25)
    p.ellipse(186, 30, 12, 8, fill="#F7B3C8", stroke=PLUM, stroke_width=2.2)
    p.path("M178 27Q186 24 194 27", fill="none", stroke=WHITE, stroke_width=2.0, opacity="0.7", stroke_linecap="round")
    p.pop()


def hair_curly_short(p, hp):
    # outer puff: bumps along an oval around the top of the head
    outer = []
    n = 13
    for i in range(n + 1):
        a = math.radians(200 + 140 * i / n)
        outer.append((130 + 80 * math.cos(a), 92 + 74 * math.sin(a)))
    outer[0] = (60, 130)
    outer[-1] = (200, 130)
    d = "M%s %s" % (f(outer[0][0]), f(outer[0][1])) + scallop_arcs(outer, 0.6, 1)
    # down the right side behind the ear, then a curly fringe back to the left
    d += "L209 108L198 100"
    fr = [(198, 100), (186, 86), (170, 80), (154, 84), (138, 80), (122, 84), (106, 80), (90, 86), (74, 100), (62, 100)]
    d += scallop_arcs(fr, 0.6, 0)
    d += "L51 108Z"
    p.path(d, fill=hair_paints(p, hp), **HO)
    for x, y, r in [(104, 40, 9), (150, 36, 10), (184, 62, 8), (74, 66, 8), (126, 58, 7), (164, 60, 7), (96, 64, 6)]:
        p.path("M%s %sA%s %s 0 1 1 %s %s" % (f(x - r), f(y), f(r), f(r), f(x + r * 0.2), f(y + r * 0.9)), fill="none",
               stroke=hp["dark"], stroke_width=2.0, opacity="0.65", stroke_linecap="round")
    shine(p, [[(108, 28), (132, 24), (156, 28)]], w=5.0)


# ---- boy styles ----------------------------------------------------------------------

def boy_hair_side(p, hp):
    loop = [(130, 22), (162, 22), (190, 36), (205, 62), (209, 96), (209, 108, "c"), (201, 104), (197, 88), (192, 76, "c"),
            (178, 72), (160, 70), (140, 66), (122, 62, "c"), (108, 70), (92, 80), (76, 92), (68, 104), (52, 108, "c"),
            (50, 90), (56, 60), (72, 38), (98, 24)]
    p.spline(loop, fill=hair_paints(p, hp), **HO)
    strands(p, hp, [[(120, 30), (148, 36), (176, 52), (190, 72)], [(112, 44), (142, 52), (170, 64)], [(96, 40), (76, 60), (64, 88)]])
    shine(p, [[(116, 30), (144, 30), (170, 38)]])


def boy_hair_spiky(p, hp):
    spikes = [(52, 110, "c"), (46, 84, "c"), (40, 56, "c"), (64, 52, "c"), (62, 24, "c"), (92, 34, "c"), (104, 6, "c"),
              (128, 28, "c"), (150, 4, "c"), (164, 30, "c"), (194, 16, "c"), (194, 44, "c"), (220, 52, "c"), (210, 78, "c"),
              (214, 110, "c"), (204, 104, "c"), (194, 84, "c"), (182, 76, "c"), (172, 84, "c"), (160, 70, "c"), (148, 82, "c"),
              (134, 68, "c"), (120, 82, "c"), (106, 70, "c"), (92, 86, "c"), (78, 80, "c"), (68, 100, "c")]
    p.spline(spikes, fill=hair_paints(p, hp), **HO)
    strands(p, hp, [[(104, 20), (110, 48)], [(150, 18), (148, 46)], [(72, 44), (84, 62)], [(188, 34), (178, 56)]])
    shine(p, [[(112, 36), (140, 32), (166, 38)]])


def boy_hair_curly(p, hp):
    outer = []
    n = 12
    for i in range(n + 1):
        a = math.radians(196 + 148 * i / n)
        outer.append((130 + 78 * math.cos(a), 96 + 72 * math.sin(a)))
    outer[0] = (56, 112)
    outer[-1] = (204, 112)
    d = "M%s %s" % (f(outer[0][0]), f(outer[0][1])) + scallop_arcs(outer, 0.6, 1)
    d += "L201 104"
    fr = [(201, 104), (188, 88), (170, 78), (150, 80), (130, 76), (110, 80), (90, 78), (72, 90), (60, 104)]
    d += scallop_arcs(fr, 0.6, 0) + "Z"
    p.path(d, fill=hair_paints(p, hp), **HO)
    for x, y, r in [(100, 42, 9), (148, 36, 10), (182, 58, 8), (72, 64, 8), (124, 56, 7)]:
        p.path("M%s %sA%s %s 0 1 1 %s %s" % (f(x - r), f(y), f(r), f(r), f(x + r * 0.2), f(y + r * 0.9)), fill="none",
               stroke=hp["dark"], stroke_width=2.0, opacity="0.65", stroke_linecap="round")
    shine(p, [[(108, 30), (132, 26), (154, 30)]])


def boy_hair_quiff(p, hp):
    loop = [(118, 14), (150, 6), (184, 16), (204, 42), (209, 78), (208, 106, "c"), (201, 102), (196, 84), (188, 66), (168, 58),
            (150, 54), (130, 56), (112, 58), (94, 62), (78, 74), (68, 96), (53, 108, "c"), (50, 78), (60, 46), (84, 24)]
    p.spline(loop, fill=hair_paints(p, hp), **HO)
    # shaved sides a shade darker
    for sgn in (1, -1):
        x = CX + sgn * 72
        p.path("M%s 72Q%s 90 %s 106" % (f(x), f(x + sgn * 4), f(x + sgn * 6)), fill="none", stroke=hp["dark"], stroke_width=5.0,
               opacity="0.5", stroke_linecap="round")
    strands(p, hp, [[(100, 40), (132, 22), (168, 22), (192, 40)], [(96, 56), (128, 40), (164, 40), (186, 56)]])
    shine(p, [[(118, 22), (146, 14), (172, 20)]])


def boy_hair_shaggy(p, hp):
    right = [(130, 18), (166, 20), (194, 36), (210, 64), (216, 100), (218, 138), (212, 166, "c"), (206, 150), (209, 134),
             (210, 110, "c"), (202, 102), (197, 94, "c"), (188, 90, "c"), (180, 78, "c"), (172, 90, "c"), (160, 76, "c"),
             (150, 90, "c"), (140, 76, "c"), (130, 88, "c")]
    p.sym(right, fill=hair_paints(p, hp), **HO)
    strands(p, hp, mirror_lines([[(140, 30), (172, 36), (198, 56), (210, 92)], [(150, 44), (160, 70)], [(212, 120), (212, 150)]]))
    shine(p, mirror_lines([[(138, 28), (166, 30), (188, 44)]]))


GIRL_HAIR = [
    # name, drawing, colour (None = tinted), colourNumber, value
    ("Hair1", hair_long_straight, Tint("#F3DFB4"), 0, 2),
    ("Hair2", hair_bob, "#B8643F", 3, 2),
    ("Hair3", hair_long_wavy, "#5A3428", 8, 3),
    ("Hair4", hair_twin_buns, "#3A3146", 8, 3),
    ("Hair5", hair_ponytail, Tint("#F5D0C2"), 0, 2),
    ("Hair6", hair_curly_short, "#E0AC62", 4, 2),
]

BOY_HAIR = [
    ("BoyHair1", boy_hair_side, "#8C5A48", 8, 1),
    ("BoyHair2", boy_hair_spiky, Tint("#E9D3A6"), 0, 2),
    ("BoyHair3", boy_hair_curly, "#3B2C2E", 8, 2),
    ("BoyHair4", boy_hair_quiff, Tint("#D9C9B6"), 0, 3),
    ("BoyHair5", boy_hair_shaggy, "#E2B45E", 4, 2),
]


def hair_pal(col):
    return {"light": lighten(col, 0.3), "fill": col, "mid": darken(col, 0.12), "dark": darken(col, 0.35), "line": PLUM}
