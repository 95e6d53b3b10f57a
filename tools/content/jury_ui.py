"""The jury show (scene "JuryShow") and the personal area (scene "PersonalArea"), with their clips. A plugin of
gen_content.py. The air map (couples_ui) ends each flight by loading the show; the show's exits lead back to the
dress-up scene or on to the personal area, whose home button leads back to the dress-up scene.

The juror timeline is a chain of animator states on the show's object: four turns, one clip each, while
"RaitingGo" holds, then the final clip. In every turn Raiting comes first, GetEmoji once the stars are out,
ClearRaiting after they have landed and ShowStarsOnDiadem last; the final clip calls EndRate before the last
ShowStarsOnDiadem, which is what decides the outcome."""

import math

SHOW_SCENE = "JuryShow"
SHOW = "Canvas/Show"
AREA = "Area"
PLUM = "#6b2d5c"
JURORS = 4
STARS = 5
SLOTS = JURORS * STARS
CROWN_PICTURES = 8
CAVALIERS = 3
CROWN_PLACES = 10
PRESENTS = 6

# Turn timing, seconds into a juror's clip; the stars fly at SPEED canvas units a second from the star row
# to the diadem (about 320 units), so they land well before they are cleared.
TURN = {"Raiting": 0.02, "GetEmoji": 0.55, "ClearRaiting": 1.45, "ShowStarsOnDiadem": 1.5, "length": 1.8}
SPEED = 600
STAR_ROW_Y = -86
DIADEM_Y = 228
CAVALIER_POINT = (0, 40)
MODEL_Y = 46


def loc_label(h, name, term, english, size, r, color="#ffffff"):
    return {"name": name, "rect": r, "components": [h.text(english, size, color, True), {"type": "LocalizedText", "term": term}]}


def full(h):
    return h.rect((0, 0), (1, 1))


def clip_states(parameters, states, transitions, default):
    return {"type": "Animator", "parameters": parameters,
            "states": [{"name": n, "clip": f"animations/{c}.json", "loop": loop} for n, c, loop in states],
            "transitions": transitions, "defaultState": default}


def when(src, dst, conds, at_end=False):
    t = {"from": src, "to": dst, "conditions": [{"parameter": p, "value": v} for p, v in conds]}
    if at_end:
        t["atEnd"] = True
    return t


def event(time, method, arg=None):
    e = {"time": time, "component": "RaitingManager", "method": method}
    if arg is not None:
        e["arg"] = arg
    return e


# ------------------------------------------------------------------ clips

def write_clips(write):
    clips = {"jury_idle": {"length": 1, "loop": True},
             "jury_done": {"length": 1, "loop": True},
             # The awards first, then the diadem that shows the outcome.
             "jury_final": {"length": 0.5, "loop": False, "events": [event(0.1, "EndRate"), event(0.3, "ShowStarsOnDiadem")]}}
    for k in range(JURORS):
        tracks = [{"path": f"Jury/Ava{k}", "property": "scale", "keys": [[0, 1], [0.25, 1.18], [1.55, 1.18], [1.8, 1]]}]
        for i in range(STARS):
            # The stars pop out one after another and shrink to the size of a diadem slot on the way.
            d = 0.05 * i
            tracks.append({"path": f"Stars/Star{i}", "property": "scale",
                           "keys": [[0, 0.2], [0.1 + d, 0.2], [0.25 + d, 1.2], [0.4 + d, 1], [0.6, 1], [1.05, 0.55]]})
        clips[f"jury_turn_{k}"] = {"length": TURN["length"], "loop": False,
                                   "tracks": tracks, "events": [event(TURN[m], m) for m in ("Raiting", "GetEmoji", "ClearRaiting", "ShowStarsOnDiadem")]}
    clips["model_stay"] = {"length": 0.4, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, 1.2], [0.4, 1]]}, {"path": "", "property": "position.y", "keys": [[0, MODEL_Y + 12], [0.4, MODEL_Y]]}]}
    clips["model_big"] = {"length": 0.7, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, 1], [0.45, 1.28], [0.7, 1.2]]}, {"path": "", "property": "position.y", "keys": [[0, MODEL_Y], [0.7, MODEL_Y + 12]]}]}
    clips["crown_on_head"] = {"length": 0.6, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, 0], [0.35, 1.3], [0.6, 1]]}, {"path": "", "property": "rotation", "keys": [[0, -30], [0.6, 0]]}]}
    # A cavalier star's own flight: its path fraction runs from 0 to exactly 1.
    clips["cavalier_star_fly"] = {"length": 0.9, "loop": False, "tracks": [
        {"path": "", "property": "StarCabaleros.ellapsedPath", "keys": [[0, 0], [0.9, 1]]},
        {"path": "", "property": "scale", "keys": [[0, 0.5], [0.3, 1.3], [0.9, 0.8]]},
        {"path": "", "property": "rotation", "keys": [[0, 0], [0.9, 360]]}]}
    clips["message_pop"] = {"length": 0.5, "loop": False, "tracks": [{"path": "", "property": "scale", "keys": [[0, 0.3], [0.3, 1.1], [0.5, 1]]}]}
    clips["go_pulse"] = {"length": 1.0, "loop": True, "tracks": [{"path": "", "property": "scale", "keys": [[0, 1], [0.5, 1.08], [1.0, 1]]}]}
    clips["present_unwrap"] = {"length": 1.4, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, 1], [0.15, 1.25], [0.3, 0.9], [0.45, 1.1], [0.6, 1]]},
        {"path": "", "property": "rotation", "keys": [[0, 0], [0.1, -12], [0.2, 12], [0.3, -6], [0.4, 0]]},
        {"path": "Rays", "property": "active", "keys": [[0, True], [1.4, False]]},
        {"path": "Rays", "property": "scale", "keys": [[0, 0.2], [0.6, 1.3], [1.4, 1.0]]},
        {"path": "Rays", "property": "rotation", "keys": [[0, 0], [1.4, 90]]},
        {"path": "Rays", "property": "color.a", "keys": [[0, 0], [0.2, 1], [1.1, 1], [1.4, 0]]}]}
    for name, clip in clips.items():
        write(f"animations/{name}.json", dict({"name": name}, **clip))


# ------------------------------------------------------------------ the jury show

def diadem(h):
    slots = []
    for i in range(SLOTS):
        # Twenty slots along the tiara's arch, each turned along it.
        a = math.pi * (0.9 - 0.8 * i / (SLOTS - 1))
        x, y = 128 * math.cos(a), 62 * math.sin(a) - 30
        rot = math.degrees(math.atan2(-62 * math.cos(a), 128 * math.sin(a)))
        r = h.rect((0.5, 0.5), (0.5, 0.5), (round(x, 1), round(y, 1)), (18, 18))
        r["rotation"] = round(rot, 1)
        slots.append({"name": f"Slot{i}", "rect": r, "components": [h.image("art/ui/diadem_slot.svg", raycast=False)],
                      "children": [{"name": "Star", "active": False, "rect": h.rect((0, 0), (1, 1), (0, 0), (4, 4)),
                                    "components": [h.image("art/ui/icon_star.svg", raycast=False)]}]})
    return {"name": "Diadem", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, DIADEM_Y), (300, 97)),
            "components": [h.image("art/ui/diadem.svg", raycast=False)], "children": slots}


def model(h):
    me = f"{SHOW}/Model"
    crowns = [{"name": f"Crown{c}", "active": False, "rect": h.rect((0.5, 1), (0.5, 1), (0, 8), (84, 67)),
               "components": [h.image(f"art/ui/crown_{c}.svg", raycast=False),
                              clip_states([], [("Pop", "crown_on_head", False)], [], "Pop")]}
              for c in range(CROWN_PICTURES)]
    return {"name": "Model", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, MODEL_Y), (160, 196)),
            "components": [h.image("art/ui/gold_frame.svg", raycast=False),
                           clip_states(["modelSize"], [("Stay", "model_stay", False), ("Big", "model_big", False)],
                                       [when("Stay", "Big", [("modelSize", True)]), when("Big", "Stay", [("modelSize", False)])], "Stay"),
                           # The couple just rated: the portrait the rating has just written.
                           {"type": "DollImgLoading", "imagePrg": f"{me}/Portrait", "imageDef": f"{me}/PortraitDefault", "lastStartedCouple": True}],
            "children": [
                {"name": "PortraitDefault", "rect": h.rect((0, 0), (1, 1), (0, 0), (-22, -22)),
                 "components": [h.image("art/ui/portrait_default.svg", raycast=False, aspect=True)]},
                {"name": "Portrait", "active": False, "rect": h.rect((0, 0), (1, 1), (0, 0), (-22, -22)),
                 "components": [h.image(None, raycast=False, aspect=True)]},
                {"name": "Crowns", "rect": full(h), "children": crowns}]}


def jury(h):
    avas = []
    for k in range(JURORS):
        # Child r - 1 is the face of a verdict of r stars; the last one is worn until the verdict comes.
        faces = [{"name": f"Face{r}", "active": False, "rect": full(h),
                  "components": [h.image(f"art/ui/juror_face_{r}.svg", raycast=False)]} for r in range(1, 6)]
        faces.append({"name": "FaceWaiting", "rect": full(h), "components": [h.image("art/ui/juror_face_0.svg", raycast=False)]})
        avas.append({"name": f"Ava{k}", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (-123 + 82 * k, -138), (70, 70)),
                     "components": [h.image(f"art/ui/juror_{k}.svg", raycast=False)], "children": faces})
    desk = {"name": "Desk", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, -222), (350, 117)),
            "components": [h.image("art/ui/jury_desk.svg", raycast=False)]}
    # Each juror's stars, on the desk in front of the juror, shown with the juror's face.
    scores = [{"name": f"Score{k}", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (-123 + 82 * k, -194), (62, 30)),
               "components": [h.image("art/ui/panel.svg", raycast=False)],
               "children": [{"name": "Star", "rect": h.rect((0, 0.5), (0, 0.5), (16, 0), (22, 22)),
                             "components": [h.image("art/ui/icon_star.svg", raycast=False)]},
                            {"name": "Value", "rect": h.rect((0, 0), (1, 1), (14, 0), (-28, 0)), "components": [h.text("5", 18, PLUM, True)]}]}
              for k in range(JURORS)]
    return {"name": "Jury", "rect": full(h), "children": avas + [desk] + scores}


def star_row(h):
    return {"name": "Stars", "rect": full(h), "children": [
        {"name": f"Star{i}", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (-84 + 42 * i, STAR_ROW_Y), (36, 36)),
         "components": [h.image("art/ui/icon_star.svg", raycast=False)]} for i in range(STARS)]}


def cavalier_path(h):
    stars = []
    for i in range(STARS):
        # They leave from the tiara's right end, where the stars above fifteen sit.
        a = math.pi * (0.9 - 0.8 * (15 + i) / (SLOTS - 1))
        x, y = 128 * math.cos(a), DIADEM_Y + 62 * math.sin(a) - 30
        stars.append({"name": f"CavStar{i}", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (round(x, 1), round(y, 1)), (28, 28)),
                      "components": [h.image("art/ui/icon_star.svg", raycast=False),
                                     {"type": "StarCabaleros", "toPoint": f"{SHOW}/CavalierPoint"},
                                     clip_states([], [("Fly", "cavalier_star_fly", False)], [], "Fly")]})
    return [{"name": "CavalierPoint", "rect": h.rect((0.5, 0.5), (0.5, 0.5), CAVALIER_POINT, (4, 4))},
            {"name": "CavalierStars", "rect": full(h), "children": stars}]


def dim(h, name, children, alpha=0.45):
    return {"name": name, "active": False, "rect": full(h), "components": [h.image(None, [0.2, 0.08, 0.18, alpha])], "children": children}


def wide_button(h, name, pos, art, bindings, term, english, width=220):
    return h.button(name, h.rect((0.5, 0), (0.5, 0), pos, (width, 44)), art, bindings,
                    [loc_label(h, "Label", term, english, 17, full(h))])


def show_scene(h, ctx, write):
    call = lambda method, arg=None: h.bind(SHOW, "RaitingManager", method, arg)
    cities = [{"name": f"City{name}", "active": False, "rect": full(h),
               "components": [h.image(f"art/cities/{art}.svg", raycast=False)]} for name, art, _r in ctx["cities"]]
    message = {"name": "DiademMessage", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, -80), (300, 54)),
               "components": [h.image("art/ui/panel.svg", raycast=False), clip_states([], [("Pop", "message_pop", False)], [], "Pop")],
               "children": [loc_label(h, "Text", "jury/diadem_full", "The diadem is full: a crown!", 18, h.rect((0, 0), (1, 1), (0, 0), (-20, -8)), PLUM)]}
    end_panel = {"name": "PanelUI", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (0, 126), (310, 232)),
                 "components": [h.image("art/ui/panel.svg")],
                 "children": [loc_label(h, "Title", "jury/verdict", "The jury has spoken!", 18, h.rect((0.5, 1), (0.5, 1), (0, -32), (290, 34)), PLUM),
                              # Filled in by the show: the total and what it won, or what a crown wants.
                              {"name": "Verdict", "rect": h.rect((0.5, 1), (0.5, 1), (0, -74), (284, 44)),
                               "components": [h.text("", 14, "#8a4f7d", True)]},
                              wide_button(h, "BtnArea", (0, 86), "art/ui/button_pink.svg", [call("BtnGoPersonalArea_Diadem")],
                                          "jury/to_area", "My trophies"),
                              wide_button(h, "BtnCouples", (0, 34), "art/ui/button_lavender.svg", [call("BtnBackInDollSelection")],
                                          "jury/to_couples", "Back to the couples")]}
    cavaliers = [{"name": f"Cavalier{k}", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 52), (150, 166)),
                  "components": [h.image(f"art/ui/cavalier_{k}.svg", raycast=False)]} for k in range(CAVALIERS)]
    dialog = dim(h, "CabalerosDialog", [
        {"name": "Window", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (320, 450)), "components": [h.image("art/ui/panel.svg")],
         "children": [loc_label(h, "Title", "jury/cavalier", "A cavalier invites your couple!", 15,
                                h.rect((0.5, 1), (0.5, 1), (0, -34), (312, 40)), PLUM)] + cavaliers + [
             # What he brings: the present just won, waiting in the personal area.
             {"name": "Gift", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, -72), (292, 60)), "children": [
                 {"name": "Present", "rect": h.rect((0, 0.5), (0, 0.5), (30, 0), (56, 56)),
                  "components": [h.image("art/ui/present_0.svg", raycast=False, aspect=True)]},
                 loc_label(h, "Text", "jury/cavalier_gift", "He brings you a present: open it in My trophies!", 13,
                           h.rect((0, 0), (1, 1), (32, 0), (-68, 0)), PLUM)]},
             wide_button(h, "BtnArea", (0, 92), "art/ui/button_pink.svg", [call("BtnGoPersonalArea_Cabaleros")], "jury/to_area", "My trophies"),
             wide_button(h, "BtnCouples", (0, 42), "art/ui/button_lavender.svg", [call("BtnBackInDollSelection")],
                         "jury/to_couples", "Back to the couples")]}], alpha=0.35)
    go = {"name": "BtnGo", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (0, 40), (262, 52)),
          "components": [h.image("art/ui/button_pink.svg"), {"type": "Button", "onClick": [call("BtnGO_Rate", ".")]},
                         clip_states([], [("Pulse", "go_pulse", True)], [], "Pulse")],
          "children": [{"name": "Icon", "rect": h.rect((0, 0.5), (0, 0.5), (26, 0), (36, 36)),
                        "components": [h.image("art/ui/icon_go.svg", raycast=False, aspect=True)]},
                       loc_label(h, "Label", "jury/go", "Jury, your verdict!", 17, h.rect((0, 0), (1, 1), (20, 0), (-44, 0)))]}
    total = {"name": "Total", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, DIADEM_Y - 66), (250, 24)),
             "components": [h.image("art/ui/panel.svg", raycast=False)],
             "children": [{"name": "Text", "rect": full(h), "components": [h.text("0 of 15 for a crown", 13, PLUM, True)]}]}
    hud = {"name": "CrownCount", "rect": h.rect((0, 1), (0, 1), (34, -74), (44, 36)), "components": [h.image("art/ui/crown_0.svg", raycast=False)]}

    turns = [(f"Turn{k}", f"jury_turn_{k}", False) for k in range(JURORS)]
    transitions = [when("Idle", "Turn0", [("RaitingGo", True)])]
    for k in range(JURORS):
        if k + 1 < JURORS:
            transitions.append(when(f"Turn{k}", f"Turn{k + 1}", [("RaitingGo", True)], at_end=True))
        transitions.append(when(f"Turn{k}", "Final", [("RaitingGo", False)], at_end=True))
    transitions.append(when("Final", "Done", [], at_end=True))
    show = {"name": "Show", "rect": full(h),
            "components": [
                {"type": "RaitingManager",
                 "stars": [f"{SHOW}/Stars/Star{i}" for i in range(STARS)],
                 "avas": [f"{SHOW}/Jury/Ava{k}" for k in range(JURORS)],
                 "starsOnDiadem": [f"{SHOW}/Diadem/Slot{i}/Star" for i in range(SLOTS)],
                 "starsOnCavaler": [f"{SHOW}/CavalierStars/CavStar{i}" for i in range(STARS)],
                 "model": f"{SHOW}/Model", "amount_test": 15, "panelUI": f"{SHOW}/PanelUI",
                 "diademMessage": f"{SHOW}/DiademMessage", "cabalerosDialog": f"{SHOW}/CabalerosDialog",
                 "speedStars": SPEED,
                 "cabaleros": [f"{SHOW}/CabalerosDialog/Window/Cavalier{k}" for k in range(CAVALIERS)],
                 "cities": [f"{SHOW}/City{name}" for name, _a, _r in ctx["cities"]],
                 "btn_GO_rate": f"{SHOW}/BtnGo",
                 "jurorScores": [f"{SHOW}/Jury/Score{k}" for k in range(JURORS)],
                 "totalText": f"{SHOW}/Total/Text", "verdictText": f"{SHOW}/PanelUI/Verdict",
                 "cabalerosGift": f"{SHOW}/CabalerosDialog/Window/Gift/Present",
                 "presentPictures": [f"art/ui/present_{k}.svg" for k in range(PRESENTS)]},
                clip_states(["RaitingGo"], [("Idle", "jury_idle", True)] + turns + [("Final", "jury_final", False), ("Done", "jury_done", True)],
                            transitions, "Idle"),
                # Indexed by the crowns won: the c-th crown is crown picture c - 1 here, on the counter and on its
                # place in the personal area; no crown yet shows the empty cushion.
                {"type": "CheckDiadem", "i_diadem": f"{SHOW}/CrownCount",
                 "iconsDiadem": ["art/ui/crown_place.svg"] + [f"art/ui/crown_{(c - 1) % CROWN_PICTURES}.svg" for c in range(1, CROWN_PLACES + 1)],
                 "diadems": [f"{SHOW}/Model/Crowns/Crown{(c - 1) % CROWN_PICTURES}" for c in range(CROWN_PLACES + 1)]},
                {"type": "AudioSource", "clip": "audio/sfx/music_loop.ogg", "loop": True, "playOnAwake": True, "volume": 1}],
            "children": cities + [
                {"name": "Stage", "rect": full(h), "components": [h.image("art/ui/jury_stage.svg", raycast=False)]},
                model(h), diadem(h), jury(h), star_row(h)] + cavalier_path(h) + [go, message, total, hud, end_panel, dialog]}
    write(f"scenes/{SHOW_SCENE}.json", {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": "#3e2451"}]},
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [360, 640]}], "children": [show]}]})


# ------------------------------------------------------------------ the personal area

def area_scene(h, write):
    places = []
    for i in range(CROWN_PLACES):
        row, col = divmod(i, 5)
        places.append({"name": f"Place{i}", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (-128 + 64 * col, 162 - 114 * row), (58, 41)),
                       "components": [h.image("art/ui/crown_place.svg", raycast=False)],
                       "children": [{"name": "Crown", "active": False, "rect": h.rect((0.5, 1), (0.5, 1), (0, 14), (54, 43)),
                                     "components": [h.image(f"art/ui/crown_{i % CROWN_PICTURES}.svg", raycast=False)]}]})
    presents = []
    for k in range(PRESENTS):
        row, col = divmod(k, 3)
        presents.append({"name": f"Present{k}", "active": False,
                         "rect": h.rect((0.5, 0.5), (0.5, 0.5), (-100 + 100 * col + (0 if row == 0 else 0), -150 - 82 * row), (76, 76)),
                         # A tap opens it: the gift panel shows what it holds.
                         "components": [h.image(f"art/ui/present_{k}.svg"),
                                        {"type": "Button", "onClick": [h.bind(f"Canvas/{AREA}", "UnLockPresents_Crown", "BtnOpenPresent",
                                                                              f"Canvas/{AREA}/Presents/Present{k}"),
                                                                       h.bind(f"Canvas/{AREA}/GiftPanel/Sound", "AudioSource", "Play")]},
                                        clip_states([], [("Unwrap", "present_unwrap", False)], [], "Unwrap")],
                         "children": [{"name": "Rays", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (124, 124)),
                                       "components": [h.image("art/ui/present_rays.svg", raycast=False),
                                                      {"type": "ParticleEffect", "sprite": "art/ui/icon_star.svg", "count": 18, "lifetime": 1.1,
                                                       "speed": [40, 110], "spread": 360, "gravity": 30, "size": [14, 14], "endScale": 0.2,
                                                       "fadeOut": True, "playOnAwake": True}]}]})
    gift_panel = {"name": "GiftPanel", "active": False, "rect": full(h),
                  "components": [h.image(None, [0.2, 0.08, 0.18, 0.45]),
                                 {"type": "Button", "onClick": [h.bind(f"Canvas/{AREA}", "UnLockPresents_Crown", "BtnCloseGift")]}],
                  "children": [
                      {"name": "Window", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 10), (280, 300)), "components": [h.image("art/ui/panel.svg")],
                       "children": [
                           loc_label(h, "Title", "area/gift_title", "In your present:", 18, h.rect((0.5, 1), (0.5, 1), (0, -34), (250, 30)), PLUM),
                           {"name": "Rays", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 18), (190, 190)),
                            "components": [h.image("art/ui/present_rays.svg", raycast=False)]},
                           {"name": "Gift", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 18), (130, 130)),
                            "components": [h.image("art/ui/gift_0.svg", raycast=False, aspect=True),
                                           clip_states([], [("Pop", "message_pop", False)], [], "Pop")]},
                           loc_label(h, "Text", "area/gift_0", "A bouquet", 15, h.rect((0.5, 0), (0.5, 0), (0, 52), (250, 44)), PLUM),
                           h.button("BtnClose", h.rect((1, 1), (1, 1), (-28, -28), (34, 34)), "art/ui/icon_close.svg",
                                    [h.bind(f"Canvas/{AREA}", "UnLockPresents_Crown", "BtnCloseGift")])]},
                      {"name": "Sound", "components": [{"type": "AudioSource", "clip": "audio/sfx/sparkle.ogg", "playOnAwake": False, "volume": 0.8}]}]}
    area = {"name": AREA, "rect": full(h),
            "components": [{"type": "UnLockPresents_Crown",
                            "crowns": [f"Canvas/{AREA}/Crowns/Place{i}/Crown" for i in range(CROWN_PLACES)],
                            "presents": [f"Canvas/{AREA}/Presents/Present{k}" for k in range(PRESENTS)],
                            "giftPanel": f"Canvas/{AREA}/GiftPanel", "giftImage": f"Canvas/{AREA}/GiftPanel/Window/Gift",
                            "giftText": f"Canvas/{AREA}/GiftPanel/Window/Text",
                            "giftPictures": [f"art/ui/gift_{k}.svg" for k in range(PRESENTS)]},
                           {"type": "AudioSource", "clip": "audio/sfx/music_loop.ogg", "loop": True, "playOnAwake": True, "volume": 1}],
            "children": [
                {"name": "Background", "rect": full(h), "components": [h.image("art/ui/area_bg.svg", raycast=False)]},
                loc_label(h, "Title", "area/title", "My trophies", 26, h.rect((0.5, 1), (0.5, 1), (20, -44), (260, 40)), PLUM),
                loc_label(h, "CrownsTitle", "area/crowns", "Crowns", 16, h.rect((0.5, 1), (0.5, 1), (0, -88), (200, 24)), PLUM),
                {"name": "Crowns", "rect": full(h), "children": places},
                loc_label(h, "PresentsTitle", "area/presents", "Presents", 16, h.rect((0.5, 0.5), (0.5, 0.5), (0, -92), (200, 24)), PLUM),
                {"name": "Presents", "rect": full(h), "children": presents},
                # How the empty places fill.
                loc_label(h, "CrownsHint", "area/crowns_hint", "15 jury stars win a crown", 12, h.rect((0.5, 0.5), (0.5, 0.5), (0, -12), (300, 20)),
                          "#8a4f7d"),
                loc_label(h, "PresentsHint", "area/presents_hint", "More than 15 jury stars: a present. Tap one to open it!", 12,
                          h.rect((0.5, 0), (0.5, 0), (0, 26), (310, 30)), "#8a4f7d"),
                h.button("BtnHome", h.rect((0, 1), (0, 1), (34, -44), (44, 44)), "art/ui/icon_back.svg",
                         [h.bind(f"Canvas/{AREA}", "UnLockPresents_Crown", "BtnHome")]),
                # Last: an open gift lies over everything, the home button too, and takes the back key first.
                gift_panel]}
    write("scenes/PersonalArea.json", {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": "#fce8f1"}]},
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [360, 640]}], "children": [area]}]})


def extend(ctx):
    h = ctx["helpers"]
    write = ctx["write"]
    write_clips(write)
    show_scene(h, ctx, write)
    area_scene(h, write)
