"""The application icon a desktop shows in its menus: the couple under the hanger, on a rounded tile."""

from svgkit import *
import gen_ui


def app_icon():
    s = Svg(256, 256)
    s.add(rect(8, 8, 240, 240, rx=54, fill=s.lin([(0, "#FDE2EA"), (100, "#F4A9C2")]), stroke=PLUM, stroke_width=6.0))
    s.add(ellipse(128, 92, 96, 46, fill=WHITE, opacity="0.45"))
    s.add(gen_ui.hanger(128, 30, 58, col=PLUM_M, sw=5))
    s.add(heart(128, 86, 15, fill=PINK_D, stroke=PLUM, stroke_width=3.0))
    s.add(gen_ui.girl_bust(s, 84, 236, 0.9))
    s.add(gen_ui.boy_bust(s, 172, 236, 0.9))
    return s


def build(out_dir):
    return {"atelier-duo": app_icon().save("%s/atelier-duo.svg" % out_dir)}
