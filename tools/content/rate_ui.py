"""The rate panel of the dress-up scene: the star reveal (outlines, then the earned stars), the bar of the items
earned with stars with the icon of the item being earned and its unlock, and the ways on: back to the couple
list or to the jury on the air map. Also the list of star-locked items, in the order they open. A plugin of
gen_content.py; it runs after the couple selection and the podium plugins."""

CTRL = "GameController"  # carries Rate and ItemForStars: they must outlive the panel's hiding
CAM = "Main Camera"
PANEL = "Canvas/PanelRate"
WINDOW = PANEL + "/Window"

# The items earned with stars, in the order they open: the most wanted first, so the first few ratings already
# bring something a player is glad of; girl and boy items take turns so both dolls gain.
STAR_LOCKED = [
    "Dresses_girl_1/Dress4",
    "Jackets_boy_1/BoyJacket1",
    "Hats_girl_1/Hat5",
    "Pets_girl_1/Pet3",
    "Shirts_boy_1/BoyShirt5",
    "EarRings_girl_1/EarRings5",
    "Pants_boy_1/BoyPants5",
    "Glasses_girl_1/Glasses5",
    "Jackets_girl_1/Jacket5",
]

# The ray picture has 16 rays about a round glow: turned by 1/16 of a circle it looks the same, so the renderer
# turns it from a few rasters made in advance (tools/art/gen_rate.py draws it).
RAYS_SYMMETRY = 16

STAR_X = (-104, -52, 0, 52, 104)
# One star event every 0.25 s; the bar animation offers five (a rating has at most five stars) and then ends.
STAR_EVENT_TIMES = (0.15, 0.4, 0.65, 0.9, 1.15)
BAR_FILL_LENGTH = 1.5


def write_clips(write):
    clips = {
        # An earned star pops in each time it is shown.
        "rate_star_pop": {"length": 0.35, "loop": False, "tracks": [
            {"path": "", "property": "scale", "keys": [[0, 0.2], [0.18, 1.3], [0.35, 1]]},
            {"path": "", "property": "rotation", "keys": [[0, -40], [0.35, 0]]}]},
        "rate_rays_turn": {"length": 8, "loop": True, "tracks": [
            {"path": "", "property": "rotation", "keys": [[0, 0], [8, -360]]}]},
        "rate_bar_idle": {"length": 1, "loop": True, "tracks": [
            {"path": "Spark", "property": "scale", "keys": [[0, 1]]}, {"path": "Spark", "property": "rotation", "keys": [[0, 0]]}]},
        # Played while "AddStarToProgressBar" is true: one star onto the bar per event (events beyond the
        # rating's stars do nothing), then the end of the animation.
        "rate_bar_fill": {"length": BAR_FILL_LENGTH, "loop": False, "tracks": [
            {"path": "Spark", "property": "scale", "keys": [[0, 1], [0.3, 1.35], [0.6, 1], [0.9, 1.35], [1.2, 1], [BAR_FILL_LENGTH, 1]]},
            {"path": "Spark", "property": "rotation", "keys": [[0, 0], [BAR_FILL_LENGTH, 144]]}],
            "events": [{"time": t, "component": "MotionEventHangler", "method": "OnAnimationEvent"} for t in STAR_EVENT_TIMES] +
                      [{"time": BAR_FILL_LENGTH - 0.05, "component": "MotionEventHangler", "method": "OnAnimationEnd"}]},
        "unlock_locked": {"length": 1.2, "loop": True, "tracks": [
            {"path": "Lock", "property": "active", "keys": [[0, True]]},
            {"path": "Lock", "property": "scale", "keys": [[0, 1], [0.6, 1.08], [1.2, 1]]},
            {"path": "Glow", "property": "active", "keys": [[0, False]]},
            {"path": "ItemIcon", "property": "color.a", "keys": [[0, 0.55]]},
            {"path": "ItemIcon", "property": "scale", "keys": [[0, 1]]},
            {"path": "LabelNext", "property": "active", "keys": [[0, True]]},
            {"path": "LabelNew", "property": "active", "keys": [[0, False]]}]},
        # The lock shakes, jumps off, and the item comes out bright; "Unlock" is put down at the end so that the
        # next rating's panel starts locked on the next item.
        "unlock_open": {"length": 1.3, "loop": False, "tracks": [
            {"path": "Lock", "property": "active", "keys": [[0, True], [0.7, False]]},
            {"path": "Lock", "property": "rotation", "keys": [[0, 0], [0.1, -18], [0.2, 18], [0.3, -18], [0.4, 18], [0.5, 0]]},
            {"path": "Lock", "property": "scale", "keys": [[0.45, 1], [0.6, 1.5], [0.7, 0]]},
            {"path": "Glow", "property": "active", "keys": [[0, False], [0.6, True]]},
            {"path": "Glow", "property": "scale", "keys": [[0.6, 0.2], [1.0, 1.2], [1.3, 1]]},
            {"path": "Glow", "property": "rotation", "keys": [[0.6, 0], [1.3, 90]]},
            {"path": "ItemIcon", "property": "color.a", "keys": [[0, 0.55], [0.6, 0.55], [0.8, 1]]},
            {"path": "ItemIcon", "property": "scale", "keys": [[0.6, 1], [0.9, 1.35], [1.3, 1.1]]},
            {"path": "LabelNext", "property": "active", "keys": [[0, True], [0.7, False]]},
            {"path": "LabelNew", "property": "active", "keys": [[0, False], [0.7, True]]},
            {"path": "LabelNew", "property": "scale", "keys": [[0.7, 0.3], [0.95, 1.2], [1.3, 1]]}],
            "events": [{"time": 1.3, "component": "Animator", "method": "SetFalse", "arg": "Unlock"}]},
        "unlock_opened": {"length": 4, "loop": True, "tracks": [
            {"path": "Lock", "property": "active", "keys": [[0, False]]},
            {"path": "Glow", "property": "active", "keys": [[0, True]]},
            {"path": "Glow", "property": "rotation", "keys": [[0, 90], [4, 450]]},
            {"path": "ItemIcon", "property": "color.a", "keys": [[0, 1]]},
            {"path": "ItemIcon", "property": "scale", "keys": [[0, 1.1], [2, 1.18], [4, 1.1]]},
            {"path": "LabelNext", "property": "active", "keys": [[0, False]]},
            {"path": "LabelNew", "property": "active", "keys": [[0, True]]}]},
    }
    for name, clip in clips.items():
        write(f"animations/{name}.json", dict({"name": name}, **clip))


def clip(name):
    return f"animations/{name}.json"


def star_slot(h, i):
    x = STAR_X[i]
    y = 96 + (-8 if i in (1, 3) else 0) + (-14 if i in (0, 4) else 0)
    size = 56 if i == 2 else 50
    return {"name": f"StarSlot{i}", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (x, y), (size, size)), "children": [
        {"name": "Outline", "active": False, "rect": h.rect((0, 0), (1, 1)),
         "components": [h.image("art/ui/star_outline.svg", raycast=False)]},
        {"name": "Star", "active": False, "rect": h.rect((0, 0), (1, 1)),
         "components": [h.image("art/ui/star_gold.svg", raycast=False),
                        {"type": "Animator", "states": [{"name": "Pop", "clip": clip("rate_star_pop"), "loop": False}],
                         "defaultState": "Pop"}]}]}


def unlock_panel(h):
    return {"name": "UnlockItemPanel", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (-88, -18), (76, 76)),
            "components": [h.image("art/ui/unlock_frame.svg", raycast=False),
                           {"type": "Animator", "parameters": ["Unlock"],
                            "states": [{"name": "Locked", "clip": clip("unlock_locked"), "loop": True},
                                       {"name": "Opening", "clip": clip("unlock_open"), "loop": False},
                                       {"name": "Opened", "clip": clip("unlock_opened"), "loop": True}],
                            "transitions": [{"from": "Locked", "to": "Opening", "conditions": [{"parameter": "Unlock", "value": True}]},
                                            {"from": "Opening", "to": "Opened", "atEnd": True}],
                            "defaultState": "Locked"}],
            "children": [
                {"name": "Glow", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (130, 130)),
                 "components": [dict(h.image("art/ui/rate_rays.svg", raycast=False), turnSymmetry=RAYS_SYMMETRY)]},
                {"name": "ItemIcon", "rect": h.rect((0, 0), (1, 1), (0, 2), (-16, -16)),
                 "components": [h.image(None, raycast=False, aspect=True)]},
                {"name": "Lock", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, -4), (34, 34)),
                 "components": [h.image("art/ui/icon_lock.svg", raycast=False)]},
                # One line under the item's box in either language ("Следующая вещь" is the longest).
                h.label("LabelNext", "Next item", 12, h.rect((0.5, 0), (0.5, 0), (0, -12), (150, 20)), "#6b2d5c", "ui/rate_next_item"),
                dict(h.label("LabelNew", "New item!", 15, h.rect((0.5, 0), (0.5, 0), (0, -12), (130, 22)), "#d0527e", "ui/rate_new_item"),
                     active=False)]}


def progress_bar(h):
    return {"name": "ProgressBar", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (44, -18), (160, 28)),
            "components": [h.image("art/ui/progress_frame.svg", raycast=False),
                           {"type": "Animator", "parameters": ["AddStarToProgressBar"],
                            "states": [{"name": "Idle", "clip": clip("rate_bar_idle"), "loop": True},
                                       {"name": "Fill", "clip": clip("rate_bar_fill"), "loop": False}],
                            "transitions": [{"from": "Idle", "to": "Fill", "conditions": [{"parameter": "AddStarToProgressBar", "value": True}]},
                                            {"from": "Fill", "to": "Idle", "atEnd": True}],
                            "defaultState": "Idle"},
                           {"type": "MotionEventHangler", "itemForStars": CTRL}],
            "children": [
                {"name": "Fill", "rect": h.rect((0, 0), (1, 1), (0, 0), (-8, -8)),
                 "components": [dict(h.image("art/ui/progress_fill.svg", raycast=False), imageType="Filled", fillAmount=0)]},
                # The goal at the bar's end.
                {"name": "Spark", "rect": h.rect((1, 0.5), (1, 0.5), (4, 0), (30, 30)),
                 "components": [h.image("art/ui/star_gold.svg", raycast=False)]},
                h.label("Caption", "Stars open new items", 11, h.rect((0.5, 1), (0.5, 1), (0, 12), (170, 18)), "#8a4f7d",
                        "ui/rate_bar_caption")]}


def rate_panel(h):
    close = [h.bind(CTRL, "Rate", "BtnCloseRate"), h.bind(CTRL, "ItemForStars", "EndAnim"), h.bind(PANEL, "ObjectActivator", "Hide")]
    to_couples = close + [h.bind(CAM, "GameDressUp", "BtnEndOfRate")]
    to_jury = close + [h.bind(CTRL, "Rate", "BtnGoJury")]
    # Taller than the stars and the bar need: the line under the stars gives the outfit's score against the
    # jury's crown, the one over the buttons what raised or capped the stars.
    window = {"name": "Window", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 24), (318, 388)), "components": [h.image("art/ui/panel.svg")],
              "children": [
                  {"name": "Rays", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 92), (250, 250)),
                   "components": [dict(h.image("art/ui/rate_rays.svg", [1, 1, 1, 0.7], raycast=False), turnSymmetry=RAYS_SYMMETRY),
                                  {"type": "Animator", "states": [{"name": "Turn", "clip": clip("rate_rays_turn"), "loop": True}],
                                   "defaultState": "Turn"}]},
                  {"name": "Ribbon", "rect": h.rect((0.5, 1), (0.5, 1), (0, 0), (240, 52)),
                   "components": [h.image("art/ui/rate_ribbon.svg", raycast=False)],
                   "children": [h.label("Title", "Your rating", 19, h.rect((0, 0), (1, 1), (0, 3), (0, 0)), "#5b2a4e", "ui/rate_title")]},
                  h.button("BtnClose", h.rect((1, 1), (1, 1), (-27, -27), (34, 34)), "art/ui/icon_close.svg", close),
              ] + [star_slot(h, i) for i in range(5)] + [
                  h.label("Score", "Outfit score: 5 · a crown at 15", 13, h.rect((0.5, 0.5), (0.5, 0.5), (0, 44), (290, 20)), "#8a4f7d"),
                  unlock_panel(h),
                  progress_bar(h),
                  dict(h.label("AllOpen", "Every item is open!", 15, h.rect((0.5, 0.5), (0.5, 0.5), (44, -18), (170, 40)), "#d0527e",
                               "ui/rate_all_open"), active=False),
                  h.label("Hint", "Add accessories for more stars", 14, h.rect((0.5, 0), (0.5, 0), (0, 84), (296, 36)), "#6b2d5c",
                          "rate/hint_accessories"),
                  h.button("BtnCouples", h.rect((0.5, 0), (0.5, 0), (-74, 40), (132, 44)), "art/ui/button_lavender.svg", to_couples,
                           [h.label("Label", "Couples", 16, h.rect((0, 0), (1, 1)), term="ui/rate_to_couples")]),
                  h.button("BtnJury", h.rect((0.5, 0), (0.5, 0), (74, 40), (132, 44)), "art/ui/button_pink.svg", to_jury,
                           [h.label("Label", "To the jury", 16, h.rect((0, 0), (1, 1)), term="ui/rate_to_jury")]),
              ]}
    return {"name": "PanelRate", "active": False, "rect": h.rect((0, 0), (1, 1)),
            "components": [h.image(None, [0.2, 0.08, 0.18, 0.5]), {"type": "ObjectActivator"}],
            "children": [window]}


def extend(ctx):
    h = ctx["helpers"]
    write_clips(ctx["write"])
    ctx["ui"].append(rate_panel(h))
    for node in ctx["ui"]:
        if node.get("name") == "BtnRate":
            node["components"][1]["onClick"] = [h.bind(CTRL, "Rate", "BtnRate")]
            # Wide enough for the longest word ("Оценить!") with the pill's rounded ends kept clear: the label
            # stays inside the straight part, the button 8 units from the screen's edge as before.
            # Above the colour slider's panel, not on its edge.
            node["rect"] = h.rect((1, 0), (1, 0), (-68, 204), (120, 40))
            node["children"][0]["rect"] = h.rect((0, 0), (1, 1), (0, 0), (-20, 0))
            node["children"][0]["components"][0]["fontSize"] = 17
    slots = [f"{WINDOW}/StarSlot{i}" for i in range(5)]
    ctx["controller"].append({"type": "Rate", "panel_RATE": PANEL,
                              "stars": [s + "/Star" for s in slots], "stars_r": [s + "/Outline" for s in slots],
                              "itemComplect": CTRL, "itemForStars": CTRL, "hint": f"{WINDOW}/Hint", "scoreText": f"{WINDOW}/Score"})
    ctx["controller"].append({"type": "ItemForStars", "openAll": False, "fill": f"{WINDOW}/ProgressBar/Fill",
                              "unlockItemPanel": f"{WINDOW}/UnlockItemPanel", "lockItemImage": f"{WINDOW}/UnlockItemPanel/ItemIcon",
                              "lockedItems": [f"template:items/{x}" for x in STAR_LOCKED],
                              "myanim": f"{WINDOW}/ProgressBar", "allOpenNote": f"{WINDOW}/AllOpen"})
    ctx["gdu_fields"]["itemForStars"] = CTRL
