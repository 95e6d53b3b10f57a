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

ExportNotification& ScreenshotExporter::ExportSucceeded() { return Engine::Current().State<ExportNotifications>().succeeded; }

ExportNotification& ScreenshotExporter::ExportFailed() { return Engine::Current().State<ExportNotifications>().failed; }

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
    if (job_ || preparing_) {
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
    prepared_ = Engine::Current().GetRenderSystem()->PrepareView(*camera, w, h, LeaveOut());
    preparing_ = true;
    if (Engine::Current().GetResources().Sized().Done(prepared_)) TakeNow();
    return true;
}

void ScreenshotExporter::TakeNow() {
    preparing_ = false;
    SizedRasters& sized = Engine::Current().GetResources().Sized();
    Camera* camera = nullptr;
    int w = 0, h = 0;
    DecodedImage screen;
    std::string error;
    const bool shot =
        Frame(camera, w, h, error) && Engine::Current().GetRenderSystem()->CaptureView(*camera, w, h, screen, error, LeaveOut(), false);
    sized.Forget(std::exchange(prepared_, {}));
    if (!shot) {
        Log::Error("Screenshot failed: " + error);
        ExportFailed().Invoke({});
        return;
    }
    const std::string folder = Folder();
    const std::string base = base_;
    job_ = std::make_shared<PictureJob>(std::move(screen), 1, [folder, base](const DecodedImage& img, std::string& path, std::string& err) {
        if (folder.empty()) {
            err = "no pictures folder is set";
            return false;
        }
        return ScreenCapture::WriteNewPNG(img, folder, base, path, err);
    });
}

void ScreenshotExporter::Update() {
    // A picture not all of whose rasters came in time is drawn with what there is.
    if (preparing_ &&
        (Engine::Current().GetResources().Sized().Done(prepared_) || Time::unscaledTime() >= shotAt_ + kWaitForPicturesSeconds))
        TakeNow();
    if (job_ && Time::unscaledTime() >= deliverAt_) FinishNow();
}

void ScreenshotExporter::FinishNow() {
    if (preparing_) {
        BackgroundTasks& tasks = Engine::Current().Background();
        tasks.WaitIdle();
        tasks.Deliver(false);
        TakeNow();
    }
    if (!job_) return;
    job_->Wait();
    Deliver();
}

void ScreenshotExporter::Deliver() {
    std::shared_ptr<PictureJob> job = std::move(job_);
    job_.reset();
    const PictureResult& r = job->Result();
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
    if (preparing_) Engine::Current().GetResources().Sized().Forget(std::exchange(prepared_, {}));
    preparing_ = false;
    // The worker finishes its file; nobody is left to tell.
    if (job_) job_->Wait();
    job_.reset();
}
