/*
 * Passes the animation's events on: a star event makes the bar add one star, and the end event
 * lets it lower its flag and settle its progress.
 */
#include "progression/MotionEventHangler.h"

#include "platform/core/Log.h"
#include "progression/ItemForStars.h"

DEFINE_TYPE(MotionEventHangler, TypeBuilder<MotionEventHangler>("MotionEventHangler")
                                    .Base<Component>()
                                    .Field("itemForStars", &MotionEventHangler::itemForStars)
                                    .Method("OnAnimationEvent", &MotionEventHangler::OnAnimationEvent)
                                    .Method("OnAnimationEnd", &MotionEventHangler::OnAnimationEnd))

void MotionEventHangler::OnAnimationEvent() {
    if (ItemForStars* bar = itemForStars.Get()) bar->AddInProgressBar();
    else Log::Error("MotionEventHangler on object " + Name() + ": itemForStars is not set; the star is not added to the bar");
}

// A missing itemForStars is passed over without a log line here; the star event reports it.
void MotionEventHangler::OnAnimationEnd() {
    if (ItemForStars* bar = itemForStars.Get()) bar->EndAnim();
}
