#!/usr/bin/env python3
"""Builds the dress-up content from the art manifest: doll, item and background templates, and the
"GameDressUp" scene with its panels. Deterministic; run after tools/art/make_art.py:

    python3 tools/content/gen_content.py

Writes data/templates/{dolls,items,backgrounds}/ and data/scenes/GameDressUp.json. Edit this file, not
the outputs."""
import json
import os
import shutil
import sys

sys.dont_write_bytecode = True  # the plugins are imported from this folder: no __pycache__ in the tree

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
PPU = 100.0

# The two dolls stand side by side; both roots sit at the world origin, so items and the background (a
# child of whichever doll wears it) line up whoever wears them.
DOLL_OFFSET = {"girl": (-1.3, 0.9), "boy": (1.3, 0.9)}

# Screen framing. The item rows, the colour slider and the rate button cover the bottom 30 % of the screen and
# the top bar the top 9.5 %: a group's preset fits the whole garment (every item of the group) into the band
# between them, with what the garment belongs with (the face for head and upper-body groups), and never looks
# past the backdrop (BG_SCALE times the 5.4 x 9.6 unit screen, centred on the dolls' root).
BAND_BOTTOM, BAND_TOP = 0.30, 0.905
BG_SCALE = 1.4
BG_HALF = (2.7 * BG_SCALE, 4.8 * BG_SCALE)
SCREEN_ASPECT = 540 / 960
# Canvas rows (doll canvas pixels) a kind of group always shows beside its own garment, and the least size.
CONTEXT = {"head": ((29, 185), 1.45), "upper": ((24, None), 1.8), "lower": ((None, None), 2.2), "feet": ((None, None), 1.3),
           "full": ((24, None), 1.8)}
MARGIN = 1.1
# The full view (the camera's own framing): both dolls whole, feet to crown, inside the band.
FULL_VIEW_SIZE = 6.3
FULL_VIEW_Y = -0.39
GROUP_KIND = {
    "Hair": "head", "Brows": "head", "Eyes": "head", "Lips": "head", "EarRings": "head", "Glasses": "head",
    "Hats": "head", "Necklace": "upper", "Tops": "upper", "Shirts": "upper", "Jackets": "upper",
    "Dresses": "lower", "Skirts": "lower", "Pants": "lower", "Shoes": "feet", "Bags": "full", "Pets": "full",
    "Tattoos": "full",
}

CITIES = [
    # name, art, reaction: "anim" (an animator with "Show") or "particles" (a burst with the "back" sound)
    ("Paris", "paris", "anim"), ("London", "london", "particles"), ("NewYork", "newyork", "anim"),
    ("Tokyo", "tokyo", "particles"), ("Rome", "rome", "anim"), ("Rio", "rio", "particles"),
]


GENERATED_BY = "tools/content/gen_content.py"
# Files people write by hand in the folders this generator writes to. The generator never touches them; the
# folders' READMEs name them, and tools/check_generated.py leaves them out of its comparison.
HAND_WRITTEN = ("animations/example_pulse.json", "scenes/Preloader.json", "scenes/Start.json")


def write(path, obj):
    # Plugins may touch up every scene and template on its way out (look_ui: touch sizes).
    for module in PLUGINS:
        hook = getattr(module, "finish_scene" if path.startswith("scenes/") else "finish_template", None)
        if hook and path.startswith(("scenes/", "templates/")):
            hook(path, obj)
    if path.startswith("scenes/"):  # the scene loader reads only "objects": the marker can live in the file
        obj = {"generatedBy": GENERATED_BY + " (edit the generator, not this file)", **obj}
    full = os.path.join(DATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def r3(v):
    return round(v, 4)


def canvas_to_local(center, offset):
    """Doll canvas pixels (origin top-left, 260 x 720) to units relative to the doll root."""
    cx, cy = center
    return [r3((cx - 130) / PPU + offset[0]), r3((360 - cy) / PPU + offset[1]), 0]


def relative(center, anchor):
    return [r3((center[0] - anchor[0]) / PPU), r3((anchor[1] - center[1]) / PPU), 0]


def sprite(path):
    return {"type": "SpriteRenderer", "sprite": path}


# ------------------------------------------------------------------ templates

# Which part of a complete outfit each kind of garment covers: the star cap rewards an outfit with all three
# (a top or shirt, a skirt or trousers, shoes; a dress covers the first two). Accessories cover none.
OUTFIT_PARTS = {
    "Tops": ("upper",), "Shirts": ("upper",), "Jackets": ("upper",), "Dresses": ("upper", "middle"),
    "Skirts": ("middle",), "Pants": ("middle",), "Shoes": ("bottom",),
}


# "<group>/<item>" of the items earned with stars; plugins name them (see main).
STAR_LOCKED = set()

# What each kind of item adds to the outfit's score (its "value_for_rate"), from the plainest to the finest item
# of the group; the art's own values order the items within their group, and an item earned with stars is the
# finest. The stars are the score less a half, rounded: a face and backdrop make about 1.5, a minimal complete
# outfit about 3 (two or three stars), better garments 4, and every accessory two or so more, so five stars want
# a complete outfit with an accessory in at most four colours; the jury's crown (a total of 15) wants five
# accessories or more on a complete outfit. tools/rating/RatingSpread.cpp prints the spread.
RATE_RANGE = {
    "Hair": (0.5, 0.75), "Brows": (0.25, 0.25), "Eyes": (0.25, 0.5), "Lips": (0.25, 0.5),
    "Tops": (0.5, 1.0), "Shirts": (0.5, 1.0), "Skirts": (0.5, 1.0), "Pants": (0.5, 1.0), "Dresses": (1.0, 2.0),
    "Shoes": (0.5, 1.0),
    "EarRings": (1.5, 3.0), "Necklace": (1.5, 3.0), "Jackets": (1.5, 3.0), "Hats": (1.5, 3.0), "Glasses": (1.5, 3.0),
    "Bags": (1.5, 3.0), "Pets": (2.0, 3.0), "Tattoos": (1.5, 2.0),
}
BACKDROP_VALUE = {"Atelier": 0.25}  # a city backdrop: CITY_BACKDROP_VALUE
CITY_BACKDROP_VALUE = 0.5


def rate_values(group):
    """Each item's "value_for_rate" in the group: RATE_RANGE spread over the art's order of the items."""
    base = group["name"].split("_")[0]
    if base not in RATE_RANGE:
        return {}
    lo, hi = RATE_RANGE[base]
    art = {i["name"]: float(i.get("value_for_rate", 1)) for i in group["items"]}
    vmin, vmax = min(art.values()), max(art.values())
    out = {}
    for name, v in art.items():
        t = 1.0 if f"{group['name']}/{name}" in STAR_LOCKED else (v - vmin) / (vmax - vmin) if vmax > vmin else 0.0
        out[name] = round((lo + (hi - lo) * t) * 4) / 4
    return out


def item_components(item, group, kind):
    parts = OUTFIT_PARTS.get(group.split("_")[0], ())
    item = dict(item, upper="upper" in parts, middle="middle" in parts, bottom="bottom" in parts)
    comps = []
    if item.get("svg"):
        comps.append({"type": "SpriteRenderer", "sprite": item["svg"], "sortingOrder": item.get("order", 30)})
        comps.append({"type": "SpriteCollider2D"})
    comps.append({
        "type": "EquippableItem",
        "neededSlots": item["slots"],
        "iconSprite": item.get("icon") or item.get("svg") or None,
        "inHead": bool(item.get("inHead")),
        "inHeadAndBody": bool(item.get("set")),
        "value_for_rate": float(item.get("value_for_rate", 1)),
        "upper_cloth": bool(item.get("upper")),
        "middle_cloth": bool(item.get("middle")),
        "bottom_cloth": bool(item.get("bottom")),
        "colorizide": bool(item.get("recolourable")),
        "colorizideChild": bool(item.get("colourChild")),
        "haveChangedIcons": any(c.get("variant") for c in item.get("children", [])),
        "colorNumber": int(item.get("colorNumber", 0)),
    })
    if f"{group}/{item['name']}" in STAR_LOCKED:
        comps[-1]["inProgres"] = True
    if item.get("hidesHair"):
        comps.append({"type": "Hiding"})
    if group.startswith("Hair_"):
        # Hair disappears under a hat that covers it (a hat carrying Hiding).
        comps.append({"type": "Hidden", "hiding_slots": ["Girl_Hat"]})
    return comps


def item_node(item, group, doll_kind, head_anchor, name=None):
    offset = DOLL_OFFSET[doll_kind]
    inhead = bool(item.get("inHead"))

    def place(center):
        return relative(center, head_anchor) if inhead else canvas_to_local(center, offset)

    node = {"name": name or item["name"]}
    children = item.get("children", [])
    if item.get("set"):
        # A set: an empty parent whose children are the items really worn.
        node["transform"] = {"position": [0, 0, 0]}
        node["components"] = item_components(dict(item, svg=None), group, doll_kind)
        # The parts share the set's value: worn together they score as one dress.
        share = round(float(item.get("value_for_rate", 1)) / max(1, len(children)) * 8) / 8
        node["children"] = [item_node(dict(c, value_for_rate=share), group, doll_kind, head_anchor) for c in children]
        return node
    own = dict(item)
    if item.get("colourChild") and not item.get("svg") and children:
        # The tint needs a picture on the copy itself: the first child's picture moves up to the parent.
        own["svg"] = children[0]["svg"]
        own["center"] = children[0]["center"]
        children = children[1:]
    center = own.get("center", [130, 360])
    node["transform"] = {"position": place(center)}
    node["components"] = item_components(own, group, doll_kind)
    kids = []
    variants = [c for c in children if c.get("variant")]
    for i, c in enumerate(children):
        child = {"name": c["name"], "transform": {"position": relative(c["center"], center)},
                 "components": [{"type": "SpriteRenderer", "sprite": c["svg"], "sortingOrder": c.get("order", own.get("order", 30))},
                                {"type": "SpriteCollider2D"}]}
        if c.get("variant"):
            child["components"].append({"type": "ChangedIcons", "colorSprite": c.get("icon") or c["svg"]})
            if variants and c is not variants[0]:
                child["active"] = False
        kids.append(child)
    if kids:
        node["children"] = kids
    return node


def eye_extras(node, manifest_doll_eyelids, head_anchor, eye_center):
    """Eyes carry their eyelids: the picture that matches the doll wearing them."""
    if not manifest_doll_eyelids:
        return
    lids = manifest_doll_eyelids["eyelids"]
    lc = manifest_doll_eyelids["eyelidsCenter"]
    node.setdefault("children", []).append({
        "name": "Eyelids", "transform": {"position": relative(lc, eye_center)},
        "components": [{"type": "SpriteRenderer", "sprite": lids[0], "sortingOrder": 57}]})
    node["components"].append({"type": "Eyes_Eyelids", "myeyelids": "./Eyelids", "eyelids": lids})


def build_templates(manifest):
    out_dir = os.path.join(DATA, "templates")
    for sub in ("dolls", "items", "backgrounds"):
        shutil.rmtree(os.path.join(out_dir, sub), ignore_errors=True)
    dolls = {d["id"]: d for d in manifest["dolls"]}
    girl_anchor = next(d for d in manifest["dolls"] if d["kind"] == "girl")["headAnchor"]
    boy_anchor = next(d for d in manifest["dolls"] if d["kind"] == "boy")["headAnchor"]
    girls = [d for d in manifest["dolls"] if d["kind"] == "girl"]
    # One eyelid picture per girl, in girl order: a girl's eyelids_number is her position.
    lids = None
    if all(d.get("eyelids") for d in girls):
        lids = {"eyelids": [d["eyelids"][min(i, len(d["eyelids"]) - 1)] for i, d in enumerate(girls)],
                "eyelidsCenter": girls[0]["eyelidsCenter"]}
    groups_out = []
    for g in manifest["groups"]:
        kind = g.get("doll", "girl")
        anchor = girl_anchor if kind == "girl" else boy_anchor
        refs = []
        values = rate_values(g)
        for item in g["items"]:
            if item["name"] in values:
                item = dict(item, value_for_rate=values[item["name"]])
            node = item_node(item, g["name"], kind, anchor)
            if g["name"].startswith("Eyes_") and lids:
                eye_extras(node, lids, anchor, item.get("center", [130, 150]))
            write(f"templates/items/{g['name']}/{item['name']}.json", node)
            refs.append(f"template:items/{g['name']}/{item['name']}")
        groups_out.append((g, refs))
    for i, d in enumerate(manifest["dolls"]):
        write(f"templates/dolls/{d['id'].capitalize()}.json", doll_template(d, girls.index(d) if d in girls else 0))
    bg_refs = ["template:backgrounds/Atelier"]
    for name, art, reaction in CITIES:
        write(f"templates/backgrounds/{name}.json", background_template(name, f"art/cities/{art}.svg", reaction))
        bg_refs.append(f"template:backgrounds/{name}")
    write("templates/backgrounds/Atelier.json", background_template("Atelier", "art/ui/dressup_bg.svg", "particles"))
    # The backdrops are a tab of the girl's list too: that gives them ids (saved outfits list them) and lets the
    # player change the scene while dressing. No camera preset: the full view.
    groups_out.append(({"name": "Backgrounds_girl_1", "icon": "art/ui/icon_picture.svg", "doll": "girl", "fullView": True}, bg_refs))
    return groups_out


def voice(kind):
    a = lambda n: [f"audio/voice/{kind}_{n}_1.ogg", f"audio/voice/{kind}_{n}_2.ogg"]
    return {"angry": {"timer": 5, "audios": a("angry")}, "ugu": {"countMax": 20, "audios": a("ugu")},
            "boring": {"timeGap": 30, "audios": a("boring")}, "fun": {"timer": 3, "audios": a("fun")}}


def doll_template(d, eyelids_number):
    kind = d["kind"]
    offset = DOLL_OFFSET[kind]
    parts = {p["name"]: p for p in d["parts"]}
    body, head = parts["Body"], parts["Head"]
    anchor = d["headAnchor"]
    title = d["id"].capitalize()
    body_pos = canvas_to_local(body["center"], offset)
    head_anchor_local = relative(anchor, body["center"])
    node = {
        "name": title,
        "transform": {"position": [0, 0, 0]},
        "components": [
            {"type": "Doll", "ava": d["avatar"], "eyelids_number": eyelids_number,
             "defaultDollSpecificItems": [f"template:items/{x}" for x in d.get("defaultItems", [])]},
            dict({"type": "DollVoice"}, **voice(kind)),
            {"type": "AudioSource", "volume": 1},
        ],
        "children": [
            {"name": "Body", "transform": {"position": body_pos},
             "components": [{"type": "SpriteRenderer", "sprite": body["svg"], "sortingOrder": body.get("order", 0)},
                            {"type": "SpriteCollider2D"}],
             "children": [
                 {"name": "HeadAnchor", "transform": {"position": head_anchor_local}, "children": [
                     {"name": "Head", "transform": {"position": relative(head["center"], anchor)},
                      "components": [{"type": "SpriteRenderer", "sprite": head["svg"], "sortingOrder": head.get("order", 55)},
                                     {"type": "SpriteCollider2D"}]}]}]},
        ],
    }
    for p in d["parts"]:
        if p["name"] in ("Body", "Head"):
            continue
        node["children"].append({"name": p["name"], "transform": {"position": canvas_to_local(p["center"], offset)},
                                 "components": [{"type": "SpriteRenderer", "sprite": p["svg"], "sortingOrder": p.get("order", 1)}]})
    return node


def background_template(name, art, reaction):
    comps = [
        {"type": "SpriteRenderer", "sprite": art, "sortingOrder": -100},
        {"type": "BoxCollider2D", "size": [5.4, 9.6]},
        {"type": "EquippableItem", "neededSlots": ["BackgroundPicture"], "iconSprite": art.replace("cities/", "cities/city_icon_") if "cities/" in art else art,
         "value_for_rate": BACKDROP_VALUE.get(name, CITY_BACKDROP_VALUE)},
    ]
    children = []
    b = {"type": "backg", "timerPauseAnimation": 10}
    if reaction == "anim":
        comps.append({"type": "Animator", "parameters": ["Show"],
                      "states": [{"name": "Idle", "clip": "animations/bg_idle.json", "loop": True},
                                 {"name": "Show", "clip": "animations/bg_show.json", "loop": False}],
                      "transitions": [{"from": "Idle", "to": "Show", "conditions": [{"parameter": "Show", "value": True}]},
                                      {"from": "Show", "to": "Idle", "atEnd": True}],
                      "defaultState": "Idle"})
        b["interactAnim"] = "."
        children.append({"name": "Glow", "active": False, "transform": {"position": [0, 1.2, 0]},
                         "components": [{"type": "SpriteRenderer", "sprite": "art/ui/icon_star.svg", "sortingOrder": -99,
                                         "color": [1, 1, 1, 0.9]}]})
    else:
        children.append({"name": "Sparkles", "transform": {"position": [0, 1.5, 0]},
                         "components": [{"type": "ParticleEffect", "sprite": "art/ui/icon_star.svg", "count": 18,
                                         "lifetime": 1.2, "speed": [1.0, 2.2], "spread": 360, "gravity": -0.6, "size": [0.5, 0.5],
                                         "startScale": 0.35, "endScale": 0.1, "fadeOut": True, "sortingOrder": -90,
                                         "playOnAwake": False}]})
        children.append({"name": "BackSound", "components": [{"type": "AudioSource", "clip": "audio/sfx/sparkle.ogg", "volume": 0.8}]})
        b["particle"] = "./Sparkles"
        comps.append({"type": "SoudsStarter", "pairs": [{"name": "back", "audioSource": "./BackSound"}]})
    comps.append(b)
    # Larger than the screen, so that every camera framing (the full view too) sees backdrop to its edges.
    node = {"name": name, "transform": {"position": [0, 0, 0], "scale": [BG_SCALE, BG_SCALE, 1]}, "components": comps}
    if children:
        node["children"] = children
    return node


def write_animations():
    write("animations/bg_idle.json", {"name": "bg_idle", "length": 1, "loop": True,
                                      "tracks": [{"path": "Glow", "property": "active", "keys": [[0, False]]}]})
    write("animations/bg_show.json", {"name": "bg_show", "length": 1.6, "loop": False, "tracks": [
        {"path": "Glow", "property": "active", "keys": [[0, True], [1.59, True], [1.6, False]]},
        {"path": "Glow", "property": "scale", "keys": [[0, 0.2], [0.5, 1.4], [1.0, 1.0], [1.6, 0.2]]},
        {"path": "Glow", "property": "rotation", "keys": [[0, 0], [1.6, 180]]},
        {"path": "Glow", "property": "color.a", "keys": [[0, 0], [0.3, 1], [1.3, 1], [1.6, 0]]}]})
    write("animations/tab_pulse.json", {"name": "tab_pulse", "length": 0.3, "loop": False,
                                        "tracks": [{"path": "", "property": "scale", "keys": [[0, 1], [0.15, 1.12], [0.3, 1]]}]})


def svg_size(svg):
    import re
    with open(os.path.join(DATA, svg), encoding="utf-8") as f:
        head = f.read(600)
    w, h = re.search(r'width="([\d.]+)', head), re.search(r'height="([\d.]+)', head)
    return float(w.group(1)), float(h.group(1))


def garment_box(g):
    """The doll-canvas box (x0, y0, x1, y1) that every picture of every item of the group covers."""
    box = [1e9, 1e9, -1e9, -1e9]
    for item in g.get("items", []):
        for part in [item] + item.get("children", []):
            if not part.get("svg"):
                continue
            w, h = svg_size(part["svg"])
            cx, cy = part.get("center", item.get("center", [130, 360]))
            box = [min(box[0], cx - w / 2), min(box[1], cy - h / 2), max(box[2], cx + w / 2), max(box[3], cy + h / 2)]
    return box


def framing(g, kind, offset):
    """Camera position and orthographic size that show the group's garment whole, clear of the panels."""
    x0, y0, x1, y1 = garment_box(g)
    (top, bottom), least = CONTEXT[kind]
    if top is not None:
        y0 = min(y0, top)
    if bottom is not None:
        y1 = max(y1, bottom)
    band = BAND_TOP - BAND_BOTTOM
    size = max(least, MARGIN * (y1 - y0) / PPU / (2 * band), MARGIN * (x1 - x0) / PPU / (2 * SCREEN_ASPECT))
    size = min(size, BG_HALF[1], BG_HALF[0] / SCREEN_ASPECT)
    # The garment's middle goes to the middle of the band.
    world_mid = (360 - (y0 + y1) / 2) / PPU + offset[1]
    cam_y = world_mid - (BAND_BOTTOM + band / 2 - 0.5) * 2 * size
    cam_x = offset[0] + ((x0 + x1) / 2 - 130) / PPU
    # Never past the backdrop's edges.
    lim_x, lim_y = BG_HALF[0] - SCREEN_ASPECT * size, BG_HALF[1] - size
    cam_x = max(-lim_x, min(lim_x, cam_x))
    cam_y = max(-lim_y, min(lim_y, cam_y))
    return [r3(cam_x), r3(cam_y), -10], r3(size)


# ------------------------------------------------------------------ the scene

def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pos": list(pos), "size": list(size), "pivot": list(pivot)}


def image(spr=None, color=None, raycast=True, aspect=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if spr:
        c["sprite"] = spr
    if color:
        c["color"] = color
    if aspect:
        c["preserveAspect"] = True
    return c


def text(t, size, color="#6b2d5c", bold=True):
    return {"type": "Text", "text": t, "fontSize": size, "bold": bold, "color": color}


def bind(target, comp, method, arg=None):
    b = {"target": target, "component": comp, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, r, spr, on_click, children=None, color=None):
    node = {"name": name, "rect": r, "components": [image(spr, color), {"type": "Button", "onClick": on_click}]}
    if children:
        node["children"] = children
    return node


def icon_child(spr, size=30, name="Icon"):
    return {"name": name, "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (size, size)),
            "components": [image(spr, raycast=False, aspect=True)]}


def label(name, t, size, r, color="#ffffff", term=None):
    comps = [text(t, size, color)]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return {"name": name, "rect": r, "components": comps}


CAM = "Main Camera"
TAP = bind("Canvas/TapSound", "AudioSource", "Play")


def tab_mark():
    """The mark of the doll whose tabs show (DollTabMarks switches it)."""
    return {"name": "Selected", "active": False, "rect": rect((0, 0), (1, 1), (0, 0), (10, 10)),
            "components": [image("art/ui/select_ring.svg", raycast=False)]}


def build_scene(groups_out, manifest):
    girls = [d for d in manifest["dolls"] if d["kind"] == "girl"]
    boy = next(d for d in manifest["dolls"] if d["kind"] == "boy")
    # Group objects with their camera presets, and the two tab lists.
    group_nodes, list0, list1 = [], [], []
    for g, refs in groups_out:
        base = g["name"].split("_")[0]
        kind = g.get("doll", "girl")
        pos, size = framing(g, GROUP_KIND.get(base, "full"), DOLL_OFFSET[kind])
        node = {"name": g["name"], "components": [{
            "type": "EquippableItemGroup", "icon": g["icon"], "bg": "art/ui/tab_bg.svg", "bgSelected": "art/ui/tab_bg_selected.svg",
            "itemBg": "art/ui/item_bg.svg", "itemBgEquipped": "art/ui/item_bg_equipped.svg", "items": refs}]}
        if not g.get("fullView"):
            node["children"] = [{"name": "CameraPreset", "transform": {"position": pos},
                                 "components": [{"type": "Camera", "orthographicSize": size, "enabled": False}]}]
        group_nodes.append(node)
        (list0 if kind == "girl" else list1).append("ItemGroups/" + g["name"])
    lists = [{"name": "GirlTabs", "components": [{"type": "EquippableItemGroupList", "icon": "art/ui/icon_girl.svg", "groups": list0}]},
             {"name": "BoyTabs", "components": [{"type": "EquippableItemGroupList", "icon": "art/ui/icon_boy.svg", "groups": list1}]}]

    boy_node = {"template": f"dolls/{boy['id'].capitalize()}", "name": "Boy"}

    ui = []
    # Top bar
    ui.append({"name": "TopBar", "rect": rect((0, 1), (1, 1), (0, -30), (0, 60)),
               "components": [image(None, [1, 1, 1, 0], raycast=False),
                              # The doll whose tabs show: its button marked and bright, the other faded.
                              {"type": "DollTabMarks", "marks": ["Canvas/TopBar/BtnGirl/Selected", "Canvas/TopBar/BtnBoy/Selected"],
                               "buttons": ["Canvas/TopBar/BtnGirl", "Canvas/TopBar/BtnBoy"], "fadedAlpha": 0.45}],
               "children": [
                   button("BtnGirl", rect((0, 0.5), (0, 0.5), (34, 0), (50, 50)), "art/ui/icon_girl.svg",
                          [bind(CAM, "GameDressUp", "BtnEnumGirl"), TAP], [tab_mark()]),
                   button("BtnBoy", rect((0, 0.5), (0, 0.5), (90, 0), (50, 50)), "art/ui/icon_boy.svg",
                          [bind(CAM, "GameDressUp", "BtnEnumBoy"), TAP], [tab_mark()]),
                   {"name": "BtnSound", "rect": rect((1, 0.5), (1, 0.5), (-90, 0), (44, 44)),
                    "components": [image("art/ui/icon_sound_on.svg"), {"type": "Button", "onClick": [bind("Canvas/TopBar/BtnSound", "BtnMusic", "onClick")]},
                                   {"type": "BtnMusic", "onIcon": "./On", "offIcon": "./Off"}],
                    "children": [icon_child("art/ui/icon_sound_on.svg", 44, "On"), icon_child("art/ui/icon_sound_off.svg", 44, "Off")]},
                   button("BtnHome", rect((1, 0.5), (1, 0.5), (-34, 0), (44, 44)), "art/ui/icon_back.svg", [bind(CAM, "GameDressUp", "BtnBackInStartMenu")]),
               ]})
    # The rate button: offered by the outfit check; the rating's plugin binds it.
    ui.append(button("BtnRate", rect((1, 0), (1, 0), (-58, 196), (100, 40)), "art/ui/button_pink.svg", [],
                     [label("Label", "Rate!", 18, rect((0, 0), (1, 1)), term="ui/rate")]))
    # Colour slider panel
    ui.append({"name": "PanelSliders", "active": False, "rect": rect((0.5, 0), (0.5, 0), (0, 162), (300, 34)),
               "components": [image("art/ui/panel.svg")],
               # The slider answers presses 48 units tall along the whole bar, and its handle 48 x 48 around the knob.
               "children": [{"name": "SliderHue", "rect": rect((0, 0.5), (1, 0.5), (0, 0), (-24, 48)),
                             "components": [image(None, [1, 1, 1, 0]), {"type": "Slider", "value": 0, "handleRect": "Canvas/PanelSliders/SliderHue/Handle"}],
                             "children": [{"name": "Track", "rect": rect((0, 0.5), (1, 0.5), (0, 0), (0, 20)),
                                           "components": [image("art/ui/hue_track.svg", raycast=False)]},
                                          {"name": "Handle", "rect": rect((0, 0.5), (0, 0.5), (0, 0), (48, 48)),
                                           "components": [image(None, [1, 1, 1, 0])],
                                           "children": [{"name": "Knob", "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (16, 26)),
                                                         "components": [image("art/ui/slider_handle.svg", raycast=False)]}]}]}]})
    # Variant panel: a row of icon buttons, one per variant of the worn item.
    ui.append({"name": "PanelVariants", "active": False, "rect": rect((0, 0), (0, 0), (92, 214), (168, 54), (0.5, 0.5)),
               "components": [image("art/ui/panel.svg")],
               "children": [{"name": "VariantButtons", "rect": rect((0, 0), (1, 1), (0, 0), (-10, -8)),
                             "components": [{"type": "HorizontalLayout", "spacing": 6, "padding": [4, 4, 2, 2], "childAlignment": "MiddleLeft"}],
                             "children": [
                   {"name": "BtnVariant", "active": False, "rect": rect((0, 0.5), (0, 0.5), (0, 0), (42, 42)),
                    "components": [image("art/ui/item_bg.svg"), {"type": "Button", "onClick": [TAP]}],
                    # The variant on show.
                    "children": [{"name": "Selected", "active": False, "rect": rect((0, 0), (1, 1), (0, 0), (8, 8)),
                                  "components": [image("art/ui/select_ring.svg", raycast=False)]}]}]}]})
    # Group row and item row
    ui.append({"name": "ScrollRectItemGroups", "rect": rect((0, 0), (1, 0), (0, 112), (-8, 52)),
               "components": [image("art/ui/row_bg.svg"), {"type": "RectMask"},
                              {"type": "ScrollView", "content": "Canvas/ScrollRectItemGroups/PanelItemGroups", "horizontal": True, "vertical": False}],
               "children": [{"name": "PanelItemGroups", "rect": rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)),
                             "components": [{"type": "HorizontalLayout", "spacing": 2.5, "padding": [1, 1, 3, 3], "childAlignment": "MiddleLeft"}],
                             "children": [button("BtnItemGroup0", rect((0, 0.5), (0, 0.5), (0, 0), (46, 46)), "art/ui/tab_bg.svg",
                                                 [bind(CAM, "GameDressUp", "OnItemGroupBtnPressed", "."), TAP],
                                                 [icon_child("art/groups/hair.svg", 36)])]}]})
    ui.append({"name": "ScrollRectItems", "rect": rect((0, 0), (1, 0), (0, 48), (-8, 70)),
               "components": [image("art/ui/row_bg.svg"), {"type": "RectMask"},
                              {"type": "ScrollView", "content": "Canvas/ScrollRectItems/PanelItems", "horizontal": True, "vertical": False}],
               "children": [{"name": "PanelItems", "rect": rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)),
                             "components": [{"type": "HorizontalLayout", "spacing": 2.5, "padding": [1, 1, 4, 4], "childAlignment": "MiddleLeft"}],
                             "children": [{"name": "BtnItem0", "rect": rect((0, 0.5), (0, 0.5), (0, 0), (46, 62)),
                                           "components": [image("art/ui/item_bg.svg"), {"type": "Button", "onClick": [bind(CAM, "GameDressUp", "OnItemBtnPressed", "."), TAP]},
                                                          {"type": "BtnItem", "icon": "./Icon", "lockGameProgres": "./Lock", "backGameProgres": "./ProgressBack", "breakGlass": "./BreakGlass"}],
                                           "children": [
                                               {"name": "ProgressBack", "active": False, "rect": rect((0, 0), (1, 1)), "components": [image("art/ui/item_bg_progress.svg", raycast=False)]},
                                               {"name": "Icon", "rect": rect((0, 0), (1, 1), (0, 0), (-6, -6)), "components": [image(None, raycast=False, aspect=True)]},
                                               {"name": "Lock", "active": False, "rect": rect((1, 0), (1, 0), (-10, 10), (18, 18)), "components": [image("art/ui/icon_lock.svg", raycast=False)]},
                                               {"name": "BreakGlass", "active": False, "rect": rect((0, 0), (1, 1)), "components": [image(None, [1, 1, 1, 0.5], raycast=False)]}]}]}]})
    # The unequip question
    ui.append({"name": "PopupUnequipQ", "active": False, "rect": rect((0, 0), (1, 1)),
               "components": [image(None, [0.2, 0.08, 0.18, 0.45])],
               "children": [{"name": "Window", "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 40), (250, 210)), "components": [image("art/ui/panel.svg")],
                             "children": [label("Question", "Take it off?", 22, rect((0.5, 1), (0.5, 1), (0, -28), (230, 36)), "#6b2d5c", "ui/take_it_off"),
                                          {"name": "ItemImage", "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 8), (90, 90)), "components": [image(None, raycast=False, aspect=True)]},
                                          button("BtnYes", rect((0.5, 0), (0.5, 0), (-56, 30), (96, 40)), "art/ui/button_pink.svg",
                                                 [bind(CAM, "GameDressUp", "OnUnequipItemA", True)], [label("Label", "Yes", 18, rect((0, 0), (1, 1)), term="ui/yes")]),
                                          button("BtnNo", rect((0.5, 0), (0.5, 0), (56, 30), (96, 40)), "art/ui/button_lavender.svg",
                                                 [bind(CAM, "GameDressUp", "OnUnequipItemA", False)], [label("Label", "No", 18, rect((0, 0), (1, 1)), term="ui/no")])]}]})
    # Every tap on a tab, a group, an item or a variant is heard.
    ui.append({"name": "TapSound", "rect": rect((0, 0), (0, 0)), "components": [{"type": "AudioSource", "clip": "audio/sfx/click.ogg", "volume": 0.7}]})
    # Screenshot result popup (the screenshot feature fills it)
    ui.append({"name": "PopupScreenshot", "active": False, "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (240, 120)), "components": [image("art/ui/panel.svg")]})
    ctx = {"ui": ui, "roots": [], "gdu_fields": {}, "controller": [], "girls": girls, "boy": boy,
           "girl_group_names": [p.split("/")[-1] for p in list0],
           "cities": CITIES, "write": write, "cam": CAM, "helpers": SceneHelpers,
           "full_view": {"y": FULL_VIEW_Y, "size": FULL_VIEW_SIZE}}
    extended = False
    for module in PLUGINS:
        # Each plugin adds its panels and objects: the couple selection, the podium list, rewards.
        module.extend(ctx)
        extended = True
    if not any(n.get("name") == "PanelDollSelection" for n in ui):
        ui.append(placeholder_selection(girls))

    scene = {"objects": [
        {"name": CAM, "tag": "MainCamera", "transform": {"position": [0, FULL_VIEW_Y, -10]}, "components": [
            {"type": "Camera", "orthographicSize": FULL_VIEW_SIZE, "backgroundColor": "#f7e6ef"},
            {"type": "TouchScreen", "tapTolerancePixels": 10, "rootUICanvas": "Canvas"},
            {"type": "GameDressUp",
             "panelDollSelection": "Canvas/PanelDollSelection",
             "itemGroupsLists": ["GroupLists/GirlTabs", "GroupLists/BoyTabs"],
             "itemsEquippedByDefault": ["template:backgrounds/Atelier"],
             "slotsThatCantBeEmpty": ["BackgroundPicture"],
             "popupScreenshot": "Canvas/PopupScreenshot",
             "popupUnequipQ": "Canvas/PopupUnequipQ",
             "imgItemToUnequip": "Canvas/PopupUnequipQ/Window/ItemImage",
             "is_active_doll": [None, "Boy"],
             "colorChange": "GameController",
             "current_couple_id": 1,
             "cameraTransitionDurationSec": 0.35, **ctx["gdu_fields"]},
            {"type": "CameraAudioListner"}]},
        {"name": "GameController", "tag": "GameController", "components": [
            # noTintEnd: where the untinted left end of art/ui/hue_track.svg ends (NO_TINT_END of tools/art/gen_panels.py).
            {"type": "ClorChange", "m_SliderHue": "Canvas/PanelSliders/SliderHue", "panel_sliders": "Canvas/PanelSliders", "noTintEnd": 0.08},
            {"type": "ColorPanelItems", "panelItems": "Canvas/PanelVariants/VariantButtons",
             "btnStubItem": "Canvas/PanelVariants/VariantButtons/BtnVariant", "PanelWindow": "Canvas/PanelVariants"},
            {"type": "CheckItemComplect", "btnRate": "Canvas/BtnRate"},
            {"type": "AudioS", "icons": ["art/ui/icon_sound_on.svg", "art/ui/icon_sound_off.svg"]},
            # Opens other scenes by name for controls and animation events (the air map has no control yet).
            {"type": "SceneSwitch"}] + ctx["controller"]},
        # The unloader survives scene loads, so it sits alone: whatever shares its object would survive with it.
        {"name": "ResourceUnloader", "components": [{"type": "DynamicUnloader"}]},
        boy_node,
        {"name": "ItemGroups", "children": group_nodes},
        {"name": "GroupLists", "children": lists},
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [360, 640]}], "children": ui},
    ] + ctx["roots"]}
    write("scenes/GameDressUp.json", scene)


def placeholder_selection(girls):
    """Until the couple selection exists, the player picks a girl here."""
    girl_buttons = []
    for i, d in enumerate(girls):
        x = (i - (len(girls) - 1) / 2) * 104
        girl_buttons.append(button(f"BtnGirl{i + 1}", rect((0.5, 0.5), (0.5, 0.5), (x, -10), (96, 96)), d["avatar"],
                                   [bind(CAM, "GameDressUp", "StartGameWithDoll", f"template:dolls/{d['id'].capitalize()}")],
                                   [label("Name", d["name"], 15, rect((0.5, 0), (0.5, 0), (0, -14), (96, 22)), "#6b2d5c")]))
    return {"name": "PanelDollSelection", "rect": rect((0, 0), (1, 1)), "components": [image(None, [0.97, 0.9, 0.94, 0.82])],
            "children": [{"name": "Window", "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (336, 250)), "components": [image("art/ui/panel.svg")],
                          "children": [label("Title", "Who are we dressing?", 21, rect((0.5, 1), (0.5, 1), (0, -30), (320, 34)), "#6b2d5c")] + girl_buttons}]}


def find_node(nodes, name):
    """The first node called `name` among `nodes` and their descendants, depth first."""
    for n in nodes:
        if n.get("name") == name:
            return n
        found = find_node(n.get("children", []), name)
        if found:
            return found
    return None


class SceneHelpers:
    """The node builders, for plugins."""
    rect = staticmethod(rect)
    image = staticmethod(image)
    text = staticmethod(text)
    bind = staticmethod(bind)
    button = staticmethod(button)
    icon_child = staticmethod(icon_child)
    label = staticmethod(label)
    find = staticmethod(find_node)


def load_plugins():
    """Optional modules beside this file that add to the dress-up scene: each has extend(ctx)."""
    import importlib
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    out = []
    # look_ui last: its finishing pass sees every control the others made.
    for name in ("couples_ui", "podium_ui", "info_ui", "carousel_ui", "rate_ui", "jury_ui", "screenshot_ui", "outfit_ui",
                 "tutorial_ui", "store_notice_ui", "back_ui", "look_ui"):
        if os.path.exists(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".py")):
            out.append(importlib.import_module(name))
    return out


PLUGINS = []


def main():
    PLUGINS.extend(load_plugins())
    for module in PLUGINS:
        STAR_LOCKED.update(getattr(module, "STAR_LOCKED", ()))
    with open(os.path.join(DATA, "art", "items", "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    write_animations()
    groups_out = build_templates(manifest)
    build_scene(groups_out, manifest)
    write_readmes()


def write_readmes():
    """Which files of a folder come from here: the template and clip loaders take no extra keys, so the
    folder says it instead of each file."""
    for folder, what in (("templates", "Every template here is"), ("animations", "Every clip here is"),
                         ("scenes", 'The scenes with a "generatedBy" field are')):
        lines = ["# data/" + folder, "", f"{what} written by `python3 {GENERATED_BY}`: edit the generator and rerun it."]
        own = [p.split("/", 1)[1] for p in HAND_WRITTEN if p.startswith(folder + "/")]
        if own:
            lines += ["", "Except these, written by hand and left alone by the generator: " + ", ".join(f"`{n}`" for n in own) + "."]
        lines += ["", "`ctest -R generated_content` checks that the committed files are what the generators write."]
        with open(os.path.join(DATA, folder, "README.md"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
