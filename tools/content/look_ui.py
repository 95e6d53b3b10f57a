"""Touch comfort for every scene the generators write: each control can be hit over at least 48 x 48 canvas
units (the reference screen is 360 x 640), whatever the size of its picture. Pictures keep the size the layout
gives them; the hit rectangle of the control's raycast target grows around its centre. A plugin of
gen_content.py: `finish_scene` runs on every scene file before it is written."""

MIN_TOUCH = 48

# Components that take presses themselves (beside Button): their object's raycast target is a control too.
PRESS_HANDLERS = {"Button", "ButtonCouples", "Slider"}


def _grow_targets(node):
    comps = node.get("components", [])
    if any(c.get("type") in PRESS_HANDLERS for c in comps):
        for c in comps:
            if c.get("type") == "Image" and c.get("raycastTarget", True):
                size = node.get("rect", {}).get("size", [0, 0])
                # A stretched rectangle (negative or zero size under spread anchors) already spans its parent.
                if any(0 < s < MIN_TOUCH for s in size) and "minHitSize" not in c:
                    c["minHitSize"] = [MIN_TOUCH, MIN_TOUCH]
                break
    for child in node.get("children", []):
        _grow_targets(child)


def finish_scene(path, scene):
    for obj in scene.get("objects", []):
        _grow_targets(obj)


def finish_template(path, template):
    _grow_targets(template)


def extend(ctx):
    pass
