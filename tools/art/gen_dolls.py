"""Dolls, their wardrobe and the wardrobe tab icons (data/art/dolls, items, groups), plus
data/art/items/manifest.json, from which the item templates are made.

Every picture is drawn on the 260 x 720 px doll canvas (100 px per world unit) and
saved cropped to its own bounds; the manifest gives each crop's centre on that canvas,
so a sprite placed at its centre lines up with the doll. Items worn on the head are
marked inHead; their centres are still canvas pixels (the importer makes them relative
to the doll's head anchor).
"""

import json
import os

from dollkit import *
import doll_figures as figs
import doll_items_face as face
import doll_items_hair as hair
import doll_items_wear as wear
import doll_items_acc as acc
import doll_items_boy as boyw
import doll_icons as icons

# Suggested draw order of the layers (the body is 0).
ORDER = {
    "Body": 0, "Tattoo": 5, "Shoes": 10, "Pants": 20, "Skirt": 22, "Top": 30, "Dress": 32, "Jacket": 40, "Necklace": 45,
    "Bag": 50, "Head": 55, "Eyes": 56, "HeadTattoo": 56, "Brows": 57, "Lips": 57, "EarRings": 58, "Hair": 60, "Glasses": 65,
    "Hat": 70, "Pet": 80,
}

DRESS_SLOTS = ["Girl_Dress", "Girl_TShirt", "Girl_Skirt", "Girl_Pants"]

DOLLS = [
    # id, name, kind, face shape, face extras, default items
    ("girl1", "Mia", "girl", "round", ("freckles",),
     ["Hair_girl_1/Hair2", "Eyes_girl_1/Eyes1", "Brows_girl_1/Brows3", "Lips_girl_1/Lips1"]),
    ("girl2", "Sofia", "girl", "oval", ("mole",),
     ["Hair_girl_1/Hair3", "Eyes_girl_1/Eyes2", "Brows_girl_1/Brows1", "Lips_girl_1/Lips5"]),
    ("girl3", "Aiko", "girl", "soft", ("sparkle_cheeks",),
     ["Hair_girl_1/Hair4", "Eyes_girl_1/Eyes3", "Brows_girl_1/Brows2", "Lips_girl_1/Lips4"]),
    # The boy starts in a shirt, trousers and shoes: the couple's first portrait is taken before anyone dresses him.
    ("boy1", "Leo", "boy", "boy", (), ["Hair_boy_1/BoyHair1", "Shirts_boy_1/BoyShirt1", "Pants_boy_1/BoyPants1", "Shoes_boy_1/BoyShoes1"]),
]

# The top each doll wears in her portrait.
AVATAR_TOP = {"girl1": "#F7B3C8", "girl2": "#A6E3CC", "girl3": "#C9B6EE", "boy1": "#9DC0EC"}


def _num(v):
    return int(v) if float(v).is_integer() else round(v, 1)


def _pt(c):
    return [_num(c[0]), _num(c[1])]


class Writer:
    def __init__(self, art_dir):
        self.art = art_dir
        self.sizes = {}

    def save(self, piece, rel, **kw):
        """rel is relative to data/art; returns (manifest path, centre)."""
        centre, n = piece.save(os.path.join(self.art, rel), **kw)
        self.sizes[rel[:-4]] = n
        return "art/" + rel, centre


def item(name, svg, centre, order, slots, in_head=False, recolour=False, colour_child=False, hides_hair=False, value=1, colour=0,
         upper=False, middle=False, bottom=False, children=None, is_set=False):
    return {
        "name": name, "svg": svg, "center": _pt(centre), "order": order, "inHead": in_head, "slots": list(slots),
        "recolourable": recolour, "colourChild": colour_child, "hidesHair": hides_hair, "value_for_rate": value,
        "colorNumber": colour, "upper": upper, "middle": middle, "bottom": bottom, "children": children or [], "set": is_set,
    }


def child(name, svg, centre, order, variant=False, icon=""):
    return {"name": name, "svg": svg, "center": _pt(centre), "order": order, "variant": variant, "icon": icon}


def paints(col):
    return tint_pal(col) if isinstance(col, Tint) else pal(col)


# ---- dolls --------------------------------------------------------------------------------

def draw_face_items(p, defaults):
    names = {d.split("/")[1] for d in defaults}
    for nm, shape, style, cols in face.EYE_STYLES:
        if nm in names:
            face.draw_eyes(p, shape, style, cols[0])
    for nm, params, col, _, _ in face.BROWS:
        if nm in names:
            face.draw_brows(p, params, col)
    for nm, kind, _, _, _ in face.LIPS:
        if nm in names:
            face.draw_lips(p, kind)
    for nm, fn, col, _, _ in hair.GIRL_HAIR + hair.BOY_HAIR:
        if nm in names:
            fn(p, hair.hair_pal(col))


def build_dolls(w):
    out = []
    for did, name, kind, shape, extras, defaults in DOLLS:
        body = GIRL if kind == "girl" else BOY
        skin = figs.SKINS[did]
        p = Piece()
        figs.draw_body(p, body, skin, kind)
        body_svg, body_c = w.save(p, "dolls/%s/body.svg" % did)
        p = Piece()
        figs.draw_head_base(p, skin, shape, extras)
        if kind == "boy":
            figs.draw_crew_cut(p, shape)
            figs.draw_boy_face(p)
        head_svg, head_c = w.save(p, "dolls/%s/head.svg" % did)

        def figure(q, body=body, skin=skin, kind=kind, shape=shape, extras=extras, defaults=defaults, did=did):
            figs.draw_body(q, body, skin, kind)
            wear.top_tee(q, pal(AVATAR_TOP[did]), body, neck="crew")
            figs.draw_head_base(q, skin, shape, extras)
            if kind == "boy":
                figs.draw_boy_face(q)
            draw_face_items(q, defaults)

        av_svg, _ = w.save(figs.avatar(did, figure), "dolls/%s/avatar.svg" % did, size=(200, 200))
        lids, lid_c = [], [CX, EYE_Y]
        if kind == "girl":
            pieces = []
            for look in range(face.LID_LOOKS):
                q = Piece()
                face.draw_eyelid(q, skin, look)
                pieces.append(q)
            for n, q in enumerate(pieces):
                svg, lid_c = w.save(q, "dolls/%s/eyelids_%d.svg" % (did, n), box=face.LID_BOX)
                lids.append(svg)
        out.append({
            "id": did, "name": name, "kind": kind, "headAnchor": list(HEAD_ANCHOR), "avatar": av_svg,
            "parts": [{"name": "Body", "svg": body_svg, "center": _pt(body_c), "order": ORDER["Body"]},
                      {"name": "Head", "svg": head_svg, "center": _pt(head_c), "order": ORDER["Head"]}],
            "eyelids": lids, "eyelidsCenter": _pt(lid_c), "defaultItems": defaults,
        })
    return out


# ---- girl groups ----------------------------------------------------------------------------

def simple_group(w, gname, icon, doll, folder, entries, order, slots, draw, in_head=False, flags=(False, False, False)):
    items = []
    for e in entries:
        nm, fn, col, cn, val = e[:5]
        p = Piece()
        draw(p, fn, col)
        svg, c = w.save(p, "items/%s/%s/%s.svg" % (doll, folder, nm.lower()))
        items.append(item(nm, svg, c, order, slots, in_head, isinstance(col, Tint), False, False, val, cn, *flags))
    return {"name": gname, "icon": icon, "doll": doll, "items": items}


def girl_groups(w):
    g = []
    G = GIRL
    g.append(simple_group(w, "Hair_girl_1", "art/groups/hair.svg", "girl", "hair", hair.GIRL_HAIR, ORDER["Hair"], ["Girl_Hair"],
                          lambda p, fn, col: fn(p, hair.hair_pal(col)), True))
    g.append(simple_group(w, "Brows_girl_1", "art/groups/brows.svg", "girl", "brows", face.BROWS, ORDER["Brows"], ["Girl_Brows"],
                          lambda p, params, col: face.draw_brows(p, params, col), True))

    # eyes: the item picture is the first colour; each colour is a variant child with a swatch
    items = []
    for nm, shape, style, cols in face.EYE_STYLES:
        p = Piece()
        face.draw_eyes(p, shape, style, cols[0])
        svg, c = w.save(p, "items/girl/eyes/%s.svg" % nm.lower())
        kids = []
        for v, col in enumerate(cols):
            q = Piece()
            face.draw_eyes(q, shape, style, col)
            vsvg, vc = w.save(q, "items/girl/eyes/%s_v%d.svg" % (nm.lower(), v))
            isvg, _ = w.save(face.eye_icon(col), "items/girl/eyes/%s_v%d_icon.svg" % (nm.lower(), v), size=(64, 64))
            kids.append(child("%s_v%d" % (nm, v), vsvg, vc, ORDER["Eyes"], True, isvg))
        items.append(item(nm, svg, c, ORDER["Eyes"], ["Girl_Eyes"], True, False, False, False, 2 if style in ("round", "doe") else 3,
                          0, children=kids))
    g.append({"name": "Eyes_girl_1", "icon": "art/groups/eyes.svg", "doll": "girl", "items": items})

    items = []
    for nm, kind, rec, cn, val in face.LIPS:
        p = Piece()
        face.draw_lips(p, kind)
        svg, c = w.save(p, "items/girl/lips/%s.svg" % nm.lower())
        items.append(item(nm, svg, c, ORDER["Lips"], ["Girl_Lips"], True, rec, False, False, val, cn))
    g.append({"name": "Lips_girl_1", "icon": "art/groups/lips.svg", "doll": "girl", "items": items})

    # earrings: an empty parent holding the left and right pictures, tinted together
    items = []
    for nm, fn, col, cn, val in acc.EARRINGS:
        kids, cs = [], []
        for side, x in zip("LR", acc.LOBES):
            p = Piece()
            fn(p, x, paints(col))
            svg, c = w.save(p, "items/girl/earrings/%s_%s.svg" % (nm.lower(), side.lower()))
            kids.append(child(nm + side, svg, c, ORDER["EarRings"]))
            cs.append(c)
        centre = ((cs[0][0] + cs[1][0]) / 2.0, (cs[0][1] + cs[1][1]) / 2.0)
        items.append(item(nm, "", centre, ORDER["EarRings"], ["Girl_EarRings"], True, isinstance(col, Tint), True, False, val, cn, children=kids))
    g.append({"name": "EarRings_girl_1", "icon": "art/groups/earrings.svg", "doll": "girl", "items": items})

    g.append(simple_group(w, "Necklace_girl_1", "art/groups/necklace.svg", "girl", "necklace", acc.NECKLACES, ORDER["Necklace"],
                          ["Girl_Necklace"], lambda p, fn, col: fn(p, paints(col), G)))

    tops = [("Top1", wear.top_tee, Tint("#F7C6D4"), 0, 1), ("Top2", wear.top_tank, Tint("#BFE6D8"), 0, 1), ("Top3", wear.top_breton, "#3F5796", 6, 2),
            ("Top4", wear.top_blouse, "#F7B3C8", 1, 3), ("Top5", wear.top_offshoulder, "#C9B6EE", 7, 3),
            ("Top6", wear.top_sweater, "#8FD9BC", 5, 2)]
    g.append(simple_group(w, "Tops_girl_1", "art/groups/top.svg", "girl", "tops", tops, ORDER["Top"], ["Girl_TShirt"],
                          lambda p, fn, col: fn(p, paints(col), G), flags=(True, False, False)))

    jackets = [("Jacket1", wear.jacket_denim, "#7FA3D9", 6, 2), ("Jacket2", wear.jacket_blazer, Tint("#CFC3F0"), 0, 3),
               ("Jacket3", wear.jacket_biker, "#6A5275", 8, 3), ("Jacket4", wear.jacket_cardigan, Tint("#F8E2A6"), 0, 2),
               ("Jacket5", wear.jacket_trench, "#E3C08E", 3, 4)]
    grp = simple_group(w, "Jackets_girl_1", "art/groups/jacket.svg", "girl", "jackets", jackets, ORDER["Jacket"], ["Girl_Jacket"],
                       lambda p, fn, col: fn(p, paints(col), G), flags=(True, False, False))
    grp["items"][-1]["slots"].append("Girl_Jacket_Long")
    grp["items"][3]["slots"].append("Girl_Jacket_Slim")
    g.append(grp)

    dresses = [("Dress1", wear.dress_sundress, Tint("#F8E2A6"), 0, 2), ("Dress2", wear.dress_party, "#F4A1BC", 1, 4),
               ("Dress3", wear.dress_slip, Tint("#CFC3F0"), 0, 3), ("Dress4", wear.dress_gown, "#C9B6EE", 7, 5),
               ("Dress5", wear.dress_shirt, "#8FD9BC", 5, 2)]
    grp = simple_group(w, "Dresses_girl_1", "art/groups/dress.svg", "girl", "dresses", dresses, ORDER["Dress"], DRESS_SLOTS,
                       lambda p, fn, col: fn(p, paints(col), G), flags=(True, False, True))
    # a set: sailor top and skirt, each a full item, worn together
    kids = []
    p = Piece()
    wear.sailor_top(p, None, G)
    svg, tc = w.save(p, "items/girl/dresses/sailortop.svg")
    kids.append(item("SailorTop", svg, tc, ORDER["Top"], ["Girl_TShirt"], False, False, False, False, 3, 6, True, False, False))
    p = Piece()
    wear.sailor_skirt(p, None, G)
    svg, sc = w.save(p, "items/girl/dresses/sailorskirt.svg")
    kids.append(item("SailorSkirt", svg, sc, ORDER["Skirt"], ["Girl_Skirt"], False, False, False, False, 3, 6, False, False, True))
    centre = ((tc[0] + sc[0]) / 2.0, (tc[1] + sc[1]) / 2.0)
    grp["items"].append(item("SetSailor", "", centre, ORDER["Dress"], ["Girl_Dress", "Girl_TShirt", "Girl_Skirt"], False, False, False, False, 4, 6,
                             True, False, True, kids, True))
    g.append(grp)

    skirts = [("Skirt1", wear.skirt_pleated, Tint("#BCD6F2"), 0, 1), ("Skirt2", wear.skirt_aline, Tint("#F7C6D4"), 0, 2), ("Skirt3", wear.skirt_denim, "#7FA3D9", 6, 2),
              ("Skirt4", wear.skirt_tutu, "#F7B3C8", 1, 3), ("Skirt5", wear.skirt_plaid, "#D9566E", 2, 3),
              ("Skirt6", wear.skirt_maxi, "#8FD9BC", 5, 3)]
    g.append(simple_group(w, "Skirts_girl_1", "art/groups/skirt.svg", "girl", "skirts", skirts, ORDER["Skirt"], ["Girl_Skirt"],
                          lambda p, fn, col: fn(p, paints(col), G), flags=(False, False, True)))

    pants = [("Pants1", wear.pants_jeans, "#7FA3D9", 6, 1), ("Pants2", wear.pants_leggings, Tint("#CFC3F0"), 0, 1), ("Pants3", wear.pants_wide, Tint("#BFE6D8"), 0, 3),
             ("Pants4", wear.pants_shorts, "#7FA3D9", 6, 2), ("Pants5", wear.pants_joggers, "#BCA5EA", 7, 2)]
    grp = simple_group(w, "Pants_girl_1", "art/groups/pants.svg", "girl", "pants", pants, ORDER["Pants"], ["Girl_Pants"],
                       lambda p, fn, col: fn(p, paints(col), G), flags=(False, False, True))
    grp["items"][3]["slots"].append("Girl_Short")
    g.append(grp)

    shoes = [("Shoes1", wear.shoes_sneakers, Tint("#F7C6D4"), 0, 1), ("Shoes2", wear.shoes_flats, "#F4A1BC", 1, 2), ("Shoes3", wear.shoes_boots, "#A9735A", 8, 3),
             ("Shoes4", wear.shoes_heels, Tint("#CFC3F0"), 0, 3), ("Shoes5", wear.shoes_maryjanes, "#5A4363", 8, 2),
             ("Shoes6", wear.shoes_rainboots, "#FFD27A", 4, 2)]
    g.append(simple_group(w, "Shoes_girl_1", "art/groups/shoes.svg", "girl", "shoes", shoes, ORDER["Shoes"], ["Girl_Shoes"],
                          lambda p, fn, col: fn(p, paints(col), G)))

    items = []
    for nm, fn, col, hides, cn, val in acc.HATS:
        p = Piece()
        fn(p, paints(col))
        svg, c = w.save(p, "items/girl/hats/%s.svg" % nm.lower())
        items.append(item(nm, svg, c, ORDER["Hat"], ["Girl_Hat"], True, isinstance(col, Tint), False, hides, val, cn))
    g.append({"name": "Hats_girl_1", "icon": "art/groups/hat.svg", "doll": "girl", "items": items})

    g.append(simple_group(w, "Glasses_girl_1", "art/groups/glasses.svg", "girl", "glasses", acc.GLASSES, ORDER["Glasses"], ["Girl_Glasses"],
                          lambda p, fn, col: fn(p, paints(col)), True))
    g.append(simple_group(w, "Bags_girl_1", "art/groups/bag.svg", "girl", "bags", acc.BAGS, ORDER["Bag"], ["Girl_Bag"],
                          lambda p, fn, col: fn(p, paints(col), G)))

    items = []
    for nm, fn, side, scale, cn, val in acc.PETS:
        p = Piece()
        acc.draw_pet(p, fn, side, scale)
        svg, c = w.save(p, "items/girl/pets/%s.svg" % nm.lower())
        slot = "Girl_pet_Left" if side == "left" else "Girl_pet_Right"
        items.append(item(nm, svg, c, ORDER["Pet"], [slot], False, False, False, False, val, cn))
    g.append({"name": "Pets_girl_1", "icon": "art/groups/pet.svg", "doll": "girl", "items": items})

    items = []
    for nm, fn, on_head, cn, val in acc.TATTOOS:
        p = Piece()
        fn(p, G)
        svg, c = w.save(p, "items/girl/tattoos/%s.svg" % nm.lower())
        if on_head:
            items.append(item(nm, svg, c, ORDER["HeadTattoo"], ["Girl_head_tatoos"], True, False, False, False, val, cn))
        else:
            items.append(item(nm, svg, c, ORDER["Tattoo"], ["Girl_body_tatoos"], False, False, False, False, val, cn))
    g.append({"name": "Tattoos_girl_1", "icon": "art/groups/tattoo.svg", "doll": "girl", "items": items})
    return g


def boy_groups(w):
    B = BOY
    draw = lambda p, fn, col: fn(p, paints(col), B)
    return [
        simple_group(w, "Hair_boy_1", "art/groups/hair_boy.svg", "boy", "hair", hair.BOY_HAIR, ORDER["Hair"], ["Girl_Hair"],
                     lambda p, fn, col: fn(p, hair.hair_pal(col)), True),
        simple_group(w, "Shirts_boy_1", "art/groups/shirt.svg", "boy", "shirts", boyw.SHIRTS, ORDER["Top"], ["Girl_TShirt"], draw,
                     flags=(True, False, False)),
        simple_group(w, "Jackets_boy_1", "art/groups/jacket.svg", "boy", "jackets", boyw.JACKETS, ORDER["Jacket"], ["Girl_Jacket"], draw,
                     flags=(True, False, False)),
        simple_group(w, "Pants_boy_1", "art/groups/pants.svg", "boy", "pants", boyw.PANTS, ORDER["Pants"], ["Girl_Pants"], draw,
                     flags=(False, False, True)),
        simple_group(w, "Shoes_boy_1", "art/groups/shoes_boy.svg", "boy", "shoes", boyw.SHOES, ORDER["Shoes"], ["Girl_Shoes"], draw),
    ]


def clear_old(art_dir):
    """Drop earlier output so renamed pictures leave nothing stale behind."""
    for sub in ("dolls", "items", "groups"):
        root = os.path.join(art_dir, sub)
        for dirpath, _, files in os.walk(root):
            for fn in files:
                if fn.endswith(".svg") or fn == "manifest.json":
                    os.remove(os.path.join(dirpath, fn))


def verify(manifest, art_dir):
    """Problems a template importer would trip over: missing pictures, repeated item
    names, crops that leave the doll canvas. Returns a list of error lines."""
    import re
    errors = []
    root = os.path.dirname(art_dir)
    names = set()

    def size_of(rel):
        fp = os.path.join(root, rel)
        if not os.path.exists(fp):
            errors.append("missing picture %s" % rel)
            return None
        head = open(fp, encoding="utf-8").read(300)
        m = re.search(r'width="(\d+)" height="(\d+)"', head)
        return (int(m.group(1)), int(m.group(2))) if m else None

    def check(it, where):
        if it["svg"]:
            wh = size_of(it["svg"])
            if wh:
                x0, y0 = it["center"][0] - wh[0] / 2.0, it["center"][1] - wh[1] / 2.0
                if x0 < 0 or y0 < 0 or x0 + wh[0] > CANVAS_W or y0 + wh[1] > CANVAS_H:
                    errors.append("%s leaves the doll canvas" % where)
        for c in it["children"]:
            if "slots" in c:
                check(c, where + "/" + c["name"])
            else:
                size_of(c["svg"])
                if c["icon"]:
                    size_of(c["icon"])

    for g in manifest["groups"]:
        size_of(g["icon"])
        for it in g["items"]:
            if it["name"] in names:
                errors.append("item name %s is used twice" % it["name"])
            names.add(it["name"])
            check(it, g["name"] + "/" + it["name"])
    for d in manifest["dolls"]:
        for rel in [d["avatar"]] + [p["svg"] for p in d["parts"]] + d["eyelids"]:
            size_of(rel)
        for ref in d["defaultItems"]:
            gname, iname = ref.split("/")
            if not any(g["name"] == gname and any(i["name"] == iname for i in g["items"]) for g in manifest["groups"]):
                errors.append("default item %s of %s does not exist" % (ref, d["id"]))
    return errors


def build(art_dir):
    clear_old(art_dir)
    w = Writer(art_dir)
    dolls = build_dolls(w)
    groups = girl_groups(w) + boy_groups(w)
    for name, pc in icons.build_icons():
        w.save(pc, "groups/%s.svg" % name, size=(96, 96))
    manifest = {"ppu": 100, "canvas": [CANVAS_W, CANVAS_H], "dolls": dolls, "groups": groups}
    path = os.path.join(art_dir, "items", "manifest.json")
    with open(path, "w", encoding="utf-8") as fh:
        json.dump(manifest, fh, indent=1)
        fh.write("\n")
    for line in verify(manifest, art_dir):
        print("dolls: " + line)
    return w.sizes
