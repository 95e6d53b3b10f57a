// ImageCodec::EncodePNG over libpng, the PNG library SDL2_image itself decodes with. Its own encoder packs harder
// (level 6, every filter tried per row) and takes four to five times as long for files about a tenth smaller; a
// portrait is encoded while the game plays, so speed wins here.
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdio>

#include "platform/core/RenderBackend.h"

namespace {

constexpr int kCompressionLevel = 3;

struct PngSink {
    std::vector<uint8_t>* out;
    char message[256];
};

void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + size);
}
void Flush(png_structp) {}
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// Kept apart from anything with a destructor: libpng reports errors by jumping back into this function.
bool Encode(const DecodedImage& image, PngSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &sink, WriteBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // "Up" alone: portraits are soft pictures whose rows look like the row above.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, kCompressionLevel);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.rgba.data() + static_cast<size_t>(y) * stride));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool ImageCodec::EncodePNG(const DecodedImage& image, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    const size_t expected = image.Empty() ? 0 : static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.Empty() || image.rgba.size() != expected || image.width > INT_MAX / 4) {
        error = "an image of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " with " +
                std::to_string(image.rgba.size()) + " bytes of pixels cannot be encoded";
        return false;
    }
    PngSink sink{&out, "out of memory"};
    if (!Encode(image, sink)) {
        error = std::string("PNG encoding failed: ") + sink.message;
        out.clear();
        return false;
    }
    return true;
}
