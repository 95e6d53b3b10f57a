"""Photos of the dressed couple for the gallery: the photo button in the dressing scene's top bar, the capture
component that leaves the game's buttons and panels out of the picture, and the result popup. A plugin of
gen_content.py."""

PLUM = "#6b2d5c"
CTRL = "GameController"


def extend(ctx):
    h = ctx["helpers"]
    ui = ctx["ui"]
    top = h.find(ui, "TopBar")
    # Left of the info button.
    top["children"].append({
        "name": "BtnPhoto", "rect": h.rect((1, 0.5), (1, 0.5), (-202, 0), (44, 44)),
        "components": [h.image("art/ui/icon_camera.svg"), {"type": "Button"}, {"type": "ScreenshotButton"}]})

    popup = h.find(ui, "PopupScreenshot")
    popup["rect"] = h.rect((0.5, 0.5), (0.5, 0.5), (0, 40), (270, 150))
    popup["children"] = [
        # The message is the popup's first text.
        {"name": "Message", "rect": h.rect((0, 0), (1, 1), (0, 22), (-30, -64)),
         "components": [dict(h.text("", 16, PLUM), wrap=True)]},
        h.button("BtnClose", h.rect((0.5, 0), (0.5, 0), (0, 32), (110, 40)), "art/ui/button_mint.svg",
                 [h.bind(CTRL, "ScreenPopupLocalize", "CloseScreenshotStatusPopup")],
                 [{"name": "Label", "rect": h.rect((0, 0), (1, 1)),
                   "components": [h.text("OK", 18, "#ffffff"), {"type": "LocalizedText", "term": "ui/ok"}]}]),
    ]
    # The photo frames the whole couple in their city, whichever group the dressing camera is zoomed on; the
    # whole interface stays out of the picture: the dolls in their city, nothing else.
    view = ctx["full_view"]
    ctx["roots"].append({"name": "PhotoCamera", "transform": {"position": [0, view["y"], -10]},
                         "components": [{"type": "Camera", "orthographicSize": view["size"], "backgroundColor": "#f7e6ef",
                                         "enabled": False}]})
    ctx["controller"].append({"type": "ScreenshotExporter", "hideForShot": ["Canvas"], "photoCamera": "PhotoCamera"})
    ctx["controller"].append({"type": "ScreenPopupLocalize", "popupScreenshot": "Canvas/PopupScreenshot"})
