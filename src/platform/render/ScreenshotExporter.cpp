/*
 * Makes a photo of the scene in stages spread over frames, so the game keeps running meanwhile.
 * Capture asks the render system for the rasters the photo needs, TakeNow begins drawing it in
 * shares, StartWriting hands the drawn picture to a background lane, and Deliver tells the
 * listeners. Update carries the photo from stage to stage, while FinishNow runs what is left in
 * one call. The stage is held in preparing_, drawing_, writing_ and written_; prepared_ holds the
 * rasters that have to be given back through Forget.
 */
#include "platform/render/ScreenshotExporter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/scene/Resources.h"

DEFINE_TYPE(ScreenshotExporter, TypeBuilder<ScreenshotExporter>("ScreenshotExporter")
                                    .Base<Component>()
                                    .Field("resolutionMultiplier", &ScreenshotExporter::resolutionMultiplier)
                                    .Field("hideForShot", &ScreenshotExporter::hideForShot)
                                    .Field("photoCamera", &ScreenshotExporter::photoCamera, CanBeNull)
                                    .Field("fileNamePrefix", &ScreenshotExporter::fileNamePrefix)
                                    .Method("Capture", ArgKind::None, [](ScreenshotExporter& e, const MethodArg&) { e.Capture(); }))

namespace {
// The running engine's listeners.
struct ExportNotifications {
    ExportNotification succeeded, failed;
};
}  // namespace

// The two lists live in the engine's state, so the exporters of one engine share their listeners.
ExportNotification& ScreenshotExporter::ExportSucceeded() { return Engine::Current().State<ExportNotifications>().succeeded; }

ExportNotification& ScreenshotExporter::ExportFailed() { return Engine::Current().State<ExportNotifications>().failed; }

// A component value above 0 wins over the setting, and the result is a whole number from 1 to 8: a
// setting of 2.7 gives 2, one of 20 gives 8. The test is written !(m >= 1) so that a NaN ends up
// as 1 too.
int ScreenshotExporter::Multiplier() const {
    double m = resolutionMultiplier > 0 ? resolutionMultiplier : Settings::GetNumber("screenshotMultiplier", 2);
    if (!(m >= 1)) m = 1;
    if (m > 8) m = 8;
    return static_cast<int>(m);
}

std::string ScreenshotExporter::Folder() { return Application::picturesPath(); }

std::vector<const SceneObject*> ScreenshotExporter::LeaveOut() const {
    std::vector<const SceneObject*> leaveOut;
    for (auto& o : hideForShot)
        if (SceneObject* obj = o.Get()) leaveOut.push_back(obj);
    return leaveOut;
}

// Run by Capture and again by TakeNow, since the camera, the renderer and the screen size may
// change in the frames between. The size is filled in only when it returns true.
bool ScreenshotExporter::Frame(Camera*& camera, int& width, int& height, std::string& error) const {
    Engine& e = Engine::Current();
    camera = photoCamera.Get();
    if (!camera) camera = Camera::Main();
    if (!e.GetRenderSystem() || !camera) {
        error = !e.GetRenderSystem() ? "this run has no renderer" : "the scene has no camera";
        return false;
    }
    // The screen's shape, the multiplier times its size, no side past what a picture may have.
    const Vec2 screen = e.ScreenSize();
    double w = std::round(screen.x * Multiplier()), h = std::round(screen.y * Multiplier());
    // Both sides are divided by the same factor, which keeps the screen's shape, and floor keeps
    // them within the limit. Were the limit 8192, a 1080x2400 screen times 8 would be 8640x19200,
    // over 2.34, and the photo 3686x8192.
    const double over = std::max(w, h) / ScreenCapture::kMaxSide;
    if (over > 1) {
        w = std::floor(w / over);
        h = std::floor(h / over);
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ScreenshotExporter::Capture() {
    if (IsExporting()) {
        Log::Info("Screenshot: the last picture is still being written; this one is not taken");
        return false;
    }
    Camera* camera = nullptr;
    int w = 0, h = 0;
    std::string error;
    if (!Frame(camera, w, h, error)) {
        Log::Error("Screenshot failed: " + error);
        ExportFailed().Invoke({});
        return false;
    }
    // The pictures of the photo are rasterised at its size off the frame; it is drawn once they are ready.
    std::string prefix = fileNamePrefix.empty() ? Application::productName() : fileNamePrefix;
    if (!IsSinglePathName(prefix)) {
        // A designer prefix with a separator or ".." would place the picture outside the album.
        Log::Error("ScreenshotExporter on object " + Name() + ": fileNamePrefix '" + Log::Excerpt(prefix, 120) +
                   "' is not a single name; the product name is used");
        prefix = Application::productName();
    }
    base_ = ScreenCapture::DatedName(prefix);
    shotAt_ = Time::unscaledTime();
    deliverAt_ = shotAt_ + kDeliverAfterSeconds;
    written_ = false;
    prepared_ = Engine::Current().GetRenderSystem()->PrepareView(*camera, w, h, LeaveOut(), kPicturesDueFrames);
    preparing_ = true;
    // With nothing left to rasterise, the drawing starts in this same call. The shot counts as
    // accepted by now, so a later failure is told through ExportFailed and not by the return
    // value.
    if (Engine::Current().GetResources().Sized().Done(prepared_)) TakeNow();
    return true;
}

void ScreenshotExporter::TakeNow() {
    preparing_ = false;
    Camera* camera = nullptr;
    int w = 0, h = 0;
    std::string error;
    if (Frame(camera, w, h, error))
        drawing_ = Engine::Current().GetRenderSystem()->BeginCaptureView(*camera, w, h, error, LeaveOut(), kPixelsPerFrame);
    if (!drawing_) {
        // The exchange empties prepared_ as it gives the rasters back, so a later Forget has
        // nothing to release a second time.
        Engine::Current().GetResources().Sized().Forget(std::exchange(prepared_, {}));
        Log::Error("Screenshot failed: " + error);
        ExportFailed().Invoke({});
    }
}

void ScreenshotExporter::StartWriting() {
    std::shared_ptr<SpreadCapture> drawn = std::move(drawing_);
    // The draws held their rasters until the last share; the screen's budget holds again.
    Engine::Current().GetResources().Sized().Forget(std::exchange(prepared_, {}));
    if (!drawn->Ok()) {
        Log::Error("Screenshot failed: " + drawn->Error());
        ExportFailed().Invoke({});
        return;
    }
    // The pixels are moved out of the capture, not copied, and the write shares their ownership.
    // The job therefore needs nothing of this component once it is submitted.
    auto write = std::make_shared<NewPictureWrite>(std::make_shared<const DecodedImage>(std::move(drawn->Picture())), Folder(), base_);
    drawn.reset();
    writing_ = true;
    lane_ = "pictures:" + Folder();
    Ref<ScreenshotExporter> self(this);
    // Due when the result is told: a fixed-step run's frames never wait for the encoder or the disk.
    const float left = std::max(0.0f, deliverAt_ - Time::unscaledTime());
    // Counted at 60 frames a second: 0.25 s left gives 15 + 1 = 16 frames, and a delivery time
    // already past gives 1.
    const auto dueFrames = static_cast<unsigned>(std::ceil(left * 60)) + 1;
    Engine::Current().Background().SubmitSteps([write] { return write->Step(); },
                                               [self, write] {
                                                   // The component may be destroyed while the worker
                                                   // writes; then the Ref gives null and the result is
                                                   // dropped.
                                                   if (ScreenshotExporter* me = self.Get()) {
                                                       me->result_ = write->Result();
                                                       me->writing_ = false;
                                                       me->written_ = true;
                                                   }
                                               },
                                               lane_, dueFrames);
}

void ScreenshotExporter::Update() {
    // A picture not all of whose rasters came in time is drawn with what there is.
    if (preparing_ &&
        (Engine::Current().GetResources().Sized().Done(prepared_) || Time::unscaledTime() >= shotAt_ + kWaitForPicturesSeconds)) {
        TakeNow();
        return;  // the frame of the recording draws nothing of the photo yet
    }
    // Each call draws one share, and drawing_ stays set until Step reports the last one.
    if (drawing_ && drawing_->Step()) StartWriting();
    if (written_ && Time::unscaledTime() >= deliverAt_) Deliver();
}

void ScreenshotExporter::FinishNow() {
    BackgroundTasks& tasks = Engine::Current().Background();
    if (preparing_) {
        tasks.WaitIdle();
        tasks.Deliver(false);
        TakeNow();
    }
    // The loop ends either with no drawing at all or with a fully drawn one still in drawing_,
    // which the next line hands on. Each stage here may start the following one, so the checks
    // have to keep this order.
    while (drawing_ && !drawing_->Step()) {}
    if (drawing_) StartWriting();
    if (writing_) {
        tasks.WaitLane(lane_);
        tasks.Deliver(false);
    }
    if (written_) Deliver();
}

void ScreenshotExporter::Deliver() {
    // The flag and the result are reset before the listeners run, so a handler that calls Capture
    // again does not have its new state overwritten here.
    written_ = false;
    const PictureResult r = std::move(result_);
    result_ = {};
    const ScreenshotResolution size{r.width, r.height};
    if (r.ok) {
        Log::Info("Screenshot exported to " + r.path + " (" + std::to_string(r.width) + "x" + std::to_string(r.height) + ")");
        Application::PictureSaved(r.path);
        ExportSucceeded().Invoke(size);
    } else {
        Log::Error("Screenshot export failed: " + r.error);
        ExportFailed().Invoke(size);
    }
}

void ScreenshotExporter::OnDestroy() {
    // Only these two stages still hold rasters; StartWriting has given them back before a write
    // begins.
    if (preparing_ || drawing_) Engine::Current().GetResources().Sized().Forget(std::exchange(prepared_, {}));
    preparing_ = false;
    drawing_.reset();
    // A write under way finishes its file on the worker; nobody is left to tell.
    writing_ = false;
    written_ = false;
}
