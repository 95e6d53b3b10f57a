#pragma once
#include <memory>

#include "platform/core/Component.h"

class AudioClip;
class PictureJob;

// The developer's capture key: P writes the screen to the data folder as <width>_<height>_.png (with the
// shutter sound). Survives scene loads.
class ScreenshotsMaker : public Component {
    COMPONENT_TYPE(ScreenshotsMaker)
public:
    int superSize = 1;
    std::shared_ptr<AudioClip> audioMakeScreenshot;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void TakeScreenshot();

private:
    static constexpr float kReportAfterSeconds = 0.4f;
    void Report();
    std::shared_ptr<PictureJob> job_;
    float reportAt_ = 0;
};
