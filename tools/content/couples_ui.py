"""The couple selection of the dress-up scene (the couple list, the girl list with its preview, the selected-girl
icon and Go, the city panel, the delete question) and the air map scene. A plugin of gen_content.py.

The couple list's podium elements come from the podium plugin: this one leaves the list's content object with
the add-couple entry in it, and hands the paths (and nodes) over in ctx["selection"]."""

PANEL = "Canvas/PanelDollSelection"
CTRL = "GameController"  # the object that carries OpenDoll
PLUM = "#6b2d5c"

# What the preview tells about each girl, by the art manifest's doll id. Texts are terms of data/locale/.
GIRL_AGES = {"girl1": 19, "girl2": 21, "girl3": 20}
GIRL_VOICES = {"girl1": "audio/voice/girl_fun_1.ogg", "girl2": "audio/voice/girl_fun_2.ogg",
               "girl3": "audio/voice/girl_ugu_1.ogg"}

# The air map: where each city sits on the map (canvas units from the map's centre). Its buttons are the city
# panel's cities in the same order: a button's index is the city the jury show takes as its background.
# Far enough apart that no name touches a neighbour's pin, in both languages, and clear of the Fly button.
MAP_SPOTS = {"Paris": (-40, 50), "London": (-100, 140), "NewYork": (-120, -60), "Tokyo": (110, 100),
             "Rome": (40, -30), "Rio": (-20, -125)}
PLANE_START = (0, -170)
# The map under the pins, in the same place on the choice panel and on the flight panel. Its islands are drawn
# around MAP_SPOTS (tools/art/gen_airmap.py), so they follow the pins.
MAP_SIZE = (340, 420)
# The map on the choice panel: high enough for the Fly button to fit below it, under the postcard strip.
MAP_CENTRE = (0, -48)
MAP_ART = "art/ui/air_map.svg"
# A city button on the map, the ring that grows around the chosen one, and the name under it (width, height and
# its centre's distance below the button's lower edge).
PIN_SIZE = 58
GLOW_GROW = 16
PIN_NAME = (96, 18, 10)
# The postcard strip above the map: its row of cities, margins and gaps in canvas units.
STRIP_PADDING = 6
STRIP_SPACING = 6
# A flight ends in the jury show of the chosen city.
JURY_SCENE = "JuryShow"


def loc_label(h, name, term, english, size, r, color="#ffffff", bold=True):
    """A label whose words come from the term tables; `english` is only what the file shows to a reader."""
    return {"name": name, "rect": r, "components": [h.text(english, size, color, bold), {"type": "LocalizedText", "term": term}]}


def one_line(node):
    node["components"][0]["wrap"] = False
    return node


def op(method, arg=None):
    return {"target": CTRL, "component": "OpenDoll", "method": method, **({} if arg is None else {"arg": arg})}


def dim(h, name, children, active=False):
    """A full-screen veil that takes the taps under a window."""
    return {"name": name, "active": active, "rect": h.rect((0, 0), (1, 1)),
            "components": [h.image(None, [0.2, 0.08, 0.18, 0.45])], "children": children}


def scroll_list(h, list_name, name, content_children, spacing=10):
    """A horizontal list: a masked scroll view whose content grows with its row."""
    return {"name": name, "rect": h.rect((0, 0.5), (1, 0.5), (0, -10), (0, 200)),
            "components": [h.image(None, [1, 1, 1, 0]), {"type": "RectMask"}, {"type": "OpacityGroup"},
                           {"type": "ScrollView", "content": f"{PANEL}/{list_name}/{name}/Content", "horizontal": True, "vertical": False}],
            "children": [{"name": "Content", "rect": h.rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)),
                          "components": [{"type": "HorizontalLayout", "spacing": spacing, "padding": [14, 14, 10, 10],
                                          "childAlignment": "MiddleLeft", "fitWidth": True}],
                          "children": content_children}]}


def couples_list(h):
    plus = h.button("Plus", h.rect((0, 0.5), (0, 0.5), (0, 0), (120, 160)), "art/ui/add_couple.svg", [op("BtnPlusCouple")],
                    [loc_label(h, "Label", "ui/add_couple", "New couple", 15, h.rect((0.5, 0), (0.5, 0), (0, 20), (112, 24)), PLUM)])
    scroll = scroll_list(h, "CouplesList", "ScrollCouples", [plus])
    return {"name": "CouplesList", "rect": h.rect((0, 0), (1, 1)), "children": [
        loc_label(h, "Title", "ui/couples_title", "Your couples", 24, h.rect((0.5, 1), (0.5, 1), (0, -96), (320, 40)), PLUM),
        scroll]}


def girls_list(h, girls):
    entries = []
    for i, d in enumerate(girls):
        gid = d["id"]
        entries.append({
            "name": f"Girl{i + 1}", "rect": h.rect((0, 0.5), (0, 0.5), (0, 0), (110, 150)),
            "components": [h.image("art/ui/item_bg.svg"), {"type": "Button", "onClick": [op("ShowDataDoll", ".")]},
                           {"type": "DataDoll", "id": i, "name_doll": f"girls/{gid}/name", "ageDoll": GIRL_AGES.get(gid, 20),
                            "amplua_doll": f"girls/{gid}/role", "hobby_text": f"girls/{gid}/hobby", "ava": d["avatar"],
                            "template_doll": f"template:dolls/{gid.capitalize()}",
                            "snicker": GIRL_VOICES.get(gid, "audio/voice/girl_fun_1.ogg"),
                            "chosenMark": f"{PANEL}/GirlsList/ScrollGirls/Content/Girl{i + 1}/Chosen"}],
            "children": [{"name": "Chosen", "active": False, "rect": h.rect((0, 0), (1, 1)),
                          "components": [h.image("art/ui/item_bg_equipped.svg", raycast=False)],
                          "children": [{"name": "Check", "rect": h.rect((1, 1), (1, 1), (-12, -12), (30, 30)),
                                        "components": [h.image("art/ui/icon_check.svg", raycast=False)]}]},
                         {"name": "Avatar", "rect": h.rect((0.5, 1), (0.5, 1), (0, -56), (92, 92)),
                          "components": [h.image(d["avatar"], raycast=False, aspect=True)]},
                         loc_label(h, "Name", f"girls/{gid}/name", d["name"], 16, h.rect((0.5, 0), (0.5, 0), (0, 22), (104, 24)), PLUM)]})
    scroll = scroll_list(h, "GirlsList", "ScrollGirls", entries, spacing=8)
    return {"name": "GirlsList", "active": False, "rect": h.rect((0, 0), (1, 1)), "children": [
        # Centred on the screen, on one line, clear of the back button.
        one_line(loc_label(h, "Title", "ui/girls_title", "Choose a girl", 19, h.rect((0.5, 1), (0.5, 1), (0, -96), (236, 40)), PLUM)),
        h.button("BtnBack", h.rect((0, 1), (0, 1), (34, -96), (44, 44)), "art/ui/icon_back.svg", [op("BtnBack")]),
        scroll]}


def preview(h):
    row = lambda name, term, english, y: [
        loc_label(h, name + "Caption", term, english, 15, h.rect((0, 1), (0, 1), (70, y), (110, 24)), "#9a5a88", False),
        # One line, a little smaller: the Russian roles and hobbies are long.
        {"name": name + "Text", "rect": h.rect((0, 1), (0, 1), (200, y), (170, 24)), "components": [dict(h.text("", 14, PLUM), wrap=False)]}]
    window = {"name": "Window", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 20), (300, 390)), "components": [h.image("art/ui/panel.svg")],
              "children": [
                  {"name": "Ava", "rect": h.rect((0.5, 1), (0.5, 1), (0, -86), (128, 128)), "components": [h.image(None, raycast=False, aspect=True)]},
                  {"name": "NameText", "rect": h.rect((0.5, 1), (0.5, 1), (0, -170), (280, 34)), "components": [h.text("", 24, PLUM)]},
                  *row("Age", "ui/age", "Age", -206), *row("Role", "ui/role", "Role", -236), *row("Hobby", "ui/hobby", "Hobby", -266),
                  h.button("BtnYes", h.rect((0.5, 0), (0.5, 0), (-70, 48), (132, 48)), "art/ui/button_pink.svg", [op("Yes")],
                           [loc_label(h, "Label", "ui/choose_her", "Choose her", 15, h.rect((0, 0), (1, 1), (0, 0), (-24, 0)))]),
                  h.button("BtnNo", h.rect((0.5, 0), (0.5, 0), (70, 48), (132, 48)), "art/ui/button_lavender.svg", [op("No")],
                           [loc_label(h, "Label", "ui/back", "Back", 17, h.rect((0, 0), (1, 1)))])]}
    node = dim(h, "WinPreview", [window])
    node["components"].append({"type": "AudioSource", "playOnAwake": False, "volume": 1})
    return node


def city_panel(h, cities):
    buttons, glows, locks = [], [], []
    for i, (name, art, _reaction) in enumerate(cities):
        col, row = i % 3, i // 3
        x, y = (col - 1) * 100, 76 - row * 124
        bname = f"BtnCity{name}"
        base = f"{PANEL}/PanelEnumCityes/Window/{bname}"
        glows.append(base + "/Glow")
        locks.append(base + "/Lock")
        buttons.append({
            "name": bname, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (x, y), (88, 88)),
            "components": [h.image(f"art/cities/city_icon_{art}.svg", aspect=True),
                           {"type": "Button", "onClick": [op("BtnCity", f"template:backgrounds/{name}"), op("BtnCityAnim", ".")]}],
            "children": [
                # First child: the highlight that BtnCityAnim shows.
                {"name": "Glow", "active": False, "rect": h.rect((0, 0), (1, 1), (0, 0), (14, 14)),
                 "components": [h.image("art/ui/city_glow.svg", raycast=False)]},
                {"name": "Lock", "rect": h.rect((1, 0), (1, 0), (-12, 12), (22, 22)), "components": [h.image("art/ui/icon_lock.svg", raycast=False)]},
                loc_label(h, "Name", f"cities/{name}", name, 14, h.rect((0.5, 0), (0.5, 0), (0, -14), (100, 22)), PLUM)]})
    window = {"name": "Window", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 10), (330, 420)), "components": [h.image("art/ui/panel.svg")],
              "children": [
                  loc_label(h, "Title", "ui/cities_title", "Choose a city", 22, h.rect((0.5, 1), (0.5, 1), (0, -34), (300, 34)), PLUM),
                  h.button("BtnClose", h.rect((1, 1), (1, 1), (-28, -28), (36, 36)), "art/ui/icon_close.svg", [op("BtnExitEnumCityes")]),
                  *buttons,
                  # Clear of the window's lower border, below the last row's names.
                  {"name": "BtnOkCity", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (0, 56), (150, 46)),
                   "components": [h.image("art/ui/button_pink.svg"), {"type": "Button", "onClick": [op("BtnOkCity")]}],
                   "children": [loc_label(h, "Label", "ui/city_ok", "Let's go!", 19, h.rect((0, 0), (1, 1)))]}]}
    return dim(h, "PanelEnumCityes", [window]), glows, locks


def delete_dialog(h):
    me = f"{PANEL}/DialogDeleteCouple"
    window = {"name": "Window", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 30), (270, 290)), "components": [h.image("art/ui/panel.svg")],
              "children": [
                  loc_label(h, "Question", "ui/delete_question", "Delete this couple?", 20, h.rect((0.5, 1), (0.5, 1), (0, -40), (250, 44)), PLUM),
                  # Which couple the question is about: the picture of its podium element.
                  {"name": "Portrait", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 14), (104, 120)),
                   "components": [h.image(None, raycast=False, aspect=True)]},
                  # Wide enough for "Оставить" between the pill's rounded ends.
                  h.button("BtnYes", h.rect((0.5, 0), (0.5, 0), (-66, 36), (124, 42)), "art/ui/button_pink.svg",
                           [h.bind(me, "DialogDeleteCouple", "OnBtnYes")],
                           [loc_label(h, "Label", "ui/delete_yes", "Delete", 16, h.rect((0, 0), (1, 1)))]),
                  h.button("BtnNo", h.rect((0.5, 0), (0.5, 0), (66, 36), (124, 42)), "art/ui/button_lavender.svg",
                           [h.bind(me, "DialogDeleteCouple", "OnBtnNo")],
                           [loc_label(h, "Label", "ui/delete_no", "Keep", 16, h.rect((0, 0), (1, 1)))])]}
    node = dim(h, "DialogDeleteCouple", [window])
    node["components"].append({"type": "DialogDeleteCouple", "portrait": f"{me}/Window/Portrait"})
    return node


def selection_panel(h, ctx):
    cities_node, glows, locks = city_panel(h, ctx["cities"])
    couples = couples_list(h)
    girls = girls_list(h, ctx["girls"])
    # A backdrop of its own: nothing of the dressing screen (an undressed doll, empty item rows) shows through.
    panel = {"name": "PanelDollSelection", "rect": h.rect((0, 0), (1, 1)), "components": [h.image("art/ui/selection_bg.svg")],
             "children": [
                 couples, girls,
                 {"name": "IconGirl", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (-70, 110), (84, 84)),
                  "components": [h.image("art/ui/select_icon_1.svg", raycast=False, aspect=True)]},
                 {"name": "BtnGo", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (60, 110), (130, 50)),
                  "components": [h.image("art/ui/button_pink.svg"), {"type": "Button", "onClick": [op("BtnGo")]}],
                  "children": [loc_label(h, "Label", "ui/go", "Go!", 22, h.rect((0, 0), (1, 1)))]},
                 # The tutorial's tap area over Go.
                 {"name": "AreaForClickOnButtonGo", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (60, 110), (150, 66)),
                  "components": [h.image(None, [1, 1, 1, 0], raycast=False)]},
                 preview(h), cities_node, delete_dialog(h)]}
    opendoll = {
        "type": "OpenDoll",
        "win_preview": f"{PANEL}/WinPreview",
        "name_text": f"{PANEL}/WinPreview/Window/NameText",
        "age_text": f"{PANEL}/WinPreview/Window/AgeText",
        "amplua_text": f"{PANEL}/WinPreview/Window/RoleText",
        "hobby_text": f"{PANEL}/WinPreview/Window/HobbyText",
        "ava": f"{PANEL}/WinPreview/Window/Ava",
        "girlaudioSource": f"{PANEL}/WinPreview",
        "icon_girl": f"{PANEL}/IconGirl",
        "default_icon_girl": "art/ui/select_icon_1.svg",
        "btn_go": f"{PANEL}/BtnGo",
        "scroll_girls": f"{PANEL}/GirlsList",
        "scroll_couples": f"{PANEL}/CouplesList",
        "panel_enum_cityes": f"{PANEL}/PanelEnumCityes",
        "btn_ok_city": f"{PANEL}/PanelEnumCityes/Window/BtnOkCity",
        "city_glow": glows,
        "lock_cityes": locks,
        # The position in this list is the girl number saved couples keep: it follows DataDoll.id.
        "girls": [f"template:dolls/{d['id'].capitalize()}" for d in ctx["girls"]],
        "dialog_delete_couple": f"{PANEL}/DialogDeleteCouple",
        "areaForClickOnButtonGo": f"{PANEL}/AreaForClickOnButtonGo",
        # The boy's tab list: GroupLists/BoyTabs is entry 1 of GameDressUp.itemGroupsLists.
        "newCoupleBoyNumber": 1,
    }
    couples_scroll = couples["children"][1]
    selection = {
        "panel": PANEL,
        "scroll_couples": f"{PANEL}/CouplesList", "scroll_girls": f"{PANEL}/GirlsList", "icon_girl": f"{PANEL}/IconGirl",
        "couples_scroll_view": f"{PANEL}/CouplesList/ScrollCouples",
        "couples_content": f"{PANEL}/CouplesList/ScrollCouples/Content",
        "plus": f"{PANEL}/CouplesList/ScrollCouples/Content/Plus",
        "opendoll_object": CTRL,
        # Nodes, for plugins that add components or children to them.
        "nodes": {"couples_list": couples, "couples_scroll_view": couples_scroll,
                  "couples_content": couples_scroll["children"][0]},
        "opendoll": opendoll,
    }
    return panel, opendoll, selection


# ------------------------------------------------------------------ the air map scene

def flight_clip(name, spot):
    """The plane flies from the bottom of the map to the city's spot and lands there."""
    return {"name": f"flight_{name}", "length": 2.4, "loop": False, "tracks": [
        {"path": "Plane", "property": "active", "keys": [[0, True]]},
        {"path": "Plane", "property": "position.x", "keys": [[0, PLANE_START[0]], [2.0, spot[0]]]},
        {"path": "Plane", "property": "position.y", "keys": [[0, PLANE_START[1]], [2.0, spot[1]]]},
        {"path": "Plane", "property": "scale", "keys": [[0, 0.6], [1.0, 1.1], [2.0, 0.7], [2.4, 0.6]]},
        {"path": "Arrived", "property": "active", "keys": [[0, False], [2.0, True]]}],
        "events": [{"time": 2.4, "component": "SceneSwitch", "method": "Load", "arg": JURY_SCENE}]}


def air_map_scene(h, ctx, write):
    am = "AirMap"
    bind = lambda method, arg=None: h.bind(am, "AirMapManager", method, arg)
    names = [c[0] for c in ctx["cities"]]
    arts = {c[0]: c[1] for c in ctx["cities"]}
    city_buttons = []
    for i, name in enumerate(names):
        x, y = MAP_SPOTS[name]
        icon = f"art/cities/city_icon_{arts[name]}.svg" if name in arts else "art/ui/icon_star.svg"
        city_buttons.append({"name": f"BtnCity{name}", "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (x, y), (PIN_SIZE, PIN_SIZE)),
                             "components": [h.image(icon, aspect=True),
                                            {"type": "Button", "onClick": [bind("BtnCity", name), bind("BtnCity_2", i)]}],
                             "children": [
                                 # The chosen city's highlight, behind nothing else: drawn first, around the pin.
                                 {"name": "Glow", "active": False, "rect": h.rect((0, 0), (1, 1), (0, 0), (GLOW_GROW, GLOW_GROW)),
                                  "components": [h.image("art/ui/city_glow.svg", raycast=False)]},
                                 loc_label(h, "Name", f"cities/{name}", name, 12,
                                           h.rect((0.5, 0), (0.5, 0), (0, -PIN_NAME[2]), PIN_NAME[:2]), PLUM)]})
    for name in names:
        write(f"animations/flight_{name}.json", flight_clip(name, MAP_SPOTS[name]))
    idle = {"name": "flight_idle", "length": 1, "loop": True, "tracks": [
        {"path": "Plane", "property": "position.x", "keys": [[0, PLANE_START[0]]]},
        {"path": "Plane", "property": "position.y", "keys": [[0, PLANE_START[1]]]},
        {"path": "Arrived", "property": "active", "keys": [[0, False]]}]}
    write("animations/flight_idle.json", idle)
    animator = {"type": "Animator", "parameters": names,
                "states": [{"name": "Idle", "clip": "animations/flight_idle.json", "loop": True}] +
                          [{"name": n, "clip": f"animations/flight_{n}.json", "loop": False} for n in names],
                "transitions": [{"from": "Idle", "to": n, "conditions": [{"parameter": n, "value": True}]} for n in names],
                "defaultState": "Idle"}
    # The flight map shows where the cities are; the panel's centre is the map's centre.
    pins = [{"name": f"Pin{name}", "rect": h.rect((0.5, 0.5), (0.5, 0.5), MAP_SPOTS[name], (40, 40)),
             "components": [h.image(b["components"][0].get("sprite"), [1, 1, 1, 0.75], raycast=False, aspect=True)]}
            for name, b in zip(names, city_buttons)]
    # Every city's postcard, whole: the row fills the screen's width exactly once it has slid in.
    card = (360 - 2 * STRIP_PADDING - (len(ctx["cities"]) - 1) * STRIP_SPACING) / len(ctx["cities"])
    strip_cities = [{"name": f"Postcard{c[0]}", "rect": h.rect((0, 0.5), (0, 0.5), (0, 0), (card, card)),
                     "components": [h.image(f"art/cities/city_icon_{c[1]}.svg", raycast=False, aspect=True)]} for c in ctx["cities"]]
    canvas_children = [
        # The postcard strip that slides in at the top of the map.
        {"name": "Strip", "rect": h.rect((0, 1), (1, 1), (0, -118), (0, 64)),
         "components": [h.image(None, [1, 1, 1, 0], raycast=False), {"type": "RectMask"},
                        {"type": "ScrollView", "content": "Canvas/Strip/Content", "horizontal": False, "vertical": False},
                        {"type": "MoveBgAirplane", "pos_x": 180}],
         "children": [{"name": "Content", "rect": h.rect((0, 0), (0, 1), (180, 0), (0, 0), (0, 0.5)),
                       "components": [{"type": "HorizontalLayout", "spacing": STRIP_SPACING,
                                       "padding": [STRIP_PADDING, STRIP_PADDING, 4, 4], "childAlignment": "MiddleLeft",
                                       "fitWidth": True}],
                       "children": strip_cities}]},
        {"name": "PanelPressa", "rect": h.rect((0.5, 0.5), (0.5, 0.5), MAP_CENTRE, MAP_SIZE), "components": [h.image(MAP_ART)],
         "children": city_buttons},
        {"name": "UI", "rect": h.rect((0, 1), (1, 1), (0, -40), (0, 70)), "components": [h.image(None, [1, 1, 1, 0], raycast=False)],
         "children": [h.button("BtnBack", h.rect((0, 0.5), (0, 0.5), (34, 0), (44, 44)), "art/ui/icon_back.svg", [bind("BtnBack")]),
                      loc_label(h, "Title", "ui/airmap_title", "Where shall we fly?", 22, h.rect((0.5, 0.5), (0.5, 0.5), (20, 0), (260, 36)), PLUM)]},
        # Under the map, clear of its frame.
        {"name": "BtnFly", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (0, 31), (140, 44)),
         "components": [h.image("art/ui/button_pink.svg"), {"type": "Button", "onClick": [bind("BtnFly")]}],
         "children": [loc_label(h, "Label", "ui/fly", "Fly!", 22, h.rect((0, 0), (1, 1)))]},
        {"name": "PanelAirmap", "active": False, "rect": h.rect((0, 0), (1, 1)), "components": [h.image(None, [0.86, 0.93, 1, 1]), animator, {"type": "SceneSwitch"}],
         "children": [
             {"name": "Map", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 0), MAP_SIZE), "components": [h.image(MAP_ART, raycast=False)],
              "children": pins},
             {"name": "Plane", "rect": h.rect((0.5, 0.5), (0.5, 0.5), PLANE_START, (72, 48)),
              "components": [h.image("art/ui/airplane.svg", raycast=False, aspect=True)]},
             {"name": "Arrived", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (0, 50), (180, 50)),
              "components": [h.image("art/ui/button_mint.svg", raycast=False)],
              "children": [loc_label(h, "Label", "ui/airmap_landing", "Landing!", 18, h.rect((0, 0), (1, 1)))]}]},
    ]
    write("scenes/AirMap.json", {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": "#dbeeff"}]},
        {"name": am, "components": [{
            "type": "AirMapManager", "panel_pressa": "Canvas/PanelPressa", "UI": "Canvas/UI", "panel_airmap": "Canvas/PanelAirmap",
            "btn_fly": "Canvas/BtnFly",
            "btn_cityes_lock": [f"Canvas/PanelPressa/BtnCity{n}" for n in names],
            "city_glow": [f"Canvas/PanelPressa/BtnCity{n}/Glow" for n in names]}]},
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [360, 640]}], "children": canvas_children},
    ]})


def extend(ctx):
    h = ctx["helpers"]
    panel, opendoll, selection = selection_panel(h, ctx)
    ctx["ui"].append(panel)
    ctx["controller"].append(opendoll)
    ctx["selection"] = selection
    air_map_scene(h, ctx, ctx["write"])
