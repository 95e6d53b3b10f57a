#pragma once
#include <vector>

#include "appearance/CoupleElement.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class Animator;
class Panel_BG_Rewards;

// The identity of one podium element of the couple list, on its root: its list position and couple id, which
// the couple selection and the portrait read from here. It also grants the couple's pending achievement when
// the element is created, opens the chest to announce it, animates the achievement slots and shows the
// one-time delete hint (one card
// of the list, once it is in view).
class DataAchives : public Component, public CoupleElement {
    COMPONENT_TYPE(DataAchives)
public:
    // Slot 0 first; each carries an animator with the flags "alreadyStayAchive" and "ShowAchive".
    std::vector<Ref<SceneObject>> achives;
    int id = 0;  // position in the couple list
    int couple_id = 0;  // the couple of this element
    Ref<SceneObject> button_delete;
    Ref<SceneObject> block;  // blocks input while the delete hint plays
    Ref<SceneObject> finger_trash;  // the delete hint's pointer
    Ref<SceneObject> centr;  // the hint waits until its card is in view of this area (empty: the list's viewport)
    Ref<Animator> chestAnim;
    Ref<Panel_BG_Rewards> panel_BG_Rewards;  // looked up when an award is granted

    int ElementCoupleId() const override { return couple_id; }

    void GiveAchiveWithWin(int number);
    void SetAlreadyAchive(int number);
    void ShowNewWinAchice(int number);
    Sequence ShowAchiveInMyQueue(int number);
    // How long the chest stays open when it announces a new achievement.
    static constexpr float kAnnouncementSeconds = 5.0f;
    Sequence StopShowAnimFinger_Trash();

    void Awake() override;
    void Start() override;
    // A hint cut short (the list hidden or rebuilt while it plays) is not counted as shown, and leaves no mark
    // that would hold back the next card's hint.
    void OnDisable() override;

private:
    Animator* SlotAnimator(int number) const;
    Sequence ShowHintWhenInView();
    bool HintInView() const;
    bool AnotherElementHints() const;

    bool hinting_ = false;
};
