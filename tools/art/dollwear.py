"""Garment outlines built from a BodyModel: tops, dresses, skirts, trousers, jackets and
shoes. Each returns the right half of an outline (see dollkit.sym_loop) so that every
piece of clothing follows the same body."""

import math

from dollkit import *

# Heights at which the side outlines are sampled; enough points for a smooth spline.
ARM_YS = [232, 250, 270, 300, 330, 360, 392]
SIDE_YS = [262, 290, 318, 345, 368, 392, 420, 450, 480, 510, 548, 585, 620, 650]

NECKS = {
    # half-width where the neckline meets the shoulder, depth at the centre, corner at the centre
    "crew": (151.5, 210, False),
    "high": (149.5, 200, False),
    "scoop": (156, 232, False),
    "v": (153, 246, True),
    "boat": (162, 206, False),
    "square": (155, 234, True),
    "sweet": (156, 244, True),
}


def neckline(b, kind, off):
    nx, depth, corner = NECKS[kind]
    sy = b.shoulder_y(nx) - off * 0.7
    if kind == "square":
        return [(CX, depth, "c"), (nx - 1, depth, "c"), (nx, sy, "c")]
    if kind == "sweet":
        return [(CX, depth - 4, "c"), (CX + 9, depth - 2), (nx - 2, depth - 14), (nx, sy, "c")]
    if kind == "v":
        return [(CX, depth, "c"), (nx, sy, "c")]
    mid = (CX + (nx - CX) * 0.62, depth - (depth - sy) * 0.35)
    return [(CX, depth), mid, (nx, sy, "c")]


def shoulder_to_tip(b, nx, off):
    pts = []
    for x, y in b.shoulder:
        if x > nx + 3:
            pts.append((x + off * 0.3, y - off))
    tx, ty = b.tip
    pts.append((tx + off, ty - off * 0.4))
    return pts


def sleeve(b, sleeve_y, off, puff=0.0, start_y=None, flare=0.0):
    """Outer edge down to sleeve_y, the hem, and the inner edge back up to the armpit."""
    y0 = start_y if start_y is not None else b.tip[1]
    outer = []
    for y in ARM_YS:
        if y0 + 4 < y < sleeve_y - 4:
            t = (y - y0) / float(sleeve_y - y0)
            outer.append((b.arm_out_x(y) + off + puff * math.sin(math.pi * min(1.0, t * 1.1)) + flare * t * t, y))
    ox = b.arm_out_x(sleeve_y) + off + flare
    ix = b.arm_in_x(sleeve_y) - off - flare * 0.6
    pts = outer + [(ox, sleeve_y, "c"), (ix, sleeve_y + 1.5, "c")]
    for y in reversed(ARM_YS):
        if b.armpit[1] + 12 < y < sleeve_y - 4:
            t = (y - y0) / float(sleeve_y - y0)
            pts.append((b.arm_in_x(y) - off - puff * 0.4 * math.sin(math.pi * min(1.0, t * 1.1)) - flare * 0.6 * t * t, y))
    ax, ay = b.armpit
    pts.append((ax, ay + off, "c"))
    return pts


def side(b, y0, y1, off, loose=0.0, k=1.4):
    pts = []
    for y in SIDE_YS:
        if y0 <= y < y1 - 6:
            t = (y - y0) / float(max(1, y1 - y0))
            pts.append((b.side_x(y) + off + loose * t ** k, y))
    return pts


def hem(x_end, y, curve, n_mid=True):
    pts = [(x_end, y, "c")]
    if n_mid:
        pts.append((CX + (x_end - CX) * 0.55, y + curve * 0.8))
    pts.append((CX, y + curve))
    return pts


def bodice_right(b, neck="crew", sleeve_y=None, off=3.0, puff=0.0, strap=10.0, flare=0.0):
    """Neckline, shoulder and sleeve (or strap) down to the armpit. sleeve_y None = straps;
    neck 'off' = off the shoulder with short sleeves."""
    ax, ay = b.armpit
    if neck == "off":
        y_line = 232
        pts = [(CX, y_line + 6), (150, y_line + 1), (b.arm_in_x(y_line) - 2, y_line - 1)]
        pts.append((b.arm_out_x(y_line) + off + puff * 0.5, y_line, "c"))
        pts += sleeve(b, sleeve_y or 262, off, puff, start_y=y_line, flare=flare)
        return pts
    pts = neckline(b, neck, off)
    nx = NECKS[neck][0]
    if sleeve_y is None:
        sx = nx + strap
        pts.append((sx, b.shoulder_y(sx) - off * 0.7, "c"))
        pts += [(sx + 3, 222), (ax - 2, 240), (ax, ay + off, "c")]
    else:
        pts += shoulder_to_tip(b, nx, off)
        pts += sleeve(b, sleeve_y, off, puff, flare=flare)
    return pts


def top_right(b, neck="crew", sleeve_y=None, hem_y=345, loose=0.0, off=3.0, puff=0.0, curve=3.0, strap=10.0, flare=0.0):
    ay = b.armpit[1]
    pts = bodice_right(b, neck, sleeve_y, off, puff, strap, flare)
    pts += side(b, ay + 10, hem_y, off, loose)
    x_end = b.side_x(hem_y) + off + loose
    pts += hem(x_end, hem_y, curve)
    return pts


def skirt_profile(b, y0, x0, y1, x1, off=3.0, k=1.0, n=10):
    """Points from (x0, y0) at the waist down to (x1, y1) at the hem, never inside the body."""
    pts = []
    for i in range(1, n):
        t = i / float(n)
        y = y0 + (y1 - y0) * t
        x = max(b.side_x(y) + off, x0 + (x1 - x0) * t ** k)
        pts.append((x, y))
    return pts


def dress_right(b, neck, sleeve_y, hem_y, hem_x, off=3.0, puff=0.0, waist=None, k=1.0, curve=4.0, strap=10.0, flare=0.0):
    wy = waist if waist is not None else b.waist_y
    ay = b.armpit[1]
    pts = bodice_right(b, neck, sleeve_y, off, puff, strap, flare)
    pts += side(b, ay + 10, wy, off)
    wx = b.side_x(wy) + off
    pts.append((wx, wy))
    pts += skirt_profile(b, wy, wx, hem_y, hem_x, off, k)
    pts += hem(hem_x, hem_y, curve)
    return pts


def skirt_right(b, waist_y, hem_y, hem_x, off=3.0, k=1.0, curve=4.0):
    wx = b.side_x(waist_y) + off
    pts = [(CX, waist_y), (wx, waist_y, "c")]
    pts += skirt_profile(b, waist_y, wx, hem_y, hem_x, off, k)
    pts += hem(hem_x, hem_y, curve)
    return pts


def pants_right(b, waist_y, hem_y, off=2.5, flare=0.0, k=1.6, crotch_drop=5.0, inner_off=1.2):
    wx = b.side_x(waist_y) + off
    pts = [(CX, waist_y, "c"), (wx, waist_y, "c")]
    cy = b.crotch_y + crotch_drop
    for y in SIDE_YS + [680]:
        if waist_y + 8 < y < hem_y - 6:
            t = max(0.0, (y - cy) / float(hem_y - cy))
            pts.append((b.side_x(y) + off + flare * t ** k, y))
    ox = b.side_x(hem_y) + off + flare
    ix = max(CX + 1.5, b.leg_in_x(hem_y) - inner_off - flare * 0.8)
    pts += [(ox, hem_y, "c"), (ix, hem_y + 1, "c")]
    for y in reversed(SIDE_YS + [680]):
        if cy + 14 < y < hem_y - 6:
            t = (y - cy) / float(hem_y - cy)
            pts.append((max(CX + 1.5, b.leg_in_x(y) - inner_off - flare * 0.8 * t ** k), y))
    pts.append((CX, cy, "c"))
    return pts


def side_fn(pts, y0, y1):
    """x of an outline's outer side at y, from its points between two heights."""
    tab = sorted([(p[0], p[1]) for p in pts if y0 <= p[1] <= y1 and p[0] > CX + 5], key=lambda q: q[1])
    out = []
    for q in tab:
        if out and abs(out[-1][1] - q[1]) < 0.01:
            if q[0] > out[-1][0]:
                out[-1] = q
            continue
        out.append(q)
    return lambda y: interp(out, y)


def seam_fn(right):
    """x of a garment's side seam at y, read from the curve actually drawn through its outline (not from the
    outline's points), so anything ending there stays inside the garment where the outline bends."""
    loop = path_points(sym_d(right))
    segs = list(zip(loop, loop[1:] + loop[:1]))

    def at(y):
        xs = [a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) for a, b in segs
              if a[1] != b[1] and min(a[1], b[1]) <= y < max(a[1], b[1])]
        xs = [x for x in xs if x > CX]
        return min(xs) if xs else CX
    return at


def jacket_right(b, hem_y, front=14.0, off=6.0, sleeve_y=388.0, loose=0.0, neck_x=151.0, lapel_y=260.0, flare=0.0):
    """Right front panel of an open jacket with its sleeve (the left one mirrors it)."""
    ny = b.shoulder_y(neck_x) - off * 0.7
    pts = [(neck_x, ny, "c")]
    pts += shoulder_to_tip(b, neck_x, off)
    pts += sleeve(b, sleeve_y, off, 0.0, flare=flare)
    ay = b.armpit[1]
    pts += side(b, ay + 10, hem_y, off, loose)
    x_end = b.side_x(hem_y) + off + loose
    pts += [(x_end, hem_y, "c"), (CX + front, hem_y + 2, "c"), (CX + front, lapel_y, "c"), (neck_x - 6, ny + 6)]
    return pts


def shoe_right(b, top_y, toe=0.0, width=2.5, sole=True):
    """Right shoe (both feet are drawn by mirroring) from top_y down over the foot."""
    ox, ix = b.leg_out_x(top_y) + width, b.leg_in_x(top_y) - width
    fx = (b.foot[3][0])
    fb = b.foot[3][1]
    pts = [(ix, top_y, "c"), (ox, top_y, "c")]
    if top_y < b.ankle_y - 10:
        for y in SIDE_YS + [660]:
            if top_y + 10 < y < b.ankle_y - 4:
                pts.append((b.leg_out_x(y) + width, y))
    pts += [(fx + 12 + width, b.ankle_y + 10), (fx + 14.5 + width, fb - 16), (fx + 13 + width, fb - 5),
            (fx + 6, fb + 3 + toe), (fx - 2, fb + 3.5 + toe), (fx - 9.5, fb), (fx - 12 - width * 0.6, fb - 10),
            (fx - 11 - width * 0.6, b.ankle_y + 14)]
    if top_y < b.ankle_y - 10:
        for y in reversed(SIDE_YS + [660]):
            if top_y + 10 < y < b.ankle_y - 4:
                pts.append((b.leg_in_x(y) - width, y))
    return pts
