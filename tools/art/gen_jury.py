"""Pictures of the jury show and the personal area: the stage, the jury desk, the jurors and their five
faces, the diadem with its star slots, the crowns, the cavaliers, the presents with their unwrapping rays,
the crown cushion and the personal-area room."""

import math
import random

from svgkit import (GOLD, GOLD_D, LAV, LAV_D, LAV_L, MINT, MINT_D, PINK, PINK_D, PINK_L, PLUM, PLUM_M, SKIN, WHITE, Svg,
                    circle, ellipse, f, group, path, poly, rect, sparkle, sparkle_field, star_points, tr)
from gen_podium import pelmet
from gen_ui import boy_bust, curtain

O = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")

# Hair and jacket colours of the four jurors.
JURORS = [("#3B2A33", "#C9B6EE"), ("#E8C36A", "#F7B3C8"), ("#B0B0B8", "#A6E3CC"), ("#A0452E", "#FFD77A")]
# Colours of the crowns (metal, gem) and of the presents (paper, ribbon).
CROWNS = [(GOLD, PINK_D), ("#F2F2F7", LAV_D), (GOLD, MINT_D), ("#F9C9D9", "#D9487A"), (GOLD, "#5A7BD8"),
          ("#E0C8FF", GOLD_D), (GOLD, "#E0504A"), ("#FFFFFF", "#5FBB98")]
PRESENTS = [(PINK, LAV_D), (MINT, PINK_D), (LAV, GOLD_D), (GOLD, "#D9487A"), ("#9CC8F2", WHITE), (PINK_L, MINT_D)]
CAVALIERS = [("#8C5A48", "#5A7BD8", "#33385E"), ("#E8C36A", "#FFFFFF", "#E58AA8"), ("#3B2A33", "#A6E3CC", "#5B2A4E")]


def stage():
    """The show's foreground over the city: curtains at the sides, footlights and a runway floor."""
    s = Svg(540, 960)
    s.add(rect(0, 690, 540, 270, fill=s.lin([(0, "#E8C6DA"), (100, "#B98AAE")])))
    s.add(path("M0 690H540", fill="none", stroke=PLUM, stroke_width=3.0))
    s.add(path("M170 690L120 960H420L370 690Z", fill=s.lin([(0, "#F9E1EC"), (100, "#F1B9CF")]), **O))
    for i in range(7):
        x = 60 + i * 70
        s.add(circle(x, 702, 8, fill=s.rad([(0, "#FFFBE6"), (100, GOLD)]), stroke=PLUM, stroke_width=2.0))
    s.add(curtain(s, 0, 90, 0, 720, 380, True))
    s.add(curtain(s, 450, 540, 0, 720, 380, False))
    s.add(*pelmet(46, 32))
    return s


def jury_desk():
    s = Svg(360, 120)
    s.add(rect(4, 20, 352, 96, 14, fill=s.lin([(0, "#F7D9E6"), (100, "#D7A1BE")]), **O))
    s.add(rect(4, 8, 352, 24, 10, fill=s.lin([(0, GOLD), (100, GOLD_D)]), **O))
    for x in (60, 140, 220, 300):
        s.add(poly(star_points(x, 72, 16, 0.47), fill=WHITE, opacity="0.7", stroke=PLUM, stroke_width=2.0))
    return s


def juror(hair, jacket, k):
    """A juror's bust; the face is left plain, the faces lie on top."""
    s = Svg(120, 120)
    s.add(circle(60, 60, 57, fill=s.lin([(0, WHITE), (100, LAV_L)]), **O))
    s.add(path("M14 118C14 86 36 76 60 76C84 76 106 86 106 118Z", fill=s.lin([(0, jacket), (100, PLUM_M)]), **O))
    s.add(path("M48 78L60 96L72 78", fill=WHITE, stroke=PLUM, stroke_width=2.0, stroke_linejoin="round"))
    s.add(ellipse(60, 50, 26, 29, fill=SKIN, **O))
    if k == 0:  # a sleek bob
        s.add(path("M32 56C26 18 94 18 88 56C84 40 74 30 60 30C46 30 36 40 32 56Z", fill=hair, **O))
    elif k == 1:  # a high bun
        s.add(circle(60, 16, 12, fill=hair, **O))
        s.add(path("M34 48C34 22 86 22 86 48C78 34 42 34 34 48Z", fill=hair, **O))
    elif k == 2:  # a silver gentleman with glasses
        s.add(path("M34 44C36 24 84 24 86 44C76 36 44 36 34 44Z", fill=hair, **O))
        s.add(circle(49, 52, 8, fill="none", stroke=PLUM, stroke_width=2.5))
        s.add(circle(71, 52, 8, fill="none", stroke=PLUM, stroke_width=2.5))
        s.add(path("M57 52H63", fill="none", stroke=PLUM, stroke_width=2.5))
    else:  # curls
        for cx, cy in ((38, 40), (50, 28), (64, 25), (78, 32), (86, 46), (34, 54)):
            s.add(circle(cx, cy, 10, fill=hair, **O))
    return s


def juror_face(r):
    """The juror's verdict on the face: r = 1 (sad) to 5 (delighted); drawn on the juror's face area. r = 0 is the
    face a juror wears while waiting: a friendly look, so that no juror sits there without a face."""
    s = Svg(120, 120)
    eyes = {0: "dot", 1: "sad", 2: "flat", 3: "dot", 4: "dot", 5: "happy"}[r]
    for x in (49, 71):
        if eyes == "happy":
            s.add(path("M%d 56Q%d 48 %d 56" % (x - 5, x, x + 5), fill="none", stroke=PLUM, stroke_width=3.0, stroke_linecap="round"))
        elif eyes == "flat":
            s.add(path("M%d 54H%d" % (x - 5, x + 5), fill="none", stroke=PLUM, stroke_width=3.0, stroke_linecap="round"))
        else:
            s.add(ellipse(x, 54, 3.5, 4.5, fill=PLUM))
        if eyes == "sad":
            s.add(path("M%d 45L%d 42" % (x - 6 if x < 60 else x + 6, x + 4 if x < 60 else x - 4), fill="none", stroke=PLUM,
                       stroke_width=2.5, stroke_linecap="round"))
    mouth = {0: "M53 68Q60 73 67 68", 1: "M51 72Q60 64 69 72", 2: "M52 70H68", 3: "M52 68Q60 73 68 68", 4: "M50 66Q60 77 70 66",
             5: "M48 64Q60 82 72 64Z"}[r]
    if r == 5:
        s.add(path(mouth, fill="#E0506E", stroke=PLUM, stroke_width=2.5, stroke_linejoin="round"))
        s.add(sparkle(100, 20, 9, fill=GOLD))
    else:
        s.add(path(mouth, fill="none", stroke=PLUM, stroke_width=2.8, stroke_linecap="round"))
    if r >= 4:
        for x in (42, 78):
            s.add(ellipse(x, 64, 6, 3.5, fill=PINK_D, opacity="0.6"))
    if r == 1:
        s.add(path("M76 58Q80 66 76 70Q72 66 76 58Z", fill="#9CC8F2", stroke=PLUM, stroke_width=1.5))
    return s


def diadem():
    """The tiara band that the twenty star slots sit on."""
    s = Svg(340, 110)
    s.add(path("M10 96Q170 -10 330 96L318 104Q170 12 22 104Z", fill=s.lin([(0, GOLD), (100, GOLD_D)]), **O))
    for i in range(9):
        a = math.pi * (0.12 + 0.76 * i / 8)
        x, y = 170 - 150 * math.cos(a), 100 - 80 * math.sin(a)
        s.add(circle(x, y, 4, fill=WHITE, stroke=PLUM, stroke_width=1.5))
    return s


def diadem_slot():
    s = Svg(40, 40)
    s.add(poly(star_points(20, 21, 17, 0.47), fill=WHITE, opacity="0.55", stroke=PLUM, stroke_width=2.0, stroke_dasharray="3 3"))
    return s


def crown(metal, gem, k):
    s = Svg(120, 96)
    rng = random.Random(k)
    spikes = 3 + k % 3
    w = 100
    d = "M10 86L10 40"
    for i in range(spikes):
        x1 = 10 + w * (i + 0.5) / spikes
        x2 = 10 + w * (i + 1) / spikes
        top = 10 if i == spikes // 2 else 20 + rng.randint(0, 6)
        d += "L%s %sL%s 44" % (f(x1), f(top), f(x2)) if i < spikes - 1 else "L%s %sL110 40" % (f(x1), f(top))
    d += "L110 86Z"
    s.add(path(d, fill=s.lin([(0, WHITE), (35, metal), (100, GOLD_D if metal == GOLD else LAV_D)]), **O))
    s.add(rect(8, 70, 104, 18, 6, fill=s.lin([(0, metal), (100, GOLD_D)]), **O))
    for i in range(spikes):
        x1 = 10 + w * (i + 0.5) / spikes
        s.add(circle(x1, 14 if i == spikes // 2 else 24, 5, fill=gem, stroke=PLUM, stroke_width=2.0))
    s.add(ellipse(60, 79, 9, 6, fill=gem, stroke=PLUM, stroke_width=2.0))
    for x in (28, 92):
        s.add(circle(x, 79, 4, fill=WHITE, stroke=PLUM, stroke_width=1.5))
    s.add(sparkle(96, 30, 7, fill=WHITE))
    return s


def cavalier(hair, shirt, jacket, k):
    s = Svg(180, 200)
    s.add(circle(90, 96, 86, fill=s.rad([(0, "#FFF6C8"), (100, PINK_L)]), stroke=PINK_D, stroke_width=3.0))
    s.add(boy_bust(s, 90, 196, 0.95, shirt=jacket, shirt_d=PLUM_M))
    # his own hair over the doll's, and a rose or a hat
    if k == 0:
        s.add(path("M56 96C48 54 80 40 104 48C126 50 136 74 124 96C118 80 108 74 96 74C82 78 66 78 56 96Z",
                   fill=hair, **O))
    elif k == 1:
        s.add(path("M50 82H130L120 70H60Z", fill=jacket, **O))
        s.add(path("M64 72L70 34H110L116 72Z", fill=jacket, **O))
        s.add(rect(66, 60, 48, 8, fill=PINK_D, stroke=PLUM, stroke_width=2.0))
    else:
        for cx, cy in ((62, 70), (74, 56), (90, 52), (106, 56), (118, 70)):
            s.add(circle(cx, cy, 12, fill=hair, **O))
    s.add(circle(148, 150, 11, fill="#E0506E", **O))
    s.add(path("M148 160L144 186", fill="none", stroke=MINT_D, stroke_width=4.0))
    s.add(sparkle(28, 40, 9, fill=GOLD))
    return s


def present(paper, ribbon):
    s = Svg(100, 100)
    s.add(rect(12, 40, 76, 54, 6, fill=s.lin([(0, WHITE), (30, paper), (100, paper)]), **O))
    s.add(rect(6, 28, 88, 18, 5, fill=paper, **O))
    s.add(rect(43, 28, 14, 66, fill=ribbon, stroke=PLUM, stroke_width=2.0))
    s.add(path("M50 28C34 6 18 18 30 28ZM50 28C66 6 82 18 70 28Z", fill=ribbon, **O))
    s.add(circle(50, 28, 6, fill=ribbon, **O))
    for x, y in ((24, 60), (74, 74), (26, 84), (72, 54)):
        s.add(circle(x, y, 3, fill=WHITE, opacity="0.8"))
    return s


def gift(k):
    """What present k holds, a keepsake for the trophy shelf: a bouquet, a teddy bear, a perfume, a heart
    locket, a star wand, a tiara comb."""
    s = Svg(120, 120)
    s.add(circle(60, 60, 56, fill=s.rad([(0, "#FFF6C8"), (100, PINK_L)]), opacity="0.9"))
    if k == 0:
        for x in (46, 60, 74):
            s.add(path("M60 104L%s 52" % f(x), fill="none", stroke=MINT_D, stroke_width=4.0))
        for x, y, c in ((40, 44, PINK), (60, 34, LAV), (80, 44, PINK_D), (50, 58, GOLD), (70, 58, PINK_L)):
            s.add(circle(x, y, 12, fill=c, **O))
            s.add(circle(x, y, 4, fill=WHITE, stroke=PLUM, stroke_width=1.5))
        s.add(path("M46 84L60 96L74 84L70 104L50 104Z", fill=LAV_D, **O))
    elif k == 1:
        for x in (38, 82):
            s.add(circle(x, 32, 11, fill="#D9A97A", **O))
        s.add(ellipse(60, 84, 28, 26, fill="#D9A97A", **O))
        s.add(circle(60, 46, 24, fill="#E6BC90", **O))
        s.add(ellipse(60, 54, 10, 7, fill="#F6DDC0", stroke=PLUM, stroke_width=2.0))
        for x in (51, 69):
            s.add(circle(x, 42, 3, fill=PLUM))
        s.add(path("M48 70L60 76L72 70L72 80L60 76L48 80Z", fill=PINK_D, **O))
    elif k == 2:
        s.add(rect(52, 20, 16, 14, 3, fill=GOLD, **O))
        s.add(path("M34 50Q34 36 60 36Q86 36 86 50L86 92Q86 104 60 104Q34 104 34 92Z", fill=s.lin([(0, WHITE), (100, LAV)]), **O))
        s.add(rect(46, 60, 28, 24, 5, fill=PINK_L, stroke=PLUM, stroke_width=2.0))
        s.add(sparkle(60, 72, 7, fill=PINK_D))
    elif k == 3:
        s.add(path("M60 24L60 40", fill="none", stroke=GOLD_D, stroke_width=3.0))
        s.add(circle(60, 22, 5, fill="none", stroke=GOLD_D, stroke_width=3.0))
        s.add(path("M60 100C20 76 26 40 46 40C54 40 58 46 60 50C62 46 66 40 74 40C94 40 100 76 60 100Z",
                   fill=s.lin([(0, PINK_L), (100, PINK_D)]), **O))
        s.add(circle(60, 66, 7, fill=GOLD, stroke=PLUM, stroke_width=2.0))
    elif k == 4:
        s.add(path("M44 104L68 54", fill="none", stroke=PLUM, stroke_width=9.0, stroke_linecap="round"))
        s.add(path("M44 104L68 54", fill="none", stroke=LAV, stroke_width=5.0, stroke_linecap="round"))
        s.add(poly(star_points(74, 40, 24), fill=GOLD, **O))
        s.add(sparkle(98, 70, 6, fill=WHITE))
        s.add(sparkle(30, 40, 5, fill=WHITE))
    else:
        s.add(path("M22 78Q60 60 98 78L98 88Q60 70 22 88Z", fill=GOLD, **O))
        s.add(path("M26 78L36 44L48 70L60 32L72 70L84 44L94 78Z", fill=s.lin([(0, WHITE), (100, GOLD)]), **O))
        for x, y, c in ((36, 44, PINK_D), (60, 32, MINT_D), (84, 44, LAV_D)):
            s.add(circle(x, y, 5, fill=c, stroke=PLUM, stroke_width=2.0))
    return s


def present_rays():
    """The unwrapping effect: rays and twinkles behind an opening present."""
    s = Svg(160, 160)
    s.add(circle(80, 80, 76, fill=s.rad([(0, "#FFF6C8", 0.95), (60, GOLD, 0.4), (100, GOLD, 0)])))
    for i in range(12):
        a = 2 * math.pi * i / 12
        x1, y1 = 80 + 30 * math.cos(a), 80 + 30 * math.sin(a)
        x2, y2 = 80 + 76 * math.cos(a + 0.12), 80 + 76 * math.sin(a + 0.12)
        x3, y3 = 80 + 76 * math.cos(a - 0.12), 80 + 76 * math.sin(a - 0.12)
        s.add(path("M%s %sL%s %sL%s %sZ" % (f(x1), f(y1), f(x2), f(y2), f(x3), f(y3)), fill=WHITE, opacity="0.7"))
    for x, y, r in ((30, 34, 9), (128, 40, 7), (132, 124, 10), (36, 126, 7)):
        s.add(sparkle(x, y, r, fill=WHITE))
    return s


def crown_place():
    """A velvet cushion on a little stand, where a crown won rests."""
    s = Svg(100, 70)
    s.add(rect(30, 44, 40, 22, 4, fill=s.lin([(0, GOLD), (100, GOLD_D)]), **O))
    s.add(path("M8 34C8 22 30 18 50 18C70 18 92 22 92 34C92 46 70 50 50 50C30 50 8 46 8 34Z",
               fill=s.lin([(0, "#C46A9A"), (100, "#8A3E6E")]), **O))
    for x in (12, 88):
        s.add(circle(x, 36, 5, fill=GOLD, stroke=PLUM, stroke_width=2.0))
    s.add(path("M24 30Q50 22 76 30", fill="none", stroke=WHITE, stroke_width=2.0, opacity="0.5"))
    return s


def area_bg():
    """The personal area: a cosy dressing room with shelves for crowns and a rug for presents."""
    s = Svg(540, 960)
    rng = random.Random(41)
    s.add(rect(0, 0, 540, 960, fill=s.lin([(0, "#FCE8F1"), (100, "#EBD9F7")])))
    for i in range(10):
        s.add(rect(i * 56, 0, 28, 620, fill=WHITE, opacity="0.35"))
    s.add(sparkle_field(rng, 20, 60, 520, 560, 20, 3, 8, colors=(WHITE, GOLD), opmin=0.4, opmax=0.9))
    for y in (250, 420):
        s.add(rect(20, y, 500, 18, 6, fill=s.lin([(0, "#E7A977"), (100, "#B86E45")]), **O))
    s.add(rect(0, 620, 540, 340, fill=s.lin([(0, "#F3D2C0"), (100, "#DDAF9C")])))
    s.add(path("M0 620H540", fill="none", stroke=PLUM, stroke_width=3.0))
    s.add(ellipse(270, 780, 240, 110, fill=s.lin([(0, PINK_L), (100, PINK)]), **O))
    s.add(ellipse(270, 780, 200, 84, fill="none", stroke=WHITE, stroke_width=3.0, stroke_dasharray="10 8", opacity="0.8"))
    return s


def icon_go():
    """The jury's start: a gavel over a star."""
    s = Svg(96, 96)
    s.add(circle(48, 48, 44.5, fill=GOLD_D, **O))
    s.add(poly(star_points(48, 50, 32, 0.47), fill=WHITE, **O))
    s.add(group([rect(-18, -8, 36, 16, 5, fill=LAV, **O), rect(-4, 6, 8, 26, 3, fill=LAV_D, **O)], transform=tr(50, 40, 1, -30)))
    return s


JOBS = {
    "jury_stage": stage, "jury_desk": jury_desk, "diadem": diadem, "diadem_slot": diadem_slot,
    "present_rays": present_rays, "crown_place": crown_place, "area_bg": area_bg, "icon_go": icon_go,
}
for _k, (_hair, _jacket) in enumerate(JURORS):
    JOBS["juror_%d" % _k] = (lambda h, j, k: lambda: juror(h, j, k))(_hair, _jacket, _k)
for _r in range(0, 6):
    JOBS["juror_face_%d" % _r] = (lambda r: lambda: juror_face(r))(_r)
for _k, (_m, _g) in enumerate(CROWNS):
    JOBS["crown_%d" % _k] = (lambda m, g, k: lambda: crown(m, g, k))(_m, _g, _k)
for _k, (_h, _s, _j) in enumerate(CAVALIERS):
    JOBS["cavalier_%d" % _k] = (lambda h, s, j, k: lambda: cavalier(h, s, j, k))(_h, _s, _j, _k)
for _k, (_p, _r2) in enumerate(PRESENTS):
    JOBS["present_%d" % _k] = (lambda p, r: lambda: present(p, r))(_p, _r2)
    JOBS["gift_%d" % _k] = (lambda k: lambda: gift(k))(_k)
