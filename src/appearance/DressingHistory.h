#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/DressingStep.h"
#include "platform/core/Component.h"

class Button;
class Doll;
class EquippableItem;
class GameDressUp;

// Undo and redo of the dressing steps of the couple being dressed, back to the start of its dressing game.
// It listens to the controller's dressing events and keeps, for every step, the couple's outfit before and
// after it: what each doll wears, the hues and variants of the worn copies, and the pending saved list.
// Undo and redo put that outfit back through the dolls' own equip and unequip, so the copies, hiding, voice,
// marks and outfit check behave as for taps.
class DressingHistory : public Component {
    COMPONENT_TYPE(DressingHistory)
public:
    Ref<GameDressUp> dressUp;
    // Greyed (not interactable) while there is nothing to undo or redo.
    Ref<Button> btnUndo;
    Ref<Button> btnRedo;

    void Start() override;
    void OnDestroy() override;

    void BtnUndo();
    void BtnRedo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // One couple's dressing state.
    struct Outfit {
        std::vector<std::vector<Ref<EquippableItem>>> worn;  // per entry of is_active_doll, in slot order
        std::map<std::string, float> hues;  // worn recolourable copy -> stored hue
        std::map<std::string, int> variants;  // worn copy with variants -> stored variant
        std::vector<std::string> pending;  // the pending saved list, in order
        bool operator==(const Outfit& o) const;
    };
    Outfit Take() const;

private:
    struct Step {
        DressingStep kind;
        Outfit before, after;
    };
    void OnStep(DressingStep kind);
    // Takes the last step of `from`, puts back the outfit before it (back) or after it, and keeps it in `to`.
    void Replay(std::vector<Step>& from, std::vector<Step>& to, bool back);
    void Reset();
    void Put(const Outfit& outfit);
    void RefreshButtons();

    std::vector<Step> undo_, redo_;
    Outfit current_;
    bool dressing_ = false;
    bool applying_ = false;
    int stepSubscription_ = 0, startSubscription_ = 0, endSubscription_ = 0;
};
