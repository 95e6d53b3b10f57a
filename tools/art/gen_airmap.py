"""The air map's picture: a pastel sea with wave marks, soft islands under the city pins, dotted routes, two
clouds and a compass rose, in a frame like the house panel.

The map is drawn around the pins the air map scene places (MAP_SPOTS of the content plugin), so moving a pin
moves its island with it. The picture fills the map panel, 340 x 420 canvas units, drawn here at twice that.
"""

import math
import os
import random
import sys

from svgkit import (CREAM, GOLD, LAV, LAV_L, MINT, MINT_L, PINK, PINK_D, PINK_L, PLUM, PLUM_M, WHITE, Svg,
                    circle, cloud_d, f, group, path, poly, rect)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
from couples_ui import GLOW_GROW, MAP_SPOTS, PIN_NAME, PIN_SIZE  # noqa: E402

W, H = 680, 840
K = 2  # picture units per canvas unit
SEA_TOP = "#DDF1FA"
SEA_BOTTOM = "#BFE1F2"
WAVE = "#8FC6E2"

# The lowest the land, routes and compass reach: above the frame's lower band (the Fly button is below the map).
FLY_TOP = H - 40
# Land keeps this far from the picture's edge: a strip of sea inside the frame's pink line all round.
LAND_MARGIN = 36

# The land masses: which pins each one carries, its colour and its shade.
LANDS = [(("London", "Paris"), MINT_L, MINT), (("Rome",), "#FCEBD6", "#F2CFA4"), (("Tokyo",), PINK_L, PINK),
         (("NewYork",), LAV_L, LAV), (("Rio",), "#FFF3C9", GOLD)]
# Dotted routes between neighbours, each bent through a point chosen to pass clear of every name.
ROUTES = [("London", "Tokyo", (340, 20)), ("Paris", "Rome", (430, 320)), ("NewYork", "Rio", (230, 540)),
          ("Tokyo", "Rome", (400, 240))]
COMPASS = (598, 716, 44)
CLOUDS = [(372, 122, 96), (86, 430, 84)]


def spot(name):
    x, y = MAP_SPOTS[name]
    return W / 2 + K * x, H / 2 - K * y


def keep_clear():
    """Boxes (x0, y0, x1, y1) of every pin with its ring and of every name, in picture units: the land reaches
    under all of them and nothing else may be drawn there."""
    boxes = []
    name_w, name_h, name_gap = PIN_NAME
    for name in MAP_SPOTS:
        cx, cy = spot(name)
        r = K * (PIN_SIZE + GLOW_GROW) / 2
        name_y = cy + K * (PIN_SIZE / 2 + name_gap)
        boxes.append((cx - r, cy - r, cx + r, cy + r))
        boxes.append((cx - K * name_w / 2, name_y - K * name_h / 2, cx + K * name_w / 2, name_y + K * name_h / 2))
    return boxes


def blob_d(rng, cx, cy, rx, ry, n=9, grow=0.14):
    """A soft closed shape around the ellipse (cx, cy, rx, ry): it only ever bulges outwards, so it covers the
    ellipse, except where it is cut back to the frame (which is drawn over it) and to above the Fly button."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.15, 0.15)
        k = 1 + rng.uniform(0, grow)
        pts.append((min(max(cx + rx * k * math.cos(a), LAND_MARGIN), W - LAND_MARGIN),
                    min(max(cy + ry * k * math.sin(a), LAND_MARGIN), FLY_TOP - 24)))
    # Closed Catmull-Rom through the points, as cubic Beziers.
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += "C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + "Z"


def land_blobs(rng, cities):
    """One blob per pin, wide enough for its ring and its name, and one more between neighbours so they join."""
    centres = [spot(c) for c in cities]
    out = [(x, y + K * 8, K * 60, K * 47) for x, y in centres]
    for (x0, y0), (x1, y1) in zip(centres, centres[1:]):
        out.append(((x0 + x1) / 2, (y0 + y1) / 2 + K * 10, K * 50, K * 44))
    return [blob_d(rng, *b) for b in out]


def inside_any(x, y, ellipses):
    return any(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1 for cx, cy, rx, ry in ellipses)


def wave(x, y, w=11):
    return path("M%s %sq%s %s %s 0t%s 0" % (f(x - w), f(y), f(w / 2), f(-w / 2), f(w), f(w)),
                fill="none", stroke=WAVE, stroke_width=3.0, stroke_linecap="round")


def waves(rng, boxes):
    """Wave marks scattered over open water: never on land, a pin, a name, a cloud, the compass or the Fly button."""
    land = [(x, y + K * 12, K * 80, K * 70) for x, y in (spot(c) for c in MAP_SPOTS)]
    land += [(cx, cy - w * 0.1, w * 0.7, w * 0.4) for cx, cy, w in CLOUDS] + [(COMPASS[0], COMPASS[1], 70, 70)]
    out, tries = [], 0
    while len(out) < 14 and tries < 2000:
        tries += 1
        x, y = rng.uniform(44, W - 44), rng.uniform(44, FLY_TOP - 30)
        if inside_any(x, y, land) or any(x0 - 20 < x < x1 + 20 and y0 - 12 < y < y1 + 12 for x0, y0, x1, y1 in boxes):
            continue
        if any(abs(x - a) < 60 and abs(y - b) < 40 for a, b in out):
            continue
        out.append((x, y))
    return [wave(x, y) for x, y in out]


def route_points(a, b, via, n=60):
    (x0, y0), (x1, y1) = spot(a), spot(b)
    return [((1 - t) ** 2 * x0 + 2 * t * (1 - t) * via[0] + t * t * x1, (1 - t) ** 2 * y0 + 2 * t * (1 - t) * via[1] + t * t * y1)
            for t in (i / n for i in range(n + 1))]


def check_clear(boxes):
    """Routes, clouds and the compass stay off every pin, ring and name (a route may end under its own pins) and
    above the Fly button. Fails the build of the art rather than hide a city."""
    def hits(x, y, pad, skip=()):
        return [i for i, (x0, y0, x1, y1) in enumerate(boxes) if i not in skip and x0 - pad < x < x1 + pad and y0 - pad < y < y1 + pad]
    names = list(MAP_SPOTS)
    for a, b, via in ROUTES:
        own = {2 * names.index(a), 2 * names.index(b)}
        for x, y in route_points(a, b, via):
            if hits(x, y, 4, own) or y > FLY_TOP - 8:
                raise ValueError("the route %s-%s crosses a pin or a name near (%d, %d)" % (a, b, x, y))
    for cx, cy, w in CLOUDS:
        for x in (cx - w / 2, cx, cx + w / 2):
            for y in (cy - w * 0.4, cy + 5):
                if hits(x, y, 6):
                    raise ValueError("the cloud at (%d, %d) covers a pin or a name" % (cx, cy))
    x, y, r = COMPASS
    for ang in range(0, 360, 30):
        px, py = x + (r + 22) * math.cos(math.radians(ang)), y + (r + 22) * math.sin(math.radians(ang))
        if hits(px, py, 0) or py > FLY_TOP:
            raise ValueError("the compass covers a pin, a name or the Fly button")


def route(a, b, via):
    (x0, y0), (x1, y1) = spot(a), spot(b)
    d = "M%s %sQ%s %s %s %s" % (f(x0), f(y0), f(via[0]), f(via[1]), f(x1), f(y1))
    return (path(d, fill="none", stroke=WHITE, stroke_width=7.0, stroke_linecap="round", stroke_dasharray="1 14",
                 opacity="0.9") +
            path(d, fill="none", stroke=PLUM_M, stroke_width=4.0, stroke_linecap="round", stroke_dasharray="1 14"))


def compass(x, y, r):
    o = dict(stroke=PLUM, stroke_width=2.5, stroke_linejoin="round")
    items = [circle(x, y + 4, r, fill="#A9D3E8"), circle(x, y, r, fill=CREAM, **o),
             circle(x, y, r - 8, fill="none", stroke=PINK, stroke_width=2.0)]
    # The four arms, each split into a light and a shaded half; north is pink.
    for i, ang in enumerate((-90, 0, 90, 180)):
        a = math.radians(ang)
        tip = (x + r * 0.86 * math.cos(a), y + r * 0.86 * math.sin(a))
        lft = (x + r * 0.2 * math.cos(a - math.pi / 2), y + r * 0.2 * math.sin(a - math.pi / 2))
        rgt = (x + r * 0.2 * math.cos(a + math.pi / 2), y + r * 0.2 * math.sin(a + math.pi / 2))
        light, shade = (PINK, PINK_D) if i == 0 else (WHITE, LAV)
        items.append(poly([tip, lft, (x, y)], fill=light, **o))
        items.append(poly([tip, (x, y), rgt], fill=shade, **o))
    items.append(circle(x, y, 4, fill=GOLD, **o))
    # An N above the north arm, drawn as strokes (the rasteriser has no text).
    nx, ny = x, y - r - 16
    items.append(path("M%s %sV%sL%s %sV%s" % (f(nx - 6), f(ny + 8), f(ny - 8), f(nx + 6), f(ny + 8), f(ny - 8)),
                      fill="none", stroke=PLUM, stroke_width=3.0, stroke_linecap="round", stroke_linejoin="round"))
    return group(items)


def cloud(cx, cy, w):
    return (path(cloud_d(cx, cy + 5, w), fill="#A9D3E8", opacity="0.7") +
            path(cloud_d(cx, cy, w), fill=WHITE, stroke=PLUM_M, stroke_width=2.5, stroke_linejoin="round"))


def air_map():
    rng = random.Random(2505)
    s = Svg(W, H)
    # The frame: the house panel's shadow, border and inner pink line, with the sea inside.
    s.add(rect(3, 10, W - 6, H - 13, 46, fill="#E9C9D8", stroke=PLUM, stroke_width=3.0))
    s.add(rect(4.5, 4.5, W - 9, H - 12, 44, fill=s.lin([(0, "#FFFBF3"), (100, CREAM)]), stroke=PLUM, stroke_width=3.0))
    s.add(rect(18, 18, W - 36, H - 40, 32, fill=s.lin([(0, SEA_TOP), (100, SEA_BOTTOM)])))
    boxes = keep_clear()
    check_clear(boxes)
    s.add(*waves(rng, boxes))
    # Land: the shade a little lower, the outline of the whole mass, then the fills over the inner outlines.
    # A mass is one path of all its blobs: they all wind the same way, so it fills as their union, seamless.
    masses = [("".join(land_blobs(rng, cities)), fill, shade) for cities, fill, shade in LANDS]
    for d, _, shade in masses:
        s.add(path(d, fill=shade, stroke=PLUM, stroke_width=6.0, transform="translate(0 7)"))
    for d, fill, _ in masses:
        s.add(path(d, fill="none", stroke=PLUM, stroke_width=6.0))
        s.add(path(d, fill=fill))
    for a, b, via in ROUTES:
        s.add(route(a, b, via))
    for cx, cy, w in CLOUDS:
        s.add(cloud(cx, cy, w))
    s.add(compass(*COMPASS))
    # The frame again over the land that runs off the map's edge: its band, its border, the pink line.
    s.add(rect(11.25, 11.25, W - 22.5, H - 25, 38, fill="none", stroke="#FFF9EF", stroke_width=14.5))
    s.add(rect(4.5, 4.5, W - 9, H - 12, 44, fill="none", stroke=PLUM, stroke_width=3.0))
    s.add(rect(18, 18, W - 36, H - 40, 32, fill="none", stroke=PINK, stroke_width=2.5))
    return s


JOBS = {"air_map": air_map}
