#include "platform/render/ScreenCapture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <regex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerThread.h"
#include "platform/render/RenderSystem.h"

namespace fs = std::filesystem;

bool ScreenCapture::Grab(DecodedImage& out, std::string& error, const std::vector<const SceneObject*>& leaveOut) {
    out = DecodedImage{};
    RenderSystem* rs = Engine::HasCurrent() ? Engine::Current().GetRenderSystem() : nullptr;
    if (!rs) {
        error = "this run has no renderer";
        return false;
    }
    if (!rs->Capture(out, leaveOut) || out.Empty()) {
        out = DecodedImage{};
        error = "the frame could not be read back";
        return false;
    }
    return true;
}

DecodedImage ScreenCapture::Scale(const DecodedImage& in, int factor) {
    if (factor < 2 || in.Empty()) return in;
    DecodedImage out;
    out.width = in.width * factor;
    out.height = in.height * factor;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    const float inv = 1.0f / static_cast<float>(factor);
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, in.width - 1);
        y = std::clamp(y, 0, in.height - 1);
        return static_cast<float>(
            in.rgba[(static_cast<size_t>(y) * static_cast<size_t>(in.width) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)]);
    };
    for (int y = 0; y < out.height; ++y) {
        // Sample centres: output pixel centre mapped back into the source.
        const float sy = (static_cast<float>(y) + 0.5f) * inv - 0.5f;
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

namespace {
// The running engine's; a photo's worker thread reads it too.
struct WorkFolder {
    std::mutex mutex;
    std::string path;
};
// None while no engine runs.
std::string WorkFolderPath() {
    if (!Engine::HasCurrent()) return "";
    WorkFolder& folder = Engine::Current().State<WorkFolder>();
    std::lock_guard lock(folder.mutex);
    return folder.path;
}

constexpr const char* kWorkPattern = "photo-XXXXXX.tmp";
constexpr int kTempSuffixLength = 4;  // ".tmp"

// A temporary file of one picture being written. It stays open, and locked, until the picture has its name: a
// start of the game that finds it unlocked knows the write that made it is gone.
struct TempFile {
    int fd = -1;
    std::string path;
    ~TempFile() { Drop(); }
    void Drop() {
        if (fd < 0) return;
        ::unlink(path.c_str());
        ::close(fd);
        fd = -1;
    }
};

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

bool WriteTemp(const std::string& pattern, const std::vector<uint8_t>& bytes, TempFile& out, std::string& error) {
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemps(name.data(), kTempSuffixLength);
    if (fd < 0) {
        error = Reason("cannot create " + pattern, errno);
        return false;
    }
    out.fd = fd;
    out.path = name.data();
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::flock(fd, LOCK_EX);
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Reason("writing " + out.path, n < 0 ? errno : ENOSPC);
            out.Drop();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The bytes are on the disk before any name points at them.
    if (::fsync(fd) != 0) {
        error = Reason("flushing " + out.path + " to the disk", errno);
        out.Drop();
        return false;
    }
    return true;
}

std::string PictureName(const std::string& baseName, int n) {
    return n == 1 ? baseName + ".png" : baseName + " (" + std::to_string(n) + ").png";
}

enum class Placed { Yes, NoLinks, Failed };

// Gives the finished temporary its name in the album by a link, which fails rather than replace a file that
// appeared meanwhile. NoLinks: the two folders are on different file systems, or this one takes no links.
Placed LinkIntoAlbum(const TempFile& temp, const std::string& folder, const std::string& baseName, std::string& pathOut,
                     std::string& error) {
    for (int n = 1; n < 1000; ++n) {
        const std::string path = (fs::path(folder) / PictureName(baseName, n)).string();
        if (::link(temp.path.c_str(), path.c_str()) == 0) {
            pathOut = path;
            return Placed::Yes;
        }
        if (errno == EEXIST) continue;
        if (errno == EXDEV || errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK) return Placed::NoLinks;
        error = Reason("the picture could not be named " + path, errno);
        return Placed::Failed;
    }
    error = "every name for " + baseName + " in " + folder + " is taken";
    return Placed::Failed;
}

void SyncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// The game's own temporaries in the album: "." + "<name> YYYY-MM-DD HH-MM-SS" + "-<pid>.part.png", then (as
// made by mkstemps) ".XXXXXX.tmp". Nothing else there is ever touched.
bool IsAlbumTemporary(const std::string& name) {
    static const std::regex kOwn(R"(\..* [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}-[0-9]+\.part\.png(\.[A-Za-z0-9]{6}\.tmp)?)");
    return std::regex_match(name, kOwn);
}
bool IsWorkTemporary(const std::string& name) {
    static const std::regex kOwn(R"(photo-[A-Za-z0-9]{6}\.tmp)");
    return std::regex_match(name, kOwn);
}

// Removes the regular files of `folder` that `ours` names and that no running write holds locked.
void RemoveUnlocked(const std::string& folder, bool (*ours)(const std::string&)) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (!ours(name) || it->symlink_status(typeEc).type() != fs::file_type::regular) continue;
        const std::string path = it->path().string();
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (::unlink(path.c_str()) == 0) Log::Info("removed " + path + ", left by a picture whose writing never finished");
            else Log::Warning(Reason("cannot remove the leftover " + path, errno));
        }
        ::close(fd);
    }
}
}  // namespace

void ScreenCapture::SetWorkFolder(const std::string& folder) {
    WorkFolder& work = Engine::Current().State<WorkFolder>();
    std::lock_guard lock(work.mutex);
    work.path = folder;
}

void ScreenCapture::RemoveStaleTemporaries(const std::string& album) {
    const std::string work = WorkFolderPath();
    if (!work.empty()) RemoveUnlocked(work, IsWorkTemporary);
    if (!album.empty()) RemoveUnlocked(album, IsAlbumTemporary);
}

bool ScreenCapture::WriteNewPNG(const DecodedImage& image, const std::string& folder, const std::string& baseName, std::string& pathOut,
                                std::string& error) {
    std::vector<uint8_t> png;
    if (!ImageCodec::EncodePNG(image, png, error)) return false;
    return WriteNewPNGBytes(png, folder, baseName, pathOut, error);
}

bool ScreenCapture::WriteNewPNGBytes(const std::vector<uint8_t>& png, const std::string& folder, const std::string& baseName,
                                     std::string& pathOut, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "the pictures folder " + folder + " can't be made: " + (ec ? ec.message() : std::string("not a folder"));
        return false;
    }

    // Put together in the game's own folder first, so that a kill mid-write leaves nothing among the player's
    // pictures; the album gets only the finished file.
    const std::string work = WorkFolderPath();
    if (!work.empty()) {
        TempFile temp;
        std::string workError;
        fs::create_directories(work, ec);
        if (WriteTemp((fs::path(work) / kWorkPattern).string(), png, temp, workError)) {
            switch (LinkIntoAlbum(temp, folder, baseName, pathOut, error)) {
            case Placed::Yes: SyncFolder(folder); return true;
            case Placed::Failed: return false;
            case Placed::NoLinks: break;  // another file system: written again inside the album
            }
        }
    }

    // In the album under a hidden name of the game's own, which the next start removes if this write is cut short.
    TempFile temp;
    const std::string pattern = (fs::path(folder) / ("." + baseName + "-" + std::to_string(getpid()) + ".part.png.XXXXXX.tmp")).string();
    if (!WriteTemp(pattern, png, temp, error)) return false;
    switch (LinkIntoAlbum(temp, folder, baseName, pathOut, error)) {
    case Placed::Yes: SyncFolder(folder); return true;
    case Placed::Failed: return false;
    case Placed::NoLinks: break;
    }
    // Folders that take no links (some removable cards): a rename to a name that is free now.
    for (int n = 1; n < 1000; ++n) {
        const std::string path = (fs::path(folder) / PictureName(baseName, n)).string();
        if (fs::exists(path, ec)) continue;
        if (::rename(temp.path.c_str(), path.c_str()) != 0) {
            error = Reason("the picture could not be named " + path, errno);
            return false;
        }
        temp.path = path;  // nothing left to remove: the name now belongs to the picture
        ::close(temp.fd);
        temp.fd = -1;
        pathOut = path;
        SyncFolder(folder);
        return true;
    }
    error = "every name for " + baseName + " in " + folder + " is taken";
    return false;
}

std::string ScreenCapture::DatedName(const std::string& prefix) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H-%M-%S", &local);
    return prefix + " " + buf;
}

NewPictureWrite::NewPictureWrite(std::shared_ptr<const DecodedImage> image, std::string folder, std::string baseName)
    : image_(std::move(image)), folder_(std::move(folder)), baseName_(std::move(baseName)) {
    if (image_) {
        result_.width = image_->width;
        result_.height = image_->height;
    }
}

bool NewPictureWrite::Step() {
    if (!image_ || image_->Empty()) {
        result_.error = "there is no picture to write";
        return true;
    }
    if (folder_.empty()) {
        result_.error = "no pictures folder is set";
        return true;
    }
    if (!encoder_) encoder_ = std::make_unique<PngRowEncoder>(image_);
    if (!encoded_) {
        // The file is its own step: its writes and flushes take as long as a band of rows or longer.
        encoded_ = encoder_->Step(kRowsPerStep);
        return false;
    }
    std::vector<uint8_t> png;
    if (encoder_->Result(png, result_.error))
        result_.ok = ScreenCapture::WriteNewPNGBytes(png, folder_, baseName_, result_.path, result_.error);
    encoder_.reset();
    image_.reset();
    return true;
}

PictureJob::PictureJob(DecodedImage screen, int factor, Writer write) {
    worker_ = WorkerThread::Start([this, screen = std::move(screen), factor, write = std::move(write)]() mutable {
        PictureResult r;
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
        done_.store(true, std::memory_order_release);
    });
}

PictureJob::~PictureJob() { Wait(); }

void PictureJob::Wait() {
    if (worker_.joinable()) worker_.join();
}
