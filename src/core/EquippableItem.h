#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/CheckedBehaviour.h"
#include "core/Slot.h"
#include "platform/core/Math.h"
#include "platform/scene/Resources.h"

class SpriteRenderer;

// Something a doll can wear (or the scene background), on an item template. A set (inHeadAndBody) is worn
// through its direct children, each an item of its own.
class EquippableItem : public CheckedBehaviour {
    COMPONENT_TYPE(EquippableItem)
public:
    std::string itemId;  // "<group object name>/<item object name>", given at the dress-up scene's start-up
    std::vector<Slot> neededSlots;
    std::shared_ptr<Sprite> iconSprite;
    Color iconColor = Color::White();
    bool inProgres = false;
    bool inHead = false;
    bool inHeadAndBody = false;
    float value_for_rate = 0;
    bool upper_cloth = false;
    bool middle_cloth = false;
    bool bottom_cloth = false;
    bool colorizide = false;
    bool colorizideChild = false;
    bool haveChangedIcons = false;
    int colorNumber = 0;

    // Items are checked only through the dress-up controller's cascade, never on their own creation.
    void Awake() override {}

    // The picture for the item's button: iconSprite, else the first renderer's sprite in white; with neither,
    // both outputs keep what the caller passed in.
    void GetIcon(std::shared_ptr<Sprite>& iconSprite, Color& iconColor) const;
    // The item a tapped picture belongs to: the renderer's own object or its nearest ancestor with an item.
    static EquippableItem* GetEquippableItemToWhichSpriteBelongs(SpriteRenderer* spriteRenderer);
};
