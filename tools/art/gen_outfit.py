"""The dressing tools' icons: a die for a random outfit, and the undo and redo arrows (data/art/ui)."""

from svgkit import *
import gen_ui


def g_dice(s):
    body = [gen_ui.glyph_fill("M30 26H66Q72 26 72 32V64Q72 70 66 70H30Q24 70 24 64V32Q24 26 30 26Z")]
    pips = [(36, 38), (60, 38), (48, 48), (36, 58), (60, 58)]
    return body + [circle(x, y, 4.6, fill=PINK_D, stroke=PLUM, stroke_width=1.8) for x, y in pips]


def g_undo(s):
    # An arrow that turns back to the left.
    return [sticker_stroke("M40 30L26 43L40 56M28 43H54Q70 43 70 57Q70 68 56 68H46", 8)]


def g_redo(s):
    return [sticker_stroke("M56 30L70 43L56 56M68 43H42Q26 43 26 57Q26 68 40 68H50", 8)]


ICONS = {"dice": ("gold", g_dice), "undo": ("lavender", g_undo), "redo": ("lavender", g_redo)}


def build(out_dir):
    return {"icon_" + name: gen_ui.icon(kind, glyph).save("%s/icon_%s.svg" % (out_dir, name)) for name, (kind, glyph) in ICONS.items()}
