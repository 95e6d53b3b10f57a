/*
 * Records dressing as pairs of whole outfits and replays them. Each accepted step event makes
 * OnStep compare a fresh Take with current_, the outfit after the previous change, and push both
 * onto undo_. BtnUndo and BtnRedo move a step between the two stacks through Replay, and Put makes
 * the dolls match the chosen outfit. dressing_ limits recording to a running dressing game, and
 * applying_ keeps the replay's own changes from being recorded as new steps.
 */
#include "appearance/DressingHistory.h"

#include <algorithm>

#include "appearance/ColorPanelItems.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/GameDressUp.h"
#include "core/RecolourPanel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "saves/RestoringDollState.h"

DEFINE_TYPE(DressingHistory, TypeBuilder<DressingHistory>("DressingHistory")
                                 .Base<Component>()
                                 .Field("dressUp", &DressingHistory::dressUp)
                                 .Field("btnUndo", &DressingHistory::btnUndo)
                                 .Field("btnRedo", &DressingHistory::btnRedo)
                                 .Method("BtnUndo", &DressingHistory::BtnUndo)
                                 .Method("BtnRedo", &DressingHistory::BtnRedo))

namespace {
constexpr float kGreyedAlpha = 0.4f;

// An item that fills several slots is listed once, at its first slot: slots A, B, A, empty give A,
// B. The list is a separate copy, so Put can unequip while walking it.
std::vector<EquippableItem*> WornTemplates(const Doll& doll) {
    std::vector<EquippableItem*> out;
    for (auto& ref : doll.ItemsForSlots())
        if (EquippableItem* t = ref.Get(); t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

bool Wanted(const std::vector<Ref<EquippableItem>>& wanted, EquippableItem* t) {
    return std::any_of(wanted.begin(), wanted.end(), [t](const Ref<EquippableItem>& w) { return w.Get() == t; });
}
}  // namespace

// Worn items are compared by identity and in slot order. The sizes are checked before the
// indexing, so the other outfit's entries exist.
bool DressingHistory::Outfit::operator==(const Outfit& o) const {
    if (worn.size() != o.worn.size() || hues != o.hues || variants != o.variants || pending != o.pending) return false;
    for (size_t i = 0; i < worn.size(); ++i) {
        if (worn[i].size() != o.worn[i].size()) return false;
        for (size_t k = 0; k < worn[i].size(); ++k)
            if (worn[i][k].Get() != o.worn[i][k].Get()) return false;
    }
    return true;
}

void DressingHistory::Start() {
    GameDressUp* gdu = dressUp.Get();
    if (!gdu) {
        Log::Error("DressingHistory on object " + Name() + ": dressUp is not set; there is nothing to undo");
        RefreshButtons();
        return;
    }
    stepSubscription_ = gdu->OnDressingStep.Subscribe([this](DressingStep kind) { OnStep(kind); });
    // Reset empties current_, so it has to run before Take records the starting outfit that the
    // first step is compared with.
    startSubscription_ = gdu->OnDressingStarted.Subscribe([this] {
        Reset();
        dressing_ = true;
        current_ = Take();
    });
    endSubscription_ = gdu->OnDressingEnded.Subscribe([this] {
        Reset();
        dressing_ = false;
    });
    // A couple already being dressed when the history comes in starts its history here.
    dressing_ = gdu->GetDoll() != nullptr;
    if (dressing_) current_ = Take();
    RefreshButtons();
}

// The subscribed lambdas capture this, so they must not outlive the component.
void DressingHistory::OnDestroy() {
    if (GameDressUp* gdu = dressUp.Get()) {
        gdu->OnDressingStep.Unsubscribe(stepSubscription_);
        gdu->OnDressingStarted.Unsubscribe(startSubscription_);
        gdu->OnDressingEnded.Unsubscribe(endSubscription_);
    }
}

DressingHistory::Outfit DressingHistory::Take() const {
    Outfit o;
    GameDressUp* gdu = dressUp.Get();
    if (!gdu) return o;
    RestoringDollState& store = RestoringDollState::Inst();
    const int couple = gdu->current_couple_id;
    for (size_t i = 0; i < gdu->is_active_doll.size(); ++i) {
        // An entry is added even where there is no doll, so that index i in worn stays index i in
        // is_active_doll when Put reads it back.
        auto& worn = o.worn.emplace_back();
        Doll* doll = gdu->DollAt(static_cast<int>(i));
        if (!doll) continue;
        for (EquippableItem* t : WornTemplates(*doll)) worn.emplace_back(t);
        for (EquippableItem* copy : doll->GetDisplplayedItemsList()) {
            // Hues and variants are keyed by the worn copy's name, not by pointer, because a
            // replay can take a copy off and put on another one.
            if (copy->colorizide || copy->colorizideChild) o.hues[copy->Name()] = store.GetItemColorCount(copy->Name(), couple);
            if (copy->haveChangedIcons) o.variants[copy->Name()] = store.LoadEyeespuple(copy->Name(), couple);
        }
    }
    for (auto& item : store.tempSave) o.pending.push_back(item.ToString());
    return o;
}

// Runs after the change, so Take sees the new outfit and current_ still holds the old one. Putting
// on A and then B leaves the steps nothing to A, and A to A with B. Undoing once moves the second
// step to redo_, and a different tap after that clears it.
void DressingHistory::OnStep(DressingStep kind) {
    if (applying_ || !dressing_) return;
    Outfit after = Take();
    // A tap that changed nothing (an item that can't come off) is no step.
    if (after == current_) return;
    undo_.push_back({kind, current_, after});
    redo_.clear();
    current_ = std::move(after);
    RefreshButtons();
}

void DressingHistory::BtnUndo() { Replay(undo_, redo_, true); }
void DressingHistory::BtnRedo() { Replay(redo_, undo_, false); }

void DressingHistory::Replay(std::vector<Step>& from, std::vector<Step>& to, bool back) {
    if (from.empty()) return;
    Step step = std::move(from.back());
    from.pop_back();
    Log::Info(std::string(back ? "Undo: " : "Redo: ") + DressingStepName(step.kind));
    Put(back ? step.before : step.after);
    to.push_back(std::move(step));
    RefreshButtons();
}

// Makes the dolls match the outfit in a fixed order: equip what is missing, take off what is
// extra, then restore hues and variants, the pending list and the views.
void DressingHistory::Put(const Outfit& outfit) {
    GameDressUp* gdu = dressUp.Get();
    if (!gdu) return;
    applying_ = true;
    for (size_t i = 0; i < outfit.worn.size(); ++i) {
        Doll* doll = gdu->DollAt(static_cast<int>(i));
        if (!doll) continue;
        const auto& wanted = outfit.worn[i];
        // Sets first: they bring their parts. A set has no id, so it goes on unrecorded; the pending list is
        // put back whole below.
        for (bool sets : {true, false})
            for (auto& ref : wanted)
                if (EquippableItem* t = ref.Get(); t && t->inHeadAndBody == sets && !doll->HasItemEquipped(t)) doll->EquipItem(t, !sets);
        // Read again after the equipping, so anything that came on along with a wanted item but
        // isn't wanted itself is taken off here.
        for (EquippableItem* t : WornTemplates(*doll))
            if (!Wanted(wanted, t)) doll->UnequipItem(t, true);
        // Comes after the equipping, since only now do the copies that carry the colours exist. A
        // value that already matches the store is left alone.
        for (EquippableItem* copy : doll->GetDisplplayedItemsList()) {
            RestoringDollState& store = RestoringDollState::Inst();
            if (auto h = outfit.hues.find(copy->Name()); h != outfit.hues.end() && gdu->colorChange)
                if (store.GetItemColorCount(copy->Name(), gdu->current_couple_id) != h->second) gdu->colorChange->SetHueOf(copy, h->second);
            if (auto v = outfit.variants.find(copy->Name()); v != outfit.variants.end() && ColorPanelItems::instance())
                if (store.LoadEyeespuple(copy->Name(), gdu->current_couple_id) != v->second)
                    ColorPanelItems::instance()->SetVariantOf(copy, v->second);
        }
    }
    // Must follow the equip and unequip calls, which may record changes of their own; replacing
    // the whole list discards those.
    auto& pending = RestoringDollState::Inst().tempSave;
    pending.clear();
    for (auto& text : outfit.pending) pending.emplace_back(text);
    gdu->RefreshAfterOutfitChange();
    // Taken from the dolls rather than copied from outfit, so the next step is compared with what
    // is really worn. applying_ is cleared only after this.
    current_ = Take();
    applying_ = false;
}

// Leaves dressing_ alone; the start and end handlers set it themselves.
void DressingHistory::Reset() {
    undo_.clear();
    redo_.clear();
    current_ = Outfit{};
    RefreshButtons();
}

void DressingHistory::RefreshButtons() {
    // Accepts a missing button, and a button without an OpacityGroup is switched but not faded.
    auto grey = [](Button* b, bool can) {
        if (!b) return;
        b->interactable = can;
        if (auto* group = b->Owner()->GetComponent<OpacityGroup>()) group->alpha = can ? 1.0f : kGreyedAlpha;
    };
    grey(btnUndo.Get(), CanUndo());
    grey(btnRedo.Get(), CanRedo());
}
