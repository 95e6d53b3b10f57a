"""Wardrobe tab icons (96 x 96), in the same round sticker style as the UI icons."""

from dollkit import *
import gen_ui

O = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round", stroke_linecap="round")
O2 = dict(stroke=PLUM, stroke_width=2.2, stroke_linejoin="round", stroke_linecap="round")


def base(kind):
    p = Piece()
    for el in gen_ui.icon_base(p, kind):
        p._emit(el)
    return p


def g_hair(p):
    p.path("M20 74C14 40 28 18 48 18C68 18 82 40 76 74C66 70 62 60 62 50H34C34 60 30 70 20 74Z", fill=p.lin([(0, "#C77B5A"), (100, "#8C4F3A")]), **O)
    p.ellipse(48, 50, 17, 18, fill=SKIN, **O2)
    p.path("M30 46C28 30 40 24 48 26C58 22 70 32 66 46C60 38 54 36 48 38C42 34 36 38 30 46Z", fill="#B8643F", **O2)
    p.path("M36 26Q48 20 60 26", fill="none", stroke=WHITE, stroke_width=3.0, opacity="0.5")
    p.heart(66, 30, 6, fill=PINK, **O2)


def g_hair_boy(p):
    p.ellipse(48, 54, 19, 20, fill=SKIN, **O2)
    p.path("M27 52C22 28 38 20 50 24C64 20 76 32 69 52C66 44 62 40 56 39C48 42 40 42 34 37C32 42 29 46 27 52Z", fill="#8C5A48", **O)
    p.path("M38 28Q48 24 58 28", fill="none", stroke=WHITE, stroke_width=3.0, opacity="0.5")


def g_brows(p):
    for sgn in (1, -1):
        x = 48 + sgn * 17
        p.path("M%s 34Q%s 24 %s 32" % (f(x - sgn * 12), f(x), f(x + sgn * 12)), fill="none", stroke="#7A4A3A", stroke_width=6.0,
               stroke_linecap="round")
        p.path("M%s 52Q%s 42 %s 52" % (f(x - sgn * 10), f(x), f(x + sgn * 11)), fill="none", stroke=PLUM, stroke_width=3.5, stroke_linecap="round")
        p.path("M%s 50L%s 45" % (f(x + sgn * 10), f(x + sgn * 14)), fill="none", stroke=PLUM, stroke_width=2.5, stroke_linecap="round")


def g_eyes(p):
    p.path("M18 50Q48 18 78 50Q48 76 18 50Z", fill=WHITE, **O)
    p.circle(48, 50, 14, fill=p.lin([(0, "#2F5E94"), (55, "#4F9BD9"), (100, "#A9D0F2")]), stroke="#23456E", stroke_width=2.0)
    p.circle(48, 50, 6, fill="#1F3556")
    p.ellipse(53, 44, 4.5, 5, fill=WHITE)
    p.circle(43, 56, 2, fill=WHITE)
    p.path("M18 50Q48 18 78 50", fill="none", stroke=PLUM, stroke_width=5.0, stroke_linecap="round")
    p.path("M72 42L80 34M64 36L70 27", fill="none", stroke=PLUM, stroke_width=3.0, stroke_linecap="round")


def g_lips(p):
    p.path("M18 50Q30 30 41 36Q48 40 55 36Q66 30 78 50Q48 54 18 50Z", fill="#E95A6F", **O)
    p.path("M18 50Q48 54 78 50Q66 74 48 74Q30 74 18 50Z", fill=p.lin([(0, "#E2485E"), (100, "#B72E4B")]), **O)
    p.ellipse(56, 62, 7, 3, fill=WHITE, opacity="0.75")


def g_earrings(p):
    p.circle(34, 26, 4, fill=GOLD, **O2)
    p.circle(34, 48, 15, fill="none", stroke=PLUM, stroke_width=7.0)
    p.circle(34, 48, 15, fill="none", stroke=GOLD, stroke_width=3.5)
    p.circle(64, 26, 4, fill=GOLD, **O2)
    p.path("M64 30V42", fill="none", stroke=PLUM, stroke_width=2.5)
    p.path("M64 42L73 56L64 74L55 56Z", fill=p.lin([(0, "#E4F3FF"), (100, "#7DB6E8")]), **O2)


def g_necklace(p):
    p.path("M22 26Q48 74 74 26", fill="none", stroke=PLUM, stroke_width=5.0, stroke_linecap="round")
    p.path("M22 26Q48 74 74 26", fill="none", stroke=GOLD, stroke_width=2.4, stroke_linecap="round")
    p.heart(48, 60, 13, fill=p.lin([(0, "#FFE9A8"), (100, GOLD_D)]), **O)
    p.circle(43, 55, 2.5, fill=WHITE)


def g_top(p):
    p.path("M36 24Q48 32 60 24L78 32L72 48L64 45V72H32V45L24 48L18 32Z", fill=p.lin([(0, "#FDD3E0"), (100, "#F29BB8")]), **O)
    p.path("M36 24Q48 38 60 24", fill="none", stroke=PLUM, stroke_width=2.2)
    p.heart(48, 52, 6, fill=WHITE, **O2)


def g_shirt(p):
    p.path("M36 24L60 24L78 32L72 48L64 45V72H32V45L24 48L18 32Z", fill=p.lin([(0, "#E6EEF8"), (100, "#B7CCEA")]), **O)
    p.path("M36 24L48 36L60 24L58 36L48 36L38 36Z", fill=WHITE, **O2)
    p.path("M48 36V72", fill="none", stroke=PLUM, stroke_width=2.0)
    for y in (46, 56, 66):
        p.circle(51, y, 2, fill=WHITE, stroke=PLUM, stroke_width=1.2)


def g_jacket(p):
    p.path("M34 22L44 24L48 60L52 24L62 22L80 32L76 74H62V50L60 74H36L34 50V74H20L16 32Z", fill=p.lin([(0, "#C9D9F4"), (100, "#7FA3D9")]), **O)
    p.path("M44 24L38 38L46 44M52 24L58 38L50 44", fill="#E6EEF8", **O2)
    p.circle(56, 54, 2.5, fill=GOLD, stroke=PLUM, stroke_width=1.2)
    p.circle(40, 54, 2.5, fill=GOLD, stroke=PLUM, stroke_width=1.2)


def g_dress(p):
    p.path("M38 20L42 34Q48 38 54 34L58 20L62 22L60 42Q74 58 78 76Q48 84 18 76Q22 58 36 42L34 22Z",
           fill=p.lin([(0, "#E6DBFB"), (100, "#BCA5EA")]), **O)
    p.path("M36 42Q48 46 60 42", fill="none", stroke=PLUM, stroke_width=2.2)
    gen = [(30, 64), (48, 70), (64, 62), (42, 56)]
    for x, y in gen:
        p.sparkle(x, y, 3.5, fill=WHITE)


def g_skirt(p):
    p.path("M30 26H66L80 70Q48 80 16 70Z", fill=p.lin([(0, "#FDD3E0"), (100, "#F29BB8")]), **O)
    p.rect(30, 24, 36, 9, 2, fill="#F7B3C8", **O2)
    p.path("M40 34L34 72M48 34V75M56 34L62 72", fill="none", stroke="#D67396", stroke_width=2.2)


def g_pants(p):
    p.path("M28 20H68L72 76H54L48 38L42 76H24Z", fill=p.lin([(0, "#C9D9F4"), (100, "#7FA3D9")]), **O)
    p.path("M28 28H68", fill="none", stroke=PLUM, stroke_width=2.2)
    p.circle(48, 24, 2.2, fill=GOLD, stroke=PLUM, stroke_width=1.0)
    p.path("M34 30Q38 38 44 34M62 30Q58 38 52 34", fill="none", stroke=GOLD_D, stroke_width=1.6, stroke_dasharray="2 2")


def g_shoes(p):
    p.path("M16 62Q14 48 24 48L40 54Q58 58 64 62Q70 66 68 70H22Q16 70 16 62Z", fill=p.lin([(0, "#FDD3E0"), (100, "#F29BB8")]), **O)
    p.path("M64 62L78 40L82 42L72 70", fill="#F29BB8", **O2)
    p.path("M78 40L82 42L80 72H76Z", fill="#D67396", **O2)
    bow_pts = (34, 56)
    p.circle(bow_pts[0], bow_pts[1], 3.5, fill=WHITE, stroke=PLUM, stroke_width=1.5)


def g_shoes_boy(p):
    p.path("M14 60Q14 44 26 44L40 48Q44 40 52 44L70 54Q82 58 82 66Q82 72 74 72H20Q14 72 14 60Z", fill=p.lin([(0, "#D8E8FB"), (100, "#6C93C9")]), **O)
    p.path("M14 64H82", fill="none", stroke=PLUM, stroke_width=2.2)
    p.path("M16 66H80V70Q80 72 76 72H20Q16 72 16 68Z", fill=WHITE)
    for x in (44, 50, 56):
        p.path("M%d 50L%d 56" % (x, x + 4), fill="none", stroke=WHITE, stroke_width=2.4, stroke_linecap="round")


def g_hat(p):
    p.ellipse(48, 60, 36, 10, fill=p.lin([(0, "#FBEBC8"), (100, "#E8C07C")]), **O)
    p.path("M28 58Q26 28 48 26Q70 28 68 58Q48 64 28 58Z", fill=p.lin([(0, "#FBEBC8"), (100, "#EBC88E")]), **O)
    p.path("M28 50Q48 56 68 50L68 58Q48 64 28 58Z", fill="#F29BB8", **O2)
    p.circle(62, 52, 4, fill=WHITE, stroke=PLUM, stroke_width=1.5)


def g_glasses(p):
    for x in (30, 66):
        p.circle(x, 50, 14, fill="#E7F6FF", opacity="0.8")
        p.circle(x, 50, 14, fill="none", stroke=PLUM, stroke_width=6.0)
        p.circle(x, 50, 14, fill="none", stroke=GOLD, stroke_width=3.0)
        p.path("M%d 44A8 8 0 0 1 %d 40" % (x - 7, x - 1), fill="none", stroke=WHITE, stroke_width=2.5, stroke_linecap="round")
    p.path("M44 48Q48 44 52 48", fill="none", stroke=PLUM, stroke_width=4.0, stroke_linecap="round")


def g_bag(p):
    p.path("M34 38Q34 20 48 20Q62 20 62 38", fill="none", stroke=PLUM, stroke_width=7.0, stroke_linecap="round")
    p.path("M34 38Q34 20 48 20Q62 20 62 38", fill="none", stroke="#9D86D6", stroke_width=3.5, stroke_linecap="round")
    p.path("M22 38H74L78 72Q78 76 74 76H22Q18 76 18 72Z", fill=p.lin([(0, "#E6DBFB"), (100, "#BCA5EA")]), **O)
    p.path("M22 38Q48 56 74 38", fill="#D8CBF5", **O2)
    p.circle(48, 47, 3.5, fill=GOLD, stroke=PLUM, stroke_width=1.5)


def g_pet(p):
    p.ellipse(48, 60, 15, 13, fill=WHITE, **O)
    for x, y, r in ((30, 42, 7), (42, 32, 7.5), (56, 32, 7.5), (68, 42, 7)):
        p.ellipse(x, y, r * 0.85, r, fill=WHITE, **O)
    p.ellipse(48, 60, 7, 5, fill=PINK, opacity="0.9")


def g_tattoo(p):
    p.heart(48, 46, 18, fill=p.lin([(0, "#F9A3C0"), (100, "#D8537F")]), **O)
    p.path("M18 58L78 50L76 64L20 72Z", fill=CREAM, **O2)
    p.path("M30 62L68 57", fill="none", stroke=PLUM_M, stroke_width=2.0, stroke_dasharray="4 3")
    p.sparkle(72, 26, 6, fill=GOLD, stroke=PLUM, stroke_width=1.2)


ICONS = [
    ("hair", "pink", g_hair), ("hair_boy", "lavender", g_hair_boy), ("brows", "gold", g_brows), ("eyes", "mint", g_eyes),
    ("lips", "pink", g_lips), ("earrings", "lavender", g_earrings), ("necklace", "mint", g_necklace), ("top", "mint", g_top),
    ("shirt", "gold", g_shirt), ("jacket", "pink", g_jacket), ("dress", "pink", g_dress), ("skirt", "lavender", g_skirt),
    ("pants", "gold", g_pants), ("shoes", "mint", g_shoes), ("shoes_boy", "pink", g_shoes_boy), ("hat", "lavender", g_hat),
    ("glasses", "pink", g_glasses), ("bag", "gold", g_bag), ("pet", "mint", g_pet), ("tattoo", "lavender", g_tattoo),
]


def build_icons():
    out = []
    for name, kind, glyph in ICONS:
        p = base(kind)
        glyph(p)
        out.append((name, p))
    return out
