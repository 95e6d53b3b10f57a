"""Pictures of the dress-up panels: tab and item button backgrounds, the rows, the hue slider, the lock."""

from svgkit import (GOLD, GOLD_D, LAV, LAV_D, LAV_L, MINT_D, PINK, PINK_D, PINK_L, PLUM, CREAM, WHITE, Svg,
                    circle, path, rect, sparkle)


def tab_bg(selected):
    s = Svg(72, 72)
    if selected:
        s.add(rect(2, 2, 68, 68, 18, fill=s.lin([(0, PINK_L), (100, PINK)]), stroke=PLUM, stroke_width=3.0))
        s.add(rect(7, 6, 58, 14, 7, fill=WHITE, opacity="0.55"))
        s.add(sparkle(60, 60, 6, fill=WHITE))
    else:
        s.add(rect(2, 2, 68, 68, 18, fill=s.lin([(0, "#FFFFFF"), (100, LAV_L)]), stroke=LAV_D, stroke_width=2.5))
        s.add(rect(7, 6, 58, 12, 6, fill=WHITE, opacity="0.6"))
    return s


def item_bg(kind):
    s = Svg(72, 96)
    if kind == "equipped":
        s.add(rect(2, 2, 68, 92, 14, fill=s.lin([(0, "#E3F8EF"), (100, "#B8EBD6")]), stroke=MINT_D, stroke_width=3.5))
        s.add(circle(58, 14, 9, fill=MINT_D, stroke=PLUM, stroke_width=2.0))
        s.add(path("M53.5 14L57 17.5L63 10.5", fill="none", stroke=WHITE, stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round"))
    elif kind == "progress":
        s.add(rect(2, 2, 68, 92, 14, fill=s.lin([(0, "#FFF6DA"), (100, "#FFE3A3")]), stroke=GOLD_D, stroke_width=3.0))
        s.add(sparkle(14, 14, 6, fill=GOLD))
    else:
        s.add(rect(2, 2, 68, 92, 14, fill=s.lin([(0, WHITE), (100, CREAM)]), stroke="#D9BFD3", stroke_width=2.5))
    s.add(rect(8, 6, 56, 10, 5, fill=WHITE, opacity="0.6"))
    return s


def row_bg():
    s = Svg(540, 110)
    s.add(rect(1.5, 1.5, 537, 107, 24, fill=s.lin([(0, "#FFF9FC"), (100, "#F6E4EF")]), stroke=PLUM, stroke_width=3.0, opacity="0.96"))
    s.add(rect(10, 6, 520, 12, 6, fill=WHITE, opacity="0.6"))
    return s


# The slider's left end, up to this hue, is the item's own colour (the game stores 0.0 there).
NO_TINT_END = 0.08


def hue_track():
    """The hue bar: an untinted white stretch at the left end (a "no colour" mark on it), then the circle of hues
    in the soft tones of the art: the slider turns an item's own colours round it, keeping their softness."""
    import colorsys
    s = Svg(420, 36)
    cut = 420 * NO_TINT_END
    hues = [NO_TINT_END] + [i / 6 for i in range(1, 7)]
    stops = [((h - NO_TINT_END) * 100 / (1 - NO_TINT_END),
              "#%02X%02X%02X" % tuple(int(round(c * 255)) for c in colorsys.hls_to_rgb(h % 1.0, 0.8, 0.75))) for h in hues]
    s.add(rect(2, 6, 416, 24, 12, fill=WHITE, stroke=PLUM, stroke_width=3.0))
    s.add(path("M%.1f 7.5H406A10.5 10.5 0 0 1 406 28.5H%.1fZ" % (cut, cut), fill=s.lin(stops, 0, 0, 100, 0)))
    s.add(path("M%.1f 7.5V28.5" % cut, stroke=PLUM, stroke_width=2.0))
    s.add(circle(cut / 2 + 1, 18, 6.5, fill="none", stroke=PLUM, stroke_width=2.0))
    s.add(path("M%.1f 22.6L%.1f 13.4" % (cut / 2 - 3.6, cut / 2 + 5.6), stroke=PLUM, stroke_width=2.0, stroke_linecap="round"))
    s.add(rect(cut + 6, 9, 396 - cut, 6, 3, fill=WHITE, opacity="0.45"))
    return s


def slider_handle():
    s = Svg(28, 44)
    s.add(rect(2, 2, 24, 40, 10, fill=s.lin([(0, WHITE), (100, PINK_L)]), stroke=PLUM, stroke_width=3.0))
    s.add(rect(11, 10, 6, 24, 3, fill=PINK_D))
    return s


def icon_lock():
    s = Svg(48, 48)
    s.add(path("M15 22V16A9 9 0 0 1 33 16V22", fill="none", stroke=PLUM, stroke_width=5.0, stroke_linecap="round"))
    s.add(rect(9, 21, 30, 23, 6, fill=s.lin([(0, GOLD), (100, GOLD_D)]), stroke=PLUM, stroke_width=3.0))
    s.add(circle(24, 31, 3.5, fill=PLUM))
    s.add(rect(22.5, 32, 3, 7, 1.5, fill=PLUM))
    return s


def select_ring():
    """The mark of the chosen one among buttons of a kind (an eye variant, the doll whose tabs show): a pink
    frame with a star at its corner."""
    s = Svg(64, 64)
    s.add(rect(3, 3, 58, 58, 14, fill="none", stroke=PINK_D, stroke_width=5.0))
    s.add(rect(3, 3, 58, 58, 14, fill="none", stroke=WHITE, stroke_width=1.5, opacity="0.8"))
    s.add(circle(54, 10, 9, fill=GOLD, stroke=PLUM, stroke_width=2.0))
    return s


def select_icon():
    """The selected-girl icon before a girl is chosen: an empty frame with a dashed head and shoulders."""
    s = Svg(96, 96)
    s.add(circle(48, 48, 44, fill=s.lin([(0, WHITE), (100, LAV_L)]), stroke=LAV_D, stroke_width=3.0))
    s.add(circle(48, 38, 15, fill="none", stroke=LAV_D, stroke_width=3.0, stroke_dasharray="5 4"))
    s.add(path("M22 80C24 62 36 56 48 56C60 56 72 62 74 80", fill="none", stroke=LAV_D, stroke_width=3.0,
               stroke_dasharray="5 4", stroke_linecap="round"))
    return s


def city_glow():
    """The ring around the chosen city button."""
    s = Svg(96, 96)
    s.add(rect(3, 3, 90, 90, 22, fill="none", stroke=GOLD, stroke_width=6.0))
    s.add(rect(8, 8, 80, 80, 18, fill="none", stroke=WHITE, stroke_width=2.0, opacity="0.8"))
    s.add(sparkle(84, 12, 8, fill=GOLD_D))
    s.add(sparkle(12, 84, 6, fill=GOLD))
    return s


def add_couple():
    """The add-couple entry that ends the couple list."""
    s = Svg(120, 160)
    s.add(rect(3, 3, 114, 154, 20, fill=s.lin([(0, WHITE), (100, PINK_L)]), stroke=PINK_D, stroke_width=3.0,
               stroke_dasharray="8 6"))
    s.add(circle(60, 72, 28, fill=PINK, stroke=PLUM, stroke_width=3.0))
    s.add(path("M60 58V86M46 72H74", fill="none", stroke=WHITE, stroke_width=7.0, stroke_linecap="round"))
    return s


def airplane():
    """The little plane of the air map's flight, nose to the right."""
    s = Svg(96, 64)
    s.add(path("M8 34C8 28 14 26 22 26H70C82 26 90 30 90 33C90 36 82 40 70 40H22C14 40 8 38 8 34Z",
               fill=s.lin([(0, WHITE), (100, LAV_L)]), stroke=PLUM, stroke_width=3.0))
    s.add(path("M40 28L30 6H40L58 28Z", fill=PINK, stroke=PLUM, stroke_width=3.0, stroke_linejoin="round"))
    s.add(path("M40 38L30 60H40L58 38Z", fill=PINK_D, stroke=PLUM, stroke_width=3.0, stroke_linejoin="round"))
    s.add(path("M12 30L6 14H14L24 28Z", fill=PINK, stroke=PLUM, stroke_width=2.5, stroke_linejoin="round"))
    for x in (50, 60, 70):
        s.add(circle(x, 32, 3, fill=LAV_D))
    return s


def build(out_dir):
    jobs = {
        "tab_bg": lambda: tab_bg(False), "tab_bg_selected": lambda: tab_bg(True),
        "item_bg": lambda: item_bg("plain"), "item_bg_equipped": lambda: item_bg("equipped"),
        "item_bg_progress": lambda: item_bg("progress"), "row_bg": row_bg, "hue_track": hue_track,
        "slider_handle": slider_handle, "icon_lock": icon_lock,
        "select_icon_1": select_icon, "select_ring": select_ring, "city_glow": city_glow, "add_couple": add_couple,
        "airplane": airplane,
    }
    import gen_podium  # the couple list's podium, chest and achievements, and the podium hall
    jobs.update(gen_podium.JOBS)
    import gen_rate  # the rate panel: stars, rays, ribbon, the item being earned
    jobs.update(gen_rate.JOBS)
    import gen_jury  # the jury show and the personal area
    jobs.update(gen_jury.JOBS)
    import gen_airmap  # the air map's sea, islands and compass
    jobs.update(gen_airmap.JOBS)
    return {name: fn().save("%s/%s.svg" % (out_dir, name)) for name, fn in jobs.items()}
