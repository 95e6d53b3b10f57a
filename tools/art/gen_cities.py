"""City backdrops (540x960) and their 160x160 choice thumbnails (data/art/cities).

Every city keeps its lower ~40% (below HORIZON) calm, because the dolls stand there.
Landmarks are drawn in local coordinates (base centre at 0,0) so the same drawing serves
the full backdrop and the thumbnail.
"""

import math
import random

from svgkit import *

W, H = 540, 960
HORIZON = 590


def windows_path(x0, y0, cols, rows, dx, dy, w, h, rng=None, p=1.0):
    d = []
    for r in range(rows):
        for c in range(cols):
            if rng is not None and rng.random() > p:
                continue
            d.append("M%s %sh%sv%sh%sZ" % (f(x0 + c * dx), f(y0 + r * dy), f(w), f(h), f(-w)))
    return "".join(d)


def soft_glow(s, cx, cy, r, col, op=0.8):
    return circle(cx, cy, r, fill=s.rad([(0, col, op), (100, col, 0)]))


def lamp_post(s, x, base, top, glow="#FFE9A8", k=1.0):
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    return group([
        soft_glow(s, x, top - 10 * k, 60 * k, glow, 0.75),
        rect(x - 4 * k, top, 8 * k, base - top, fill=PLUM_M, **o),
        rect(x - 10 * k, base - 14 * k, 20 * k, 14 * k, 4 * k, fill=PLUM_M, **o),
        path("M%s %sL%s %sH%sL%s %sZ" % (f(x - 12 * k), f(top), f(x - 8 * k), f(top - 26 * k), f(x + 8 * k), f(x + 12 * k), f(top)),
             fill="#FFF4CF", **o),
        path("M%s %sL%s %sL%s %sZ" % (f(x - 14 * k), f(top - 26 * k), f(x), f(top - 38 * k), f(x + 14 * k), f(top - 26 * k)),
             fill=PLUM_M, **o),
        circle(x, top - 42 * k, 3.5 * k, fill=PLUM_M),
    ])


# ---- landmarks (local coordinates, base centre at 0,0) ---------------------------

def eiffel(s, sw=2.5, body="#6E4A7E", lattice="#A584B5"):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    items = [
        path("M-105 0C-70 -60 -40 -150 -22 -250L-12 -400L-6 -440H6L12 -400L22 -250C40 -150 70 -60 105 0H72"
             "C54 -46 28 -76 0 -78C-28 -76 -54 -46 -72 0Z", fill=s.lin([(0, "#8F6A9E"), (100, body)]), **o),
    ]
    lat = []
    # zigzag lattice between the platforms

    def edge(y, y0, x0, y1, x1):
        t = (y - y0) / (y1 - y0)
        return x0 + (x1 - x0) * t
    ys = [-124 - i * 16 for i in range(9)]
    for i in range(len(ys) - 1):
        xa = edge(ys[i], -124, 50, -250, 22)
        xb = edge(ys[i + 1], -124, 50, -250, 22)
        sgn = 1 if i % 2 == 0 else -1
        lat.append("M%s %sL%s %s" % (f(-xa * sgn), f(ys[i]), f(xb * sgn), f(ys[i + 1])))
    ys = [-262 - i * 17 for i in range(9)]
    for i in range(len(ys) - 1):
        xa = edge(ys[i], -262, 20, -400, 12)
        xb = edge(ys[i + 1], -262, 20, -400, 12)
        sgn = 1 if i % 2 == 0 else -1
        lat.append("M%s %sL%s %s" % (f(-xa * sgn), f(ys[i]), f(xb * sgn), f(ys[i + 1])))
    lat.append("M-86 -6C-60 -60 -34 -84 0 -88C34 -84 60 -60 86 -6")
    lat.append("M-92 -30L-60 -60M92 -30L60 -60M-70 -90L-50 -70M70 -90L50 -70")
    items.append(path("".join(lat), fill="none", stroke=lattice, stroke_width=sw * 0.8, stroke_linecap="round"))
    items += [
        rect(-66, -124, 132, 12, 3, fill="#8F6A9E", **o),
        rect(-32, -262, 64, 10, 3, fill="#8F6A9E", **o),
        rect(-11, -414, 22, 16, 3, fill="#8F6A9E", **o),
        path("M0 -440V-478", stroke=PLUM, stroke_width=sw * 1.4, stroke_linecap="round"),
        circle(0, -480, 5, fill=GOLD, stroke=PLUM, stroke_width=sw * 0.7),
    ]
    return items


def clock_tower(s, sw=2.5, stone="#E8D2B0", stone_d="#CDAE88", roof="#8E86AC"):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    items = [
        rect(-32, -332, 64, 332, fill=s.lin([(0, stone), (100, stone_d)], 0, 0, 100, 0), **o),
        path("M-16 -320V-8M0 -320V-8M16 -320V-8", stroke=stone_d, stroke_width=sw * 1.2),
        path(windows_path(-26, -300, 3, 8, 19, 36, 14, 20), fill="#B6A7C9", opacity="0.8"),
        rect(-44, -340, 88, 10, 2, fill=stone, **o),
        rect(-40, -422, 80, 84, fill=stone, **o),
        circle(0, -380, 31, fill="#FFF8E6", stroke=PLUM, stroke_width=sw * 1.2),
        circle(0, -380, 25, fill="none", stroke=GOLD_D, stroke_width=sw * 0.8),
    ]
    marks = ""
    for i in range(12):
        a = math.radians(i * 30)
        marks += "M%s %sL%s %s" % (f(22 * math.sin(a)), f(-380 - 22 * math.cos(a)), f(17 * math.sin(a)), f(-380 - 17 * math.cos(a)))
    items.append(path(marks, stroke=PLUM, stroke_width=sw * 0.8, stroke_linecap="round"))
    items.append(path("M0 -380V-398M0 -380L12 -372", stroke=PLUM, stroke_width=sw * 1.2, stroke_linecap="round"))
    items += [
        rect(-44, -430, 88, 10, 2, fill=stone, **o),
        rect(-34, -476, 68, 46, fill=stone, **o),
        path("M-24 -436V-458A6 6 0 0 1 -12 -458V-436ZM-6 -436V-458A6 6 0 0 1 6 -458V-436ZM12 -436V-458A6 6 0 0 1 24 -458V-436Z",
             fill="#9D8FB8"),
        path("M-38 -476L0 -566L38 -476Z", fill=s.lin([(0, "#ADA5C6"), (100, roof)], 0, 0, 100, 0), **o),
        path("M-38 -476L-34 -500L-30 -476ZM38 -476L34 -500L30 -476Z", fill=roof, **o),
        path("M0 -566V-596", stroke=PLUM, stroke_width=sw * 1.2, stroke_linecap="round"),
        circle(0, -598, 4, fill=GOLD, stroke=PLUM, stroke_width=sw * 0.6),
    ]
    return items


def red_bus(s, sw=2.5):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    glass = s.lin([(0, "#EFE9F7"), (100, "#BDB3D6")])
    return [
        rect(0, -156, 224, 142, 16, fill=s.lin([(0, "#F2808E"), (100, "#D95A6D")]), **o),
        rect(2, -88, 220, 9, fill=CREAM),
        path(windows_path(12, -144, 5, 1, 42, 0, 34, 38), fill=glass, stroke=PLUM, stroke_width=sw * 0.8),
        path(windows_path(12, -70, 4, 1, 42, 0, 34, 30), fill=glass, stroke=PLUM, stroke_width=sw * 0.8),
        rect(184, -70, 30, 54, 4, fill=glass, stroke=PLUM, stroke_width=sw * 0.8),
        rect(18, -108, 60, 12, 3, fill="#FFE7A8", stroke=PLUM, stroke_width=sw * 0.6),
        circle(214, -24, 5, fill=GOLD, stroke=PLUM, stroke_width=sw * 0.6),
        circle(48, -12, 18, fill="#5E4A66", **o), circle(48, -12, 7, fill="#CFC7DA"),
        circle(176, -12, 18, fill="#5E4A66", **o), circle(176, -12, 7, fill="#CFC7DA"),
        path("M14 -150H120", stroke=WHITE, stroke_width=sw * 1.6, opacity="0.5", stroke_linecap="round"),
    ]


def phone_box(s, sw=2.5):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    return [
        path("M-22 -104Q0 -118 22 -104V0H-22Z", fill=s.lin([(0, "#F2808E"), (100, "#D95A6D")]), **o),
        rect(-16, -96, 32, 8, 2, fill=CREAM),
        path(windows_path(-14, -82, 3, 4, 10, 14, 8, 11), fill="#EFE9F7"),
        rect(-26, -4, 52, 6, 2, fill="#D95A6D", **o),
    ]


def empire(s, sw=2.5, body="#4C3F80", rng=None):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    g = s.lin([(0, "#6C5AA2"), (100, body)], 0, 0, 100, 0)
    items = [
        path("M-64 0V-260H-46V-320H-32V-370H-18V-400H-8V-440L0 -480L8 -440V-400H18V-370H32V-320H46V-260H64V0Z", fill=g, **o),
    ]
    if rng is not None:
        lit = (windows_path(-56, -250, 11, 24, 10, 10, 5, 6, rng, 0.45) + windows_path(-40, -312, 8, 5, 10, 10, 5, 6, rng, 0.5) +
               windows_path(-26, -362, 5, 4, 10, 10, 5, 6, rng, 0.55))
        items.append(path(lit, fill="#FFE4A0", opacity="0.9"))
    items += [circle(0, -484, 4.5, fill="#FFB3C9", stroke=PLUM, stroke_width=sw * 0.6),
              path("M-8 -440H8M-18 -400H18", stroke="#8E7CC0", stroke_width=sw)]
    return items


def crown_tower(s, sw=2.5, body="#54458A", rng=None):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    g = s.lin([(0, "#7565AC"), (100, body)], 0, 0, 100, 0)
    items = [rect(-34, -300, 68, 300, fill=g, **o)]
    if rng is not None:
        items.append(path(windows_path(-28, -290, 6, 28, 10, 10, 5, 6, rng, 0.45), fill="#FFE4A0", opacity="0.9"))
    for i, (w, h) in enumerate([(34, 34), (27, 30), (20, 26), (13, 22)]):
        y = -300 - i * 24
        items.append(path("M%s %sV%sA%s %s 0 0 1 %s %sV%sZ" % (f(-w), f(y), f(y - h * 0.3), f(w), f(h), f(w), f(y - h * 0.3), f(y)),
                          fill=s.lin([(0, "#E7E1F7"), (100, "#A79BD0")], 0, 0, 100, 0), **o))
        items.append(path(windows_path(-w * 0.6, y - h * 0.5, 3, 1, w * 0.45, 0, 3, 6), fill="#FFE4A0"))
    items.append(path("M0 -380V-430", stroke=PLUM, stroke_width=sw * 1.3, stroke_linecap="round"))
    items.append(path("M0 -380V-430", stroke="#E7E1F7", stroke_width=sw * 0.5, stroke_linecap="round"))
    return items


def pagoda(s, sw=2.5, roof="#E0708C", roof_d="#C4516F", wall="#FFF1E6", post="#E36A78"):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    items = [rect(-92, -16, 184, 16, 3, fill="#E7D8D4", **o)]
    y = -16
    widths = [150, 128, 108, 90, 74]
    rg = s.lin([(0, roof), (100, roof_d)])
    for i, wdt in enumerate(widths):
        hw = wdt / 2
        wall_h = 46 if i == 0 else 34
        wall_w = hw * 0.72
        items.append(rect(-wall_w, y - wall_h, wall_w * 2, wall_h, fill=wall, **o))
        items.append(path("M%s %sV%sM%s %sV%s" % (f(-wall_w * 0.5), f(y), f(y - wall_h), f(wall_w * 0.5), f(y), f(y - wall_h)),
                          stroke=post, stroke_width=sw * 2))
        items.append(rect(-wall_w * 0.3, y - wall_h * 0.75, wall_w * 0.6, wall_h * 0.5, 2, fill="#F6C9A9", stroke=PLUM, stroke_width=sw * 0.6))
        y -= wall_h
        # upswept roof
        d = "M%s %sQ%s %s %s %sL%s %sH%sL%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(-hw - 14), f(y - 8), f(-hw + 2), f(y + 2), f(-hw + 18), f(y - 4),
            f(-hw * 0.4), f(y - 22), f(hw * 0.4), f(hw - 18), f(y - 4),
            f(hw - 2), f(y + 2), f(hw + 14), f(y - 8),
            f(0), f(y + 14), f(-hw - 14), f(y - 8))
        items.append(path(d, fill=rg, **o))
        y -= 20
    items.append(path("M0 %sV%s" % (f(y), f(y - 64)), stroke=PLUM, stroke_width=sw * 2.2, stroke_linecap="round"))
    items.append(path("M0 %sV%s" % (f(y), f(y - 64)), stroke=GOLD_D, stroke_width=sw * 1.0, stroke_linecap="round"))
    for j in range(5):
        items.append(ellipse(0, y - 12 - j * 9, 7 - j * 0.6, 2.4, fill=GOLD, stroke=PLUM, stroke_width=sw * 0.5))
    items.append(circle(0, y - 66, 5, fill=GOLD, stroke=PLUM, stroke_width=sw * 0.6))
    return items


def blossom_cluster(rng, cx, cy, r, n, cols=("#FBC6D8", "#F7AFC7", "#FDDDE8", "#F29AB8"), ow=2.5):
    """Cloud of blossoms; a slightly larger plum copy underneath gives the whole cluster one outline."""
    dots = []
    for _ in range(n):
        a = rng.uniform(0, 2 * math.pi)
        d = r * math.sqrt(rng.random())
        dots.append((cx + d * math.cos(a), cy + d * math.sin(a) * 0.8, rng.uniform(r * 0.28, r * 0.5), rng.choice(cols)))
    under = "".join(circle(x, y, rr + ow, fill=PLUM) for x, y, rr, _ in dots)
    over = "".join(circle(x, y, rr, fill=c) for x, y, rr, c in dots)
    shine = "".join(circle(x - rr * 0.3, y - rr * 0.3, rr * 0.25, fill=WHITE, opacity="0.6") for x, y, rr, _ in dots[::3])
    return under + over + shine


def colosseum(s, sw=2.5, stone="#F2C996", stone_d="#DDA577", arch="#B8755C"):
    """Front arc of the arena; the right end is the broken, stepped part."""
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    R = 220
    tiers = [(0, -70), (-70, -140), (-140, -206)]
    body = ("M-220 0V-236Q0 -262 130 -250V-206L170 -200V-140L205 -130V-70L220 -66V0Z")
    items = [path(body, fill=s.lin([(0, "#F8D8AE"), (100, stone_d)]), **o)]
    # cornices
    items.append(path("M-220 -70Q0 -86 220 -66M-220 -140Q0 -158 205 -130M-220 -206Q0 -226 170 -200",
                      fill="none", stroke=PLUM, stroke_width=sw * 0.9))
    items.append(path("M-220 -64Q0 -80 220 -60M-220 -134Q0 -152 205 -124M-220 -200Q0 -220 170 -194",
                      fill="none", stroke=WHITE, stroke_width=sw * 0.9, opacity="0.5"))
    ad = ""
    n = 11
    limits = [220, 205, 170]
    for t, (yb, yt) in enumerate(tiers):
        for i in range(n):
            th = (i + 0.5) / n * math.pi - math.pi / 2
            x = R * math.sin(th)
            if x > limits[t] - 16:
                continue
            w = 26 * math.cos(th) + 6
            y0 = yb - 6 + (-16 * math.cos(th)) * (0.2 + 0.4 * t)
            y1 = yt + 14 - 14 * math.cos(th) * (0.4 + 0.3 * t) + 6
            ad += "M%s %sV%sA%s %s 0 0 1 %s %sV%sZ" % (f(x - w / 2), f(y0), f(y1 + w / 2), f(w / 2), f(w / 2), f(x + w / 2),
                                                      f(y1 + w / 2), f(y0))
    items.append(path(ad, fill=s.lin([(0, "#9E5E4E"), (100, arch)]), stroke=PLUM, stroke_width=sw * 0.6))
    # small attic windows
    wd = ""
    for i in range(10):
        th = (i + 0.5) / 10 * math.pi - math.pi / 2
        x = R * math.sin(th)
        if x > 110:
            continue
        wd += "M%s %sh%sv%sh%sZ" % (f(x - 5), f(-226 - 10 * math.cos(th)), f(10), f(12), f(-10))
    items.append(path(wd, fill=arch))
    return items


def cypress(s, x, base, h, sw=2.5, col="#8CBF98"):
    return path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(x - h * 0.1), f(base), f(x - h * 0.16), f(base - h * 0.5), f(x - h * 0.05), f(base - h * 0.85), f(x), f(base - h),
        f(x + h * 0.05), f(base - h * 0.85), f(x + h * 0.16), f(base - h * 0.5), f(x + h * 0.1), f(base)),
        fill=s.lin([(0, "#A9D6B1"), (100, col)], 0, 0, 100, 0), stroke=PLUM, stroke_width=sw, stroke_linejoin="round")


def umbrella_pine(s, x, base, h, sw=2.5, col="#9BCB9F"):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    w = h * 0.95
    trunk = "M%s %sQ%s %s %s %sM%s %sL%s %sM%s %sL%s %s" % (
        f(x), f(base), f(x - h * 0.06), f(base - h * 0.4), f(x + h * 0.04), f(base - h * 0.7),
        f(x + h * 0.02), f(base - h * 0.6), f(x - h * 0.16), f(base - h * 0.72),
        f(x + h * 0.03), f(base - h * 0.62), f(x + h * 0.2), f(base - h * 0.72))
    return group([
        path(trunk, fill="none", stroke=PLUM, stroke_width=sw * 4, stroke_linecap="round"),
        path(trunk, fill="none", stroke="#B98A72", stroke_width=sw * 2.2, stroke_linecap="round"),
        path(cloud_d(x + h * 0.02, base - h * 0.7, w), fill=s.lin([(0, "#BDE3BF"), (100, col)]), **o),
        path(cloud_d(x - h * 0.08, base - h * 0.76, w * 0.5), fill="#C9EACB", opacity="0.6"),
    ])


def sugarloaf(s, sw=2.5):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    g = s.lin([(0, "#95D3B0"), (100, "#5FAE89")], 0, 0, 100, 0)
    return [
        path("M-250 0C-240 -40 -200 -90 -150 -92C-110 -94 -90 -60 -60 -40C-40 -30 -20 -10 0 0Z", fill=g, **o),
        path("M-40 0C-30 -60 -10 -230 60 -250C130 -262 150 -120 170 -40C176 -16 186 -6 200 0Z", fill=g, **o),
        path("M40 -240C64 -256 96 -254 110 -220C100 -230 80 -236 60 -232Z", fill="#B8E3C9", opacity="0.8"),
        path("M-150 -92L60 -250", fill="none", stroke=PLUM_M, stroke_width=sw * 0.6),
        rect(-48, -168, 12, 9, 2, fill=PINK_D, stroke=PLUM, stroke_width=sw * 0.5),
    ]


def palm(s, x, base, h, lean, sw=2.5):
    o = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    tx, ty = x + lean, base - h
    items = [path("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
        f(x - 9), f(base), f(x + lean * 0.2 - 6), f(base - h * 0.55), f(tx - 5), f(ty),
        f(tx + 5), f(ty), f(x + lean * 0.2 + 8), f(base - h * 0.55), f(x + 9), f(base)),
        fill=s.lin([(0, "#E5C29A"), (100, "#C79D74")], 0, 0, 100, 0), **o)]
    rings = ""
    for i in range(1, 12):
        t = i / 12
        # point on the trunk's centre curve
        cx = (1 - t) ** 2 * x + 2 * (1 - t) * t * (x + lean * 0.2) + t * t * tx
        cy = (1 - t) ** 2 * base + 2 * (1 - t) * t * (base - h * 0.55) + t * t * ty
        wdt = 8 - 3 * t
        rings += "M%s %sQ%s %s %s %s" % (f(cx - wdt), f(cy), f(cx), f(cy + 4), f(cx + wdt), f(cy))
    items.append(path(rings, fill="none", stroke="#A97E5C", stroke_width=sw * 0.7))
    leaves = []
    for ang, ln in [(-170, 1.0), (-140, 1.1), (-105, 0.8), (-70, 0.85), (-35, 1.1), (-8, 1.0), (160, 0.7), (20, 0.7)]:
        a = math.radians(ang)
        L = h * 0.55 * ln
        ex, ey = tx + L * math.cos(a), ty + L * math.sin(a) + L * 0.35
        mx, my = tx + L * 0.55 * math.cos(a), ty + L * 0.55 * math.sin(a) - L * 0.12
        nx, ny = -math.sin(a), math.cos(a)
        wl = L * 0.16
        leaves.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(tx), f(ty), f(mx + nx * wl), f(my + ny * wl), f(ex), f(ey), f(mx - nx * wl), f(my - ny * wl), f(tx), f(ty)),
            fill=s.lin([(0, "#A8E0B6"), (100, "#62B584")]), **o))
        leaves.append(path("M%s %sQ%s %s %s %s" % (f(tx), f(ty), f(mx), f(my), f(ex), f(ey)), fill="none",
                           stroke="#4E9A70", stroke_width=sw * 0.6))
    items += leaves
    items += [circle(tx - 6, ty + 6, 6, fill="#B9875E", stroke=PLUM, stroke_width=sw * 0.7),
              circle(tx + 6, ty + 7, 6, fill="#B9875E", stroke=PLUM, stroke_width=sw * 0.7)]
    return group(items)


# ---- helpers for the full backdrops ----------------------------------------------

def rooftops(rng, x0, x1, base, hmin, hmax, wmin, wmax, mansard=True):
    """A silhouette strip of town houses, as one path."""
    d = "M%s %s" % (f(x0), f(base))
    x = x0
    while x < x1:
        w = rng.uniform(wmin, wmax)
        h = rng.uniform(hmin, hmax)
        top = base - h
        if mansard:
            d += "V%sL%s %sH%s" % (f(top + 14), f(x + 6), f(top), f(x + w - 6))
            d += "L%s %s" % (f(x + w), f(top + 14))
        else:
            d += "V%sH%s" % (f(top), f(x + w))
        x += w
    d += "V%sZ" % f(base)
    return d


def paving(x0, x1, y0, y1, rows, vanish_x, cols):
    """Perspective paving lines: rows get wider apart towards the viewer."""
    d = ""
    for i in range(1, rows + 1):
        t = (i / rows) ** 1.6
        y = y0 + (y1 - y0) * t
        d += "M%s %sH%s" % (f(x0), f(y), f(x1))
    for j in range(cols + 1):
        xb = x0 - 300 + (x1 - x0 + 600) * j / cols
        xt = vanish_x + (xb - vanish_x) * 0.25
        d += "M%s %sL%s %s" % (f(xt), f(y0), f(xb), f(y1))
    return d


def rain(rng, n, x0, y0, x1, y1):
    d = ""
    for _ in range(n):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        ln = rng.uniform(16, 34)
        d += "M%s %sl%s %s" % (f(x), f(y), f(-ln * 0.25), f(ln))
    return d


# ---- the six cities -------------------------------------------------------------

def paris_full():
    s = Svg(W, H)
    rng = random.Random(21)
    s.add(rect(0, 0, W, 620, fill=s.lin([(0, "#7F6DBA"), (38, "#C39BD3"), (72, "#F6B6C6"), (100, "#FFDAB9")])))
    s.add(sparkle_field(rng, 10, 10, 530, 260, 14, 3, 8, colors=(WHITE, "#FFF3C8"), opmin=0.6, dots=26))
    s.add(path("M470 110A34 34 0 1 1 436 76A26 26 0 1 0 470 110Z", fill="#FFF3D6", stroke=PLUM, stroke_width=2.0))
    s.add(soft_glow(s, 200, 590, 300, "#FFE6C4", 0.9))
    for cx, cy, w in [(110, 200, 120), (400, 300, 150), (250, 380, 100)]:
        s.add(path(cloud_d(cx, cy, w), fill="#FCD8E2", opacity="0.6"))
    s.add(path(rooftops(rng, -10, 560, 592, 70, 130, 44, 80), fill="#C9A9D2", opacity="0.75"))
    s.add(group(eiffel(s, 2.5), transform=tr(360, 594)))
    s.add(path(rooftops(rng, -10, 560, 600, 34, 80, 50, 90), fill="#B08FBF"))
    # trees along the river bank
    for i in range(9):
        x = 20 + i * 64 + rng.uniform(-10, 10)
        s.add(ellipse(x, 586, 40, 24, fill="#9F86BC", stroke=PLUM, stroke_width=2.0))
    # promenade
    s.add(rect(0, 600, W, 360, fill=s.lin([(0, "#F0DADB"), (100, "#E2C6CC")])))
    s.add(path(paving(0, W, 640, 960, 7, 270, 12), fill="none", stroke="#D3B2BC", stroke_width=2.0))
    # stone balustrade
    s.add(rect(0, 606, W, 34, fill="#F7E8E4", stroke=PLUM, stroke_width=2.5))
    s.add(path("".join("M%d 613h10v20h-10Z" % x for x in range(4, 540, 22)), fill="#E6CCD2", stroke="#B991A7", stroke_width=1.2))
    s.add(rect(-4, 600, 548, 10, 3, fill="#FBF1EE", stroke=PLUM, stroke_width=2.5))
    s.add(lamp_post(s, 52, 920, 640))
    s.add(lamp_post(s, 488, 920, 640))
    return s


def london_full():
    s = Svg(W, H)
    rng = random.Random(31)
    s.add(rect(0, 0, W, 620, fill=s.lin([(0, "#9D9DBA"), (55, "#C7C3D6"), (100, "#E5DEE6")])))
    for _ in range(9):
        s.add(path(cloud_d(rng.uniform(0, 540), rng.uniform(60, 330), rng.uniform(140, 240)),
                   fill=rng.choice(["#B4B1C8", "#D3CFDD", "#ADA9C2"]), opacity="0.8"))
    s.add(path(rooftops(rng, -10, 560, 600, 60, 120, 40, 70, mansard=False), fill="#B3ADC7", opacity="0.8"))
    # parliament wing with little pinnacles
    wing = "M150 600V480"
    for i in range(8):
        x = 150 + i * 26
        wing += "H%dL%d 466L%d 480" % (x + 8, x + 13, x + 18)
    wing += "H360V600Z"
    s.add(path(wing, fill=s.lin([(0, "#E8D2B0"), (100, "#D5B994")]), stroke=PLUM, stroke_width=2.5, stroke_linejoin="round"))
    s.add(path(windows_path(160, 500, 8, 3, 25, 30, 10, 18), fill="#B6A7C9", opacity="0.8"))
    s.add(group(clock_tower(s, 2.5), transform=tr(130, 600)))
    s.add(group(phone_box(s), transform=tr(40, 600)))
    # street
    s.add(rect(0, 600, W, 360, fill=s.lin([(0, "#C4BED1"), (100, "#ABA4BF")])))
    s.add(rect(0, 612, W, 40, fill="#9F98B3"))
    s.add(path("M20 632H70M120 632H170M220 632H270M320 632H370M420 632H470M520 632H570", stroke="#F3EEF5", stroke_width=4.0,
               stroke_linecap="round"))
    s.add(rect(-4, 650, 548, 12, 3, fill="#D9D3E2", stroke=PLUM, stroke_width=2.5))
    s.add(path(paving(0, W, 662, 960, 6, 270, 10), fill="none", stroke="#9C95B1", stroke_width=2.0, opacity="0.7"))
    # bus waiting at the kerb, with its reflection on the wet street
    s.add(group(red_bus(s), transform=tr(300, 626)))
    for cx, cy, rx in [(120, 760, 80), (400, 840, 100), (200, 900, 60)]:
        s.add(ellipse(cx, cy, rx, rx * 0.16, fill="#DCD7E8", opacity="0.8"))
        s.add(ellipse(cx - rx * 0.2, cy - 2, rx * 0.4, rx * 0.05, fill=WHITE, opacity="0.7"))
    s.add(lamp_post(s, 500, 930, 680, glow="#FFF1C4"))
    s.add(path(rain(rng, 110, 0, -20, 560, 940), stroke=WHITE, stroke_width=2.0, opacity="0.45", stroke_linecap="round"))
    return s


def newyork_full():
    s = Svg(W, H)
    rng = random.Random(41)
    s.add(rect(0, 0, W, 620, fill=s.lin([(0, "#2E2A62"), (45, "#574591"), (80, "#A875AE"), (100, "#EDA7B9")])))
    s.add(sparkle_field(rng, 10, 10, 530, 300, 16, 3, 8, colors=(WHITE, "#FFF3C8"), opmin=0.6, dots=50))
    s.add(soft_glow(s, 110, 120, 100, "#FFF3D6", 0.5))
    s.add(circle(110, 120, 42, fill=s.lin([(0, "#FFFBEA"), (100, "#FFE9B8")]), stroke=PLUM, stroke_width=2.0))
    s.add(circle(96, 110, 8, fill="#F5DDA4", opacity="0.7"))
    s.add(circle(124, 136, 6, fill="#F5DDA4", opacity="0.7"))
    # far skyline
    d = "M-10 600"
    x = -10
    while x < 560:
        w = rng.uniform(26, 50)
        d += "V%sH%s" % (f(600 - rng.uniform(130, 290)), f(x + w))
        x += w
    s.add(path(d + "V600Z", fill="#7B67AC", opacity="0.85"))
    # near blocks with lit windows
    lit = ""
    blocks = [(0, 64, 250), (60, 120, 190), (150, 190, 300), (340, 380, 230), (470, 545, 270)]
    for x0, x1, h in blocks:
        s.add(rect(x0, 600 - h, x1 - x0, h + 4, fill=s.lin([(0, "#6B5AA4"), (100, "#4A3D7E")], 0, 0, 100, 0),
                   stroke=PLUM, stroke_width=2.5))
        cols = int((x1 - x0 - 10) // 11)
        lit += windows_path(x0 + 7, 600 - h + 10, cols, int((h - 20) // 12), 11, 12, 5, 7, rng, 0.4)
    s.add(path(lit, fill="#FFE4A0", opacity="0.85"))
    s.add(group(empire(s, 2.5, rng=rng), transform=tr(270, 602)))
    s.add(group(crown_tower(s, 2.5, rng=rng), transform=tr(430, 602)))
    # river with reflections, then the promenade deck
    s.add(rect(0, 598, W, 60, fill=s.lin([(0, "#4F4287"), (100, "#6B59A0")])))
    ref = ""
    for _ in range(26):
        x = rng.uniform(0, 530)
        ref += "M%s %sh%s" % (f(x), f(rng.uniform(606, 650)), f(rng.uniform(8, 30)))
    s.add(path(ref, stroke="#FFD9A0", stroke_width=2.5, opacity="0.7", stroke_linecap="round"))
    s.add(rect(0, 656, W, 304, fill=s.lin([(0, "#B8A6D6"), (100, "#9885BF")])))
    s.add(path("".join("M0 %dH540" % y for y in (700, 752, 812, 880)), stroke="#8C78B4", stroke_width=2.0))
    s.add(path("".join("M%d %dV%d" % (x + (i % 2) * 60, y0, y1) for i, (y0, y1) in enumerate([(656, 700), (700, 752), (752, 812), (812, 880), (880, 960)])
                       for x in range(40, 540, 120)), stroke="#8C78B4", stroke_width=2.0))
    # railing
    s.add(path("".join("M%d 626V670" % x for x in range(10, 540, 36)), stroke=PLUM, stroke_width=3.0))
    s.add(rect(-4, 620, 548, 9, 4, fill="#D9CCEF", stroke=PLUM, stroke_width=2.5))
    s.add(rect(-4, 650, 548, 5, 2, fill="#D9CCEF", stroke=PLUM, stroke_width=1.5))
    s.add(rect(-4, 668, 548, 8, fill="#CBBBE5", stroke=PLUM, stroke_width=2.0))
    # string lights
    s.add(path("M-10 560Q135 620 270 575Q405 620 550 560", fill="none", stroke=PLUM, stroke_width=1.5))
    for i in range(8):
        t = (i + 0.5) / 8
        for side in (0, 1):
            xa, xc, xb = (-10, 135, 270) if side == 0 else (270, 405, 550)
            ya, yc, yb = (560, 620, 575) if side == 0 else (575, 620, 560)
            x = (1 - t) ** 2 * xa + 2 * (1 - t) * t * xc + t * t * xb
            y = (1 - t) ** 2 * ya + 2 * (1 - t) * t * yc + t * t * yb
            c = ["#FFE4A0", "#FFB8CD", "#BFF0DC"][(i + side) % 3]
            s.add(soft_glow(s, x, y + 5, 14, c, 0.7), circle(x, y + 5, 4.5, fill=c, stroke=PLUM, stroke_width=1.2))
    return s


def tokyo_full():
    s = Svg(W, H)
    rng = random.Random(51)
    s.add(rect(0, 0, W, 620, fill=s.lin([(0, "#BDE2F4"), (50, "#E6E2F6"), (100, "#FCE0EA")])))
    s.add(soft_glow(s, 160, 200, 140, WHITE, 0.8))
    for cx, cy, w in [(380, 120, 160), (120, 300, 120)]:
        s.add(path(cloud_d(cx, cy, w), fill=WHITE, opacity="0.8"))
    # mountain
    s.add(path("M-20 600L120 420Q200 300 240 300Q280 300 360 420L520 600Z", fill=s.lin([(0, "#CFC3EC"), (100, "#E9DDF3")]),
               stroke="#A99AD0", stroke_width=2.0, stroke_linejoin="round"))
    s.add(path("M196 330Q240 290 284 330L300 352L280 344L262 360L240 344L220 362L204 346L182 354Z", fill=WHITE,
               stroke="#A99AD0", stroke_width=1.5, stroke_linejoin="round"))
    s.add(path(rooftops(rng, -10, 560, 600, 20, 50, 30, 60, mansard=False), fill="#DCCDEA"))
    s.add(group(pagoda(s, 2.5), transform=tr(390, 604)))
    # ground: raked gravel
    s.add(rect(0, 600, W, 360, fill=s.lin([(0, "#F6E6E0"), (100, "#EDD6D3")])))
    s.add(rect(-4, 598, 548, 12, 3, fill="#E8D3D0", stroke=PLUM, stroke_width=2.0))
    rk = ""
    for i in range(7):
        y = 650 + i * 44 + i * i * 2
        rk += "M-10 %sQ135 %s 270 %sT550 %s" % (f(y), f(y - 10), f(y), f(y))
    s.add(path(rk, fill="none", stroke="#E2C3C3", stroke_width=2.5))
    # stone lantern on the left
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    s.add(rect(62, 560, 16, 60, fill="#D8CEDB", **o), rect(44, 614, 52, 12, 3, fill="#D8CEDB", **o),
          rect(50, 530, 40, 30, 4, fill="#FFF1C9", **o), path("M34 532L70 504L106 532Z", fill="#C4B8CC", **o),
          soft_glow(s, 70, 545, 40, "#FFE9A8", 0.6))
    # cherry tree on the left, a branch from the right
    s.add(path("M-10 640C20 560 40 470 30 380C60 330 90 300 130 280M30 420C10 390 0 360 -10 350M44 460C80 440 110 420 150 420",
               fill="none", stroke=PLUM, stroke_width=16.0, stroke_linecap="round"))
    s.add(path("M-10 640C20 560 40 470 30 380C60 330 90 300 130 280M30 420C10 390 0 360 -10 350M44 460C80 440 110 420 150 420",
               fill="none", stroke="#9A6170", stroke_width=11.0, stroke_linecap="round"))
    for cx, cy, r in [(130, 270, 60), (40, 330, 60), (150, 410, 46), (-10, 330, 50), (80, 250, 50)]:
        s.add(blossom_cluster(rng, cx, cy, r, 16))
    s.add(path("M550 120C500 130 460 150 420 190M480 140C470 110 450 90 430 80", fill="none", stroke=PLUM, stroke_width=12.0,
               stroke_linecap="round"))
    s.add(path("M550 120C500 130 460 150 420 190M480 140C470 110 450 90 430 80", fill="none", stroke="#9A6170", stroke_width=8.0,
               stroke_linecap="round"))
    for cx, cy, r in [(420, 190, 40), (440, 80, 38), (520, 120, 46), (480, 170, 36)]:
        s.add(blossom_cluster(rng, cx, cy, r, 12))
    # drifting petals
    pet = []
    for _ in range(34):
        x, y = rng.uniform(0, 540), rng.uniform(200, 940)
        pet.append(ellipse(0, 0, 5, 3, fill=rng.choice(["#F7AFC7", "#FBC6D8"]), transform=tr(x, y, rot=rng.uniform(0, 180))))
    s.add(group(pet, opacity="0.85"))
    return s


def rome_full():
    s = Svg(W, H)
    rng = random.Random(61)
    s.add(rect(0, 0, W, 620, fill=s.lin([(0, "#FFC396"), (45, "#FFDDB4"), (100, "#FFF1DA")])))
    s.add(soft_glow(s, 120, 150, 190, "#FFF5D6", 0.95))
    s.add(circle(120, 150, 56, fill=s.lin([(0, "#FFFCEB"), (100, "#FFE7A6")]), stroke="#F3B770", stroke_width=2.5))
    for cx, cy, w in [(400, 130, 150), (300, 250, 110)]:
        s.add(path(cloud_d(cx, cy, w), fill="#FFF6E8", opacity="0.85"))
    s.add(path(rooftops(rng, -10, 560, 600, 40, 90, 40, 80, mansard=False), fill="#F2C9A4", opacity="0.8"))
    birds = "".join("M%s %sq6 -6 12 0q6 -6 12 0" % (f(x), f(y)) for x, y in [(250, 120), (280, 100), (230, 90)])
    s.add(path(birds, fill="none", stroke=PLUM_M, stroke_width=2.0, stroke_linecap="round"))
    s.add(group(colosseum(s, 2.5), transform=tr(270, 600)))
    s.add(cypress(s, 20, 604, 220))
    s.add(umbrella_pine(s, 70, 604, 240))
    s.add(cypress(s, 522, 604, 200))
    # piazza
    s.add(rect(0, 600, W, 360, fill=s.lin([(0, "#F7DEC3"), (100, "#EDC7A4")])))
    s.add(rect(-4, 598, 548, 12, 3, fill="#F1D0B0", stroke=PLUM, stroke_width=2.0))
    s.add(path(paving(0, W, 610, 960, 6, 270, 10), fill="none", stroke="#DDAE8A", stroke_width=2.0, opacity="0.7"))
    # terracotta pots at the sides
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    for x in (40, 500):
        s.add(circle(x, 860, 28, fill="#A9D6A8", **o), circle(x - 10, 850, 6, fill="#F7B3C8"), circle(x + 12, 864, 6, fill=WHITE),
              path("M%d 872H%dL%d 930H%dZ" % (x - 30, x + 30, x + 22, x - 22), fill="#E79A72", **o))
    return s


def rio_full():
    s = Svg(W, H)
    rng = random.Random(71)
    s.add(rect(0, 0, W, 500, fill=s.lin([(0, "#7CCEEE"), (60, "#BDE9F5"), (100, "#E8F8F4")])))
    s.add(soft_glow(s, 430, 120, 150, "#FFF6CF", 0.95))
    s.add(circle(430, 120, 46, fill=s.lin([(0, "#FFFBE0"), (100, "#FFE08A")]), stroke="#F2B75A", stroke_width=2.5))
    for cx, cy, w in [(120, 140, 150), (300, 220, 110)]:
        s.add(path(cloud_d(cx, cy, w), fill=WHITE, opacity="0.9"))
    s.add(path("M-10 480Q60 400 120 430Q200 380 260 440Q330 420 400 460Q470 430 560 470V500H-10Z", fill="#A9D7CF"))
    s.add(group(sugarloaf(s, 2.5), transform=tr(330, 486)))
    gulls = "".join("M%s %sq6 -6 12 0q6 -6 12 0" % (f(x), f(y)) for x, y in [(220, 300), (250, 280), (160, 260)])
    s.add(path(gulls, fill="none", stroke=PLUM, stroke_width=2.0, stroke_linecap="round"))
    # sea
    s.add(rect(0, 482, W, 130, fill=s.lin([(0, "#4FBFD2"), (100, "#A6E6E3")]), stroke=PLUM, stroke_width=2.0))
    wv = ""
    for i in range(5):
        y = 500 + i * 22
        for j in range(6):
            x = rng.uniform(-20, 520)
            wv += "M%s %sq10 -6 20 0q10 6 20 0" % (f(x), f(y))
    s.add(path(wv, fill="none", stroke=WHITE, stroke_width=2.5, opacity="0.7", stroke_linecap="round"))
    o = dict(stroke=PLUM, stroke_width=2.0, stroke_linejoin="round")
    s.add(path("M150 520H196L188 530H158Z", fill=WHITE, **o), path("M174 518V480L196 514Z", fill=PINK, **o))
    # sand
    s.add(path("M-10 600Q140 586 270 598T550 596V960H-10Z", fill=s.lin([(0, "#FCEBC8"), (100, "#F4D7A6")])))
    s.add(path("M-10 600Q140 586 270 598T550 596", fill="none", stroke=WHITE, stroke_width=6.0, opacity="0.8"))
    dots = ""
    for _ in range(60):
        dots += "M%s %sh2" % (f(rng.uniform(0, 540)), f(rng.uniform(640, 900)))
    s.add(path(dots, stroke="#E5C38E", stroke_width=3.0, stroke_linecap="round"))
    # wave mosaic promenade along the bottom
    s.add(rect(0, 906, W, 54, fill=CREAM))
    mosaic = "M-20 932" + "".join("q15 -22 30 0t30 0" for _ in range(11))
    s.add(path(mosaic, fill="none", stroke="#6F5A78", stroke_width=8.0, stroke_linecap="round"))
    s.add(rect(-4, 904, 548, 6, fill="#E7CFA8", stroke=PLUM, stroke_width=1.5))
    s.add(palm(s, 30, 720, 430, 14))
    s.add(palm(s, 524, 700, 300, -16))
    # beach umbrella
    s.add(path("M452 760L436 600", stroke=PLUM, stroke_width=4.0, stroke_linecap="round"))
    ub = []
    for i in range(4):
        a0 = 180 + i * 45
        ub.append(path("M436 600L%s %sQ%s %s %s %sZ" % (
            f(436 + 70 * math.cos(math.radians(a0 - 10))), f(600 + 70 * math.sin(math.radians(a0 - 10)) * 0.6 + 10),
            f(436 + 76 * math.cos(math.radians(a0 + 12.5))), f(600 + 76 * math.sin(math.radians(a0 + 12.5)) * 0.6 + 6),
            f(436 + 70 * math.cos(math.radians(a0 + 35))), f(600 + 70 * math.sin(math.radians(a0 + 35)) * 0.6 + 10)),
            fill=PINK if i % 2 == 0 else WHITE, stroke=PLUM, stroke_width=2.0, stroke_linejoin="round"))
    s.add(group(ub, transform="rotate(-8 436 600)"))
    return s


# ---- thumbnails ---------------------------------------------------------------

def thumb(sky, ground, landmark, extras_back=(), extras_front=(), scale=0.2, base=122, cx=80):
    s = Svg(160, 160)
    x, y, w, h, r = 3, 3, 154, 154, 30
    s.add(rect(x, y, w, h, r, fill=s.lin(sky)))
    for e in extras_back:
        s.add(e(s) if callable(e) else e)
    sw = 2.0 / scale
    s.add(group(landmark(s, sw), transform=tr(cx, base, scale)))
    s.add(path(round_rect_bottom_d(x, y, w, h, r, base), fill=s.lin(ground)))
    s.add(path("M%d %dH%d" % (x, base, x + w), stroke=PLUM, stroke_width=2.0))
    for e in extras_front:
        s.add(e(s) if callable(e) else e)
    s.add(rect(x, y, w, h, r, fill="none", stroke=PLUM, stroke_width=3.0))
    s.add(rect(x + 5, y + 5, w - 10, h - 10, r - 5, fill="none", stroke=WHITE, stroke_width=2.0, opacity="0.7"))
    s.add(path("M22 40A60 60 0 0 1 40 20", fill="none", stroke=WHITE, stroke_width=4.0, opacity="0.8", stroke_linecap="round"))
    return s


def thumbs():
    out = {}
    out["paris"] = thumb([(0, "#8F7CC4"), (60, "#EDB0CC"), (100, "#FFD9B8")], [(0, "#F0DADB"), (100, "#E2C6CC")],
                         eiffel, scale=0.2,
                         extras_back=[sparkle(40, 44, 5), sparkle(120, 30, 4), circle(30, 70, 1.8, fill=WHITE),
                                      path("M130 52A12 12 0 1 1 118 40A9 9 0 1 0 130 52Z", fill="#FFF3D6", stroke=PLUM, stroke_width=1.5)])
    out["london"] = thumb([(0, "#A2A2BE"), (100, "#E0DAE4")], [(0, "#C4BED1"), (100, "#ABA4BF")],
                          lambda s, sw: clock_tower(s, sw), scale=0.17, cx=56,
                          extras_back=[path(cloud_d(110, 50, 70), fill="#C2BED2"), path(cloud_d(40, 36, 50), fill="#CFCBDC")],
                          extras_front=[lambda s: group(red_bus(s, sw=2.0 / 0.22), transform=tr(84, 130, 0.22)),
                                        path(rain(random.Random(5), 14, 10, 10, 150, 110), stroke=WHITE, stroke_width=1.5,
                                             opacity="0.6", stroke_linecap="round")])
    out["newyork"] = thumb([(0, "#2E2A62"), (60, "#6A4F9A"), (100, "#E3A0B8")], [(0, "#B8A6D6"), (100, "#9885BF")],
                           lambda s, sw: empire(s, sw, rng=random.Random(3)) + [
                               group(crown_tower(s, sw, rng=random.Random(4)), transform=tr(150, 40, 0.8))], scale=0.2, cx=68,
                           extras_back=[circle(120, 40, 14, fill="#FFF6DC", stroke=PLUM, stroke_width=1.5), sparkle(40, 30, 5),
                                        sparkle(90, 60, 3), circle(26, 60, 1.8, fill=WHITE), circle(60, 24, 1.5, fill=WHITE)])
    out["tokyo"] = thumb([(0, "#BDE2F4"), (100, "#FCE0EA")], [(0, "#F6E6E0"), (100, "#EDD6D3")],
                         lambda s, sw: pagoda(s, sw), scale=0.27, cx=96,
                         extras_back=[path("M3 124L40 80Q56 62 66 80L100 124Z", fill="#D9CEF0", stroke="#A99AD0", stroke_width=1.5)],
                         extras_front=[path("M8 112Q18 84 34 50M22 80Q36 72 46 74", fill="none", stroke="#9A6170", stroke_width=5.0,
                                            stroke_linecap="round"),
                                       blossom_cluster(random.Random(8), 40, 46, 20, 16), blossom_cluster(random.Random(9), 46, 72, 12, 10),
                                       blossom_cluster(random.Random(10), 18, 66, 12, 10)])
    out["rome"] = thumb([(0, "#FFC396"), (100, "#FFF1DA")], [(0, "#F7DEC3"), (100, "#EDC7A4")],
                        lambda s, sw: colosseum(s, sw), scale=0.3, cx=76,
                        extras_back=[circle(122, 42, 16, fill="#FFF6D6", stroke="#F3B770", stroke_width=2.0)],
                        extras_front=[lambda s: cypress(s, 140, 124, 60, sw=2.0)])
    out["rio"] = thumb([(0, "#7CCEEE"), (100, "#E8F8F4")], [(0, "#FCEBC8"), (100, "#F4D7A6")],
                       lambda s, sw: sugarloaf(s, sw), scale=0.3, cx=84, base=106,
                       extras_back=[circle(138, 36, 11, fill="#FFF3B8", stroke="#F2B75A", stroke_width=1.5)],
                       extras_front=[rect(4, 100, 152, 8, fill="#6CCAD6")])
    return out


def build(out_dir):
    sizes = {}
    for name, fn in [("paris", paris_full), ("london", london_full), ("newyork", newyork_full), ("tokyo", tokyo_full),
                     ("rome", rome_full), ("rio", rio_full)]:
        sizes[name] = fn().save("%s/%s.svg" % (out_dir, name))
    for name, svg in thumbs().items():
        sizes["city_icon_" + name] = svg.save("%s/city_icon_%s.svg" % (out_dir, name))
    return sizes
