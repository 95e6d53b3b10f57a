#pragma once
// The screenshot capture-and-export package's component, configured in the scene: it draws the scene anew
// through its photo camera into a picture the multiplier times the screen's size (pictures rasterised for that
// size, so the larger photo has the detail too), without the objects in `hideForShot`, writes it into the
// gallery folder under a dated name, and tells the listeners whether that worked.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RenderBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ScreenCapture.h"

class Camera;
class SpreadCapture;

// The exported picture's size, as the notifications pass it.
struct ScreenshotResolution {
    int width = 0, height = 0;
};

// Handlers keyed by their subscriber, so one subscriber can take its handler off (and never hold it twice).
class ExportNotification {
public:
    using Handler = std::function<void(const ScreenshotResolution&)>;
    void Add(const void* key, Handler handler) { handlers_.emplace_back(key, std::move(handler)); }
    void Remove(const void* key) {
        std::erase_if(handlers_, [&](auto& h) { return h.first == key; });
    }
    size_t Count() const { return handlers_.size(); }
    void Invoke(const ScreenshotResolution& r) const {
        auto copy = handlers_;  // a handler may unsubscribe
        for (auto& [key, fn] : copy)
            if (fn) fn(r);
    }

private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

class ScreenshotExporter : public Component {
    COMPONENT_TYPE(ScreenshotExporter)
public:
    // 0: the settings' "screenshotMultiplier" (2 when absent).
    int resolutionMultiplier = 0;
    // The game's buttons and panels: left out of the picture, still on screen.
    std::vector<Ref<SceneObject>> hideForShot;
    // The framing of the photo (a camera of its own, usually disabled); unset: the main camera as it is now.
    Ref<Camera> photoCamera;
    // Empty: the product name.
    std::string fileNamePrefix;

    // The result is told this long (game time) after the shot: the worker has that long before the frame loop
    // waits for it, and a run at any speed (a phone, a headless script) sees the popup at the same moment.
    static constexpr float kDeliverAfterSeconds = 0.4f;

    static ExportNotification& ExportSucceeded();
    static ExportNotification& ExportFailed();

    // Takes the picture (drawn as soon as its pictures are rasterised for its size, off the frame, over a few
    // frames behind the shutter's flash) and starts writing it; false (with a log line) while a picture is still
    // being made or written, or when there is nothing to draw with.
    bool Capture();
    bool IsExporting() const { return preparing_ || drawing_ != nullptr || writing_; }
    // Pixels of the photo drawn at each frame: about two screens' worth of a phone, a few frames for the photo.
    static constexpr double kPixelsPerFrame = 1080.0 * 1920 * 0.75;
    // The longest the photo waits for its pictures (game time, unscaled) before it is drawn with what there is.
    static constexpr float kWaitForPicturesSeconds = 1.0f;
    // A fixed-step run has the photo's pictures this many frames after the shot, whatever its threads' speed: the
    // workers rasterise them beside the frames between, and the photo is still drawn and written by the time its
    // result is told.
    static constexpr unsigned kPicturesDueFrames = 15;
    int Multiplier() const;
    // The folder pictures go to.
    static std::string Folder();
    // Tests: wait for the running export and deliver its result now.
    void FinishNow();

    void Update() override;
    void OnDestroy() override;

private:
    std::vector<const SceneObject*> LeaveOut() const;
    // The camera and the size of the photo.
    bool Frame(Camera*& camera, int& width, int& height, std::string& error) const;
    // Records the photo's draws; the frames after draw it.
    void TakeNow();
    // The photo is drawn: it is written on a worker, in steps.
    void StartWriting();
    void Deliver();
    std::shared_ptr<SpreadCapture> drawing_;
    bool writing_ = false;  // handed to the workers, its result not in yet
    bool written_ = false;  // its result is in, told at deliverAt_
    PictureResult result_;
    std::string lane_;  // the workers' lane of the write
    float deliverAt_ = 0;
    bool preparing_ = false;
    std::vector<std::pair<std::string, int>> prepared_;  // the photo's rasters on their way
    float shotAt_ = 0;
    std::string base_;  // the file name, from the moment of the tap
};
