#pragma once
// Pictures of the screen for the player to keep: the frame drawn without chosen objects (the buttons and
// panels over the picture), enlarged, encoded as PNG and written on a worker thread, so the frame loop never
// waits for the encoder or the disk.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/RenderBackend.h"

class SceneObject;

struct PictureResult {
    bool ok = false;
    std::string path;  // the file written
    std::string error;  // why nothing was written
    int width = 0, height = 0;
};

class ScreenCapture {
public:
    // Draws the current frame, leaving out `leaveOut` and everything under them, and reads it back at the
    // screen's size. Main thread only.
    static bool Grab(DecodedImage& out, std::string& error, const std::vector<const SceneObject*>& leaveOut = {});
    // Each pixel becomes factor x factor pixels, interpolated between neighbours. A factor below 2 copies.
    static DecodedImage Scale(const DecodedImage& in, int factor);
    // Writes `image` as a new file in `folder` (made if missing): `baseName`.png, else "`baseName` (2).png" and
    // so on. An existing picture is never replaced, and a failed write leaves no file behind. The file is put
    // together in the work folder and linked into `folder`; across file systems, under a hidden name of the
    // game's own in `folder` itself, which RemoveStaleTemporaries clears if a kill cuts the write short.
    static bool WriteNewPNG(const DecodedImage& image, const std::string& folder, const std::string& baseName, std::string& pathOut,
                            std::string& error);
    // The same for a picture encoded already.
    static bool WriteNewPNGBytes(const std::vector<uint8_t>& png, const std::string& folder, const std::string& baseName,
                                 std::string& pathOut, std::string& error);
    // The running engine's own folder for pictures being written (in its cache); empty (the default, and while no
    // engine runs): they are written in the album.
    static void SetWorkFolder(const std::string& folder);
    // What writes cut short by a kill left behind: the work folder's temporaries, and in `album` the hidden
    // temporaries of the game's own naming only. A temporary that a running write holds is kept.
    static void RemoveStaleTemporaries(const std::string& album);
    // Writes `image` to `path`, replacing what is there; no partial file on failure.
    static bool WritePNG(const DecodedImage& image, const std::string& path, std::string& error);
    // "<prefix> 2026-12-25 00-31-05": the local date and time of now.
    static std::string DatedName(const std::string& prefix);

    static constexpr int kMaxSide = 8192;
};

// One new picture written as WriteNewPNG writes it, cut into short steps (a band of PNG rows, then the file), so
// that a run without threads spreads the encoding over its frames; a worker runs the steps back to back.
class NewPictureWrite {
public:
    NewPictureWrite(std::shared_ptr<const DecodedImage> image, std::string folder, std::string baseName);
    // Does the next step; true once the write is finished, written or failed (then Result tells).
    bool Step();
    const PictureResult& Result() const { return result_; }

    static constexpr int kRowsPerStep = 64;

private:
    std::shared_ptr<const DecodedImage> image_;
    std::string folder_, baseName_;
    std::unique_ptr<PngRowEncoder> encoder_;
    bool encoded_ = false;
    PictureResult result_;
};

// One export in flight: enlarge, encode and write on a worker thread. The owner polls Done() from the frame
// loop and reads Result() once; destroying the job waits for the worker.
class PictureJob {
public:
    using Writer = std::function<bool(const DecodedImage&, std::string& pathOut, std::string& error)>;
    PictureJob(DecodedImage screen, int factor, Writer write);
    ~PictureJob();
    PictureJob(const PictureJob&) = delete;
    PictureJob& operator=(const PictureJob&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Valid once Done().
    const PictureResult& Result() const { return result_; }
    // Blocks until the worker has finished (tests, shutdown).
    void Wait();

private:
    PictureResult result_;
    std::atomic<bool> done_{false};
    std::thread worker_;
};
