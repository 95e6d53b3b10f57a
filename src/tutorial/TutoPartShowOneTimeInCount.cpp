/*
 * Counts how often its object is enabled and shows a hint window at one chosen count. OnEnable
 * checks the window and starts CountShowing, which gives a list one frame to fill, stops if too
 * few entries show, and otherwise raises the stored count and sets the window by it.
 */
#include "tutorial/TutoPartShowOneTimeInCount.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

DEFINE_TYPE(TutoPartShowOneTimeInCount, TypeBuilder<TutoPartShowOneTimeInCount>("TutoPartShowOneTimeInCount")
                                            .Base<Component>()
                                            .Field("tutorWindow", &TutoPartShowOneTimeInCount::tutorWindow)
                                            .Field("startAfterCount", &TutoPartShowOneTimeInCount::startAfterCount)
                                            .Field("entries", &TutoPartShowOneTimeInCount::entries, CanBeNull)
                                            .Field("minEntries", &TutoPartShowOneTimeInCount::minEntries, CanBeZero))

void TutoPartShowOneTimeInCount::OnEnable() {
    SceneObject* window = tutorWindow.Get();
    if (!window) {
        Log::Error("TutoPartShowOneTimeInCount on " + Name() + ": tutorWindow is not set; no hint is shown");
        return;
    }
    // Hidden until the entries are known: the list fills itself as it is shown, after this. (Without a list
    // the count runs to its end at once.)
    if (entries) window->SetActive(false);
    StartSequence(CountShowing());
}

Sequence TutoPartShowOneTimeInCount::CountShowing() {
    if (SceneObject* list = entries.Get()) {
        co_await NextFrame();
        int shown = 0;
        for (auto& child : list->Children()) shown += child->ActiveSelf() ? 1 : 0;
        if (shown < minEntries) co_return;
    }
    SceneObject* window = tutorWindow.Get();
    if (!window) co_return;
    // Windows with the same name share one count, and a renamed window starts again from 0.
    const std::string& key = window->name;
    const int c = Preferences::GetInt(key, 0);
    // With startAfterCount 2, stored 0 becomes 1 (hidden), 1 becomes 2 (shown), 2 becomes 3
    // (hidden); from 3 on neither count nor window is touched.
    if (c < startAfterCount + 1) {
        Preferences::SetInt(key, c + 1);
        window->SetActive(c + 1 == startAfterCount);
    }
}
