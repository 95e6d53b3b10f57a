// FontRenderer over SDL2_ttf. FreeType is not thread-safe, and text is rasterised on loading threads
// too, so one mutex covers the library, the font cache and every call into them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Log.h"
#include "platform/core/RenderBackend.h"
#include "platform/sdl/SdlSurface.h"

namespace {

constexpr int kMinSize = 1, kMaxSize = 512;

// One face: its file's bytes, kept for as long as any size opened from them.
struct Face {
    std::string path;
    std::vector<char> bytes;
};

struct FontState {
    std::mutex mutex;
    bool initTried = false;
    bool ready = false;
    std::string initError;
    Face regular, bold;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::map<std::string, std::string> files;  // path -> the font file's bytes, under every size of it
};

// Never destroyed: a loading thread may still be drawing text while the process exits.
FontState& State() {
    static FontState* s = new FontState;
    return *s;
}

// Caller holds the mutex.
bool InitLibrary(std::string& error) {
    FontState& s = State();
    if (!s.initTried) {
        s.initTried = true;
        s.ready = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!s.ready) s.initError = std::string("font library: ") + TTF_GetError();
    }
    if (!s.ready) error = s.initError;
    return s.ready;
}

// Caller holds the mutex. The font library reads the bytes, which stay where they are.
TTF_Font* OpenFace(const Face& face, int size, std::string& error) {
    if (face.bytes.empty()) {
        error = "no font was opened";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font) error = face.path + ": " + TTF_GetError();
    return font;
}

bool ReadFace(const std::string& path, Face& face, std::string& error) {
    // Through the platform's asset reader: a phone's package or a browser's preloaded files hold the font too.
    std::string bytes, why;
    if (!Application::Assets().Read(path, bytes, why)) {
        error = "the game's font " + path + " cannot be read (" + why + ")";
        return false;
    }
    if (bytes.empty()) {
        error = "the game's font " + path + " is empty";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the game's font " + path + " is too large";
        return false;
    }
    face = Face{path, std::vector<char>(bytes.begin(), bytes.end())};
    return true;
}

// Caller holds the mutex. Fonts stay open for the whole run: a handful of sizes, reused every frame.
TTF_Font* GetFont(int pixelSize, bool bold, std::string& error) {
    FontState& s = State();
    if (!InitLibrary(error)) return nullptr;
    int size = std::clamp(pixelSize, kMinSize, kMaxSize);
    if (size != pixelSize) Log::Error("font size " + std::to_string(pixelSize) + " clamped to " + std::to_string(size));
    auto key = std::make_pair(size, bold);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    TTF_Font* font = OpenFace(bold ? s.bold : s.regular, size, error);
    if (font) s.fonts[key] = font;
    return font;
}

}  // namespace

bool FontRenderer::Open(const std::string& regularPath, const std::string& boldPath, std::string& error) {
    FontState& s = State();
    std::lock_guard lock(s.mutex);
    if (!InitLibrary(error)) return false;
    Face regular, bold;
    if (!ReadFace(regularPath, regular, error) || !ReadFace(boldPath, bold, error)) return false;
    // Opened once here so that a damaged file stops the game now, not as one error per label later.
    for (const Face* face : {&regular, &bold}) {
        std::string why;
        TTF_Font* probe = OpenFace(*face, 16, why);
        if (!probe) {
            error = "the game's font " + face->path + " is not a font the font library can read (" + why + ")";
            return false;
        }
        TTF_CloseFont(probe);
    }
    for (auto& [key, font] : s.fonts) TTF_CloseFont(font);
    s.fonts.clear();
    s.regular = std::move(regular);
    s.bold = std::move(bold);
    return true;
}

bool FontRenderer::Render(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, DecodedImage& out, std::string& error,
                          LineAlign lines) {
    out = DecodedImage{};
    std::lock_guard lock(State().mutex);
    TTF_Font* font = GetFont(pixelSize, bold, error);
    if (!font) return false;
    if (utf8.empty()) return true;  // nothing to draw; the caller gets an empty image
    const SDL_Color white{255, 255, 255, 255};
    // The wrapping renderer also breaks at newlines (a width of 0 breaks only there); the plain one
    // would draw them as boxes.
    bool wrapped = wrapWidth > 0 || utf8.find('\n') != std::string::npos;
    // Fonts are shared between texts, so the alignment is set for every call (under the mutex).
    if (wrapped)
        TTF_SetFontWrappedAlign(font, lines == LineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : lines == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)))
                                   : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    if (!surface) {
        error = std::string("text \"") + utf8.substr(0, 40) + "\": " + TTF_GetError();
        return false;
    }
    std::string why;
    bool ok = SdlSurfaceToImage(surface, out, why);
    SDL_FreeSurface(surface);
    if (!ok) error = "text: " + why;
    return ok;
}

bool FontRenderer::Measure(const std::string& utf8, int pixelSize, bool bold, int& w, int& h) {
    w = h = 0;
    std::lock_guard lock(State().mutex);
    std::string error;
    TTF_Font* font = GetFont(pixelSize, bold, error);
    if (!font) {
        Log::Error(error);
        return false;
    }
    // Line by line, stacked as the wrapping renderer stacks them.
    int lines = 0;
    size_t start = 0;
    for (;;) {
        size_t end = utf8.find('\n', start);
        std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int lw = 0, lh = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &lw, &lh) != 0) {
            Log::Error(std::string("measuring text: ") + TTF_GetError());
            return false;
        }
        w = std::max(w, lw);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    h = lines == 1 ? TTF_FontHeight(font) : TTF_FontLineSkip(font) * (lines - 1) + TTF_FontHeight(font);
    return true;
}
