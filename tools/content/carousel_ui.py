"""The girl list of the couple selection as a carousel: the girl nearest the list's centre stands larger and a
step forward, the others shrink away from it and are drawn behind her; two arrows push the list. A plugin of
gen_content.py; it runs after couples_ui, which builds the list.

The entries sit at fixed places on the list's content: the carousel reorders them every step for drawing, so
a layout that places children in sibling order would shuffle them."""

LIST = "Canvas/PanelDollSelection/GirlsList"
SCROLL = LIST + "/ScrollGirls"
ENTRY_W = 110
GAP = 8
VIEW_W = 360  # the list spans the reference width
# The entry nearest the centre is lowered to this height (DistanceToCentr), so the centre marker sits there.
CENTRE_Y = -110


def extend(ctx):
    h = ctx["helpers"]
    girls_list = h.find(ctx["ui"], "GirlsList")
    scroll = h.find(girls_list.get("children", []) if girls_list else [], "ScrollGirls")
    if not scroll:
        raise SystemExit("carousel_ui: the couple selection plugin (couples_ui) must run first; it makes the girl list")
    content = h.find(scroll["children"], "Content")
    entries = content["children"]
    # Room at both ends, so that the first and the last girl can come to the centre too.
    pad = (VIEW_W - ENTRY_W) / 2
    step = ENTRY_W + GAP
    width = 2 * pad + ENTRY_W * len(entries) + GAP * (len(entries) - 1)
    content["components"] = [c for c in content["components"] if c["type"] != "HorizontalLayout"]
    content["components"].append({"type": "SelectionOrdering", "center": SCROLL + "/Centre",
                                  "dolls": [f"{SCROLL}/Content/{e['name']}" for e in entries]})
    # The list opens on the middle girl: with three, all of them are in view.
    middle = (len(entries) - 1) / 2
    content["rect"] = h.rect((0, 0), (0, 1), (-middle * step, 0), (width, 0), (0, 0.5))
    for i, e in enumerate(entries):
        e["rect"] = h.rect((0, 1), (0, 1), (pad + ENTRY_W / 2 + i * step, -80), (ENTRY_W, e["rect"]["size"][1]))
        e["components"].append({"type": "DistanceToCentr", "centr": SCROLL + "/Centre"})
    scroll["children"].append({"name": "Centre", "rect": h.rect((0.5, 1), (0.5, 1), (0, CENTRE_Y), (0, 0))})
    ctx["gdu_fields"]["scrollRectDoll"] = SCROLL

    cam = ctx["cam"]
    arrows = [h.button("BtnPrev", h.rect((0, 0.5), (0, 0.5), (36, -134), (40, 40)), "art/ui/icon_prev.svg",
                       [h.bind(cam, "GameDressUp", "ScrollLeftItemGroupsList")]),
              h.button("BtnNext", h.rect((1, 0.5), (1, 0.5), (-36, -134), (40, 40)), "art/ui/icon_next.svg",
                       [h.bind(cam, "GameDressUp", "ScrollRightItemGroupsList")])]
    girls_list["children"].extend(arrows)
