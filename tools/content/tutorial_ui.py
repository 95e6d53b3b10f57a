"""The first-run tutorial of the dress-up scene: a step object for each step of the driver's list, placed in the
screen where its step happens, with a pointing hand, a highlight ring and a caption; fake buttons laid over the
real ones; the skip buttons; the hint window on the couple list. A plugin of gen_content.py, run after the
plugins that build the screens it points at (couples_ui, podium_ui, the rating).

Each step's animator has one flag named like the step: the driver raises it when the step starts and lowers it
when the step ends."""

PANEL = "Canvas/PanelDollSelection"
OVERLAY = "Canvas/TutorDressing"
PLUM = "#6b2d5c"

# The tutorial picks the last girl of the list (the list scrolls to its end for her), this city and these items.
CITY = "Paris"
DRESS_ITEM = 2
SHOES_ITEM = 1
# Where the group row is scrolled to so that the group's button is near the middle of the row.
ROW_WIDTH = 352.0
TAB_WIDTH = 48.5


def find(nodes, path):
    """The node at `path` (names joined by '/') in a list of nodes, or None. Paths, not names: the screens
    share child names (Window, BtnYes)."""
    head, _, rest = path.partition("/")
    for n in nodes:
        if n.get("name") == head:
            return find(n.get("children", []), rest) if rest else n
    return None


def find_bound(nodes, component, method, trail=""):
    """The path of the first button bound to component.method, or None."""
    for n in nodes:
        p = f"{trail}/{n['name']}" if trail else n["name"]
        for c in n.get("components", []):
            if c.get("type") == "Button" and any(b.get("component") == component and b.get("method") == method for b in c.get("onClick", [])):
                return p
        found = find_bound(n.get("children", []), component, method, p)
        if found:
            return found
    return None


def insert_after(parent, sibling_name, node):
    kids = parent.setdefault("children", [])
    for i, k in enumerate(kids):
        if k["name"] == sibling_name:
            kids.insert(i + 1, node)
            return
    kids.append(node)


def write_clips(write):
    """The shared hand clips: a tap (the hand bobs, the ring breathes) and a swipe (the hand slides left)."""
    write("animations/tutor_idle.json", {"name": "tutor_idle", "length": 1, "loop": True, "tracks": [
        {"path": "Hand", "property": "scale", "keys": [[0, 1]]}]})
    write("animations/tutor_tap.json", {"name": "tutor_tap", "length": 1.0, "loop": True, "tracks": [
        {"path": "Hand", "property": "position.y", "keys": [[0, -26], [0.35, -16], [0.5, -18], [1.0, -26]]},
        {"path": "Hand", "property": "scale", "keys": [[0, 1], [0.35, 0.9], [0.6, 1]]},
        {"path": "Ring", "property": "scale", "keys": [[0, 0.85], [0.4, 1.12], [1.0, 0.85]]},
        {"path": "Ring", "property": "color.a", "keys": [[0, 0.55], [0.4, 1], [1.0, 0.55]]}]})
    write("animations/tutor_swipe.json", {"name": "tutor_swipe", "length": 1.6, "loop": True, "tracks": [
        {"path": "Hand", "property": "position.x", "keys": [[0, 90], [1.1, -90], [1.6, -90]]},
        {"path": "Hand", "property": "color.a", "keys": [[0, 0], [0.15, 1], [1.0, 1], [1.3, 0], [1.6, 0]]}]})
    write("animations/tutor_hint.json", {"name": "tutor_hint", "length": 1.2, "loop": True, "tracks": [
        {"path": "Hand", "property": "position.y", "keys": [[0, -26], [0.4, -16], [0.6, -18], [1.2, -26]]}]})


def animator(step, clip):
    return {"type": "Animator", "parameters": [step],
            "states": [{"name": "Idle", "clip": "animations/tutor_idle.json", "loop": True},
                       {"name": step, "clip": f"animations/{clip}.json", "loop": True}],
            "transitions": [{"from": "Idle", "to": step, "conditions": [{"parameter": step, "value": True}]},
                            {"from": step, "to": "Idle", "conditions": [{"parameter": step, "value": False}]}],
            "defaultState": "Idle", "enabled": False}


def caption(h, term, english, pos, width=170):
    return {"name": "Caption", "rect": h.rect((0.5, 0.5), (0.5, 0.5), pos, (width, 40)),
            "components": [h.image("art/ui/tutor_caption.svg", raycast=False)],
            "children": [{"name": "Text", "rect": h.rect((0, 0), (1, 1), (0, 0), (-14, -6)),
                          "components": [dict(h.text(english, 13, PLUM), wrap=True), {"type": "LocalizedText", "term": term}]}]}


def pointer_parts(h, ring_size, cap):
    """Ring under the hand; the hand's fingertip rests on the middle of the control."""
    parts = [{"name": "Ring", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (ring_size, ring_size)),
              "components": [h.image("art/ui/tutor_ring.svg", raycast=False)]},
             {"name": "Hand", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (12, -26), (40, 51)),
              "components": [h.image("art/ui/tutor_hand.svg", raycast=False, aspect=True)]}]
    if cap:
        parts.append(cap)
    return parts


def pointer(target):
    """The pointer follows its target and shows only while the target can be pressed; a step that finds its
    control at run time (an item of a panel) sets the target itself."""
    return {"type": "TutorPointer", **({"target": target} if target else {})}


def fake_button(h, name, r, step, holder, kind, cap, target=None):
    """A see-through button exactly over a real one, with the hand and ring; its click goes to the step."""
    ring = max(r["size"][0], r["size"][1]) + 26
    return {"name": name, "active": False, "rect": r,
            "components": [h.image(None, [1, 1, 1, 0]), {"type": "Button", "onClick": [h.bind(holder, kind, "PressFackeButton")]},
                           animator(step, "tutor_tap"), pointer(target)],
            "children": pointer_parts(h, ring, cap)}


def hint_hand(h, name, target, ring_size, cap):
    """A hand over a real control that the player taps through (the hand takes no taps)."""
    return {"name": name, "active": False, "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10)),
            "components": [h.image(None, [1, 1, 1, 0], raycast=False),
                           {"type": "Animator", "states": [{"name": "Hint", "clip": "animations/tutor_hint.json", "loop": True}]},
                           pointer(target)],
            "children": pointer_parts(h, ring_size, cap)}


def swipe_hand(h, name, r, step, cap):
    return {"name": name, "active": False, "rect": r,
            "components": [h.image(None, [1, 1, 1, 0], raycast=False), animator(step, "tutor_swipe")],
            "children": [{"name": "Hand", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (90, -18), (40, 51)),
                          "components": [h.image("art/ui/tutor_hand.svg", raycast=False, aspect=True)]}, cap]}


def step_holder(name, comp):
    return {"name": name, "rect": {}, "components": [comp]}


def part(kind, step, objects, anim, **fields):
    return dict({"type": kind, "myName": step, "myObjects": objects, "myAnimator": anim}, **fields)


# The controls no step points at, kept away while the tutorial runs (the skip button hides them and brings them
# back): on the couple list the ways to the other screens; while dressing a random outfit, undo and redo, the
# switch to the boy, the way back, the info and the photo; in the rating every way out but the one shown.
SELECTION_KEPT_AWAY = [f"{PANEL}/BtnAwards", f"{PANEL}/BtnHall"]
DRESSING_KEPT_AWAY = ["Canvas/DressingTools", "Canvas/TopBar/BtnGirl", "Canvas/TopBar/BtnBoy", "Canvas/TopBar/BtnHome",
                      "Canvas/TopBar/BtnInfo", "Canvas/TopBar/BtnPhoto", "Canvas/PanelRate/Window/BtnClose",
                      "Canvas/PanelRate/Window/BtnJury"]


def kept_away(ui, paths):
    """The paths of `paths` that the scene has (a screen left out of the build leaves nothing to hide)."""
    return [p for p in paths if find(ui, p.removeprefix("Canvas/"))]


def skip_button(h, name, r, holders, hide=()):
    me_path = holders.pop("_path")
    return {"name": name, "rect": r,
            "components": [h.image("art/ui/tutor_skip.svg"), {"type": "Button", "onClick": [h.bind(me_path, "SkipTutorButton", "ClickButton")]},
                           {"type": "SkipTutorButton", "deactivateObjects": holders["objects"], "hideObjects": list(hide)}],
            "children": [{"name": "Label", "rect": h.rect((0, 0), (1, 1), (-16, 0), (-36, 0)),
                          "components": [dict(h.text("Skip tutorial", 12, PLUM), wrap=False), {"type": "LocalizedText", "term": "tutorial/skip"}]}]}


def group_scroll_target(index, count):
    """The normalised row position that brings tab `index` of `count` to the middle of the row."""
    content = TAB_WIDTH * count
    span = content - ROW_WIDTH
    if span <= 0:
        return 0.0
    centre = TAB_WIDTH * index + TAB_WIDTH / 2
    return round(min(0.98, max(0.05, (centre - ROW_WIDTH / 2) / span)), 3)


def selection_steps(h, ui):
    panel = find(ui, "PanelDollSelection")
    holders, steps = [], "TutorSteps"
    base = f"{PANEL}/{steps}"

    # 0 SlideDolls: the girl list scrolls to the girl to pick. Before it shows, a hand sits on the
    # "new couple" entry (a fresh player has no couple yet).
    # Outside the list's mask, so the caption shows whole: where the entry sits while the list holds no couple.
    couples = find(ui, "PanelDollSelection/CouplesList")
    # The caption leans right of the hand: centred on it, its left end would run off the screen.
    couples["children"].append(hint_hand(h, "TutorPlus", f"{PANEL}/CouplesList/ScrollCouples/Content/Plus", 96,
                                         caption(h, "tutorial/plus", "Tap to start your first couple", (34, 118), 190)))
    girls = find(ui, "PanelDollSelection/GirlsList")
    girls["children"].append(swipe_hand(h, "TutorSwipeGirls", h.rect((0, 0.5), (1, 0.5), (0, -10), (0, 200)), "SlideDolls",
                                        caption(h, "tutorial/slide_dolls", "Meet the girls", (0, 126))))
    holders.append(step_holder("SlideDolls", part("TutoPartScroll", "SlideDolls",
                                                  [f"{PANEL}/CouplesList/TutorPlus", f"{PANEL}/GirlsList/TutorSwipeGirls"],
                                                  f"{PANEL}/GirlsList/TutorSwipeGirls", scrollRect=f"{PANEL}/GirlsList/ScrollGirls",
                                                  ItemPosOnRect=0.99, waitTime=0.4, horisontal=True, speed=2)))

    # 1 PressOK: tap the girl (a hand over her entry), then confirm her in the preview.
    # Over her avatar once the list has scrolled to its end, outside the list's mask like the one above.
    last_girl = find(girls["children"], "ScrollGirls/Content")["children"][-1]["name"]
    girls["children"].append(hint_hand(h, "TutorGirl", f"{PANEL}/GirlsList/ScrollGirls/Content/{last_girl}", 100,
                                       caption(h, "tutorial/tap_girl", "Tap her to say hello", (0, 104), 170)))
    window = find(ui, "PanelDollSelection/WinPreview/Window")
    yes = find(window["children"], "BtnYes")
    window["children"].append(fake_button(h, "TutorBtnYes", yes["rect"], "PressOK", f"{base}/PressOK", "TutoPartPressButton",
                                          caption(h, "tutorial/press_ok", "Choose her!", (0, -50), 150)))
    holders.append(step_holder("PressOK", part("TutoPartPressButton", "PressOK",
                                               [f"{PANEL}/GirlsList/TutorGirl", f"{PANEL}/WinPreview/Window/TutorBtnYes"],
                                               f"{PANEL}/WinPreview/Window/TutorBtnYes",
                                               fakeButton=f"{PANEL}/WinPreview/Window/TutorBtnYes", originalButton=f"{PANEL}/WinPreview/Window/BtnYes",
                                               needs=[f"{PANEL}/GirlsList"], backTo="SlideDolls")))

    # 2 PressGo: the Go button opens the city panel.
    go = find(panel["children"], "BtnGo")
    insert_after(panel, "AreaForClickOnButtonGo", fake_button(h, "TutorBtnGo", go["rect"], "PressGo", f"{base}/PressGo", "TutoPartPressButton",
                                                              caption(h, "tutorial/press_go", "Now let's pick a city", (0, -62))))
    holders.append(step_holder("PressGo", part("TutoPartPressButton", "PressGo", [f"{PANEL}/TutorBtnGo"], f"{PANEL}/TutorBtnGo",
                                               fakeButton=f"{PANEL}/TutorBtnGo", originalButton=f"{PANEL}/BtnGo",
                                               needs=[f"{PANEL}/BtnGo"], backTo="SlideDolls")))

    # 3 SelectCity, 4 SelectCityOk: in the city panel.
    cwin = find(ui, "PanelDollSelection/PanelEnumCityes/Window")
    city = find(cwin["children"], f"BtnCity{CITY}")
    ok = find(cwin["children"], "BtnOkCity")
    cbase = f"{PANEL}/PanelEnumCityes/Window"
    cwin["children"].append(fake_button(h, "TutorBtnCity", city["rect"], "SelectCity", f"{base}/SelectCity", "TutoPartPressButton",
                                        caption(h, "tutorial/select_city", "Pick a city", (30, 68), 130)))
    cwin["children"].append(fake_button(h, "TutorBtnOkCity", ok["rect"], "SelectCityOk", f"{base}/SelectCityOk", "TutoPartPressButton",
                                        caption(h, "tutorial/select_city_ok", "Confirm the city", (0, -50), 130)))
    holders.append(step_holder("SelectCity", part("TutoPartPressButton", "SelectCity", [f"{cbase}/TutorBtnCity"], f"{cbase}/TutorBtnCity",
                                                  fakeButton=f"{cbase}/TutorBtnCity", originalButton=f"{cbase}/BtnCity{CITY}",
                                                  needs=[f"{PANEL}/PanelEnumCityes"], backTo="PressGo")))
    holders.append(step_holder("SelectCityOk", part("TutoPartPressButton", "SelectCityOk", [f"{cbase}/TutorBtnOkCity"], f"{cbase}/TutorBtnOkCity",
                                                    fakeButton=f"{cbase}/TutorBtnOkCity", originalButton=f"{cbase}/BtnOkCity",
                                                    needs=[f"{PANEL}/PanelEnumCityes"], backTo="PressGo")))

    panel["children"].append({"name": steps, "rect": {}, "children": holders})
    panel["children"].append(skip_button(h, "BtnSkipTutor", h.rect((0.5, 1), (0.5, 1), (0, -40), (128, 40)),
                                         {"_path": f"{PANEL}/BtnSkipTutor", "objects": [base]}, kept_away(ui, SELECTION_KEPT_AWAY)))

    # The hint window of the couple list: the first time the list shows a couple (back from the first one).
    hint = {"name": "TutorHintCouples", "active": False, "rect": h.rect((0.5, 0), (0.5, 0), (0, 150), (300, 96)),
            "components": [h.image("art/ui/tutor_caption.svg"), {"type": "Button", "onClick": [h.bind(f"{PANEL}/CouplesList/TutorHintCouples", "ObjectActivator", "Hide")]},
                           {"type": "ObjectActivator"}],
            "children": [{"name": "Text", "rect": h.rect((0, 0), (1, 1), (0, 0), (-28, -12)),
                          "components": [dict(h.text("Your couples wait here. Tap one to dress them again!", 14, PLUM), wrap=True),
                                         {"type": "LocalizedText", "term": "tutorial/hint_couples"}]}]}
    couples["children"].append(hint)
    # A list with no couple yet (back from the girls before the first one) is not a showing: the hint would
    # speak of couples that are not there. The list's content always holds the "new couple" entry.
    couples.setdefault("components", []).append({"type": "TutoPartShowOneTimeInCount", "tutorWindow": f"{PANEL}/CouplesList/TutorHintCouples",
                                                 "startAfterCount": 1, "entries": f"{PANEL}/CouplesList/ScrollCouples/Content",
                                                 "minEntries": 2})


def dressing_steps(h, ui, ctx):
    names = ctx["girl_group_names"]
    dress, shoes, count = names.index("Dresses_girl_1"), names.index("Shoes_girl_1"), len(names)
    children, holders = [], []
    row = lambda y, hgt: h.rect((0, 0), (1, 0), (0, y), (-8, hgt))

    def cap(term, english, y=78):
        return caption(h, term, english, (0, y), 200)

    children.append(swipe_hand(h, "SwipeGroups", row(112, 52), "SlideGroupsGirl", cap("tutorial/slide_groups", "Swipe to see every kind of clothes")))
    holders.append(step_holder("SlideGroupsGirl", part("TutoPartScroll", "SlideGroupsGirl", [f"{OVERLAY}/SwipeGroups"], f"{OVERLAY}/SwipeGroups",
                                                       scrollRect="Canvas/ScrollRectItemGroups", ItemPosOnRect=group_scroll_target(dress, count),
                                                       waitTime=0.8, horisontal=True, speed=1)))

    def on_scroll(step, fake, size, panel, index, term, english, back, group=None):
        r = h.rect((0, 0), (0, 0), (0, 0), size)
        # Captions sit above both rows and the colour slider; an item's one leans right, off the screen's edge.
        where = (0, 124) if size[1] < 50 else (50, 188)
        children.append(fake_button(h, fake, r, step, f"{OVERLAY}/Steps/{step}", "TutoPartPressButtonOnScroll",
                                    caption(h, term, english, where, 160)))
        holders.append(step_holder(step, part("TutoPartPressButtonOnScroll", step, [f"{OVERLAY}/{fake}"], f"{OVERLAY}/{fake}",
                                              fakeButton=f"{OVERLAY}/{fake}", panellItems=panel, numberItem=index, waitTime=0.4,
                                              backTo=back, **({"itemsOf": f"ItemGroups/{group}"} if group else {}))))

    on_scroll("PressItemInGroupsDress", "FakeGroupDress", (46, 46), "Canvas/ScrollRectItemGroups/PanelItemGroups", dress,
              "tutorial/open_dresses", "Open the dresses", "SlideGroupsGirl")
    children.append(swipe_hand(h, "SwipeItems", row(48, 70), "SlideItems", cap("tutorial/slide_items", "Here are the dresses", 118)))
    holders.append(step_holder("SlideItems", part("TutoPartScroll", "SlideItems", [f"{OVERLAY}/SwipeItems"], f"{OVERLAY}/SwipeItems",
                                                  scrollRect="Canvas/ScrollRectItems", ItemPosOnRect=0.3, waitTime=0.5, horisontal=True, speed=1)))
    on_scroll("PressOnItemDress", "FakeItemDress", (46, 62), "Canvas/ScrollRectItems/PanelItems", DRESS_ITEM, "tutorial/put_on_dress", "Put this dress on!",
              "PressItemInGroupsDress", "Dresses_girl_1")
    children.append(swipe_hand(h, "SwipeGroups2", row(112, 52), "SlideGroups2", cap("tutorial/slide_groups2", "Now find the shoes")))
    holders.append(step_holder("SlideGroups2", part("TutoPartScroll", "SlideGroups2", [f"{OVERLAY}/SwipeGroups2"], f"{OVERLAY}/SwipeGroups2",
                                                    scrollRect="Canvas/ScrollRectItemGroups", ItemPosOnRect=group_scroll_target(shoes, count),
                                                    waitTime=0.3, horisontal=True, speed=1)))
    on_scroll("PressItemInGroupsShoes", "FakeGroupShoes", (46, 46), "Canvas/ScrollRectItemGroups/PanelItemGroups", shoes,
              "tutorial/open_shoes", "Open the shoes", "SlideGroups2")
    on_scroll("PressOnItemShoes", "FakeItemShoes", (46, 62), "Canvas/ScrollRectItems/PanelItems", SHOES_ITEM, "tutorial/put_on_shoes", "And these shoes!",
              "PressItemInGroupsShoes", "Shoes_girl_1")

    # 12 PressRateBtn: the rate button shows once the outfit is complete.
    rate = h.find(ui, "BtnRate")
    children.append(fake_button(h, "FakeBtnRate", rate["rect"], "PressRateBtn", f"{OVERLAY}/Steps/PressRateBtn", "TutoPartPressButton",
                                caption(h, "tutorial/press_rate", "Ready? Ask for stars!", (-40, 56), 170)))
    holders.append(step_holder("PressRateBtn", part("TutoPartPressButton", "PressRateBtn", [f"{OVERLAY}/FakeBtnRate"], f"{OVERLAY}/FakeBtnRate",
                                                    fakeButton=f"{OVERLAY}/FakeBtnRate", originalButton="Canvas/BtnRate",
                                                    needs=["Canvas/BtnRate"], backTo="PressItemInGroupsDress")))

    overlay = {"name": "TutorDressing", "rect": h.rect((0, 0), (1, 1)), "children": children + [{"name": "Steps", "rect": {}, "children": holders}]}
    return overlay


def end_of_rate_step(h, ui):
    """13 PressEndRateBtn: over the rating's end-of-rate button, wherever the rating puts it."""
    path = find_bound(ui, "GameDressUp", "BtnEndOfRate")
    if not path:
        return None
    node = find(ui, path)
    parent_path, _, name = path.rpartition("/")
    parent = find(ui, parent_path)
    full_parent = f"Canvas/{parent_path}"
    holder = f"{OVERLAY}/Steps/PressEndRateBtn"
    fake = fake_button(h, "TutorBtnEndOfRate", node["rect"], "PressEndRateBtn", holder, "TutoPartPressButton",
                       caption(h, "tutorial/press_end_rate", "Well done! Back to your couples", (0, -50), 200))
    insert_after(parent, name, fake)
    return step_holder("PressEndRateBtn", part("TutoPartPressButton", "PressEndRateBtn", [f"{full_parent}/TutorBtnEndOfRate"],
                                               f"{full_parent}/TutorBtnEndOfRate", fakeButton=f"{full_parent}/TutorBtnEndOfRate",
                                               originalButton=f"Canvas/{path}", needs=["Canvas/PanelRate"], backTo="PressRateBtn"))


def extend(ctx):
    h = ctx["helpers"]
    ui = ctx["ui"]
    write_clips(ctx["write"])
    selection_steps(h, ui)
    overlay = dressing_steps(h, ui, ctx)
    end = end_of_rate_step(h, ui)
    if end:
        overlay["children"][-1]["children"].append(end)
    ui.append(overlay)
    # The dressing screen's skip button, in the top bar's left corner where the girl and boy tabs sit (they are
    # away while the tutorial runs): under the top bar it covered the girl's face whenever a group zoomed in
    # on her; here it touches at most the edge of her hair, and no step points there.
    top = h.find(ui, "TopBar")
    top["children"].append(skip_button(h, "BtnSkipTutor", h.rect((0, 0.5), (0, 0.5), (68, 0), (124, 38)),
                                       {"_path": "Canvas/TopBar/BtnSkipTutor", "objects": [OVERLAY]}, kept_away(ui, DRESSING_KEPT_AWAY)))
