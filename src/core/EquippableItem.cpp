/*
 * Describes an item's stored fields and answers two questions about it: which picture stands for
 * it on a button, and which item a renderer belongs to. The first searches down the object tree
 * and the second up, so an item's renderers must sit on its own object or below it.
 */
#include "core/EquippableItem.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

DEFINE_TYPE(EquippableItem, TypeBuilder<EquippableItem>("EquippableItem")
                                .Base<CheckedBehaviour>()
                                .Field("itemId", &EquippableItem::itemId, NotSaved)
                                .Field("neededSlots", &EquippableItem::neededSlots)
                                .Field("iconSprite", &EquippableItem::iconSprite, CanBeNull)
                                .Field("iconColor", &EquippableItem::iconColor)
                                .Field("inProgres", &EquippableItem::inProgres)
                                .Field("inHead", &EquippableItem::inHead)
                                .Field("inHeadAndBody", &EquippableItem::inHeadAndBody)
                                .Field("value_for_rate", &EquippableItem::value_for_rate)
                                .Field("upper_cloth", &EquippableItem::upper_cloth)
                                .Field("middle_cloth", &EquippableItem::middle_cloth)
                                .Field("bottom_cloth", &EquippableItem::bottom_cloth)
                                .Field("colorizide", &EquippableItem::colorizide)
                                .Field("colorizideChild", &EquippableItem::colorizideChild)
                                .Field("haveChangedIcons", &EquippableItem::haveChangedIcons)
                                .Field("colorNumber", &EquippableItem::colorNumber))

void EquippableItem::GetIcon(std::shared_ptr<Sprite>& outSprite, Color& outColor) const {
    // iconColor counts only together with iconSprite; the fallback below ignores it.
    if (iconSprite) {
        outSprite = iconSprite;
        outColor = iconColor;
        return;
    }
    if (!Owner()) return;
    if (auto* renderer = Owner()->GetComponentInChildren<SpriteRenderer>()) {
        // A renderer without a sprite still counts as found: the outputs become null and white.
        outSprite = renderer->sprite;
        outColor = Color::White();
    }
}

EquippableItem* EquippableItem::GetEquippableItemToWhichSpriteBelongs(SpriteRenderer* spriteRenderer) {
    if (!spriteRenderer || !spriteRenderer->Owner()) return nullptr;
    // The nearest item wins, so tapping a part of a set gives that part, not the set above it.
    return spriteRenderer->Owner()->GetComponentInParent<EquippableItem>();
}
