"""What the back key (Escape, the phone's back button) presses on each generated screen. A plugin of
gen_content.py: its finishing pass marks the listed buttons with a BackButton component.

A back press goes to the front-most marked button that is shown, as a tap would: a dialog's close or "no"
button first, so Back closes the dialog on top; on a screen without a game controller, its own back or home
button. With none shown, a scene's game controller quits, as before."""

BACK_BUTTONS = {
    "scenes/GameDressUp.json": [
        "Canvas/PopupUnequipQ/Window/BtnNo",
        "Canvas/PopupScreenshot/BtnClose",
        "Canvas/PanelDollSelection/WinPreview/Window/BtnNo",
        "Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnClose",
        "Canvas/PanelDollSelection/DialogDeleteCouple/Window/BtnNo",
        "Canvas/PanelBGRewards/BtnClose",
        "Canvas/RewardFlyIn",
        "Canvas/PanelInfo/Window/BtnClose",
        "Canvas/PanelRate/Window/BtnClose",
    ],
    "scenes/AirMap.json": ["Canvas/UI/BtnBack"],
    "scenes/JuryShow.json": ["Canvas/Show/PanelUI/BtnCouples", "Canvas/Show/CabalerosDialog/Window/BtnCouples"],
    "scenes/PersonalArea.json": ["Canvas/Area/BtnHome"],
}


def extend(ctx):
    pass


def _node(objects, path):
    nodes, found = objects, None
    for name in path.split("/"):
        found = next((n for n in nodes if n.get("name") == name), None)
        if found is None:
            return None
        nodes = found.get("children", [])
    return found


def finish_scene(path, scene):
    for button_path in BACK_BUTTONS.get(path, []):
        node = _node(scene["objects"], button_path)
        if node is None or not any(c.get("type") == "Button" for c in node.get("components", [])):
            raise SystemExit(f"back_ui: {path} has no button {button_path} for the back key")
        if not any(c.get("type") == "BackButton" for c in node["components"]):
            node["components"].append({"type": "BackButton"})
