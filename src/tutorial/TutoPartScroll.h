#pragma once
#include "tutorial/TutoPart.h"

class ScrollView;

// A step with no input: the list scrolls by itself to a target position (0.2 of its range per second at
// speed 1), then the tutorial moves on.
class TutoPartScroll : public TutoPart {
    COMPONENT_TYPE(TutoPartScroll)
public:
    Ref<ScrollView> scrollRect;
    float ItemPosOnRect = 0;
    float waitTime = 0;
    bool horisontal = false;
    bool vertical = false;
    float speed = 1;

    void DoAnimation() override;

protected:
    void StopStepSequences() override;

private:
    Sequence ScrollRectMove();
    SequenceId move_ = 0;
};
