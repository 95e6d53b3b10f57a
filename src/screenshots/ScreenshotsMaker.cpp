#include "screenshots/ScreenshotsMaker.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Input.h"
#include "sound/AudioUtils.h"

// It holds nothing of a scene: the screen, the data folder and a clip of its own.
DEFINE_TYPE(ScreenshotsMaker, TypeBuilder<ScreenshotsMaker>("ScreenshotsMaker")
                                  .Base<Component>()
                                  .Flags(ProcessWide)
                                  .Field("superSize", &ScreenshotsMaker::superSize)
                                  .Field("audioMakeScreenshot", &ScreenshotsMaker::audioMakeScreenshot, CanBeNull)
                                  .Method("TakeScreenshot", &ScreenshotsMaker::TakeScreenshot))

void ScreenshotsMaker::Awake() { Engine::Current().DontDestroyOnLoad(Owner()->Root()); }

void ScreenshotsMaker::Update() {
    // Told at a fixed moment of game time (waiting for the worker then): a run at any speed logs it on the same frame.
    if (job_ && Time::unscaledTime() >= reportAt_) {
        job_->Wait();
        Report();
    }
    if (Input::GetKeyDown(KeyCode::P)) TakeScreenshot();
}

void ScreenshotsMaker::TakeScreenshot() {
    const Vec2 screen = Engine::Current().ScreenSize();
    const std::string path = Application::persistentDataPath() + "/" + std::to_string(static_cast<int>(screen.x)) + "_" +
                             std::to_string(static_cast<int>(screen.y)) + "_.png";
    if (job_) {  // one file name: the earlier write finishes first
        job_->Wait();
        Report();
    }
    DecodedImage image;
    std::string error;
    if (!ScreenCapture::Grab(image, error)) {
        Log::Error("Screenshot failed: " + error);
        return;
    }
    job_ = std::make_shared<PictureJob>(std::move(image), superSize, [path](const DecodedImage& img, std::string& out, std::string& err) {
        out = path;
        return ScreenCapture::WritePNG(img, path, err);
    });
    reportAt_ = Time::unscaledTime() + kReportAfterSeconds;
    AudioUtils::PlaySound(Engine::Current().FindComponent<AudioSource>(), audioMakeScreenshot);
}

// Told once the file is there, never before.
void ScreenshotsMaker::Report() {
    if (job_->Result().ok) Log::Info("Screenshot saved to " + job_->Result().path);
    else Log::Error("Screenshot could not be written: " + job_->Result().error);
    job_.reset();
}

void ScreenshotsMaker::OnDestroy() {
    if (!job_) return;
    job_->Wait();
    Report();
}
