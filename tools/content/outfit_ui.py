"""The dressing tools: a button that dresses the doll on display in a random outfit, and undo and redo of the
dressing steps, in a column at the right edge under the top bar; the random outfit's recipe. A plugin of
gen_content.py."""

COLUMN = "Canvas/DressingTools"
PLUM = "#6b2d5c"
CONTROLLER = "GameController"

# The random outfit, pick by pick: (groups to choose one item from, chance). Earlier picks win a slot, so a
# dress chosen first leaves no room for a top or a skirt; the top-or-dress pick always covers the upper body
# and the skirt-or-trousers pick then fills in below a top.
GIRL_PICKS = [
    (["Hair"], 1.0), (["Eyes"], 1.0), (["Brows"], 1.0), (["Lips"], 1.0),
    (["Dresses", "Tops"], 1.0), (["Skirts", "Pants"], 1.0), (["Shoes"], 1.0), (["Jackets"], 0.3),
    (["EarRings"], 0.5), (["Necklace"], 0.4), (["Hats"], 0.3), (["Glasses"], 0.25), (["Bags"], 0.35),
    (["Pets"], 0.25), (["Tattoos"], 0.15),
]
BOY_PICKS = [(["Hair"], 1.0), (["Shirts"], 1.0), (["Pants"], 1.0), (["Shoes"], 1.0), (["Jackets"], 0.4)]


def tool_button(h, name, y, icon, method, term, english, component):
    """A round 48 x 48 button with its caption on a small white pill underneath."""
    btn = h.button(name, h.rect((1, 1), (1, 1), (-34, y), (48, 48)), icon, [h.bind(CONTROLLER, component, method)])
    btn["components"].append({"type": "OpacityGroup"})
    btn["children"] = [{"name": "Caption", "rect": h.rect((0.5, 0), (0.5, 0), (0, -8), (64, 16)),
                        "components": [h.image("art/ui/panel.svg", raycast=False)],
                        "children": [h.label("Label", english, 10, h.rect((0, 0), (1, 1)), PLUM, term)]}]
    return btn


def picks(names, kind, recipe):
    """The recipe's picks whose groups the scene has, as paths to the group objects."""
    out = []
    for bases, chance in recipe:
        groups = ["ItemGroups/" + n for base in bases for n in names if n.startswith(base + "_" + kind + "_")]
        if groups:
            out.append({"groups": groups, "chance": chance})
    return out


def extend(ctx):
    h = ctx["helpers"]
    column = {"name": "DressingTools", "rect": h.rect((0, 0), (1, 1)), "children": [
        tool_button(h, "BtnRandomize", -104, "art/ui/icon_dice.svg", "BtnRandomize", "ui/randomize", "Surprise!", "OutfitRandomizer"),
        tool_button(h, "BtnUndo", -172, "art/ui/icon_undo.svg", "BtnUndo", "ui/undo", "Undo", "DressingHistory"),
        tool_button(h, "BtnRedo", -240, "art/ui/icon_redo.svg", "BtnRedo", "ui/redo", "Redo", "DressingHistory"),
    ]}
    # Before the popups: a question or a panel over the dolls covers the tools too.
    ui = ctx["ui"]
    at = next((i for i, n in enumerate(ui) if n.get("name") == "PopupUnequipQ"), len(ui))
    ui.insert(at, column)
    import json
    import os
    manifest = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "art", "items", "manifest.json")
    with open(manifest, encoding="utf-8") as f:
        names = [g["name"] for g in json.load(f)["groups"]]
    ctx["controller"].append({"type": "OutfitRandomizer", "dressUp": ctx["cam"],
                              "picks": picks(names, "girl", GIRL_PICKS) + picks(names, "boy", BOY_PICKS)})
    ctx["controller"].append({"type": "DressingHistory", "dressUp": ctx["cam"],
                              "btnUndo": COLUMN + "/BtnUndo", "btnRedo": COLUMN + "/BtnRedo"})
