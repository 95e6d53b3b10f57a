"""Tutorial and photo pictures (data/art/ui): the pointing hand, its highlight ring, the caption bubble, the
skip pill, and the picture icon of the backgrounds tab. Same palette and plum outlines as gen_ui."""

from svgkit import *
import gen_ui


def hand():
    """A hand pointing up, seen from the palm: the index finger stands at the left edge of a closed fist, the
    other three fingers lie folded across the palm to its right, one above the other, and the thumb is tucked
    over their tips. The fingertip is at (50, 8), the top centre of the picture, where the hand points.

    The picture is for children and has to read at a glance as "tap here" at 60 pixels tall: the one raised
    finger sits at the side of the fist, never in its middle, and each folded finger is drawn whole, so no
    other gesture can be read into it."""
    s = Svg(100, 128)
    skin = s.lin([(0, "#FFEDE3"), (100, SKIN_D)])
    fold = s.lin([(0, "#FFE6DA"), (100, "#F7CDB9")])
    sw = 3.5
    st = dict(stroke=PLUM, stroke_width=sw, stroke_linejoin="round")
    s.add(
        # sleeve cuff
        rect(30, 106, 52, 18, 7, fill=s.lin([(0, PINK_L), (100, PINK_D)]), **st),
        # the palm of the closed fist, wider than the raised finger and reaching to its right
        path("M36 66Q36 56 46 56H76Q88 56 88 68V94Q88 110 70 110H50Q36 110 36 96Z", fill=skin, **st),
        # the three folded fingers, top to bottom (middle, ring, little), each a whole rounded band with its
        # knuckle at the right edge of the fist
        rect(52, 56, 38, 15, 7.5, fill=fold, **st),
        rect(52, 70, 37, 15, 7.5, fill=fold, **st),
        rect(52, 84, 33, 14, 7, fill=fold, **st),
        # the thumb, tucked across the folded fingertips from the heel of the hand
        path("M40 101L66 88", fill="none", stroke=PLUM, stroke_width=17, stroke_linecap="round"),
        path("M40 101L66 88", fill="none", stroke="#FFE4D6", stroke_width=10, stroke_linecap="round"),
        path("M62 86Q67 85 68 89", fill="none", stroke=SKIN_D, stroke_width=1.6, stroke_linecap="round"),
        # the index finger, raised at the left edge, drawn last so its outline stays whole
        path("M41 14Q41 6 50 6Q59 6 59 14V70Q59 76 50 76Q41 76 41 70Z", fill=skin, **st),
        # nail, knuckle crease and shine
        path("M45 16Q45 11 50 11Q55 11 55 16V22Q50 24 45 22Z", fill="#FFF6F1", stroke=SKIN_D, stroke_width=1.5),
        path("M45 44Q50 46 55 44", fill="none", stroke=SKIN_D, stroke_width=1.6, stroke_linecap="round"),
        path("M44 30V62", fill="none", stroke=WHITE, stroke_width=2.5, stroke_linecap="round", opacity="0.6"),
        sparkle(84, 30, 7, fill=GOLD),
        sparkle(18, 40, 5, fill=WHITE),
    )
    return s


def ring():
    """The soft gold highlight that circles the control to press."""
    s = Svg(120, 120)
    s.add(
        circle(60, 60, 54, fill="none", stroke=GOLD, stroke_width=10, opacity="0.35"),
        circle(60, 60, 46, fill="none", stroke=GOLD_D, stroke_width=5),
        circle(60, 60, 46, fill="none", stroke=WHITE, stroke_width=1.6, opacity="0.9"),
        sparkle(100, 22, 8, fill=WHITE),
        sparkle(18, 96, 6, fill=GOLD),
    )
    return s


def caption():
    """The bubble under the hand that says what to do."""
    s = Svg(300, 84)
    s.add(
        rect(3, 3, 294, 78, 26, fill=CREAM, stroke=PLUM, stroke_width=3.0),
        rect(14, 9, 272, 16, 8, fill=WHITE, opacity="0.7"),
        sparkle(20, 58, 6, fill=PINK_D),
    )
    return s


def skip_pill():
    s = Svg(220, 72)
    s.add(
        rect(3, 4, 214, 64, 32, fill=LAV_D, stroke=PLUM, stroke_width=3.0),
        rect(4.5, 5.5, 211, 54, 27, fill=s.lin([(0, LAV_L), (100, LAV)])),
        rect(22, 11, 176, 14, 7, fill=WHITE, opacity="0.55"),
        # the fast-forward mark
        path("M160 24L176 36L160 48Z", fill=WHITE, stroke=PLUM, stroke_width=2.5, stroke_linejoin="round"),
        path("M176 24L192 36L176 48Z", fill=WHITE, stroke=PLUM, stroke_width=2.5, stroke_linejoin="round"),
    )
    return s


def g_picture(s):
    """A framed landscape: the backgrounds tab."""
    return [
        rect(19, 27, 58, 44, 6, fill=s.lin([(0, "#FFF0C4"), (100, GOLD_D)]), stroke=PLUM, stroke_width=3.5),
        rect(26, 34, 44, 30, 3, fill=s.lin([(0, "#DDF2FF"), (100, "#A9D8F2")]), stroke=PLUM, stroke_width=2.5),
        path("M27 63L40 47L49 56L56 49L69 63Z", fill=MINT_D, stroke=PLUM, stroke_width=2.2, stroke_linejoin="round"),
        circle(60, 42, 4.5, fill=GOLD, stroke=PLUM, stroke_width=1.8),
    ]


def build(out_dir):
    sizes = {}
    for name, fn in {"tutor_hand": hand, "tutor_ring": ring, "tutor_caption": caption, "tutor_skip": skip_pill}.items():
        sizes[name] = fn().save("%s/%s.svg" % (out_dir, name))
    sizes["icon_picture"] = gen_ui.icon("gold", g_picture).save("%s/icon_picture.svg" % out_dir)
    return sizes
