// Tap-to-unequip: a touch on a worn item asks whether to take it off.
#include "core/Doll.h"
#include "core/DollVoice.h"
#include "core/EquippableItem.h"
#include "core/GameDressUp.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "sound/backg.h"

// Turns a touch on the doll into a question and the answer into an unequip. The touch is mapped to
// a world point, the frontmost sprite there leads to its item, and that item is kept in
// displayedItemToUnequip until OnUnequipItemA reads and clears it. Only an item worn by the active
// doll that may go without a replacement brings up the popup.
SpriteRenderer* GameDressUp::GetFrontmostSpriteFromColliders(const std::vector<Collider2D*>& colliders) {
    return Physics2D::FrontmostSprite(colliders);
}

SpriteRenderer* GameDressUp::GetFrontmostSpriteAtTapPos(Vec3 tapPos) {
    Camera* cam = framing_.GetCamera();
    if (!cam) return nullptr;
    Vec3 world = cam->ScreenToWorldPoint(tapPos.XY());
    return GetFrontmostSpriteFromColliders(Physics2D::OverlapPointAll(world.XY()));
}

void GameDressUp::HandleOnTouchDownEvent(Vec3 tapPos) {
    EquippableItem* item = EquippableItem::GetEquippableItemToWhichSpriteBelongs(GetFrontmostSpriteAtTapPos(tapPos));
    // Kept before the tests below, so each touch replaces the earlier item, and a touch that finds
    // no item clears it.
    displayedItemToUnequip = item;
    // Backgrounds answer touches themselves.
    if (!item || item->Owner()->GetComponent<backg>()) return;
    Doll* doll = ActiveDoll();
    if (!doll || !doll->HasDisplayedItemEquipped(item) || !CanUnequipItemWithoutReplacement(item)) return;

    if (SceneObject* popup = popupUnequipQ.Get()) popup->SetActive(true);
    std::shared_ptr<Sprite> icon;
    Color tint = Color::White();
    item->GetIcon(icon, tint);
    // The question shows the item as it is worn: a recoloured copy carries its hue on its renderer.
    if (item->colorizide)
        if (SpriteRenderer* worn = item->Owner()->GetComponent<SpriteRenderer>()) tint = tint * worn->color;
    if (Image* img = imgItemToUnequip.Get()) {
        img->sprite = icon;
        img->color = tint;
    }
}

void GameDressUp::OnUnequipItemA(bool wantsToUnequip) {
    if (SceneObject* popup = popupUnequipQ.Get()) popup->SetActive(false);
    // The girl grumbles whatever the answer.
    if (Doll* girl = !is_active_doll.empty() ? is_active_doll[0].Get() : nullptr)
        if (DollVoice* voice = girl->Owner()->GetComponent<DollVoice>()) voice->angry.Say();
    Doll* doll = ActiveDoll();
    if (wantsToUnequip && doll) {
        // The kept item is the worn copy that was touched, not a template from the lists, hence
        // the call for displayed items. It may be gone by now, in which case only the marks are
        // refreshed.
        if (EquippableItem* copy = displayedItemToUnequip.Get()) doll->UnequipDisplayedItem(copy);
        RefreshEquipStateOfItemsPanel();
    }
    const bool tookOff = wantsToUnequip && doll;
    displayedItemToUnequip = nullptr;
    // Runs for either answer, after the item is off and the kept item is cleared. The step is
    // raised last, so its listeners find the outfit already changed and checked.
    RunOutfitCheck();
    if (tookOff) RaiseDressingStep(DressingStep::TakeOff);
}

EquippableItem* GameDressUp::DisplayedItemToUnequip() const { return displayedItemToUnequip.Get(); }
