"""The dress-up scene's info panel: a button in the top bar opens a small window with the store links (rate the
game, more games) and the privacy policy. A plugin of gen_content.py."""

BTN_INFO = "Canvas/TopBar/BtnInfo"
PANEL = "Canvas/PanelInfo"
PLUM = "#6b2d5c"


def hide(h):
    return h.bind(PANEL, "ObjectActivator", "Hide")


def link_button(h, cam, name, y, art, icon, term, english, method):
    """A wide button that opens an address: its icon at the left, its words beside it; the window closes after."""
    return h.button(name, h.rect((0.5, 1), (0.5, 1), (0, y), (250, 54)), art,
                    [h.bind(cam, "GameDressUp", method), hide(h)],
                    [{"name": "Icon", "rect": h.rect((0, 0.5), (0, 0.5), (30, 2), (38, 38)),
                      "components": [h.image(icon, raycast=False, aspect=True)]},
                     h.label("Label", english, 16, h.rect((0, 0), (1, 1), (22, 2), (-56, 0)), term=term)])


def info_panel(h, cam):
    window = {"name": "Window", "rect": h.rect((0.5, 0.5), (0.5, 0.5), (0, 30), (300, 300)), "components": [h.image("art/ui/panel.svg")],
              "children": [
                  h.label("Title", "About the game", 21, h.rect((0.5, 1), (0.5, 1), (-6, -36), (216, 34)), PLUM, "ui/info_title"),
                  h.button("BtnClose", h.rect((1, 1), (1, 1), (-28, -28), (36, 36)), "art/ui/icon_close.svg", [hide(h)]),
                  link_button(h, cam, "BtnRateGame", -94, "art/ui/button_pink.svg", "art/ui/icon_star.svg", "ui/rate_game",
                              "Rate the game", "OnBtnGiveRatingPressed"),
                  link_button(h, cam, "BtnMoreGames", -160, "art/ui/button_lavender.svg", "art/ui/icon_games.svg", "ui/more_games",
                              "More games", "OnBtnMoreGamesPressed"),
                  link_button(h, cam, "BtnPrivacy", -226, "art/ui/button_mint.svg", "art/ui/icon_check.svg", "ui/privacy_policy",
                              "Privacy policy", "PrivacyPol")]}
    # A veil under the window: a tap beside the window closes the panel, and no tap reaches the dolls.
    return {"name": "PanelInfo", "active": False, "rect": h.rect((0, 0), (1, 1)),
            "components": [h.image(None, [0.2, 0.08, 0.18, 0.45]), {"type": "Button", "onClick": [hide(h)]}, {"type": "ObjectActivator"}],
            "children": [window]}


def extend(ctx):
    h, cam = ctx["helpers"], ctx["cam"]
    top = h.find(ctx["ui"], "TopBar")
    if not top:
        raise SystemExit("info_ui: the dress-up scene has no TopBar to put the info button in")
    btn = h.button("BtnInfo", h.rect((1, 0.5), (1, 0.5), (-146, 0), (44, 44)), "art/ui/icon_info.svg",
                   [h.bind(BTN_INFO, "ObjectActivator", "Show")])
    btn["components"].append({"type": "ObjectActivator", "target": PANEL})
    top["children"].append(btn)
    # Last on the canvas: drawn over every other panel.
    ctx["ui"].append(info_panel(h, cam))
