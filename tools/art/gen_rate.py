"""Pictures of the rate panel: the earned star, its empty outline, the rays behind a good rating, the ribbon
of the panel's title and the frame of the item being earned with stars."""

import math

from svgkit import (GOLD, GOLD_D, LAV_L, PINK, PINK_D, PINK_L, PLUM, WHITE, Svg, circle, path, poly, rect, sparkle,
                    star_points)


def star_gold():
    """An earned star: plump, gold, with a shine and a sparkle."""
    s = Svg(96, 96)
    s.add(poly(star_points(48, 52, 44, 0.5), fill=PLUM, opacity="0.18"))
    s.add(poly(star_points(48, 48, 44, 0.5), fill=s.lin([(0, "#FFF3B8"), (55, GOLD), (100, GOLD_D)]), stroke=PLUM,
               stroke_width=4.0, stroke_linejoin="round"))
    s.add(poly(star_points(48, 48, 30, 0.5), fill="none", stroke=WHITE, stroke_width=2.5, stroke_linejoin="round", opacity="0.55"))
    s.add(path("M30 34Q38 22 48 18", fill="none", stroke=WHITE, stroke_width=5.0, stroke_linecap="round", opacity="0.8"))
    s.add(sparkle(74, 22, 8, fill=WHITE))
    return s


def star_outline():
    """A star place not earned: the outline with a soft inside."""
    s = Svg(96, 96)
    s.add(poly(star_points(48, 48, 44, 0.5), fill=LAV_L, stroke="#B9A3CF", stroke_width=4.0, stroke_linejoin="round",
               stroke_dasharray="7 4"))
    s.add(poly(star_points(48, 48, 24, 0.5), fill=WHITE, opacity="0.6"))
    return s


def rate_rays():
    """Rays that turn behind the stars of a good rating."""
    s = Svg(200, 200)
    s.add(circle(100, 100, 96, fill=s.rad([(0, "#FFF6C8", 0.9), (55, GOLD, 0.35), (100, GOLD, 0)])))
    wedges = []
    for i in range(16):
        a0 = math.radians(i * 22.5 - 4)
        a1 = math.radians(i * 22.5 + 4)
        wedges.append("M100 100L%.1f %.1fL%.1f %.1fZ" % (100 + 96 * math.cos(a0), 100 + 96 * math.sin(a0),
                                                      100 + 96 * math.cos(a1), 100 + 96 * math.sin(a1)))
    s.add(path("".join(wedges), fill="#FFF3B0", opacity="0.55"))
    return s


def rate_ribbon():
    """The title ribbon of the rate panel."""
    s = Svg(300, 64)
    o = dict(stroke=PLUM, stroke_width=3.0, stroke_linejoin="round")
    s.add(path("M6 20H44L36 36L44 52H6L16 36Z", fill=PINK_D, **o))
    s.add(path("M294 20H256L264 36L256 52H294L284 36Z", fill=PINK_D, **o))
    s.add(rect(30, 6, 240, 46, 14, fill=s.lin([(0, PINK_L), (100, PINK)]), **o))
    s.add(rect(40, 11, 220, 9, 4.5, fill=WHITE, opacity="0.6"))
    s.add(sparkle(52, 40, 5, fill=WHITE))
    s.add(sparkle(248, 40, 5, fill=WHITE))
    return s


def unlock_frame():
    """The frame of the item being earned: a gold-edged tile with a star badge."""
    s = Svg(96, 96)
    s.add(rect(3, 3, 90, 90, 22, fill=s.lin([(0, "#FFF8E2"), (100, "#FFE3A3")]), stroke=GOLD_D, stroke_width=4.0))
    s.add(rect(10, 8, 76, 12, 6, fill=WHITE, opacity="0.6"))
    s.add(circle(82, 82, 12, fill=s.lin([(0, GOLD), (100, GOLD_D)]), stroke=PLUM, stroke_width=2.5))
    s.add(poly(star_points(82, 82.5, 7.5, 0.48), fill=WHITE))
    return s


JOBS = {
    "star_gold": star_gold, "star_outline": star_outline, "rate_rays": rate_rays, "rate_ribbon": rate_ribbon,
    "unlock_frame": unlock_frame,
}
