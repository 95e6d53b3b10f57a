/*
 * Turns the current frame into a PNG file, with the work split between two threads. `Grab` needs
 * the renderer, so it runs first and hands over a plain pixel buffer; `PictureJob` takes ownership
 * of that buffer, and its worker checks the size, enlarges it with `Scale` and passes it to the
 * caller's writer. The worker fills `result_` before it raises `done_`, so a reader must see
 * `Done()` or call `Wait()` before touching the result. Failures come back as false or `ok ==
 * false`, with a text that says why.
 */
#include "platform/ScreenCapture.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/RenderSystem.h"
#include "platform/WorkerThread.h"

namespace fs = std::filesystem;

// On failure `out` is left empty and `error` is set, so a caller never sees pixels from an earlier
// grab.
bool ScreenCapture::Grab(DecodedImage& out, std::string& error, const std::vector<const SceneObject*>& leaveOut) {
    out = DecodedImage{};
    RenderSystem* rs = Engine::HasCurrent() ? Engine::Current().GetRenderSystem() : nullptr;
    if (!rs) {
        error = "this run has no renderer";
        return false;
    }
    // A capture that reports success but yields no pixels counts as a failure too.
    if (!rs->Capture(out, leaveOut) || out.Empty()) {
        out = DecodedImage{};
        error = "the frame could not be read back";
        return false;
    }
    return true;
}

DecodedImage ScreenCapture::Scale(const DecodedImage& in, int factor) {
    // The empty case has to leave here: the clamps in `at` would otherwise get an upper bound of
    // -1, below their lower bound.
    if (factor < 2 || in.Empty()) return in;
    DecodedImage out;
    out.width = in.width * factor;
    out.height = in.height * factor;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    const float inv = 1.0f / static_cast<float>(factor);
    // Reads past an edge repeat the edge pixel, so the loops below can ask for neighbours at -1 or
    // at the width without a special case.
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, in.width - 1);
        y = std::clamp(y, 0, in.height - 1);
        return static_cast<float>(
            in.rgba[(static_cast<size_t>(y) * static_cast<size_t>(in.width) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)]);
    };
    for (int y = 0; y < out.height; ++y) {
        // Sample centres: output pixel centre mapped back into the source.
        const float sy = (static_cast<float>(y) + 0.5f) * inv - 0.5f;
        // It has to be floor, not a plain cast. With factor 2, output row 0 maps to sy = -0.25,
        // giving y0 = -1 and fy = 0.75, and both rows clamp to source row 0. A cast would give y0
        // = 0 and fy = -0.25, which extrapolates beyond the source values.
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - static_cast<float>(y0);
        uint8_t* row = &out.rgba[static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4];
        for (int x = 0; x < out.width; ++x) {
            const float sx = (static_cast<float>(x) + 0.5f) * inv - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - static_cast<float>(x0);
            for (int c = 0; c < 4; ++c) {
                const float top = at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx;
                const float bottom = at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx;
                // The four weights lie in 0..1 and add up to 1, so the rounded value stays within
                // 0..255 and fits the byte.
                row[static_cast<size_t>(x) * 4 + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return out;
}

bool ScreenCapture::WritePNG(const DecodedImage& image, const std::string& path, std::string& error) {
    // The codec writes beside the name and renames over it, removing its own temporary file on failure.
    return ImageCodec::SavePNG(image, path, error);
}

bool ScreenCapture::WriteNewPNG(const DecodedImage& image, const std::string& folder, const std::string& baseName, std::string& pathOut,
                                std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The second test catches a path that exists but is something other than a folder; `ec` is
    // then clear, hence the fixed text in the message.
    if (ec || !fs::is_directory(folder, ec)) {
        error = "the pictures folder " + folder + " can't be made: " + (ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    // Encoded under a name of its own first; the picture then gets its final name by a link, which fails
    // rather than replace a file that appeared meanwhile.
    const std::string temp = (fs::path(folder) / ("." + baseName + "-" + std::to_string(getpid()) + ".part.png")).string();
    if (!ImageCodec::SavePNG(image, temp, error)) {
        fs::remove(temp, ec);
        return false;
    }
    // Tries "name.png", then "name (2).png" up to "name (999).png", and gives up after that.
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? baseName + ".png" : baseName + " (" + std::to_string(n) + ").png";
        const std::string path = (fs::path(folder) / name).string();
        // A hard link needs both names on one file system, which holds because the temporary file
        // sits in the same folder. Once linked, removing the temporary name leaves the picture
        // under its final one.
        if (::link(temp.c_str(), path.c_str()) == 0) {
            fs::remove(temp, ec);
            pathOut = path;
            return true;
        }
        if (errno == EEXIST) continue;
        // Folders that take no links (some removable cards): a rename to a name that is free now.
        if (fs::exists(path, ec)) continue;
        fs::rename(temp, path, ec);
        if (!ec) {
            pathOut = path;
            return true;
        }
        error = "the picture could not be named " + path + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    error = "every name for " + baseName + " in " + folder + " is taken";
    fs::remove(temp, ec);
    return false;
}

// The name is only accurate to the second, so two shots within one second share it and
// `WriteNewPNG` has to number the later one. `localtime_r` fills a local struct instead of the
// buffer that `localtime` shares between threads.
std::string ScreenCapture::DatedName(const std::string& prefix) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H-%M-%S", &local);
    return prefix + " " + buf;
}

// The worker writes through `this`, so the job must stay at one address until the thread has
// ended.
PictureJob::PictureJob(DecodedImage screen, int factor, Writer write) {
    worker_ = WorkerThread::Start([this, screen = std::move(screen), factor, write = std::move(write)]() mutable {
        PictureResult r;
        // Multiplied as long long so that a huge factor can't overflow before the limit is tested.
        // A 4000x2000 screen at factor 3 gives 12000x6000 and is refused before memory for it is
        // allocated.
        const long long w = static_cast<long long>(screen.width) * std::max(1, factor);
        const long long h = static_cast<long long>(screen.height) * std::max(1, factor);
        if (screen.Empty()) {
            r.error = "there is no picture to write";
        } else if (w > ScreenCapture::kMaxSide || h > ScreenCapture::kMaxSide) {
            r.error =
                "a " + std::to_string(w) + "x" + std::to_string(h) + " picture is larger than " + std::to_string(ScreenCapture::kMaxSide);
        } else {
            DecodedImage big = ScreenCapture::Scale(screen, factor);
            r.width = big.width;
            r.height = big.height;
            r.ok = write(big, r.path, r.error);
        }
        result_ = std::move(r);
        // The release store pairs with the acquire load in `Done()`: whoever reads true also sees
        // the finished `result_`. It must stay after the assignment.
        done_.store(true, std::memory_order_release);
    });
}

// Without the join, the worker could write into a destroyed job, and destroying a joinable
// `std::thread` ends the program.
PictureJob::~PictureJob() { Wait(); }

void PictureJob::Wait() {
    // A joined thread is no longer joinable, so repeated calls return at once.
    if (worker_.joinable()) worker_.join();
}
