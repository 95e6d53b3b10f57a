"""The couple list's podium elements (portrait, chest, twelve achievement slots, delete button and hint), the
background rewards (the fly-in, the rewards panel, the awards button and the city panels' reward marks), the
portrait camera, and the podium hall scene "Podium". A plugin of gen_content.py; it runs after the couple
selection's plugin and fills the couple list that one leaves in ctx["selection"]."""


CTRL = "GameController"  # the object (name and tag) that carries OpenDoll
ELEMENT = "PodiumElement"
ACHIVE_SLOTS = 12
PORTRAIT_CAMERA = "PortraitCamera"
# The portrait frames both dolls: they stand at x = -1.3 and +1.3 and reach from about y = -2.7 to 4.5.
PORTRAIT_CENTRE = (0, 0.9)
PORTRAIT_ORTHO_SIZE = 3.8


def write_clips(write):
    clips = {
        # The chest opens with its light, then brings the achievement panel out.
        "chest_open": {"length": 0.9, "loop": False, "tracks": [
            {"path": "Close", "property": "active", "keys": [[0, False]]},
            {"path": "Open", "property": "active", "keys": [[0, True]]},
            {"path": "Open", "property": "scale", "keys": [[0, 0.6], [0.25, 1.25], [0.45, 1]]},
            {"path": "Light", "property": "active", "keys": [[0, False], [0.1, True]]},
            {"path": "Light", "property": "scale", "keys": [[0.1, 0.3], [0.5, 1.1], [0.9, 1]]},
            {"path": "Light", "property": "rotation", "keys": [[0.1, 0], [0.9, 60]]},
            {"path": "AchivePanel", "property": "active", "keys": [[0, False], [0.8, True]]}]},
        "achive_hidden": {"length": 1, "loop": True, "tracks": [{"path": "Star", "property": "active", "keys": [[0, False]]}]},
        "achive_stay": {"length": 1, "loop": True, "tracks": [
            {"path": "Star", "property": "active", "keys": [[0, True]]},
            {"path": "Star", "property": "scale", "keys": [[0, 1]]},
            {"path": "Star", "property": "rotation", "keys": [[0, 0]]}]},
        # The first showing of a new achievement: it spins in, overshoots and settles.
        "achive_show": {"length": 0.9, "loop": False, "tracks": [
            {"path": "Star", "property": "active", "keys": [[0, True]]},
            {"path": "Star", "property": "scale", "keys": [[0, 0], [0.3, 0], [0.6, 1.5], [0.9, 1]]},
            {"path": "Star", "property": "rotation", "keys": [[0.3, -120], [0.9, 0]]},
            {"path": "Star", "property": "color.a", "keys": [[0.3, 0], [0.5, 1]]}]},
        "twinkle": {"length": 1.0, "loop": True, "tracks": [
            {"path": "", "property": "scale", "keys": [[0, 0.6], [0.5, 1.2], [1.0, 0.6]]},
            {"path": "", "property": "rotation", "keys": [[0, 0], [1.0, 90]]}]},
        "finger_press": {"length": 0.9, "loop": True, "tracks": [
            {"path": "", "property": "scale", "keys": [[0, 1], [0.3, 0.82], [0.6, 0.82], [0.9, 1]]}]},
        "reward_locked": {"length": 1, "loop": True, "tracks": [
            {"path": "Picture", "property": "color.a", "keys": [[0, 0.35]]},
            {"path": "Lock", "property": "active", "keys": [[0, True]]},
            {"path": "Shine", "property": "active", "keys": [[0, False]]}]},
        "reward_won": {"length": 1, "loop": True, "tracks": [
            {"path": "Picture", "property": "color.a", "keys": [[0, 1]]},
            {"path": "Picture", "property": "scale", "keys": [[0, 1]]},
            {"path": "Lock", "property": "active", "keys": [[0, False]]},
            {"path": "Shine", "property": "active", "keys": [[0, False]]}]},
        "reward_open": {"length": 1.2, "loop": False, "tracks": [
            {"path": "Lock", "property": "active", "keys": [[0, False]]},
            {"path": "Picture", "property": "color.a", "keys": [[0, 0.35], [0.4, 1]]},
            {"path": "Picture", "property": "scale", "keys": [[0, 0.6], [0.4, 1.25], [0.7, 1]]},
            {"path": "Shine", "property": "active", "keys": [[0, True], [1.19, True], [1.2, False]]},
            {"path": "Shine", "property": "rotation", "keys": [[0, 0], [1.2, 180]]},
            {"path": "Shine", "property": "scale", "keys": [[0, 0.4], [0.5, 1.2], [1.2, 0.8]]}]},
        "awards_idle": {"length": 1, "loop": True, "tracks": [
            {"path": "", "property": "scale", "keys": [[0, 1]]}, {"path": "Badge", "property": "active", "keys": [[0, False]]}]},
        "awards_glow": {"length": 0.8, "loop": True, "tracks": [
            {"path": "", "property": "scale", "keys": [[0, 1], [0.4, 1.15], [0.8, 1]]},
            {"path": "Badge", "property": "active", "keys": [[0, True]]},
            {"path": "Badge", "property": "rotation", "keys": [[0, 0], [0.8, 90]]}]},
        "city_reward_none": {"length": 1, "loop": True, "tracks": [{"path": "RewardBadge", "property": "active", "keys": [[0, False]]}]},
        "city_reward_new": {"length": 0.8, "loop": True, "tracks": [
            {"path": "RewardBadge", "property": "active", "keys": [[0, True]]},
            {"path": "RewardBadge", "property": "scale", "keys": [[0, 0.8], [0.4, 1.3], [0.8, 0.8]]}]},
        "city_reward_won": {"length": 1, "loop": True, "tracks": [
            {"path": "RewardBadge", "property": "active", "keys": [[0, True]]},
            {"path": "RewardBadge", "property": "scale", "keys": [[0, 1]]}]},
        "podium_still": {"length": 1, "loop": True},
        # The hall button bounces, and at the end of the bounce the podium hall opens.
        "hall_go": {"length": 0.45, "loop": False,
                    "tracks": [{"path": "", "property": "scale", "keys": [[0, 1], [0.2, 1.3], [0.45, 0.9]]}],
                    "events": [{"time": 0.45, "component": "EndAnimations", "method": "OPENSCENEPODIUM"}]},
    }
    for name, clip in clips.items():
        write(f"animations/{name}.json", dict({"name": name}, **clip))


def clip(name):
    return f"animations/{name}.json"


def states_animator(parameters, states, transitions, default):
    return {"type": "Animator", "parameters": parameters,
            "states": [{"name": n, "clip": clip(c), "loop": loop} for n, c, loop in states],
            "transitions": transitions, "defaultState": default}


def when(src, dst, parameter, value=True):
    return {"from": src, "to": dst, "conditions": [{"parameter": parameter, "value": value}]}


def scene_call(h, me, method):
    """A button of the element calls the couple selection of the scene the copy lands in: a template's own
    bindings can't name scene objects, so the button calls a SceneCall beside it that finds the controller."""
    return [{"type": "Button", "onClick": [h.bind(me, "SceneCall", "Invoke")]},
            {"type": "SceneCall", "targetTag": CTRL, "component": "OpenDoll", "method": method}]


# ------------------------------------------------------------------ the podium element

def achive_slot(h, i):
    col, row = i % 3, i // 3
    # First showing, or standing; a slot that stands after its first showing settles without replaying it.
    animator = states_animator(["alreadyStayAchive", "ShowAchive"],
                               [("Hidden", "achive_hidden", True), ("Stay", "achive_stay", True), ("Show", "achive_show", False)],
                               [when("Hidden", "Stay", "alreadyStayAchive"), when("Hidden", "Show", "ShowAchive"),
                                when("Show", "Stay", "alreadyStayAchive")], "Hidden")
    return {"name": f"Achive{i}", "rect": h.rect((0.5, 0.5), (0.5, 0.5), ((col - 1) * 38, 48 - row * 34), (32, 32)),
            "components": [h.image("art/ui/achive_slot.svg", raycast=False), animator],
            "children": [{"name": "Star", "active": False, "rect": h.rect((0, 0), (1, 1)),
                          "components": [h.image("art/ui/achive_star.svg", raycast=False)]}]}


def chest(h):
    me = f"{ELEMENT}/Chest"
    panel = {"name": "AchivePanel", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (40, 60), (132, 156)),
             "components": [h.image("art/ui/panel.svg"), {"type": "ShowAchiveOnPodium", "dataAchives": ELEMENT},
                            # The first time the panel shows, a twinkle follows the achievements in.
                            {"type": "ShowAchiv", "achive": f"{me}/AchivePanel/Twinkle"}],
             "children": [achive_slot(h, i) for i in range(ACHIVE_SLOTS)] + [
                 {"name": "Twinkle", "active": False, "rect": h.rect((1, 1), (1, 1), (-14, -14), (24, 24)),
                  "components": [h.image("art/ui/icon_star.svg", raycast=False),
                                 states_animator([], [("Pulse", "twinkle", True)], [], "Pulse")]}]}
    sounds = {"name": "Sounds", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1, 1)), "children": [
        {"name": "Open", "components": [{"type": "AudioSource", "clip": "audio/sfx/chime.ogg", "playOnAwake": False, "volume": 0.9}]},
        {"name": "Close", "components": [{"type": "AudioSource", "clip": "audio/sfx/whoosh.ogg", "playOnAwake": False, "volume": 0.7}]}]}
    return {"name": "Chest", "rect": h.rect((0, 0), (0, 0), (30, 30), (46, 46)),
            "components": [h.image(None, [1, 1, 1, 0]),
                           {"type": "Button", "onClick": [h.bind(me, "Chest", "onClick_chest")]},
                           # Enabled by the award queue: the opening is the announcement.
                           dict(states_animator([], [("Open", "chest_open", False)], [], "Open"), enabled=False),
                           {"type": "Chest", "dollImage": f"{ELEMENT}/BtnCouple/Portrait", "mylight": f"{me}/Light",
                            "open": f"{me}/Open", "close": f"{me}/Close", "achivePanel": f"{me}/AchivePanel",
                            "soudsStarter": me},
                           {"type": "SoudsStarter", "pairs": [{"name": "OpenChest", "audioSource": f"{me}/Sounds/Open"},
                                                              {"name": "CloseChest", "audioSource": f"{me}/Sounds/Close"}]}],
            "children": [
                {"name": "Light", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 4), (96, 96)),
                 "components": [h.image("art/ui/chest_light.svg", raycast=False)]},
                {"name": "Close", "rect": h.rect((0, 0), (1, 1)), "components": [h.image("art/ui/chest_closed.svg", raycast=False)]},
                {"name": "Open", "active": False, "rect": h.rect((0, 0), (1, 1)), "components": [h.image("art/ui/chest_open.svg", raycast=False)]},
                sounds, panel]}


def podium_element(h):
    slots = [f"{ELEMENT}/Chest/AchivePanel/Achive{i}" for i in range(ACHIVE_SLOTS)]
    couple = {"name": "BtnCouple", "rect": h.rect((0.5, 1), (0.5, 1), (0, -66), (104, 120)),
              # The long press comes before the button: it hands the pointer on to it.
              "components": [{"type": "ButtonCouples", "delete_btn": f"{ELEMENT}/BtnDelete"},
                             h.image("art/ui/gold_frame.svg")] + scene_call(h, f"{ELEMENT}/BtnCouple", "BtnCouplePress"),
              "children": [
                  {"name": "PortraitDefault", "rect": h.rect((0, 0), (1, 1), (0, 0), (-18, -18)),
                   "components": [h.image("art/ui/portrait_default.svg", raycast=False, aspect=True)]},
                  {"name": "Portrait", "active": False, "rect": h.rect((0, 0), (1, 1), (0, 0), (-18, -18)),
                   "components": [h.image(None, raycast=False, aspect=True)]}]}
    return {"name": ELEMENT, "active": False, "rect": h.rect((0, 0.5), (0, 0.5), (0, 0), (140, 180)),
            "components": [h.image("art/ui/podium_card.svg"),
                           {"type": "DataAchives", "achives": slots, "button_delete": f"{ELEMENT}/BtnDelete",
                            "block": f"{ELEMENT}/Block", "finger_trash": f"{ELEMENT}/FingerTrash", "chestAnim": f"{ELEMENT}/Chest"},
                           # The list shows the small copy kept beside each portrait, loaded near the screen only.
                           {"type": "DollImgLoading", "imagePrg": f"{ELEMENT}/BtnCouple/Portrait",
                            "imageDef": f"{ELEMENT}/BtnCouple/PortraitDefault", "thumbnail": True}],
            # The couple button is the first child: the list enables the button component there.
            "children": [
                couple,
                {"name": "BtnDelete", "active": False, "rect": h.rect((1, 1), (1, 1), (-16, -16), (36, 36)),
                 "components": [h.image("art/ui/icon_trash.svg")] + scene_call(h, f"{ELEMENT}/BtnDelete", "DeleteCouple")},
                # The hint's veil lets presses through: a player is never kept waiting for the hint to end.
                {"name": "Block", "active": False, "rect": h.rect((0, 0), (1, 1)), "components": [h.image(None, [1, 1, 1, 0], raycast=False)]},
                {"name": "FingerTrash", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (26, 4), (44, 55)),
                 "components": [h.image("art/ui/finger.svg", raycast=False),
                                states_animator([], [("Press", "finger_press", True)], [], "Press")]},
                # After the hint: the chest's achievement panel opens over the whole card, finger included.
                chest(h)]}


# ------------------------------------------------------------------ background rewards

def reward_cell(h, k, art):
    animator = states_animator(["ShowReward", "GetReaward"],
                               [("Locked", "reward_locked", True), ("Open", "reward_open", False), ("Won", "reward_won", True)],
                               [when("Locked", "Open", "GetReaward"), when("Locked", "Won", "ShowReward"),
                                {"from": "Open", "to": "Won", "atEnd": True}], "Locked")
    return {"name": f"Reward{k}", "rect": h.rect((0, 0.5), (0, 0.5), (0, 0), (118, 150)),
            "components": [h.image("art/ui/item_bg.svg"), animator],
            "children": [
                {"name": "Shine", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (140, 140)),
                 "components": [h.image("art/ui/chest_light.svg", raycast=False)]},
                {"name": "Picture", "rect": h.rect((0, 0), (1, 1), (0, 0), (-16, -20)),
                 "components": [h.image(f"art/cities/city_icon_{art}.svg", raycast=False, aspect=True)]},
                {"name": "Lock", "rect": h.rect((1, 0), (1, 0), (-18, 18), (26, 26)),
                 "components": [h.image("art/ui/icon_lock.svg", raycast=False)]}]}


def rewards_panel(h, cities):
    me = "Canvas/PanelBGRewards"
    cells = [reward_cell(h, k, art) for k, (_name, art, _r) in enumerate(cities)]
    return {"name": "PanelBGRewards", "active": False, "rect": h.rect((0, 0), (1, 1)),
            "components": [h.image(None, [0.2, 0.08, 0.18, 0.6]),
                           {"type": "ScrollView", "content": f"{me}/Viewport/Content", "horizontal": True, "vertical": False},
                           {"type": "AudioSource", "clip": "audio/sfx/sparkle.ogg", "playOnAwake": False},
                           {"type": "Panel_BG_Rewards", "scrollRect": me, "contentPanel": f"{me}/Viewport/Content", "audios": me,
                            "rewards": [f"{me}/Viewport/Content/Reward{k}" for k in range(len(cells))]}],
            "children": [
                # The band stops short of the screen's edges and the rewards are clipped to it: the panel has ends.
                {"name": "Band", "rect": h.rect((0, 0.5), (1, 0.5), (0, 0), (-20, 200)), "components": [h.image("art/ui/row_bg.svg", raycast=False)]},
                {"name": "Trophy", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 140), (64, 64)),
                 "components": [h.image("art/ui/icon_trophy.svg", raycast=False)]},
                {"name": "Viewport", "rect": h.rect((0, 0.5), (1, 0.5), (0, 0), (-32, 190)), "components": [{"type": "RectMask"}],
                 # Focusing puts a reward at the content's origin: the content hangs from the middle of the screen.
                 "children": [{"name": "Content", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (0, 170), (0, 0.5)),
                               "components": [{"type": "HorizontalLayout", "spacing": 14, "padding": [16, 16, 10, 10],
                                               "childAlignment": "MiddleLeft", "fitWidth": True}],
                               "children": cells}]},
                # How a locked city is won.
                {"name": "Hint", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, -140), (316, 64)), "components": [h.image("art/ui/panel.svg", raycast=False)],
                 "children": [h.label("Text", "Rate four stars or more, then fly: every sixth visit wins the next city", 12,
                                      h.rect((0, 0), (1, 1), (0, 0), (-20, -8)), "#6b2d5c", "rewards/how_to")]},
                h.button("BtnClose", h.rect((1, 0.5), (1, 0.5), (-30, 140), (40, 40)), "art/ui/icon_close.svg",
                         [h.bind(me, "Panel_BG_Rewards", "ClosePanelBGReward")])]}


def fly_in(h, cities, awards, city_buttons):
    me = "Canvas/RewardFlyIn"
    rewards = []
    for k, (name, _art, _r) in enumerate(cities):
        r = {"rewardObject": f"{me}/Reward{k}"}
        if name in city_buttons:
            r["cityPanel"] = city_buttons[name]
        rewards.append(r)
    return {"name": "RewardFlyIn", "active": False, "rect": h.rect((0, 0), (1, 1)),
            "components": [h.image(None, [0.2, 0.08, 0.18, 0.35]),
                           # A tap closes the screen; the fly-in itself goes on to the awards button.
                           {"type": "Button", "onClick": [h.bind(me, "BGRewardsGetShow", "CloseClick")]},
                           {"type": "BGRewardsGetShow", "placeForRewardShowPublic": f"{me}/Spot", "buttonAwardsPublic": awards,
                            "buttonAwardsAnimPublic": awards, "particlePublic": f"{me}/Spot", "rewards": rewards}],
            "children": [
                {"name": "Spot", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 110), (10, 10)),
                 "components": [{"type": "ParticleEffect", "sprite": "art/ui/icon_star.svg", "count": 28, "lifetime": 1.0,
                                 "speed": [70, 170], "spread": 360, "gravity": 40, "size": [20, 20], "startScale": 1.0,
                                 "endScale": 0.3, "fadeOut": True}]}] + [
                {"name": f"Reward{k}", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, -90), (64, 64)),
                 "components": [h.image(f"art/cities/city_icon_{art}.svg", raycast=False, aspect=True)]}
                for k, (_name, art, _r) in enumerate(cities)]}


def awards_button(h, path):
    return {"name": "BtnAwards", "rect": h.rect((1, 1), (1, 1), (-40, -40), (56, 56)),
            "components": [h.image("art/ui/icon_trophy.svg"),
                           {"type": "Button", "onClick": [h.bind(path, "ObjectActivator", "Show"),
                                                          h.bind("Canvas/PanelBGRewards", "Panel_BG_Rewards", "OpenPanelBgReward")]},
                           {"type": "ObjectActivator", "target": "Canvas/PanelBGRewards"},
                           states_animator(["GetReward"], [("Idle", "awards_idle", True), ("Glow", "awards_glow", True)],
                                           [when("Idle", "Glow", "GetReward"), when("Glow", "Idle", "GetReward", False)], "Idle")],
            "children": [{"name": "Badge", "active": False, "rect": h.rect((1, 1), (1, 1), (-6, -6), (24, 24)),
                          "components": [h.image("art/ui/icon_star.svg", raycast=False)]}]}


def trophies_button(h):
    """The way to "My trophies" (the crowns and presents of the jury) from the couple list."""
    return {"name": "BtnTrophies", "rect": h.rect((0, 1), (0, 1), (112, -40), (56, 56)),
            "components": [h.image("art/ui/crown_place.svg", aspect=True),
                           {"type": "Button", "onClick": [h.bind("GameController", "SceneSwitch", "Load", "PersonalArea")]}],
            "children": [{"name": "Crown", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 10), (40, 32)),
                          "components": [h.image("art/ui/crown_0.svg", raycast=False, aspect=True)]},
                         {"name": "Caption", "rect": h.rect((0.5, 0), (0.5, 0), (0, -6), (76, 16)),
                          "components": [h.image("art/ui/panel.svg", raycast=False)],
                          "children": [h.label("Label", "My trophies", 10, h.rect((0, 0), (1, 1)), "#6b2d5c", "jury/to_area")]}]}


def hall_button(h):
    return {"name": "BtnHall", "rect": h.rect((0, 1), (0, 1), (40, -40), (56, 56)),
            "components": [h.image("art/ui/icon_hall.svg"),
                           {"type": "Button", "onClick": [h.bind("Canvas/PanelDollSelection/BtnHall", "Animator", "SetTrue", "Go")]},
                           states_animator(["Go"], [("Idle", "podium_still", True), ("Go", "hall_go", False)],
                                           [when("Idle", "Go", "Go")], "Idle"),
                           {"type": "EndAnimations"}]}


def mark_city_buttons(h, panel, cities):
    """Gives each city button of the city panel its reward marks; returns their paths by city name."""
    found = {}

    def walk(node, path):
        for child in node.get("children", []):
            p = f"{path}/{child['name']}"
            name = child["name"]
            if name.startswith("BtnCity") and name[len("BtnCity"):] in {c[0] for c in cities}:
                child["components"].append(states_animator(
                    ["GetReward", "AlreadyGet"],
                    [("None", "city_reward_none", True), ("New", "city_reward_new", True), ("Won", "city_reward_won", True)],
                    [when("None", "Won", "AlreadyGet"), when("None", "New", "GetReward"), when("New", "Won", "AlreadyGet")], "None"))
                child["children"].append({"name": "RewardBadge", "active": False, "rect": h.rect((0, 1), (0, 1), (10, -10), (26, 26)),
                                          "components": [h.image("art/ui/icon_star.svg", raycast=False)]})
                found[name[len("BtnCity"):]] = p
            walk(child, p)

    walk(panel, "Canvas/" + panel["name"])
    return found


# ------------------------------------------------------------------ the podium hall

# The hall's three steps (canvas units from the middle, 360 x 640): centre x and the height of the step's top.
HALL_STEPS = [(0, -80, (120, 150)), (-97, -113, (88, 108)), (97, -127, (88, 108))]


def hall_place(h, rank):
    x, top, (w, hgt) = HALL_STEPS[rank]
    me = f"Canvas/Place{rank}"
    frame = f"{me}/Frame"
    return {"name": f"Place{rank}", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (x, top + hgt / 2 + 2), (w, hgt)),
            "components": [{"type": "HallPlace", "rank": rank, "frame": frame, "emptyNote": f"{me}/Empty"}],
            "children": [
                {"name": "Frame", "rect": h.rect((0, 0), (1, 1)),
                 "components": [h.image("art/ui/gold_frame.svg", raycast=False),
                                {"type": "DollImgLoading", "imagePrg": f"{frame}/Portrait", "imageDef": f"{frame}/PortraitDefault"}]
                               + ([{"type": "ParticleEffect", "sprite": "art/ui/icon_star.svg", "count": 16, "lifetime": 1.4,
                                    "speed": [30, 90], "spread": 360, "size": [14, 14], "endScale": 0.2, "playOnAwake": True}] if rank == 0 else []),
                 "children": [{"name": "PortraitDefault", "rect": h.rect((0, 0), (1, 1), (0, 0), (-18, -18)),
                               "components": [h.image("art/ui/portrait_default.svg", raycast=False, aspect=True)]},
                              {"name": "Portrait", "active": False, "rect": h.rect((0, 0), (1, 1), (0, 0), (-18, -18)),
                               "components": [h.image(None, raycast=False, aspect=True)]}]},
                # No couple for this step yet: how to fill it.
                {"name": "Empty", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (0, 34), (w + 16, 62)),
                 "components": [h.image("art/ui/panel.svg", raycast=False)],
                 "children": [h.label("Text", "Your next couple stands here", 12, h.rect((0, 0), (1, 1), (0, 0), (-12, -8)),
                                      "#6b2d5c", "hall/empty_step")]}]}


def podium_scene(h, write):
    write("scenes/Podium.json", {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": "#3e2451"}]},
        {"name": "PodiumHall", "components": [{"type": "Game"}, {"type": "MainActivity"}]},
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [360, 640]}], "children": [
            {"name": "Background", "rect": h.rect((0, 0), (1, 1)), "components": [h.image("art/ui/hall_bg.svg", raycast=False)]},
            # The couple dressed last on the top step, the two made before it beside: their portrait files, else
            # the default picture. (The portrait kept in memory would be gone in every later run of the game.)
            hall_place(h, 0), hall_place(h, 1), hall_place(h, 2),
            h.button("BtnBack", h.rect((0, 1), (0, 1), (34, -70), (44, 44)), "art/ui/icon_back.svg",
                     [h.bind("PodiumHall", "MainActivity", "BtnPlay")])]}]})


# ------------------------------------------------------------------ plugin entry

def find(nodes, name):
    return next((n for n in nodes if n.get("name") == name), None)


def extend(ctx):
    h = ctx["helpers"]
    write = ctx["write"]
    write_clips(write)
    write("templates/ui/PodiumElement.json", podium_element(h))
    podium_scene(h, write)

    # The portrait camera draws only into its own picture: off for the screen.
    ctx["roots"].append({"name": PORTRAIT_CAMERA, "transform": {"position": [PORTRAIT_CENTRE[0], PORTRAIT_CENTRE[1], -10]},
                         "components": [{"type": "Camera", "orthographicSize": PORTRAIT_ORTHO_SIZE, "backgroundColor": "#f7e6ef",
                                         "enabled": False},
                                        {"type": "CashImageDoll", "mode": "cash"}]})
    ctx["gdu_fields"]["cashImageDoll"] = PORTRAIT_CAMERA

    sel = ctx.get("selection")
    if not sel:
        raise SystemExit("podium_ui: the couple selection plugin (couples_ui) must run first; it makes the couple list")
    panel = find(ctx["ui"], "PanelDollSelection")
    awards_path = sel["panel"] + "/BtnAwards"
    city_buttons = mark_city_buttons(h, panel, ctx["cities"])

    # The couple list: rebuilt each time it shows, the add-couple entry last. Bringing a couple into view lines
    # it up with the content's anchor, so the content hangs from the middle of the list: the couple comes to the
    # centre (the list's own scrolling holds the ends in).
    content = sel["nodes"]["couples_content"]
    content["rect"]["anchorMin"] = [0.5, content["rect"]["anchorMin"][1]]
    content["rect"]["anchorMax"] = [0.5, content["rect"]["anchorMax"][1]]
    sel["nodes"]["couples_scroll_view"]["components"].append({
        "type": "PodiumManager", "podium_default": f"template:ui/{ELEMENT}", "panelPodiums": sel["couples_content"],
        "plus": sel["plus"], "scrollRect": sel["couples_scroll_view"], "contentPanel": sel["couples_content"]})
    ctx["controller"].append({"type": "PodiumStarter", "scrollCouples": sel["scroll_couples"], "scrollGirls": sel["scroll_girls"],
                              "icon_girl": sel["icon_girl"]})

    # The awards and hall buttons sit over both lists, under the windows that open above them.
    children = panel["children"]
    at = next(i for i, c in enumerate(children) if c["name"] == "GirlsList") + 1
    children[at:at] = [awards_button(h, awards_path), hall_button(h)]
    # The trophies belong with the couples: shown with their list, not over a new couple's girl list.
    h.find(children, "CouplesList")["children"].append(trophies_button(h))

    # Above the whole selection: the rewards panel, then the fly-in over everything.
    ctx["ui"].append(rewards_panel(h, ctx["cities"]))
    ctx["ui"].append(fly_in(h, ctx["cities"], awards_path, city_buttons))
    sel["opendoll"]["panelBGRewards"] = "Canvas/PanelBGRewards"
    sel["opendoll"]["bGRewardsGetShow"] = "Canvas/RewardFlyIn"
