"""UI pictures: backgrounds, emblem, bars, buttons, icons and panel (data/art/ui)."""

import math
import random

from svgkit import *


def preloader_bg():
    s = Svg(540, 960)
    rng = random.Random(7)
    s.add(rect(0, 0, 540, 960, fill=s.lin([(0, "#FBD9E6"), (55, "#EBDDF8"), (100, "#D6F1E8")])))
    glow = s.rad([(0, WHITE, 0.75), (100, WHITE, 0)])
    for cx, cy, r in [(90, 150, 190), (460, 380, 230), (150, 720, 220), (470, 880, 160)]:
        s.add(circle(cx, cy, r, fill=glow))
    # soft floating bubbles
    for _ in range(14):
        s.add(circle(rng.uniform(0, 540), rng.uniform(0, 960), rng.uniform(8, 28), fill=WHITE,
                     opacity="%.2f" % rng.uniform(0.18, 0.35)))
    for _ in range(10):
        x, y = rng.uniform(30, 510), rng.uniform(30, 930)
        s.add(heart(x, y, rng.uniform(7, 13), fill=rng.choice([PINK, LAV, PINK_D]), opacity="%.2f" % rng.uniform(0.35, 0.6)))
    s.add(sparkle_field(rng, 10, 10, 530, 950, 34, 5, 16, colors=(WHITE, WHITE, GOLD), opmin=0.6, dots=40))
    return s


def hanger(cx, top, w, col=PLUM, sw=5):
    """Coat hanger: hook above (cx, top), bar width w."""
    hook = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %s" % (
        f(cx - 9), f(top + 12), f(cx - 10), f(top - 2), f(cx + 10), f(top - 4), f(cx + 8), f(top + 10),
        f(cx + 6), f(top + 16), f(cx), f(top + 18), f(cx), f(top + 26))
    bar = "M%s %sL%s %sQ%s %s %s %sZ" % (f(cx), f(top + 26), f(cx + w / 2), f(top + 26 + w * 0.2),
                                          f(cx), f(top + 26 + w * 0.26), f(cx - w / 2), f(top + 26 + w * 0.2))
    return (path(hook, fill="none", stroke=col, stroke_width=float(sw), stroke_linecap="round") +
            path(bar, fill="none", stroke=col, stroke_width=float(sw), stroke_linejoin="round"))


def girl_bust(s, cx, base, sc=1.0, dress=PINK, dress_d=PINK_D):
    """Girl doll head and shoulders; base is the bottom of the shoulders."""
    items = []
    o = dict(stroke=PLUM, stroke_width=3.0 / sc, stroke_linejoin="round")
    # back hair falls behind the shoulders
    items.append(path("M-40 -60C-52 -110 -44 -160 0 -164C44 -160 52 -110 40 -60C36 -40 -44 -40 -40 -60Z", fill=HAIR, **o))
    items.append(path("M-62 0C-62 -30 -40 -44 -16 -46L16 -46C40 -44 62 -30 62 0Z",
                      fill=s.lin([(0, dress), (100, dress_d)]), **o))
    items.append(path("M-16 -46Q0 -30 16 -46", fill="none", stroke=PLUM, stroke_width=2.0 / sc))
    items.append(rect(-8, -66, 16, 22, fill=SKIN, stroke=PLUM, stroke_width=2.0 / sc))
    items.append(ellipse(0, -100, 34, 38, fill=SKIN, **o))
    # fringe and side buns
    items.append(path("M-35 -100C-40 -140 -10 -148 0 -142C14 -150 42 -138 35 -100C28 -118 16 -124 4 -120C-8 -130 -26 -124 -35 -100Z", fill=HAIR, **o))
    items.append(circle(-36, -136, 14, fill=HAIR, **o))
    items.append(circle(36, -136, 14, fill=HAIR, **o))
    # bow on the right bun
    items.append(path("M36 -150L22 -160L24 -142ZM36 -150L50 -160L48 -142Z", fill=PINK, **o))
    items.append(circle(36, -150, 4, fill=PINK_D, stroke=PLUM, stroke_width=2.0 / sc))
    items += face(s, 0, -98, 1.0, sc)
    return group(items, transform=tr(cx, base, sc))


def boy_bust(s, cx, base, sc=1.0, shirt=LAV, shirt_d=LAV_D):
    items = []
    o = dict(stroke=PLUM, stroke_width=3.0 / sc, stroke_linejoin="round")
    items.append(path("M-64 0C-64 -32 -42 -46 -16 -48L16 -48C42 -46 64 -32 64 0Z",
                      fill=s.lin([(0, shirt), (100, shirt_d)]), **o))
    items.append(rect(-8, -68, 16, 22, fill=SKIN, stroke=PLUM, stroke_width=2.0 / sc))
    # collar and bow tie
    items.append(path("M-18 -48L0 -34L18 -48L12 -30L0 -34L-12 -30Z", fill=WHITE, **o))
    items.append(path("M0 -34L-12 -40L-12 -26ZM0 -34L12 -40L12 -26Z", fill=MINT_D, **o))
    items.append(ellipse(0, -102, 34, 37, fill=SKIN, **o))
    items.append(ellipse(-34, -98, 6, 9, fill=SKIN, **o))
    items.append(ellipse(34, -98, 6, 9, fill=SKIN, **o))
    items.append(path("M-36 -100C-44 -140 -16 -150 4 -144C30 -150 46 -132 36 -100C32 -114 26 -120 18 -122C6 -116 -10 -118 -20 -126C-26 -118 -32 -112 -36 -100Z",
                      fill="#8C5A48", **o))
    items += face(s, 0, -98, 1.0, sc)
    return group(items, transform=tr(cx, base, sc))


def face(s, cx, cy, k, sc):
    """Two shiny eyes, rosy cheeks and a small smile."""
    out = []
    for dx in (-13, 13):
        out.append(ellipse(cx + dx * k, cy + 2 * k, 4.2 * k, 5.4 * k, fill=PLUM))
        out.append(circle(cx + dx * k + 1.4 * k, cy + 0.2 * k, 1.6 * k, fill=WHITE))
        out.append(ellipse(cx + dx * 1.45 * k, cy + 13 * k, 6 * k, 3.6 * k, fill=PINK_D, opacity="0.55"))
    out.append(path("M%s %sQ%s %s %s %s" % (f(cx - 7 * k), f(cy + 14 * k), f(cx), f(cy + 21 * k), f(cx + 7 * k), f(cy + 14 * k)),
                    fill="none", stroke=PLUM, stroke_width=2.6 / sc, stroke_linecap="round"))
    return out


def title_emblem():
    s = Svg(420, 300)
    # scalloped badge
    n = 28
    d = ""
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        x, y = 210 + 166 * math.cos(a), 140 + 120 * math.sin(a)
        if i == 0:
            d = "M%s %s" % (f(x), f(y))
        else:
            am = 2 * math.pi * (i - 0.5) / n
            d += "Q%s %s %s %s" % (f(210 + 182 * math.cos(am)), f(140 + 134 * math.sin(am)), f(x), f(y))
    s.add(path(d + "Z", fill=s.lin([(0, "#FBC6D7"), (100, "#E9A0BB")]), stroke=PLUM, stroke_width=3.0, stroke_linejoin="round"))
    s.add(ellipse(210, 138, 150, 108, fill=s.lin([(0, CREAM), (100, "#FBE9EE")]), stroke=PLUM, stroke_width=3.0))
    s.add(ellipse(210, 138, 140, 98, fill="none", stroke=PINK_D, stroke_width=2.0, stroke_dasharray="6 6", opacity="0.8"))
    s.add(ellipse(210, 100, 120, 50, fill=WHITE, opacity="0.45"))
    # rail with a hanger between the dolls
    s.add(hanger(210, 40, 60, col=PLUM_M, sw=4))
    s.add(heart(210, 92, 16, fill=PINK_D, stroke=PLUM, stroke_width=3.0))
    s.add(girl_bust(s, 148, 228, 0.82))
    s.add(boy_bust(s, 272, 228, 0.82))
    # ribbon across the bottom
    s.add(path("M40 222L86 214L80 262L40 272L58 246Z", fill=PINK_D, stroke=PLUM, stroke_width=3.0, stroke_linejoin="round"))
    s.add(path("M380 222L334 214L340 262L380 272L362 246Z", fill=PINK_D, stroke=PLUM, stroke_width=3.0, stroke_linejoin="round"))
    s.add(path("M80 210Q210 188 340 210L340 256Q210 234 80 256Z", fill=s.lin([(0, "#FBB3C9"), (100, "#EE8DAE")]),
               stroke=PLUM, stroke_width=3.0, stroke_linejoin="round"))
    s.add(path("M92 220Q210 200 328 220", fill="none", stroke=WHITE, stroke_width=3.0, opacity="0.6", stroke_linecap="round"))
    for i, x in enumerate((130, 170, 210, 250, 290)):
        y = 233 - 8 * math.cos((x - 210) / 130 * math.pi / 2) ** 2 + 2
        if i == 2:
            s.add(heart(x, y - 1, 9, fill=WHITE, stroke=PLUM, stroke_width=2.0))
        else:
            s.add(sparkle(x, y, 7, fill=WHITE, stroke=PLUM, stroke_width=1.2))
    for x, y, r in [(30, 60, 12), (392, 52, 14), (24, 170, 8), (400, 170, 9), (352, 10, 7), (70, 14, 7)]:
        s.add(sparkle(x, y, r, fill=GOLD, stroke=PLUM, stroke_width=1.5))
    return s


def progress_frame():
    s = Svg(420, 48)
    s.add(rect(1.5, 1.5, 417, 45, 22.5, fill=s.lin([(0, "#E9D6E6"), (100, CREAM)]), stroke=PLUM, stroke_width=3.0))
    s.add(rect(6, 6, 408, 36, 18, fill="#F4E5EE", stroke="#D9BFD3", stroke_width=1.5))
    s.add(rect(8, 7.5, 404, 8, 4, fill=PLUM, opacity="0.08"))
    return s


def progress_fill():
    # Only vertical shading and evenly spaced stripes, so a cut at any width still looks whole.
    s = Svg(408, 36)
    s.add(rect(0, 0, 408, 36, 18, fill=s.lin([(0, "#FBC1D3"), (55, "#F08FB0"), (100, "#DE7398")])))
    stripes = []
    for i in range(-2, 30):
        x = i * 18
        stripes.append("M%s 3L%s 3L%s 33L%s 33Z" % (f(x + 10), f(x + 18), f(x + 8), f(x)))
    s.add(path("".join(stripes), fill=WHITE, opacity="0.16"))
    s.add(rect(10, 5, 388, 8, 4, fill=WHITE, opacity="0.55"))
    s.add(rect(0.75, 0.75, 406.5, 34.5, 17.25, fill="none", stroke="#C9577F", stroke_width=1.5))
    return s


# Button fills carry white bold labels: every stop of the face keeps at least 4.5 : 1 against white, so
# small labels read as well as large ones (tools/contrast.py measures it on the shipped scenes).
BUTTONS = {
    "pink": ("#C64877", "#B23666", "#86204A"),
    "lavender": ("#7C5CC3", "#6748AE", "#4A2F8C"),
    "mint": ("#23836A", "#1B7257", "#12553F"),
}


def button(kind):
    light, mid, dark = BUTTONS[kind]
    s = Svg(360, 96)
    s.add(rect(3, 4, 354, 89, 44.5, fill=dark, stroke=PLUM, stroke_width=3.0))
    s.add(rect(4.5, 5.5, 351, 76, 38, fill=s.lin([(0, light), (100, mid)])))
    # A thin gloss along the top edge, above where the label's letters start.
    s.add(rect(40, 9, 280, 12, 6, fill=WHITE, opacity="0.3"))
    s.add(sparkle(32, 30, 9, fill=WHITE, opacity="0.95"))
    s.add(circle(50, 20, 2.5, fill=WHITE, opacity="0.9"))
    return s


ICON_COLOURS = {
    "pink": ("#FDD3E0", "#F29BB8", "#D67396"),
    "lavender": ("#E6DBFB", "#BCA5EA", "#8F74CB"),
    "mint": ("#D2F5E7", "#8FD9BC", "#55B28C"),
    "gold": ("#FFF0C4", "#FFD27A", "#E3A445"),
}


def icon_base(s, kind):
    light, mid, dark = ICON_COLOURS[kind]
    return [
        circle(48, 48, 44.5, fill=dark, stroke=PLUM, stroke_width=3.0),
        circle(48, 45, 40.5, fill=s.lin([(0, light), (100, mid)])),
        path("M20 38A30 28 0 0 1 76 38A30 16 0 0 0 20 38Z", fill=WHITE, opacity="0.5"),
        sparkle(24, 30, 6, fill=WHITE),
    ]


def glyph_fill(d, fill=WHITE, sw=3.5):
    return path(d, fill=fill, stroke=PLUM, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")


def icon(kind, glyph):
    s = Svg(96, 96)
    s.add(*icon_base(s, kind))
    s.add(*glyph(s))
    return s


def g_play(s):
    return [glyph_fill("M39 27Q36 25 36 29L36 63Q36 67 39 65L66 49Q69 47 66 45Z")]


def g_star(s):
    return [poly(star_points(48, 47, 27, 0.47), fill=s.lin([(0, "#FFF3C8"), (100, GOLD)]), stroke=PLUM, stroke_width=3.5,
                 stroke_linejoin="round"),
            path("M41 40L46 30", stroke=WHITE, stroke_width=3.0, stroke_linecap="round", opacity="0.9")]


def g_games(s):
    pad = "M30 36H66A14 14 0 0 1 80 50L80 56A10 10 0 0 1 64 63L58 58H38L32 63A10 10 0 0 1 16 56L16 50A14 14 0 0 1 30 36Z"
    return [glyph_fill(pad),
            path("M30 44V56M24 50H36", stroke=PLUM, stroke_width=4.0, stroke_linecap="round"),
            circle(62, 46, 3.6, fill=PINK_D, stroke=PLUM, stroke_width=1.8),
            circle(69, 53, 3.6, fill=MINT_D, stroke=PLUM, stroke_width=1.8),
            circle(55, 53, 3.6, fill=LAV_D, stroke=PLUM, stroke_width=1.8)]


def g_close(s):
    return [sticker_stroke("M34 31L62 59M62 31L34 59", 9)]


def g_exit(s):
    # A door left ajar with an arrow going out of it: leaving the game, not closing a window.
    return [glyph_fill("M26 24H50Q53 24 53 27V69Q53 72 50 72H26Q23 72 23 69V27Q23 24 26 24Z", fill=LAV_L),
            glyph_fill("M26 26L44 32V72L26 69Z", fill=LAV_D, sw=3.0),
            circle(39, 51, 2.4, fill=PLUM),
            sticker_stroke("M50 48H74M65 39L74 48L65 57", 7)]


def g_info(s):
    return [circle(48, 28, 6.5, fill=WHITE, stroke=PLUM, stroke_width=3.5),
            glyph_fill("M40 41H52V62H57V68H39V62H44V47H40Z")]


def g_prev(s):
    return [sticker_stroke("M54 29L37 45L54 61", 9)]


def g_next(s):
    return [sticker_stroke("M42 29L59 45L42 61", 9)]


def g_back(s):
    return [sticker_stroke("M44 29L28 45L44 61M30 45H66", 8)]


SPEAKER = "M24 38H34L48 27Q51 25 51 29V61Q51 65 48 63L34 52H24Q21 52 21 49V41Q21 38 24 38Z"


def g_sound_on(s):
    return [glyph_fill(SPEAKER),
            sticker_stroke("M59 37Q64 45 59 53", 4.5, ow=4),
            sticker_stroke("M66 30Q76 45 66 60", 4.5, ow=4)]


def g_sound_off(s):
    return [glyph_fill(SPEAKER),
            sticker_stroke("M60 38L74 52M74 38L60 52", 5, ow=4)]


def g_camera(s):
    return [glyph_fill("M26 36H36L40 29H56L60 36H70Q76 36 76 42V61Q76 66 70 66H26Q20 66 20 61V42Q20 36 26 36Z"),
            circle(48, 50, 11, fill=s.lin([(0, LAV_L), (100, LAV_D)]), stroke=PLUM, stroke_width=3.0),
            circle(45, 47, 3.2, fill=WHITE),
            rect(63, 40, 7, 4, 2, fill=PINK_D)]


def g_trash(s):
    return [glyph_fill("M30 37H66L62 68Q61 71 58 71H38Q35 71 34 68Z"),
            glyph_fill("M25 31Q25 28 28 28H68Q71 28 71 31V35H25Z"),
            path("M41 28V25Q41 22 44 22H52Q55 22 55 25V28", fill="none", stroke=PLUM, stroke_width=3.0),
            path("M41 44V63M48 44V63M55 44V63", stroke=PINK_D, stroke_width=3.0, stroke_linecap="round")]


def g_check(s):
    return [sticker_stroke("M30 47L43 60L67 33", 9)]


def icon_shoulders(s, col, col_d):
    # The lower edge follows the icon's face circle, since clipping is not available.
    r = 40.5
    y = 74.0
    hw = math.sqrt(r * r - (y - 45) ** 2)
    d = "M%s %sC%s 70 38 66 42 65H54C58 66 %s 70 %s %sA%s %s 0 0 1 %s %sZ" % (
        f(48 - hw), f(y), f(48 - hw + 6), f(48 + hw - 6), f(48 + hw), f(y), f(r), f(r), f(48 - hw), f(y))
    return path(d, fill=s.lin([(0, col), (100, col_d)]), stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")


def g_girl(s):
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    return [circle(28, 30, 9, fill=HAIR, **o), circle(68, 30, 9, fill=HAIR, **o),
            path("M22 54C18 30 30 20 48 20C66 20 78 30 74 54C72 68 24 68 22 54Z", fill=HAIR, **o),
            icon_shoulders(s, LAV_L, LAV), rect(43, 62, 10, 6, fill=SKIN),
            path("M40 66Q48 74 56 66", fill="none", stroke=WHITE, stroke_width=3.0, stroke_linecap="round"),
            ellipse(48, 50, 20, 21, fill=SKIN, **o),
            path("M28 48C26 32 40 28 48 32C58 26 72 34 68 48C62 40 56 38 50 40C42 36 34 40 28 48Z", fill=HAIR, **o),
            path("M68 24L58 18L60 32ZM68 24L78 18L76 32Z", fill=PINK, **o),
            circle(68, 24, 3, fill=PINK_D)] + face(s, 48, 50, 0.62, 1.6)


def g_boy(s):
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    return [icon_shoulders(s, MINT_L, MINT), rect(43, 62, 10, 6, fill=SKIN),
            ellipse(48, 50, 20, 21, fill=SKIN, **o),
            ellipse(28, 52, 4, 6, fill=SKIN, **o), ellipse(68, 52, 4, 6, fill=SKIN, **o),
            path("M27 50C22 28 38 20 50 24C64 20 76 32 69 50C66 42 62 38 56 37C48 40 40 40 34 35C32 40 29 44 27 50Z", fill="#8C5A48", **o)
            ] + face(s, 48, 50, 0.62, 1.6) + [
            path("M48 72L39 67L39 77ZM48 72L57 67L57 77Z", fill=PINK_D, **o)]


ICONS = {
    "play": ("mint", g_play),
    "star": ("pink", g_star),
    "games": ("lavender", g_games),
    "close": ("pink", g_close),
    "exit": ("pink", g_exit),
    "back": ("lavender", g_back),
    "info": ("gold", g_info),
    "prev": ("lavender", g_prev),
    "next": ("lavender", g_next),
    "sound_on": ("mint", g_sound_on),
    "sound_off": ("lavender", g_sound_off),
    "camera": ("mint", g_camera),
    "trash": ("pink", g_trash),
    "check": ("mint", g_check),
    "girl": ("pink", g_girl),
    "boy": ("lavender", g_boy),
}


def panel():
    # Flat-ish shading and no corner ornaments so a stretched panel still reads as the same panel.
    s = Svg(480, 300)
    s.add(rect(3, 7, 474, 290, 34, fill="#E9C9D8", stroke=PLUM, stroke_width=3.0))
    s.add(rect(4.5, 4.5, 471, 284, 32, fill=s.lin([(0, "#FFFBF3"), (100, CREAM)]), stroke=PLUM, stroke_width=3.0))
    s.add(rect(14, 14, 452, 265, 24, fill="none", stroke=PINK, stroke_width=2.0))
    return s


# ---- start menu: boutique shop front -----------------------------------------

def dress_form(s, cx, base, dress_top, dress_bot, trim, scale=1.0):
    """Mannequin on a stand wearing a dress; base = floor y."""
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    k = scale
    items = [
        path("M%s %sL%s %sM%s %sL%s %sM%s %sV%s" % (f(cx - 26 * k), f(base), f(cx), f(base - 16 * k), f(cx + 26 * k), f(base),
                                                   f(cx), f(base - 16 * k), f(cx), f(base - 16 * k), f(base - 120 * k)),
             fill="none", stroke=PLUM_M, stroke_width=4.0 * k, stroke_linecap="round"),
        circle(cx, base - 250 * k, 8 * k, fill="#E9D8C8", **o),
        # bodice
        path("M%s %sC%s %s %s %s %s %sL%s %sC%s %s %s %s %s %sZ" % (
            f(cx - 26 * k), f(base - 236 * k), f(cx - 34 * k), f(base - 210 * k), f(cx - 18 * k), f(base - 190 * k),
            f(cx - 20 * k), f(base - 176 * k), f(cx + 20 * k), f(base - 176 * k),
            f(cx + 18 * k), f(base - 190 * k), f(cx + 34 * k), f(base - 210 * k), f(cx + 26 * k), f(base - 236 * k)),
            fill=s.lin([(0, dress_top), (100, dress_bot)]), **o),
        # skirt
        path("M%s %sC%s %s %s %s %s %sQ%s %s %s %sC%s %s %s %s %s %sZ" % (
            f(cx - 20 * k), f(base - 178 * k), f(cx - 40 * k), f(base - 150 * k), f(cx - 62 * k), f(base - 120 * k),
            f(cx - 66 * k), f(base - 96 * k), f(cx), f(base - 84 * k), f(cx + 66 * k), f(base - 96 * k),
            f(cx + 62 * k), f(base - 120 * k), f(cx + 40 * k), f(base - 150 * k), f(cx + 20 * k), f(base - 178 * k)),
            fill=s.lin([(0, dress_top), (100, dress_bot)]), **o),
        path("M%s %sQ%s %s %s %s" % (f(cx - 60 * k), f(base - 104 * k), f(cx), f(base - 92 * k), f(cx + 60 * k), f(base - 104 * k)),
             fill="none", stroke=trim, stroke_width=5.0 * k, stroke_linecap="round", stroke_dasharray="2 9"),
        path("M%s %sQ%s %s %s %s" % (f(cx - 22 * k), f(base - 180 * k), f(cx), f(base - 172 * k), f(cx + 22 * k), f(base - 180 * k)),
             fill="none", stroke=trim, stroke_width=5.0 * k, stroke_linecap="round"),
        heart(cx, base - 182 * k, 6 * k, fill=trim, stroke=PLUM, stroke_width=1.5),
    ]
    return group(items)


def suit_form(s, cx, base, coat, coat_d, scale=1.0):
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    k = scale
    return group([
        path("M%s %sL%s %sM%s %sL%s %sM%s %sV%s" % (f(cx - 26 * k), f(base), f(cx), f(base - 16 * k), f(cx + 26 * k), f(base),
                                                   f(cx), f(base - 16 * k), f(cx), f(base - 16 * k), f(base - 120 * k)),
             fill="none", stroke=PLUM_M, stroke_width=4.0 * k, stroke_linecap="round"),
        circle(cx, base - 250 * k, 8 * k, fill="#E9D8C8", **o),
        path("M%s %sC%s %s %s %s %s %sL%s %sC%s %s %s %s %s %sZ" % (
            f(cx - 30 * k), f(base - 236 * k), f(cx - 40 * k), f(base - 200 * k), f(cx - 32 * k), f(base - 150 * k),
            f(cx - 30 * k), f(base - 118 * k), f(cx + 30 * k), f(base - 118 * k),
            f(cx + 32 * k), f(base - 150 * k), f(cx + 40 * k), f(base - 200 * k), f(cx + 30 * k), f(base - 236 * k)),
            fill=s.lin([(0, coat), (100, coat_d)]), **o),
        path("M%s %sL%s %sL%s %sZ" % (f(cx - 12 * k), f(base - 238 * k), f(cx), f(base - 190 * k), f(cx + 12 * k), f(base - 238 * k)),
             fill=WHITE, **o),
        path("M%s %sL%s %sL%s %sL%s %sZ" % (f(cx), f(base - 226 * k), f(cx - 7 * k), f(base - 232 * k), f(cx - 7 * k), f(base - 220 * k), f(cx), f(base - 226 * k)),
             fill=PINK_D, stroke=PLUM, stroke_width=1.5),
        path("M%s %sL%s %sL%s %sZ" % (f(cx), f(base - 226 * k), f(cx + 7 * k), f(base - 232 * k), f(cx + 7 * k), f(base - 220 * k)),
             fill=PINK_D, stroke=PLUM, stroke_width=1.5),
        path("M%s %sL%s %sL%s %s" % (f(cx - 12 * k), f(base - 238 * k), f(cx - 4 * k), f(base - 170 * k), f(cx), f(base - 190 * k)),
             fill="none", stroke=PLUM, stroke_width=2.0),
        path("M%s %sL%s %sL%s %s" % (f(cx + 12 * k), f(base - 238 * k), f(cx + 4 * k), f(base - 170 * k), f(cx), f(base - 190 * k)),
             fill="none", stroke=PLUM, stroke_width=2.0),
        circle(cx, base - 160 * k, 2.5 * k, fill=PLUM), circle(cx, base - 142 * k, 2.5 * k, fill=PLUM),
    ])


def potted_topiary(s, cx, base, k=1.0):
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    return group([
        rect(cx - 3 * k, base - 110 * k, 6 * k, 70 * k, fill=PLUM_M),
        circle(cx, base - 120 * k, 34 * k, fill=s.rad([(0, "#C9F0DC"), (100, MINT_D)], cx=40, cy=35, r=65), **o),
        circle(cx - 12 * k, base - 130 * k, 4 * k, fill=PINK), circle(cx + 14 * k, base - 112 * k, 4 * k, fill=PINK),
        circle(cx + 4 * k, base - 142 * k, 3.5 * k, fill=WHITE), circle(cx - 16 * k, base - 104 * k, 3.5 * k, fill=WHITE),
        path("M%s %sH%sL%s %sQ%s %s %s %sH%sQ%s %s %s %sZ" % (
            f(cx - 28 * k), f(base - 50 * k), f(cx + 28 * k), f(cx + 22 * k), f(base - 6 * k),
            f(cx + 21 * k), f(base), f(cx + 15 * k), f(base), f(cx - 15 * k), f(cx - 21 * k), f(base), f(cx - 22 * k), f(base - 6 * k)),
            fill=s.lin([(0, LAV), (100, LAV_D)]), **o),
        rect(cx - 32 * k, base - 56 * k, 64 * k, 12 * k, 5 * k, fill=LAV_L, **o),
    ])


def start_bg():
    s = Svg(540, 960)
    rng = random.Random(11)
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")
    # sky and clouds above the shop
    s.add(rect(0, 0, 540, 200, fill=s.lin([(0, "#D9CCF4"), (100, "#FCE3EC")])))
    for cx, cy, w in [(90, 90, 130), (420, 60, 110), (300, 150, 90)]:
        s.add(path(cloud_d(cx, cy, w), fill=WHITE, opacity="0.85"))
    # facade with soft stripes
    s.add(rect(0, 120, 540, 700, fill="#FCE6EE"))
    s.add(path("".join("M%d 120h30v700h-30Z" % x for x in range(15, 540, 60)), fill=WHITE, opacity="0.45"))
    s.add(rect(0, 112, 540, 22, fill=CREAM, **o))
    s.add(path(scallop_d(0, 540, 134, 18, 6) + "Z", fill=CREAM, stroke=PLUM, stroke_width=2.5))
    # blank shop sign with hanger and heart (the title emblem sits above it)
    s.add(rect(150, 190, 240, 110, 30, fill=PLUM_M, **o))
    s.add(rect(160, 200, 220, 90, 22, fill=s.lin([(0, CREAM), (100, PINK_L)]), stroke=PLUM, stroke_width=2.0))
    s.add(hanger(270, 206, 90, col=PLUM, sw=5))
    s.add(heart(270, 262, 12, fill=PINK_D, stroke=PLUM, stroke_width=2.5))
    for x, y in [(190, 230), (350, 230), (205, 270), (335, 270)]:
        s.add(sparkle(x, y, 7, fill=GOLD, stroke=PLUM, stroke_width=1.2))
    # striped awning
    s.add(rect(24, 318, 492, 18, 6, fill=PLUM_M, **o))
    stripes = []
    for i in range(12):
        x0 = 30 + i * 40
        stripes.append(path("M%d 336H%dL%d 404H%dZ" % (x0, x0 + 40, x0 + 40 + (i - 5.5) * 2.2, x0 + (i - 5.5) * 2.2),
                            fill=PINK if i % 2 == 0 else CREAM))
    s.add(*stripes)
    s.add(path("M30 336H510L522 404H18Z", fill="none", **o))
    bumps = []
    for i in range(12):
        x0 = 18 + i * 42
        bumps.append(path("M%d 404Q%d 436 %d 404Z" % (x0, x0 + 21, x0 + 42), fill=PINK if i % 2 == 0 else CREAM,
                          stroke=PLUM, stroke_width=2.5, stroke_linejoin="round"))
    s.add(*bumps)
    # shop window
    s.add(rect(44, 446, 452, 330, 24, fill="#E7D3EE", **o))
    s.add(rect(60, 462, 420, 300, 14, fill=s.lin([(0, "#F3EEFB"), (100, "#DDF1EA")]), stroke=PLUM, stroke_width=2.5))
    s.add(path("M60 742Q270 712 480 742V762H60Z", fill=PINK_L))
    s.add(path("M60 742Q270 712 480 742", fill="none", stroke=PINK, stroke_width=2.0))
    # bunting inside the window
    s.add(path("M70 476Q270 516 470 476", fill="none", stroke=PLUM_M, stroke_width=2.0))
    cols = [PINK, LAV, MINT, GOLD]
    for i in range(9):
        t = (i + 0.5) / 9
        x = 70 + 400 * t
        y = 476 + 2 * t * (1 - t) * 40
        s.add(path("M%s %sL%s %sL%s %sZ" % (f(x - 10), f(y - 1), f(x + 10), f(y - 1), f(x), f(y + 17)),
                   fill=cols[i % 4], stroke=PLUM, stroke_width=1.8, stroke_linejoin="round"))
    s.add(dress_form(s, 150, 752, "#FBC5D6", "#EE8EAF", WHITE, 0.88))
    s.add(suit_form(s, 390, 752, "#D9CBF6", "#A993DE", 0.88))
    s.add(dress_form(s, 270, 752, "#C8F0DF", "#7FCFB0", PINK_D, 0.8))
    # glass reflections
    s.add(path("M90 470L130 470L76 600L60 600L60 540Z", fill=WHITE, opacity="0.35"))
    s.add(path("M420 462L440 462L380 600L370 600Z", fill=WHITE, opacity="0.3"))
    # flower box
    s.add(rect(36, 772, 468, 30, 10, fill=s.lin([(0, MINT), (100, MINT_D)]), **o))
    for i in range(16):
        x = 50 + i * 29 + rng.uniform(-4, 4)
        c = [PINK, WHITE, LAV, GOLD][i % 4]
        s.add(circle(x, 768 + rng.uniform(-3, 3), 8, fill=c, stroke=PLUM, stroke_width=1.8))
        s.add(circle(x, 768, 2.5, fill=GOLD_D if c != GOLD else PINK_D))
    # pavement
    s.add(rect(0, 818, 540, 142, fill=s.lin([(0, "#F1E3D8"), (100, "#E5D0C4")])))
    s.add(rect(0, 814, 540, 10, fill=CREAM_D, stroke=PLUM, stroke_width=2.0))
    tiles = "".join("M0 %dH540" % y for y in (862, 910))
    tiles += "".join("M%d 824V862M%d 862V910M%d 910V960" % (x, x + 45, x) for x in range(30, 540, 90))
    s.add(path(tiles, fill="none", stroke="#D2B9AE", stroke_width=2.0))
    s.add(potted_topiary(s, 46, 938, 1.0))
    s.add(potted_topiary(s, 494, 938, 1.0))
    s.add(sparkle_field(rng, 20, 440, 520, 760, 10, 4, 9, colors=(WHITE,), opmin=0.7))
    return s


# ---- dress-up scene: dressing room ---------------------------------------------

def curtain(s, x0, x1, top, bottom, tie_y, left_side):
    """Drape gathered towards the outer edge at tie_y."""
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")
    inner = x1 if left_side else x0
    outer = x0 if left_side else x1
    pinch = outer + (x1 - x0) * (0.35 if left_side else -0.35)
    d = "M%s %sL%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sL%s %sZ" % (
        f(outer), f(top), f(inner), f(top),
        f(inner), f(top + 200), f(pinch), f(tie_y - 60), f(pinch), f(tie_y),
        f(pinch), f(tie_y + 60), f(inner + (30 if left_side else -30)), f(bottom - 60), f(inner + (20 if left_side else -20)), f(bottom),
        f(outer), f(bottom))
    g = s.lin([(0, "#F6A9C2"), (50, "#FBD0DD"), (100, "#E98AAA")], 0, 0, 100, 0)
    items = [path(d, fill=g, **o)]
    folds = []
    for t in (0.3, 0.6):
        xa = outer + (inner - outer) * t
        xb = outer + (pinch - outer) * t
        xc = outer + (inner + (20 if left_side else -20) - outer) * t
        folds.append("M%s %sQ%s %s %s %sQ%s %s %s %s" % (f(xa), f(top + 10), f(xa), f(tie_y - 120), f(xb), f(tie_y),
                                                        f(xb), f(tie_y + 120), f(xc), f(bottom - 6)))
    items.append(path("".join(folds), fill="none", stroke="#D77597", stroke_width=2.0, opacity="0.7"))
    items.append(ellipse(pinch, tie_y, 16, 9, fill=GOLD, **o))
    return group(items)


def heart_wallpaper(s, rows, top, colour, opacity):
    """Small hearts in offset rows across the width of a 540-wide backdrop."""
    for row in range(rows):
        for col in range(8):
            x = 54 + col * 72 + (36 if row % 2 else 0) - 36
            if 0 <= x <= 540:
                s.add(heart(x, top + row * 56, 5, fill=colour, opacity=opacity))


def dressup_bg():
    s = Svg(540, 960)
    rng = random.Random(5)
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")
    s.add(rect(0, 0, 540, 620, fill=s.lin([(0, "#E7DDF7"), (100, "#F6EEF6")])))
    s.add(path("".join("M%d 0h36v620h-36Z" % x for x in range(0, 540, 72)), fill=WHITE, opacity="0.45"))
    # tiny hearts on the wallpaper, in a calm grid
    heart_wallpaper(s, 9, 110, LAV_D, "0.25")
    # soft spotlight behind the dolls
    s.add(ellipse(270, 520, 240, 320, fill=s.rad([(0, WHITE, 0.85), (100, WHITE, 0)])))
    # wainscot
    s.add(rect(0, 540, 540, 88, fill=s.lin([(0, CREAM), (100, CREAM_D)])))
    s.add(rect(0, 536, 540, 12, fill=WHITE, stroke=PLUM, stroke_width=2.0))
    for x in range(20, 540, 130):
        s.add(rect(x, 560, 110, 54, 8, fill="none", stroke="#E2C9B4", stroke_width=2.0))
    # floor boards
    s.add(rect(0, 626, 540, 334, fill=s.lin([(0, "#F5DCCB"), (100, "#EDC9B4")])))
    s.add(rect(0, 622, 540, 8, fill="#E9C6B1", stroke=PLUM, stroke_width=2.0))
    boards = "".join("M0 %dH540" % y for y in (680, 745, 820, 905))
    s.add(path(boards, fill="none", stroke="#DDB49E", stroke_width=2.0))
    joints = ""
    for i, (y0, y1) in enumerate([(630, 680), (680, 745), (745, 820), (820, 905), (905, 960)]):
        for x in range(70 + (i % 2) * 90, 540, 180):
            joints += "M%d %dV%d" % (x, y0, y1)
    s.add(path(joints, fill="none", stroke="#DDB49E", stroke_width=2.0))
    # round rug where the dolls stand
    s.add(ellipse(270, 850, 230, 70, fill="#E98AAA", **o))
    s.add(ellipse(270, 846, 214, 60, fill=s.lin([(0, PINK_L), (100, PINK)])))
    s.add(ellipse(270, 846, 186, 46, fill="none", stroke=WHITE, stroke_width=3.0, stroke_dasharray="8 8", opacity="0.9"))
    # wall sconces
    for x in (132, 408):
        s.add(ellipse(x, 300, 60, 60, fill=s.rad([(0, "#FFF2C4", 0.9), (100, "#FFF2C4", 0)])))
        s.add(path("M%d 318Q%d 330 %d 318L%d 296H%dZ" % (x - 18, x, x + 18, x + 12, x - 12), fill=GOLD, **o))
        s.add(path("M%d 296L%d 276H%dL%d 296Z" % (x - 12, x - 20, x + 20, x + 12), fill=CREAM, **o))
    # curtains and valance
    s.add(curtain(s, -4, 96, 40, 960, 560, True))
    s.add(curtain(s, 444, 544, 40, 960, 560, False))
    s.add(rect(-4, 0, 548, 48, fill=s.lin([(0, "#E98AAA"), (100, "#F6A9C2")]), **o))
    s.add(path(scallop_d(-4, 544, 48, 12, 14) + "Z", fill="#F6A9C2", **o))
    for i in range(12):
        x = -4 + (i + 0.5) * 45
        s.add(circle(x, 70, 4.5, fill=GOLD, stroke=PLUM, stroke_width=1.5))
    s.add(sparkle_field(rng, 130, 90, 410, 520, 12, 4, 10, colors=(WHITE, WHITE, GOLD), opmin=0.6))
    return s


def selection_bg():
    """The couple and girl selection's own backdrop: a quiet boutique wall with a bunting, so the cards read
    clearly and nothing of the dressing screen shows behind them."""
    s = Svg(540, 960)
    rng = random.Random(23)
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")
    s.add(rect(0, 0, 540, 960, fill=s.lin([(0, "#F3E9FB"), (100, "#FCE8EF")])))
    s.add(path("".join("M%d 0h30v960h-30Z" % x for x in range(15, 540, 60)), fill=WHITE, opacity="0.4"))
    heart_wallpaper(s, 14, 150, PINK_D, "0.18")
    # a soft light where the cards stand
    s.add(ellipse(270, 500, 300, 260, fill=s.rad([(0, WHITE, 0.8), (100, WHITE, 0)])))
    # bunting along the top
    s.add(path("M-10 40Q270 110 550 40", fill="none", stroke=PLUM, stroke_width=2.5))
    flags = ""
    for i in range(9):
        t = (i + 0.5) / 9
        x = -10 + 560 * t
        y = 40 + 140 * t * (1 - t)  # on the string's curve
        flags += "M%s %sL%s %sL%s %sZ" % (f(x - 18), f(y), f(x + 18), f(y), f(x), f(y + 34))
    s.add(path(flags, fill=PINK, **o))
    # a skirting and floor strip at the bottom
    s.add(rect(0, 860, 540, 100, fill=s.lin([(0, "#F5DCCB"), (100, "#EDC9B4")])))
    s.add(rect(0, 852, 540, 12, fill=WHITE, stroke=PLUM, stroke_width=2.0))
    s.add(sparkle_field(rng, 40, 150, 500, 820, 14, 4, 9, colors=(WHITE, WHITE, GOLD), opmin=0.5))
    return s


def build(out_dir):
    sizes = {}
    jobs = {
        "preloader_bg": preloader_bg, "title_emblem": title_emblem, "progress_frame": progress_frame,
        "progress_fill": progress_fill, "panel": panel, "start_bg": start_bg, "dressup_bg": dressup_bg,
        "selection_bg": selection_bg,
    }
    for name, fn in jobs.items():
        sizes[name] = fn().save("%s/%s.svg" % (out_dir, name))
    for kind in BUTTONS:
        sizes["button_" + kind] = button(kind).save("%s/button_%s.svg" % (out_dir, kind))
    for name, (kind, glyph) in ICONS.items():
        sizes["icon_" + name] = icon(kind, glyph).save("%s/icon_%s.svg" % (out_dir, name))
    return sizes
