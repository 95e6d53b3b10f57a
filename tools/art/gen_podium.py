"""Pictures of the couple list and the podium hall: the podium card, the default portrait, the chest, the
achievement slot, the awards and hall buttons, the hint pointer, the gold frame and the hall itself."""

import math
import random

from svgkit import (CREAM, CREAM_D, GOLD, GOLD_D, LAV, LAV_D, LAV_L, PINK, PINK_D, PINK_L, PLUM, PLUM_M, WHITE, Svg,
                    circle, ellipse, path, poly, rect, sparkle, sparkle_field, star_points)
from gen_ui import boy_bust, curtain, girl_bust, glyph_fill, icon


def podium_card():
    """One couple of the list: a soft card with a three-step pedestal at its foot."""
    s = Svg(140, 180)
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    s.add(rect(2, 2, 136, 176, 18, fill=s.lin([(0, WHITE), (100, PINK_L)]), stroke=PINK_D, stroke_width=2.5))
    s.add(rect(8, 6, 124, 10, 5, fill=WHITE, opacity="0.7"))
    s.add(path("M20 150H120V172H20Z", fill=s.lin([(0, LAV_L), (100, LAV)]), **o))
    s.add(path("M32 138H108V150H32Z", fill=s.lin([(0, GOLD), (100, GOLD_D)]), **o))
    s.add(path("M20 160H120", fill="none", stroke=WHITE, stroke_width=2.0, opacity="0.8"))
    s.add(sparkle(122, 24, 6, fill=GOLD))
    return s


def portrait_default():
    """Shown until a couple has its portrait: both dolls as soft silhouettes in a frame."""
    s = Svg(164, 200)
    s.add(rect(3, 3, 158, 194, 16, fill=s.lin([(0, "#F6EEFC"), (100, "#FBE3EC")]), stroke=LAV_D, stroke_width=3.0))
    s.add(girl_bust(s, 56, 196, 0.55, dress=LAV_L, dress_d=LAV))
    s.add(boy_bust(s, 112, 196, 0.55, shirt=LAV_L, shirt_d=LAV))
    s.add(rect(3, 3, 158, 194, 16, fill=WHITE, opacity="0.45"))
    s.add(sparkle(136, 28, 10, fill=GOLD))
    s.add(sparkle(26, 40, 6, fill=WHITE))
    return s


def chest(opened):
    s = Svg(96, 96)
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")
    wood = s.lin([(0, "#E7A977"), (100, "#B86E45")])
    if opened:
        s.add(ellipse(48, 50, 34, 12, fill=s.rad([(0, "#FFF6C8"), (100, GOLD)]), stroke=PLUM, stroke_width=2.0))
        s.add(path("M14 50L20 14H76L82 50Z", fill=wood, **o))
        s.add(path("M22 18H74", fill="none", stroke=GOLD, stroke_width=4.0))
        for x, y in ((36, 46), (52, 44), (62, 48)):
            s.add(sparkle(x, y, 6, fill=WHITE))
    else:
        s.add(path("M12 46C12 30 26 24 48 24C70 24 84 30 84 46Z", fill=wood, **o))
        s.add(path("M16 40H80", fill="none", stroke=GOLD, stroke_width=4.0))
    s.add(rect(12, 46, 72, 40, 6, fill=wood, **o))
    s.add(rect(12, 56, 72, 8, fill=GOLD, stroke=PLUM, stroke_width=2.0))
    s.add(rect(40, 50, 16, 20, 4, fill=s.lin([(0, "#FFF0C4"), (100, GOLD_D)]), **o))
    s.add(circle(48, 60, 3, fill=PLUM))
    return s


def chest_light():
    """Rays behind an open chest."""
    s = Svg(160, 160)
    s.add(circle(80, 80, 78, fill=s.rad([(0, "#FFF6C8", 0.95), (60, GOLD, 0.45), (100, GOLD, 0)])))
    rays = "".join("M%.1f %.1fL%.1f %.1f" % (80 + 22 * math.cos(a), 80 + 22 * math.sin(a), 80 + 74 * math.cos(a), 80 + 74 * math.sin(a))
                   for a in (math.radians(i * 30) for i in range(12)))
    s.add(path(rays, fill="none", stroke="#FFF3B0", stroke_width=6.0, stroke_linecap="round", opacity="0.7"))
    s.add(sparkle(80, 80, 22, fill=WHITE, opacity="0.9"))
    return s


def achive_slot():
    """An empty place on the achievement shelf."""
    s = Svg(48, 48)
    s.add(circle(24, 24, 21, fill=LAV_L, stroke=LAV_D, stroke_width=2.5, stroke_dasharray="4 3"))
    s.add(poly(star_points(24, 25, 12, 0.47), fill="none", stroke=LAV_D, stroke_width=2.0, stroke_linejoin="round"))
    return s


def achive_star():
    """An earned achievement: a gold star medal."""
    s = Svg(48, 48)
    s.add(circle(24, 24, 21, fill=s.lin([(0, "#FFF3C8"), (100, GOLD)]), stroke=PLUM, stroke_width=2.5))
    s.add(poly(star_points(24, 25, 14, 0.47), fill=WHITE, stroke=PLUM, stroke_width=2.0, stroke_linejoin="round"))
    s.add(sparkle(36, 12, 5, fill=WHITE))
    return s


def g_trophy(s):
    return [glyph_fill("M32 26H64V38C64 50 57 57 48 57C39 57 32 50 32 38Z", fill=s.lin([(0, "#FFF3C8"), (100, GOLD)])),
            path("M32 30H24C24 42 28 46 34 46M64 30H72C72 42 68 46 62 46", fill="none", stroke=PLUM, stroke_width=3.5,
                 stroke_linecap="round"),
            glyph_fill("M44 57H52V64H44Z", fill=GOLD_D),
            glyph_fill("M36 64H60Q62 64 62 67V71H34V67Q34 64 36 64Z", fill=PINK),
            path("M40 32V44", stroke=WHITE, stroke_width=3.0, stroke_linecap="round", opacity="0.9")]


def g_hall(s):
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")
    return [path("M40 44H56V70H40Z", fill=GOLD, **o), path("M22 54H40V70H22Z", fill=LAV_L, **o),
            path("M56 58H74V70H56Z", fill=PINK_L, **o),
            poly(star_points(48, 32, 10, 0.47), fill=WHITE, **o)]


def finger():
    """The delete hint: a hand that presses and holds the couple button."""
    s = Svg(64, 80)
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round", stroke_linecap="round")
    s.add(path("M26 76V40C26 35 34 35 34 40V56L36 30C36 25 44 25 44 30L44 54L46 36C46 31 54 31 54 36V58"
               "C54 68 48 74 40 74H32C28 74 26 72 26 76Z", fill="#FFE1D2", **o))
    s.add(path("M18 56C14 50 20 44 26 50V62", fill="#FFE1D2", **o))
    s.add(circle(40, 8, 6, fill=PINK, stroke=PLUM, stroke_width=2.0))
    return s


def gold_frame():
    s = Svg(200, 240)
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")
    s.add(rect(3, 3, 194, 234, 22, fill=s.lin([(0, "#FFF0C4"), (100, GOLD_D)]), **o))
    s.add(rect(16, 16, 168, 208, 12, fill=CREAM, stroke=PLUM, stroke_width=2.0))
    for x, y in ((10, 10), (190, 10), (10, 230), (190, 230)):
        s.add(sparkle(x, y, 9, fill=WHITE, stroke=PLUM, stroke_width=1.2))
    return s


def pelmet(height, dip):
    """The plum band across the top of a stage, with pink and cream scallops hanging from it."""
    items = [rect(0, 0, 540, height, fill=PLUM_M, stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")]
    for i in range(14):
        items.append(path("M%d %dQ%d %d %d %dZ" % (i * 40 - 4, height, i * 40 + 16, height + dip, i * 40 + 36, height),
                          fill=PINK if i % 2 == 0 else CREAM, stroke=PLUM, stroke_width=2.0))
    return items


def hall_bg():
    """The podium hall: drapes, spotlights on a three-step podium, a polished floor."""
    s = Svg(540, 960)
    rng = random.Random(23)
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")
    s.add(rect(0, 0, 540, 960, fill=s.lin([(0, "#3E2451"), (60, "#6B3C73"), (100, "#8C4F7D")])))
    beam = s.lin([(0, WHITE, 0.45), (100, WHITE, 0)])
    for x0, x1 in ((40, 230), (310, 500), (200, 340)):
        s.add(path("M%d 0H%dL%d 760H%dZ" % (x0 + 70, x1 - 70, x1, x0), fill=beam))
    s.add(sparkle_field(rng, 30, 40, 510, 520, 26, 3, 9, colors=(WHITE, GOLD), opmin=0.4, opmax=0.9))
    s.add(rect(0, 720, 540, 240, fill=s.lin([(0, "#F1D9E6"), (100, "#CFA6C2")])))
    s.add(path("M0 720H540", fill="none", stroke=PLUM, stroke_width=3.0))
    s.add(ellipse(270, 770, 230, 30, fill=WHITE, opacity="0.35"))
    # Three steps clear of the drapes: a couple stands on each (the hall's scene puts them there).
    s.add(rect(195, 600, 150, 130, 8, fill=s.lin([(0, GOLD), (100, GOLD_D)]), **o))
    s.add(rect(60, 650, 135, 80, 8, fill=s.lin([(0, "#FFFFFF"), (100, LAV)]), **o))
    s.add(rect(345, 670, 135, 60, 8, fill=s.lin([(0, PINK_L), (100, PINK_D)]), **o))
    s.add(poly(star_points(270, 670, 24, 0.47), fill=WHITE, **o))
    s.add(circle(127, 692, 15, fill=WHITE, **o))
    s.add(circle(412, 702, 13, fill=WHITE, **o))
    s.add(curtain(s, 0, 58, 0, 740, 420, True))
    s.add(curtain(s, 482, 540, 0, 740, 420, False))
    s.add(*pelmet(40, 30))
    s.add(rect(0, 940, 540, 20, fill=CREAM_D))
    return s


JOBS = {
    "podium_card": podium_card, "portrait_default": portrait_default,
    "chest_closed": lambda: chest(False), "chest_open": lambda: chest(True), "chest_light": chest_light,
    "achive_slot": achive_slot, "achive_star": achive_star,
    "icon_trophy": lambda: icon("gold", g_trophy), "icon_hall": lambda: icon("lavender", g_hall),
    "finger": finger, "gold_frame": gold_frame, "hall_bg": hall_bg,
}
