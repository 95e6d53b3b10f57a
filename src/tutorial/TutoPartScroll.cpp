#include "tutorial/TutoPartScroll.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/ScrollView.h"
#include "tutorial/TutorBrain.h"

DEFINE_TYPE(TutoPartScroll, TypeBuilder<TutoPartScroll>("TutoPartScroll")
                                .Base<TutoPart>()
                                .Field("scrollRect", &TutoPartScroll::scrollRect)
                                .Field("ItemPosOnRect", &TutoPartScroll::ItemPosOnRect, CanBeZero)
                                .Field("waitTime", &TutoPartScroll::waitTime, CanBeZero)
                                .Field("horisontal", &TutoPartScroll::horisontal)
                                .Field("vertical", &TutoPartScroll::vertical)
                                .Field("speed", &TutoPartScroll::speed))

namespace {
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

void TutoPartScroll::DoAnimation() {
    // A repeated start replaces the running sequence; two at once would both move the list and
    // each call NextStep.
    if (move_) StopSequence(move_);
    move_ = StartSequence(ScrollRectMove());
}

void TutoPartScroll::StopStepSequences() {
    TutoPart::StopStepSequences();
    if (move_) StopSequence(move_);
    move_ = 0;
}

Sequence TutoPartScroll::ScrollRectMove() {
    co_await WaitSeconds(waitTime);
    while (true) {
        ScrollView* view = scrollRect.Get();
        if (!view) co_return;
        if (view->Owner()->ActiveSelf()) break;
        co_await NextFrame();
    }
    PlayStepAnimation();
    // The position is carried here rather than read back each frame: a list that fits its view (or one
    // clamped at an end) never moves, and a read-back would keep this step waiting for ever.
    // From the start of the list the step moves one way, as designed (right, or down); a list the player has
    // scrolled past the mark (the tutorial came back here after a stray) moves back to it instead, so the
    // step still ends with the list at its mark.
    if (horisontal) {
        ScrollView* view = scrollRect.Get();
        if (!view) co_return;
        view->StopMovement();
        float pos = view->HorizontalNormalizedPosition();
        const float step = pos <= ItemPosOnRect ? 0.2f : -0.2f;
        while (step > 0 ? pos <= ItemPosOnRect : pos >= ItemPosOnRect) {
            pos += Time::deltaTime() * step * speed;
            if (ScrollView* v = scrollRect.Get()) v->SetHorizontalNormalizedPosition(pos);
            Log::Info("Horiz pos = " + Number(pos));
            Log::Info("need = " + Number(ItemPosOnRect));
            co_await NextFrame();
        }
    }
    if (vertical) {
        ScrollView* view = scrollRect.Get();
        if (!view) co_return;
        view->StopMovement();
        float pos = view->VerticalNormalizedPosition();
        const float step = pos >= ItemPosOnRect ? -0.2f : 0.2f;
        while (step < 0 ? pos >= ItemPosOnRect : pos <= ItemPosOnRect) {
            pos += Time::deltaTime() * step * speed;
            if (ScrollView* v = scrollRect.Get()) v->SetVerticalNormalizedPosition(pos);
            Log::Info("Horiz pos = " + Number(pos));
            Log::Info("need = " + Number(ItemPosOnRect));
            co_await NextFrame();
        }
    }
    (brain ? *brain : TutorBrain::inst()).NextStep();
}
