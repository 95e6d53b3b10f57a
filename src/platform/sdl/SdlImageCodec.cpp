// ImageCodec over SDL2_image. Runs on loading threads: nothing here touches the renderer, and SDL keeps its
// error text per thread.
#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/AssetFiles.h"
#include "platform/core/FloatChars.h"
#include "platform/core/RenderBackend.h"
#include "platform/scene/RasterCache.h"
#include "platform/sdl/SdlSurface.h"
#include "platform/store/FileWrite.h"

namespace {

// Larger than any phone's texture limit; a bigger request is a typo in the art, not a picture.
constexpr int kMaxSide = 16384;

void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A length as the rasteriser reads it at 96 dpi. Percentages and font-relative units have no size of
// their own here.
std::optional<float> ParseLength(std::string_view v) {
    while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
    float number = 0;
    bool outOfRange = false;
    size_t used = FloatChars::Parse(v, number, &outOfRange);
    if (used == 0 || outOfRange || !(number > 0)) return std::nullopt;
    std::string_view unit = v.substr(used);
    if (unit.empty() || unit == "px") return number;
    if (unit == "pt") return number * 96.0f / 72.0f;
    if (unit == "pc") return number * 16.0f;
    if (unit == "mm") return number * 96.0f / 25.4f;
    if (unit == "cm") return number * 96.0f / 2.54f;
    if (unit == "in") return number * 96.0f;
    return std::nullopt;
}

enum class SvgRoot { Missing, Unsized, Sized };

struct SvgRootTag {
    size_t end = std::string::npos;  // just past the root element's opening tag
    float cx = 0, cy = 0;  // the middle of the drawing, in its own units
};

// The root element's width and height, falling back to its viewBox per side. Unsized when the file does
// not say (the rasteriser then measures the drawing itself).
SvgRoot SvgIntrinsicSize(const std::string& text, float& w, float& h, SvgRootTag* tag = nullptr) {
    size_t at = 0;
    for (;;) {
        at = text.find("<svg", at);
        if (at == std::string::npos) return SvgRoot::Missing;
        char next = at + 4 < text.size() ? text[at + 4] : '\0';
        if (IsSpace(next) || next == '>' || next == '/') break;
        at += 4;
    }
    std::optional<float> width, height, viewW, viewH;
    float viewX = 0, viewY = 0;
    size_t i = at + 4;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || text[i] == '>' || text[i] == '/') break;
        size_t nameStart = i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>') ++i;
        std::string_view name(text.data() + nameStart, i - nameStart);
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') continue;  // a bare attribute
        ++i;
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return SvgRoot::Unsized;
        char quote = text[i++];
        size_t close = text.find(quote, i);
        if (close == std::string::npos) return SvgRoot::Unsized;
        std::string_view value(text.data() + i, close - i);
        i = close + 1;
        if (name == "width") width = ParseLength(value);
        else if (name == "height") height = ParseLength(value);
        else if (name == "viewBox") {
            std::string box(value);
            for (char& c : box)
                if (c == ',') c = ' ';
            float parts[4] = {0, 0, 0, 0};
            const char* p = box.data();
            const char* e = box.data() + box.size();
            int n = 0;
            for (; n < 4; ++n) {
                while (p < e && IsSpace(*p)) ++p;
                bool outOfRange = false;
                size_t used = FloatChars::Parse(std::string_view(p, static_cast<size_t>(e - p)), parts[n], &outOfRange);
                if (used == 0 || outOfRange) break;
                p += used;
            }
            if (n == 4 && parts[2] > 0 && parts[3] > 0) {
                viewX = parts[0];
                viewY = parts[1];
                viewW = parts[2];
                viewH = parts[3];
            }
        }
    }
    if (tag) {
        tag->end = i < text.size() && text[i] == '>' ? i + 1 : std::string::npos;
        if (viewW && viewH) {
            tag->cx = viewX + *viewW / 2;
            tag->cy = viewY + *viewH / 2;
        } else if (width && height) {
            tag->cx = *width / 2;
            tag->cy = *height / 2;
        }
    }
    if (!width) width = viewW;
    if (!height) height = viewH;
    if (!width || !height) return SvgRoot::Unsized;
    w = *width;
    h = *height;
    return SvgRoot::Sized;
}

bool FinishDecode(SDL_Surface* surface, const std::string& what, DecodedImage& out, std::string& error) {
    if (!surface) {
        error = what + ": " + SDL_GetError();
        out = DecodedImage{};
        return false;
    }
    std::string why;
    bool ok = SdlSurfaceToImage(surface, out, why);
    SDL_FreeSurface(surface);
    if (!ok) error = what + ": " + why;
    return ok;
}

// The rasteriser scales both sides alike and sizes the picture from that one scale, so asking for both sides can
// shrink the longer one by a pixel. The longer side is asked for exactly; the other follows the aspect ratio.
bool AskedSize(float w, float h, float scale, int& pw, int& ph) {
    const double sw = std::round(static_cast<double>(w) * scale), sh = std::round(static_cast<double>(h) * scale);
    if (!(sw <= kMaxSide) || !(sh <= kMaxSide)) return false;
    pw = std::max(1, static_cast<int>(sw));
    ph = std::max(1, static_cast<int>(sh));
    return true;
}

// The picture the rasteriser makes when asked for one side: that side over the drawing's own, the same scale
// for the other, each side rounded up (in single precision, as it computes them).
void ResultSize(float w, float h, int pw, int ph, int& width, int& height) {
    const float k = w >= h ? static_cast<float>(pw) / w : static_cast<float>(ph) / h;
    width = static_cast<int>(std::ceil(w * k));
    height = static_cast<int>(std::ceil(h * k));
}

bool RasteriseSvg(const std::string& path, const std::string& text, float scale, DecodedImage& out, std::string& error);

// The drawing turned by `deg` clockwise about its middle, within its own box. False when the file's root is not
// one whose middle is known (no size, or an empty root).
bool TurnSvg(std::string& text, float deg) {
    float w = 0, h = 0;
    SvgRootTag tag;
    if (SvgIntrinsicSize(text, w, h, &tag) != SvgRoot::Sized || tag.end == std::string::npos || text[tag.end - 2] == '/') return false;
    const size_t close = text.rfind("</svg>");
    if (close == std::string::npos || close < tag.end) return false;
    text.insert(close, "</g>");
    text.insert(tag.end, "<g transform=\"rotate(" + FloatChars::Shortest(deg) + " " + FloatChars::Shortest(tag.cx) + " " +
                             FloatChars::Shortest(tag.cy) + ")\">");
    return true;
}

bool DecodeSvg(const std::string& path, std::string text, float scale, bool diskCache, DecodedImage& out, std::string& error,
               float turnDeg = 0) {
    if (turnDeg != 0) {
        if (!TurnSvg(text, turnDeg)) {
            error = path + ": a drawing with no size cannot be turned";
            return false;
        }
        diskCache = false;
    }
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        error = path + ": file too large";
        return false;
    }
    if (!diskCache) return RasteriseSvg(path, text, scale, out, error);
    const SDL_version* v = IMG_Linked_Version();
    const RasterCache::Key key = RasterCache::KeyFor(text, scale, (v->major << 16) | (v->minor << 8) | v->patch);
    if (RasterCache::Load(key, out)) return true;
    if (!RasteriseSvg(path, text, scale, out, error)) return false;
    RasterCache::Store(key, out);
    return true;
}

bool RasteriseSvg(const std::string& path, const std::string& text, float scale, DecodedImage& out, std::string& error) {
    // The rasteriser does not close the stream it reads.
    auto rasterise = [&](int pw, int ph) {
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, pw, ph) : nullptr;
        if (rw) SDL_RWclose(rw);
        return s;
    };
    float w = 0, h = 0;
    SvgRoot root = SvgIntrinsicSize(text, w, h);
    if (root == SvgRoot::Missing) {
        error = path + ": not an SVG document (no <svg> element)";
        return false;
    }
    if (root == SvgRoot::Unsized) {
        // No size in the file: let the rasteriser measure it at its own size first.
        SDL_Surface* natural = rasterise(0, 0);
        if (!natural || natural->w <= 0 || natural->h <= 0 || scale == 1.0f) return FinishDecode(natural, path, out, error);
        w = static_cast<float>(natural->w);
        h = static_cast<float>(natural->h);
        SDL_FreeSurface(natural);
    }
    int pw = 0, ph = 0;
    if (!AskedSize(w, h, scale, pw, ph)) {
        error = path + ": rasterising at " + std::to_string(std::round(static_cast<double>(w) * scale)) + "x" +
                std::to_string(std::round(static_cast<double>(h) * scale)) + " is larger than " + std::to_string(kMaxSide) +
                " pixels a side";
        return false;
    }
    return FinishDecode(w >= h ? rasterise(pw, 0) : rasterise(0, ph), path, out, error);
}

}  // namespace

bool ImageCodec::DecodeFile(const std::string& path, DecodedImage& out, std::string& error, float scale, bool diskCache, float turnDeg) {
    std::string bytes, why;
    if (!FolderAssetFiles().Read(path, bytes, why)) {
        out = DecodedImage{};
        error = path + ": cannot read the file";
        return false;
    }
    return DecodeFileBytes(path, bytes, out, error, scale, diskCache, turnDeg);
}

bool ImageCodec::DecodeFileBytes(const std::string& path, const std::string& bytes, DecodedImage& out, std::string& error, float scale,
                                 bool diskCache, float turnDeg) {
    InitOnce();
    out = DecodedImage{};
    if (EndsWithNoCase(path, ".svg")) {
        if (!(scale > 0) || !std::isfinite(scale)) {
            error = path + ": raster scale " + std::to_string(scale) + " is not a positive number";
            return false;
        }
        return DecodeSvg(path, bytes, scale, diskCache, out, error, turnDeg);
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = path + ": file too large";
        return false;
    }
    // The name's extension is the same hint a load from the file would take.
    const size_t dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FinishDecode(rw ? IMG_LoadTyped_RW(rw, 1, ext.c_str()) : nullptr, path, out, error);
}

bool ImageCodec::MeasureSvg(const std::string& path, const std::string& bytes, float scale, int& width, int& height) {
    width = height = 0;
    if (!EndsWithNoCase(path, ".svg") || !(scale > 0) || !std::isfinite(scale)) return false;
    float w = 0, h = 0;
    int pw = 0, ph = 0;
    if (SvgIntrinsicSize(bytes, w, h) != SvgRoot::Sized || !AskedSize(w, h, scale, pw, ph)) return false;
    ResultSize(w, h, pw, ph, width, height);
    return width > 0 && height > 0;
}

bool ImageCodec::DecodeBytes(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) {
    InitOnce();
    out = DecodedImage{};
    std::string what = "image bytes (" + std::to_string(bytes.size()) + ")";
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = what + ": " + (bytes.empty() ? "no data" : "too large");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FinishDecode(IMG_Load_RW(rw, 1), what, out, error);
}

bool ImageCodec::SavePNG(const DecodedImage& image, const std::string& path, std::string& error) {
    std::vector<uint8_t> png;
    if (!EncodePNG(image, png, error)) {
        error = path + ": " + error;
        return false;
    }
    // The whole picture is in memory before the file is touched.
    return FileWrite::Atomically(path, png.data(), png.size(), error);
}
