// PngRowEncoder over libpng, with the settings of ImageCodec::EncodePNG (PngEncode.cpp), so a picture encoded in
// steps is the same file as one encoded whole. libpng reports errors by jumping back to the last setjmp: every
// function here that calls into it sets one first and holds nothing with a destructor.
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdio>

#include "platform/core/RenderBackend.h"

// All that one encoding keeps between calls of Step. libpng holds this object's address for its
// callbacks, so it must not move while `png` lives.
struct PngRowEncoder::State {
    std::shared_ptr<const DecodedImage> image;
    std::vector<uint8_t> bytes;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int row = 0;
    bool started = false, finished = false, failed = false;
    // This text stands when libpng cannot create its structures and returns null without calling
    // OnError.
    char message[256] = "out of memory";

    // The one place that frees the libpng structures, whether the encoding ended, failed or was
    // abandoned halfway.
    ~State() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

namespace {

constexpr int kCompressionLevel = 3;

void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* state = static_cast<PngRowEncoder::State*>(png_get_io_ptr(png));
    state->bytes.insert(state->bytes.end(), data, data + size);
}
void Flush(png_structp) {}
// libpng does not expect this to return. The message is copied first, as its storage need not
// outlive the jump.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngRowEncoder::State*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

bool Begin(PngRowEncoder::State& s) {
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, OnError, OnWarning);
    if (!s.png) return false;
    s.info = png_create_info_struct(s.png);
    // On failure nothing is freed here; ~State does it.
    if (!s.info || setjmp(png_jmpbuf(s.png))) return false;
    png_set_write_fn(s.png, &s, WriteBytes, Flush);
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(s.image->width), static_cast<png_uint_32>(s.image->height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(s.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(s.png, kCompressionLevel);
    png_write_info(s.png, s.info);
    return true;
}

bool Rows(PngRowEncoder::State& s, int rows) {
    // The target set in Begin died when that function returned, so each call needs its own before
    // it touches libpng.
    if (setjmp(png_jmpbuf(s.png))) return false;
    const size_t stride = static_cast<size_t>(s.image->width) * 4;
    // Compared with the rows left instead of added up, so a huge `rows` cannot overflow: at row 96
    // of 100, 8 rows end at 100.
    const int end = rows >= s.image->height - s.row ? s.image->height : s.row + rows;
    for (; s.row < end; ++s.row) png_write_row(s.png, const_cast<png_bytep>(s.image->rgba.data() + static_cast<size_t>(s.row) * stride));
    if (s.row == s.image->height) png_write_end(s.png, s.info);
    return true;
}

}  // namespace

PngRowEncoder::PngRowEncoder(std::shared_ptr<const DecodedImage> image) : state_(std::make_unique<State>()) {
    state_->image = std::move(image);
}

PngRowEncoder::~PngRowEncoder() = default;

// Returns true once there is nothing more to do, which includes failure; Result tells the two
// apart.
bool PngRowEncoder::Step(int rows) {
    State& s = *state_;
    if (s.finished) return true;
    const DecodedImage* image = s.image.get();
    if (!s.started) {
        s.started = true;
        const size_t expected = !image || image->Empty() ? 0 : static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4;
        // Checked once, before the first row: Rows reads width * 4 bytes per row straight from the
        // buffer and relies on its size.
        if (!image || image->Empty() || image->rgba.size() != expected || image->width > INT_MAX / 4) {
            std::snprintf(s.message, sizeof s.message, "an image of %dx%d with %zu bytes of pixels cannot be encoded",
                          image ? image->width : 0, image ? image->height : 0, image ? image->rgba.size() : size_t{0});
            s.failed = s.finished = true;
            return true;
        }
        if (!Begin(s)) {
            s.failed = s.finished = true;
            return true;
        }
    }
    // At least one row a call, so a loop over Step ends even when asked for 0 rows.
    if (!Rows(s, rows < 1 ? 1 : rows)) s.failed = true;
    s.finished = s.failed || s.row == image->height;
    return s.finished;
}

bool PngRowEncoder::Result(std::vector<uint8_t>& bytes, std::string& error) {
    State& s = *state_;
    bytes.clear();
    if (!s.finished) {
        error = "the PNG encoding is not finished";
        return false;
    }
    if (s.failed) {
        error = std::string("PNG encoding failed: ") + s.message;
        return false;
    }
    // The bytes are handed over, not copied, so they can be taken once.
    bytes.swap(s.bytes);
    return true;
}
