/*
 * Stores a portrait as a PNG with a reduced copy beside it, and reads both back. PortraitWrite
 * does the saving as a chain of small steps, so a caller can spread the work out, while
 * PortraitFiles::Write runs the same chain in one go. Loading goes through Read, which checks a
 * file before decoding it. LoadThumbnail relies on file times to tell whether the small copy still
 * matches, and rebuilds it from the portrait when it doesn't, so the portrait is the one file that
 * matters.
 */
#include "appearance/PortraitFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/render/CameraCapture.h"
#include "platform/store/FileWrite.h"

namespace fs = std::filesystem;

namespace {

// PNG stores its sizes with the highest byte first: 00 00 02 80 gives 640 whatever the machine's
// own byte order.
uint32_t BigEndian32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]}; }

bool EncodeAndWrite(const std::string& path, const DecodedImage& image, std::string& error) {
    std::vector<uint8_t> png;
    if (!ImageCodec::EncodePNG(image, png, error)) {
        error = path + ": " + error;
        return false;
    }
    return FileWrite::Atomically(path, png.data(), png.size(), error);
}

// How much of each source pixel falls into each destination pixel along one side.
struct Span {
    int first = 0;
    std::vector<float> weights;
    float total = 0;
};
// Shrinking 5 pixels to 2 gives a step of 2.5. The first span starts at pixel 0 with weights 1, 1,
// 0.5, and the second at pixel 2 with 0.5, 1, 1, so the middle pixel is shared equally.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        // The min keeps rounding in the last span from reaching one pixel past the end of the
        // source.
        const double start = i * step, end = std::min<double>(from, (i + 1) * step);
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(start);
        for (int j = s.first; j < end; ++j) {
            s.weights.push_back(static_cast<float>(std::min<double>(end, j + 1) - std::max<double>(start, j)));
            s.total += s.weights.back();
        }
    }
    return spans;
}

}  // namespace

std::string PortraitFiles::ThumbnailPath(const std::string& portraitPath) { return portraitPath + ".thumb"; }

// Shrinks in two passes, first along the rows and then down the columns, so the cost per pixel
// grows with the sum of the two span lengths and not their product. A picture whose buffer doesn't
// match its size gives an empty result.
DecodedImage PortraitFiles::MakeThumbnail(const DecodedImage& portrait) {
    if (portrait.Empty() || portrait.rgba.size() != static_cast<size_t>(portrait.width) * static_cast<size_t>(portrait.height) * 4)
        return {};
    // One factor for both sides keeps the proportions, and the 1.0 keeps a small portrait from
    // being enlarged.
    const double scale =
        std::min({1.0, static_cast<double>(kThumbWidth) / portrait.width, static_cast<double>(kThumbHeight) / portrait.height});
    DecodedImage thumb;
    // A very long, thin picture could round to 0 on its short side, hence the minimum of 1.
    thumb.width = std::max(1, static_cast<int>(std::lround(portrait.width * scale)));
    thumb.height = std::max(1, static_cast<int>(std::lround(portrait.height * scale)));
    const auto xs = Spans(portrait.width, thumb.width), ys = Spans(portrait.height, thumb.height);
    // Colours are averaged weighted by their alpha, so a transparent pixel's colour never bleeds into the edge.
    std::vector<float> rows(static_cast<size_t>(thumb.width) * static_cast<size_t>(portrait.height) * 4);
    for (int y = 0; y < portrait.height; ++y)
        for (int x = 0; x < thumb.width; ++x) {
            const Span& s = xs[static_cast<size_t>(x)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const uint8_t* p =
                    &portrait.rgba[(static_cast<size_t>(y) * static_cast<size_t>(portrait.width) + static_cast<size_t>(s.first) + k) * 4];
                const float a = p[3] * s.weights[k];
                for (int c = 0; c < 3; ++c) acc[c] += p[c] * a;
                acc[3] += a;
            }
            std::copy(acc, acc + 4, &rows[(static_cast<size_t>(y) * static_cast<size_t>(thumb.width) + static_cast<size_t>(x)) * 4]);
        }
    thumb.rgba.resize(static_cast<size_t>(thumb.width) * static_cast<size_t>(thumb.height) * 4);
    for (int y = 0; y < thumb.height; ++y) {
        const Span& s = ys[static_cast<size_t>(y)];
        for (int x = 0; x < thumb.width; ++x) {
            // Colour is divided by the summed alpha, but alpha by the area covered. An opaque red
            // pixel merged with a transparent white one has a red sum of 255 * 255 and an alpha
            // sum of 255 over area 2: red stays 255 and alpha becomes 128.
            const float area = s.total * xs[static_cast<size_t>(x)].total;
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const float* p =
                    &rows[((static_cast<size_t>(s.first) + k) * static_cast<size_t>(thumb.width) + static_cast<size_t>(x)) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * s.weights[k];
            }
            uint8_t* out = &thumb.rgba[(static_cast<size_t>(y) * static_cast<size_t>(thumb.width) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = acc[3] > 0 ? static_cast<uint8_t>(std::lround(std::clamp(acc[c] / acc[3], 0.0f, 255.0f))) : 0;
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(acc[3] / area, 0.0f, 255.0f)));
        }
    }
    return thumb;
}

PortraitWrite::PortraitWrite(std::string portraitPath, std::shared_ptr<const DecodedImage> portrait)
    : path_(std::move(portraitPath)), portrait_(std::move(portrait)) {}

// Returns true because a failed write is a finished one: Step passes it on, and the caller stops
// and looks at Ok.
bool PortraitWrite::Fail(std::string error) {
    error_ = std::move(error);
    encoder_.reset();
    stage_ = Stage::Done;
    return true;
}

// Called once the encoder has finished all its rows. The encoder is released before the file is
// written, since png now holds the bytes.
bool PortraitWrite::WriteEncoded(const std::string& path) {
    std::vector<uint8_t> png;
    std::string error;
    const bool encoded = encoder_->Result(png, error);
    encoder_.reset();
    // As EncodeAndWrite words it: the file's write names its path itself.
    if (!encoded) error_ = path + ": " + error;
    else if (!FileWrite::Atomically(path, png.data(), png.size(), error)) error_ = error;
    else return true;
    return false;
}

// Does one stage, or one batch of rows, per call and returns true when there is nothing left to
// do, whether the write succeeded or failed. Calling it again after that does nothing.
bool PortraitWrite::Step() {
    switch (stage_) {
    case Stage::EncodePortrait:
        if (!encoder_) encoder_ = std::make_unique<PngRowEncoder>(portrait_);
        if (encoder_->Step(kRowsPerStep)) stage_ = Stage::WritePortrait;
        return false;
    case Stage::WritePortrait:
        // The portrait is written before its thumbnail so that the thumbnail's file time isn't the
        // older one, which ThumbnailInStep requires.
        if (!WriteEncoded(path_)) return Fail(error_);
        stage_ = Stage::MakeThumbnail;
        return false;
    case Stage::MakeThumbnail:
        thumbnail_ = std::make_shared<const DecodedImage>(PortraitFiles::MakeThumbnail(*portrait_));
        encoder_ = std::make_unique<PngRowEncoder>(thumbnail_);
        stage_ = Stage::EncodeThumbnail;
        return false;
    case Stage::EncodeThumbnail:
        if (encoder_->Step(kRowsPerStep)) stage_ = Stage::WriteThumbnail;
        return false;
    case Stage::WriteThumbnail:
        // The write counts as failed here although the new portrait is already in place.
        // LoadThumbnail can make the small copy later.
        if (!WriteEncoded(PortraitFiles::ThumbnailPath(path_))) return Fail("the portrait was written, its thumbnail was not: " + error_);
        ok_ = true;
        stage_ = Stage::Done;
        return true;
    case Stage::Done: return true;
    }
    return true;
}

bool PortraitFiles::Write(const std::string& portraitPath, const DecodedImage& portrait, std::string& error) {
    // The caller's picture, shared for the write's length only (never copied).
    PortraitWrite write(portraitPath, std::shared_ptr<const DecodedImage>(std::shared_ptr<const DecodedImage>(), &portrait));
    // Step returns true on failure too, so the loop ends either way. error is set only when the
    // write failed.
    while (!write.Step()) {}
    if (!write.Ok()) error = write.Error();
    return write.Ok();
}

bool PortraitFiles::Read(const std::string& path, DecodedImage& out, std::string& error) {
    out = DecodedImage{};
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = path + ": " + ec.message();
        return false;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        error = path + ": " + std::to_string(size) + " bytes is more than a portrait can be";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = path + ": cannot be read";
        return false;
    }
    // Only PNG is a portrait, and its header is checked before decoding so that a damaged or hostile file
    // can't ask for a huge picture.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first 24 bytes are the 8-byte signature, a 4-byte chunk length, the name IHDR at 12, the
    // width at 16 and the height at 20. The length test has to come first, as the comparisons and
    // BigEndian32 read that far.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        error = path + ": not a PNG picture";
        return false;
    }
    const uint32_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > CameraCapture::kMaxSide || h > CameraCapture::kMaxSide) {
        error = path + ": a picture of " + std::to_string(w) + "x" + std::to_string(h) + " is not a portrait";
        return false;
    }
    std::string why;
    if (!ImageCodec::DecodeBytes(bytes, out, why)) {
        error = path + ": damaged picture (" + why + ")";
        return false;
    }
    return true;
}

// Equal times count as in step, because both files can be written within one tick of the file
// system's clock. If either time can't be read the answer is false, which leads to a rebuild.
bool PortraitFiles::ThumbnailInStep(const std::string& portraitPath) {
    std::error_code ec;
    const auto portrait = fs::last_write_time(portraitPath, ec);
    if (ec) return false;
    const auto thumb = fs::last_write_time(ThumbnailPath(portraitPath), ec);
    return !ec && thumb >= portrait;
}

// A portrait that doesn't exist is an ordinary case and adds no problem; one that exists but can't
// be read does, and gives Failed.
PortraitFiles::Loaded PortraitFiles::LoadPortrait(const std::string& portraitPath, DecodedImage& out, std::vector<std::string>& problems) {
    out = DecodedImage{};
    std::error_code ec;
    if (!fs::exists(portraitPath, ec)) return Loaded::NoPortrait;
    std::string error;
    if (!Read(portraitPath, out, error)) {
        problems.push_back(error);
        return Loaded::Failed;
    }
    return Loaded::Picture;
}

PortraitFiles::Loaded PortraitFiles::LoadThumbnail(const std::string& portraitPath, DecodedImage& out, std::vector<std::string>& problems) {
    out = DecodedImage{};
    std::error_code ec;
    if (!fs::exists(portraitPath, ec)) return Loaded::NoPortrait;
    const std::string thumbPath = ThumbnailPath(portraitPath);
    std::string error;
    if (ThumbnailInStep(portraitPath)) {
        if (Read(thumbPath, out, error)) return Loaded::Picture;
        // Not a failure yet: the code goes on to the portrait, and the caller gets Picture with
        // this note if that one is readable.
        problems.push_back("thumbnail " + error + "; made again from the portrait");
    }
    // An older portrait (or one whose thumbnail was lost or damaged): the thumbnail is made from it now.
    DecodedImage portrait;
    const Loaded loaded = LoadPortrait(portraitPath, portrait, problems);
    if (loaded != Loaded::Picture) return loaded;
    out = MakeThumbnail(portrait);
    // A failed write doesn't spoil the load, since out already holds the picture. A successful one
    // makes the thumbnail the newer file, so the next load can take the short way above.
    if (!EncodeAndWrite(thumbPath, out, error)) problems.push_back("the thumbnail could not be written: " + error);
    return Loaded::Picture;
}

// A portrait that isn't there is no error: missing is set and the result is still true unless the
// thumbnail can't be deleted.
bool PortraitFiles::Remove(const std::string& portraitPath, bool& missing, std::string& error) {
    std::error_code ec;
    missing = !fs::is_regular_file(portraitPath, ec);
    if (!missing && !fs::remove(portraitPath, ec)) {
        error = "could not delete " + portraitPath + ": " + ec.message();
        return false;
    }
    // After the portrait: a thumbnail left alone by a kill in between belongs to no portrait and is never shown.
    const std::string thumbPath = ThumbnailPath(portraitPath);
    // Reached with the portrait missing as well, so a thumbnail left behind earlier is cleared by
    // the next Remove.
    if (fs::exists(thumbPath, ec) && !fs::remove(thumbPath, ec)) {
        error = "could not delete " + thumbPath + ": " + ec.message();
        return false;
    }
    return true;
}
