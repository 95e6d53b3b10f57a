#pragma once
#include "tutorial/TutoPart.h"

class Button;
class EquippableItem;
class EquippableItemGroup;

// A press step whose real button is one of a panel's item buttons (made at run time): after a delay the
// fake button moves over the panel's child at `numberItem` and presses that child's button. With `itemsOf` set
// the child must show an item of that group (the panel shows another group's items after a stray), and an
// item already worn is not taken off: the press only moves the tutorial on.
class TutoPartPressButtonOnScroll : public TutoPart {
    COMPONENT_TYPE(TutoPartPressButtonOnScroll)
public:
    Ref<Button> fakeButton;
    Ref<Button> originalButton;
    Ref<SceneObject> panellItems;
    int numberItem = 0;
    float waitTime = 0.5f;
    Ref<EquippableItemGroup> itemsOf;

    void DoAnimation() override;
    void PressFackeButton();

protected:
    void StopStepSequences() override;
    bool TargetAway() const override;

private:
    SceneObject* Chosen() const;
    EquippableItem* ChosenItem() const;
    bool ChosenIsWorn() const;
    Sequence Whait(float seconds);
    SequenceId whait_ = 0;
    bool placed_ = false;  // the fake button sits over the chosen item
};
