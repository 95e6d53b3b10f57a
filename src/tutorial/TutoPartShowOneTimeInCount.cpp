/*
 * Counts the activations of its object in the preferences and switches the hint window on or off
 * from that count.
 */
#include "tutorial/TutoPartShowOneTimeInCount.h"

#include "platform/Application.h"
#include "platform/Log.h"

DEFINE_TYPE(TutoPartShowOneTimeInCount, TypeBuilder<TutoPartShowOneTimeInCount>("TutoPartShowOneTimeInCount")
                                            .Base<Component>()
                                            .Field("tutorWindow", &TutoPartShowOneTimeInCount::tutorWindow)
                                            .Field("startAfterCount", &TutoPartShowOneTimeInCount::startAfterCount))

void TutoPartShowOneTimeInCount::OnEnable() {
    SceneObject* window = tutorWindow.Get();
    if (!window) {
        Log::Error("TutoPartShowOneTimeInCount on " + Name() + ": tutorWindow is not set; no hint is shown");
        return;
    }
    const std::string& key = window->name;
    const int c = Preferences::GetInt(key, 0);
    // With startAfterCount 2, the first activation stores 1 and hides the window, the second
    // stores 2 and shows it, the third stores 3 and hides it; later ones change nothing.
    if (c < startAfterCount + 1) {
        Preferences::SetInt(key, c + 1);
        window->SetActive(c + 1 == startAfterCount);
    }
}
