"""The card that tells the player progress is not being saved this session (template "ui/StoreNotice"). A plugin of
gen_content.py; the game shows it over every scene when the store file cannot be used for a reason that may pass."""


def notice(h):
    body = h.label("Body", "Your earlier progress is safe. Changes made now will not be kept: free some space and "
                   "restart the game.", 12, h.rect((0, 0), (1, 1), (0, -12), (-36, -40)), color="#6b2d5c",
                   term="ui/store_temporary_body")
    body["components"][0]["bold"] = False
    card = {"name": "Card", "rect": h.rect((0.5, 1), (0.5, 1), (0, -78), (320, 96)),
            "components": [h.image("art/ui/panel.svg"), {"type": "OpacityGroup"}, {"type": "StoreNotice", "showSeconds": 8}],
            "children": [
                {"name": "Icon", "rect": h.rect((0, 1), (0, 1), (26, -26), (26, 26)),
                 "components": [h.image("art/ui/icon_lock.svg", raycast=False, aspect=True)]},
                h.label("Title", "Progress is not being saved", 15, h.rect((0, 1), (1, 1), (10, -26), (-70, 24)),
                        color="#6b2d5c", term="ui/store_temporary_title"),
                body]}
    return {"name": "StoreNotice", "active": False, "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 90}],
            "children": [card]}


def extend(ctx):
    ctx["write"]("templates/ui/StoreNotice.json", notice(ctx["helpers"]))
