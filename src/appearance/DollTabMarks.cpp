/*
 * Polls the controller every frame and repaints the marks and button alphas only when the viewed
 * tab list has changed.
 */
#include "appearance/DollTabMarks.h"

#include "core/GameDressUp.h"
#include "platform/ui/Image.h"

DEFINE_TYPE(DollTabMarks, TypeBuilder<DollTabMarks>("DollTabMarks")
                              .Base<Component>()
                              .Field("marks", &DollTabMarks::marks, CanBeEmpty)
                              .Field("buttons", &DollTabMarks::buttons, CanBeEmpty)
                              .Field("fadedAlpha", &DollTabMarks::fadedAlpha, CanBeZero))

void DollTabMarks::Update() {
    GameDressUp* game = GameDressUp::Instance();
    // Without a controller the index is -1, which matches no entry: the marks go off and the
    // buttons fade. shown_ starts at -2, so even this is applied on the first Update.
    const int viewed = game ? game->ViewedItemGroupListIndex() : -1;
    if (viewed == shown_) return;
    shown_ = viewed;
    for (size_t i = 0; i < marks.size(); ++i) ShowObject(marks[i], static_cast<int>(i) == viewed);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Image* img = buttons[i].Get()) img->color.a = static_cast<int>(i) == viewed ? 1.0f : fadedAlpha;
}
