/*
 * Takes a picture of the frame and has it written as a PNG by a job, with listeners told later.
 * Capture grabs the pixels and starts the job, Update waits for the delivery time, and FinishNow
 * waits for the job and delivers its result. `job_` holds the one picture under way: while it is
 * set Capture refuses another, and Deliver or OnDestroy empties it.
 */
#include "platform/ScreenshotExporter.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/ScreenCapture.h"
#include "platform/Time.h"

DEFINE_TYPE(ScreenshotExporter, TypeBuilder<ScreenshotExporter>("ScreenshotExporter")
                                    .Base<Component>()
                                    .Field("resolutionMultiplier", &ScreenshotExporter::resolutionMultiplier)
                                    .Field("hideForShot", &ScreenshotExporter::hideForShot)
                                    .Field("fileNamePrefix", &ScreenshotExporter::fileNamePrefix)
                                    .Method("Capture", ArgKind::None, [](ScreenshotExporter& e, const MethodArg&) { e.Capture(); }))

ExportNotification& ScreenshotExporter::ExportSucceeded() {
    static ExportNotification n;
    return n;
}

ExportNotification& ScreenshotExporter::ExportFailed() {
    static ExportNotification n;
    return n;
}

// A positive value on the component wins over the setting, which falls back to 2. The result is
// held to 1..8 and truncated, so 2.7 gives 2 and 20 gives 8; the negated test also turns a NaN
// into 1.
int ScreenshotExporter::Multiplier() const {
    double m = resolutionMultiplier > 0 ? resolutionMultiplier : Settings::GetNumber("screenshotMultiplier", 2);
    if (!(m >= 1)) m = 1;
    if (m > 8) m = 8;
    return static_cast<int>(m);
}

std::string ScreenshotExporter::Folder() { return Application::picturesPath(); }

bool ScreenshotExporter::Capture() {
    if (job_) {
        Log::Info("Screenshot: the last picture is still being written; this one is not taken");
        return false;
    }
    std::vector<const SceneObject*> leaveOut;
    for (auto& o : hideForShot)
        if (SceneObject* obj = o.Get()) leaveOut.push_back(obj);
    DecodedImage screen;
    std::string error;
    if (!ScreenCapture::Grab(screen, error, leaveOut)) {
        Log::Error("Screenshot failed: " + error);
        ExportFailed().Invoke({});
        return false;
    }
    const std::string folder = Folder();
    const std::string base = ScreenCapture::DatedName(fileNamePrefix.empty() ? Application::productName() : fileNamePrefix);
    // Folder and name are copied into the lambda, so the writing uses nothing of this component.
    job_ = std::make_shared<PictureJob>(std::move(screen), Multiplier(),
                                        [folder, base](const DecodedImage& img, std::string& path, std::string& err) {
                                            if (folder.empty()) {
                                                err = "no pictures folder is set";
                                                return false;
                                            }
                                            return ScreenCapture::WriteNewPNG(img, folder, base, path, err);
                                        });
    deliverAt_ = Time::unscaledTime() + kDeliverAfterSeconds;
    return true;
}

void ScreenshotExporter::Update() {
    if (job_ && Time::unscaledTime() >= deliverAt_) FinishNow();
}

// Can be called before the delivery time; without a job it does nothing. The wait comes first
// because Deliver reads the finished result.
void ScreenshotExporter::FinishNow() {
    if (!job_) return;
    job_->Wait();
    Deliver();
}

void ScreenshotExporter::Deliver() {
    // `job_` is emptied before the listeners run, so one that calls Capture again is not refused.
    // The local pointer keeps the result alive until they have returned.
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
    // The worker finishes its file; nobody is left to tell.
    if (job_) job_->Wait();
    job_.reset();
}
