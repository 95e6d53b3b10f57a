/*
 * Runs the game's screen on SDL, either in a letterboxed window or on an in-memory surface with
 * the dummy video driver. Init builds the renderer and attaches the drawing backend to it;
 * Shutdown, also run by the destructor, takes both down again. In a window, PumpEvents drains
 * SDL's queue through Impl::Handle, which turns pointer and key events into Input calls, passes
 * app-wide changes to the callback and records closing. Impl's options hold the current screen
 * size, which the coordinate conversions, resizing and the backend must agree on.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/ui/Input.h"
#include "platform/ui/Localization.h"

namespace {

// One constant serves both SDL_InitSubSystem and SDL_QuitSubSystem, because SDL counts each
// subsystem's users and the two calls have to balance.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Inclusive: Init accepts a side of 16384 and refuses 16385.
constexpr int kMaxScreenSide = 16384;

// Scancodes name physical key positions, so the mapping does not move with the keyboard layout.
// Keys without a game meaning give None, which Handle drops.
KeyCode KeyFromScancode(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDL_SCANCODE_P: return KeyCode::P;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    default: return KeyCode::None;
    }
}

struct Finger {
    int id = 0;
    // The last place reported, in game pixels; a cancelled touch is lifted here because no lift
    // event brings a position.
    Vec2 position;
};

}  // namespace

struct SdlPlatform::Impl {
    // Starts as a copy of what Init was given, but width and height are overwritten whenever the
    // screen is fitted to the window, so read the live size here.
    PlatformOptions options;
    int shapeW = 9, shapeH = 16;  // the game screen's shape
    bool initialised = false;
    // Once set it stays set, so PumpEvents keeps returning false until a new Init clears it.
    bool closed = false;
    // Stays null in a headless run, which is why ToggleFullscreen does nothing there.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless drawing surface
    SdlRenderBackend backend;
    // SDL's finger ids are device-wide 64-bit numbers; the game sees small ones, reused once lifted.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers;

    // The order matters: Detach destroys the backend's textures while their renderer still exists,
    // and the renderer goes before the window or surface it draws into. Null checks and resets let
    // Init call this after a partial setup, and let it run twice.
    void Release() {
        backend.Detach();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        window = nullptr;
        surface = nullptr;
        fingers.clear();
    }

    // Mouse events arrive in the game screen's pixels (SDL maps them through the logical size).
    Vec2 FromScreen(float x, float y) const { return {x, static_cast<float>(options.height) - y}; }

    // With a logical size set, SDL already normalises touches to the letterboxed screen (0..1 across it,
    // clamped, over width - 1 pixels) rather than to the whole window; this undoes that normalisation.
    Vec2 FromFinger(float nx, float ny) const {
        // SDL divided by width - 1, so the same factor restores the pixel. On a 540x960 screen,
        // (0.5, 0.5) becomes (269.5, 479.5), and FromScreen's flip makes that (269.5, 480.5).
        return FromScreen(nx * static_cast<float>(options.width - 1), ny * static_cast<float>(options.height - 1));
    }

    // Picks the smallest id not held by a finger: with 0 and 2 down the next is 1.
    int FreeFingerId() const {
        std::set<int> used;
        for (const auto& [key, f] : fingers) used.insert(f.id);
        int id = 0;
        while (used.count(id)) ++id;
        return id;
    }

    // Fingers that will never report a lift (the window lost focus, the app went to the background).
    void CancelFingers() {
        // The last argument marks a cancelled touch; the ordinary lift in Handle leaves it out.
        for (const auto& [key, f] : fingers) Input::QueueTouchUp(f.id, f.position, true);
        fingers.clear();
    }

    // Fits the game screen to the window's pixels again; true when it changed.
    bool FitToOutput() {
        // With matchOutput off the screen keeps its size, and SDL's logical size alone scales it
        // to the window.
        if (!renderer || !options.matchOutput) return false;
        int ow = 0, oh = 0;
        // A failed query or an empty output keeps the previous size, so the screen never shrinks
        // to nothing.
        if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
        int w = 0, h = 0;
        SdlPlatform::FitScreen(ow, oh, shapeW, shapeH, w, h);
        if (w == options.width && h == options.height) return false;
        // SDL is asked first and the stored size changes only if it agrees. Otherwise FromScreen
        // and FromFinger would convert with a size SDL is not using.
        if (SDL_RenderSetLogicalSize(renderer, w, h) != 0) {
            Log::Warning(std::string("SDL: cannot letterbox a ") + std::to_string(w) + "x" + std::to_string(h) +
                         " screen: " + SDL_GetError());
            return false;
        }
        options.width = w;
        options.height = h;
        backend.SetScreenSize(w, h);
        return true;
    }

    void ToggleFullscreen() {
        if (!window) return;
        // Asks the window rather than keeping a flag of its own, so a change made elsewhere is
        // still toggled the right way.
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("can't switch full screen ") + (full ? "off" : "on") + ": " + SDL_GetError());
    }

    // Translates one event. Input is queued for the game, while app-wide changes reach the
    // callback immediately, in the middle of PumpEvents' loop.
    void Handle(const SDL_Event& e, const std::function<void(AppEvent)>& onAppEvent) {
        auto tell = [&](AppEvent a) {
            // PumpEvents' callback defaults to an empty function, and calling an empty
            // std::function throws.
            if (onAppEvent) onAppEvent(a);
        };
        switch (e.type) {
        case SDL_QUIT: closed = true; break;
        case SDL_APP_TERMINATING:
            closed = true;
            tell(AppEvent::Terminating);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Lifts are queued before the callback runs, so a listener that reacts at once already
            // finds the touches ended. Focus loss and minimising keep the same order.
            CancelFingers();
            tell(AppEvent::WillEnterBackground);
            break;
        case SDL_APP_DIDENTERFOREGROUND: tell(AppEvent::DidEnterForeground); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: closed = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                CancelFingers();
                tell(AppEvent::FocusLost);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: tell(AppEvent::FocusGained); break;
            case SDL_WINDOWEVENT_MINIMIZED:
                CancelFingers();
                tell(AppEvent::Minimised);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                tell(AppEvent::Restored);
                tell(AppEvent::Exposed);
                break;
            case SDL_WINDOWEVENT_EXPOSED: tell(AppEvent::Exposed); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The fit comes before Exposed, so whoever redraws on that event sees the new
                // size. Exposed is sent even when the game screen kept its size, as the window
                // around it changed.
                if (FitToOutput())
                    Log::Info("screen " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                              " (the window was resized)");
                tell(AppEvent::Exposed);
                break;
            default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The graphics context was lost (a phone pausing the app): pictures drawn into textures are gone.
            Log::Warning("the renderer lost the contents of its render targets");
            tell(AppEvent::Exposed);
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press; the system's auto-repeat is dropped.
            if (e.key.repeat) break;
            // The desktop's full-screen keys belong to the window, not to the game.
            if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                ((e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
                 (e.key.keysym.mod & KMOD_ALT) != 0)) {
                // Leaving the case here keeps Alt+Enter from also reaching the game as Return.
                ToggleFullscreen();
                break;
            }
            {
                KeyCode key = KeyFromScancode(e.key.keysym.scancode);
                if (key != KeyCode::None) Input::QueueKey(key);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Skips mouse events SDL makes up from touches, which already arrive as finger events,
            // and buttons other than the left.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::QueueMouseDown(FromScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else Input::QueueMouseUp(FromScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueueMouseMove(FromScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN: {
            auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
            Vec2 pos = FromFinger(e.tfinger.x, e.tfinger.y);
            auto it = fingers.find(key);
            // The stale touch is cancelled and erased before a new id is chosen, so the game sees
            // an up before the next down and the freed id can be reused straight away.
            if (it != fingers.end()) {  // a lift we never saw
                Input::QueueTouchUp(it->second.id, it->second.position, true);
                fingers.erase(it);
            }
            Finger f{FreeFingerId(), pos};
            fingers[key] = f;
            Input::QueueTouchDown(f.id, pos);
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers.find(std::make_pair(e.tfinger.touchId, e.tfinger.fingerId));
            // A finger cancelled while still on the glass is no longer in the map, so its later
            // moves and lift are ignored until it goes down again.
            if (it == fingers.end()) break;
            it->second.position = FromFinger(e.tfinger.x, e.tfinger.y);
            Input::QueueTouchMove(it->second.id, it->second.position);
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers.find(std::make_pair(e.tfinger.touchId, e.tfinger.fingerId));
            if (it == fingers.end()) break;
            Input::QueueTouchUp(it->second.id, FromFinger(e.tfinger.x, e.tfinger.y));
            fingers.erase(it);
            break;
        }
        default: break;
        }
    }
};

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because destroying the unique_ptr needs the full type.
SdlPlatform::~SdlPlatform() { Shutdown(); }

// Returns false with a reason in error. The first two checks come before anything is stored, so a
// refused second Init leaves the running platform as it was.
bool SdlPlatform::Init(const PlatformOptions& options, std::string& error) {
    Impl& m = *impl_;
    if (m.initialised) {
        error = "the platform is already running";
        return false;
    }
    if (options.width <= 0 || options.height <= 0 || options.width > kMaxScreenSide || options.height > kMaxScreenSide) {
        error = "screen size " + std::to_string(options.width) + "x" + std::to_string(options.height) + " is not usable";
        return false;
    }
    m.options = options;
    m.closed = false;

    if (options.headless) {
        // Pinned so that every headless run draws the same pixels, whatever the environment says.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Nobody reads SDL_QUIT here, so Ctrl-C must keep its usual meaning.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else {
        // Neither kind of pointer is turned into the other, so one tap or click is not reported
        // twice. The hints are set before the video subsystem starts.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // Makes Android's back button arrive as the key SDL_SCANCODE_AC_BACK, which
        // KeyFromScancode maps to Escape, instead of the system acting on it.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }

    if (options.headless) {
        // The order of channels SDL's software blending is fastest on (see the render backend's textures).
        m.surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        // The renderer draws straight into the surface and does not own it, so Release frees the
        // surface separately, afterwards.
        m.renderer = m.surface ? SDL_CreateSoftwareRenderer(m.surface) : nullptr;
    } else {
        // A window size of zero or less falls back to the game screen's size.
        int ww = options.windowWidth > 0 ? options.windowWidth : options.width;
        int wh = options.windowHeight > 0 ? options.windowHeight : options.height;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
        // A page's renderer is WebGL: a window made without the flag is made again by the renderer, which sizes
        // the canvas (and its drawing buffer) twice more.
        flags |= SDL_WINDOW_OPENGL;
#endif
        m.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
        if (m.window) {
            m.renderer =
                SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
            if (!m.renderer) {
                Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
                m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            }
        }
        if (m.renderer && options.matchOutput) {
            int ow = 0, oh = 0;
            // If the output size cannot be read, the width and height from the options stand as
            // the screen size.
            if (SDL_GetRendererOutputSize(m.renderer, &ow, &oh) == 0 && ow > 0 && oh > 0) {
                FitScreen(ow, oh, m.shapeW, m.shapeH, m.options.width, m.options.height);
            }
        }
        // Sets up the letterboxing and the mapping of mouse events into game pixels. A headless
        // surface needs neither, being exactly the size of the screen.
        if (m.renderer && SDL_RenderSetLogicalSize(m.renderer, m.options.width, m.options.height) != 0) {
            error = std::string("SDL: cannot letterbox the screen: ") + SDL_GetError();
            m.Release();
            SDL_QuitSubSystem(kSubsystems);
            return false;
        }
    }
    if (!m.renderer) {
        // The message is built before Release, since further SDL calls may replace the text
        // SDL_GetError returns.
        error = std::string("SDL: cannot create the ") + (options.headless ? "headless surface" : "window") + ": " + SDL_GetError();
        m.Release();
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    // Zeroed first, so that name is null, and logged as "?", if the query fails.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m.renderer, &info);
    Log::Info(std::string("renderer: ") + (info.name ? info.name : "?") + ", screen " + std::to_string(m.options.width) + "x" +
              std::to_string(m.options.height) + (options.headless ? " (headless)" : ""));
    // Uses the fitted size, not the requested one. This is also the thread the backend records as
    // the renderer's owner, so textures released on others wait to be destroyed here.
    m.backend.Attach(m.renderer, m.options.width, m.options.height, !options.headless);
    m.initialised = true;
    return true;
}

// Does nothing before a successful Init or on a second call, so the subsystems are given up once
// per start. Init may follow it again.
void SdlPlatform::Shutdown() {
    Impl& m = *impl_;
    if (!m.initialised) return;
    m.Release();
    SDL_QuitSubSystem(kSubsystems);
    m.initialised = false;
}

bool SdlPlatform::Headless() const { return impl_->options.headless; }

void SdlPlatform::ReleaseThreadState() { SDL_TLSCleanup(); }

// Takes the full height unless the width runs out first, then derives the width, rounded to
// nearest. For 9:16 in 1920x1080, byWidth is 3413, so h is 1080 and w is (9720 + 8) / 16 = 608. In
// 1080x2400, byWidth is 1920 and the result is 1080x1920.
void SdlPlatform::FitScreen(int ow, int oh, int shapeW, int shapeH, int& w, int& h) {
    if (shapeW <= 0 || shapeH <= 0) shapeW = 9, shapeH = 16;
    // Multiplied in 64 bits so that large sizes cannot overflow an int.
    const long long byWidth = static_cast<long long>(ow) * shapeH / shapeW;  // the height the full width allows
    h = static_cast<int>(std::max(1LL, std::min<long long>(oh, byWidth)));
    w = static_cast<int>(std::max(1LL, (static_cast<long long>(h) * shapeW + shapeH / 2) / shapeH));
    // Needed when h was raised to 1: a 100:1 shape in 50x10 gives byWidth 0, h 1 and w 100, which
    // is cut to 50.
    if (w > ow) w = ow;
}

RenderBackend& SdlPlatform::Renderer() { return impl_->backend; }

bool SdlPlatform::PumpEvents(const std::function<void(AppEvent)>& onAppEvent) {
    Impl& m = *impl_;
    if (!m.initialised) return false;
    // A headless run has no window to close, so events are thrown away to keep the queue from
    // filling, and the answer is true.
    if (m.options.headless) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.Handle(e, onAppEvent);
    return !m.closed;
}

bool SdlPlatform::WaitForEvent(double seconds) {
    // Zero, negative and NaN waits only look at the queue; polling with a null pointer leaves the
    // event there.
    if (!impl_->initialised || !(seconds > 0)) return SDL_PollEvent(nullptr) == 1;
    // SDL_WaitEventTimeout leaves the event in the queue for PumpEvents when given no event to fill.
    const double ms = std::min(seconds, 3600.0) * 1000.0;
    // The cap of an hour keeps the value at 3600000 ms or less, well within an int. Waits under
    // half a millisecond round to 0 and return at once.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::lround(ms))) == 1;
}

void SdlPlatform::ToggleFullscreen() { impl_->ToggleFullscreen(); }

double SdlPlatform::NowSeconds() {
    // Set on the first call, before the counter is read again below, so the first result is about
    // zero and the unsigned difference does not wrap.
    static const Uint64 start = SDL_GetPerformanceCounter();
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
}

void SdlPlatform::DelaySeconds(double s) {
    if (!(s > 0)) return;
    // Rounds to whole milliseconds, so 0.0166 becomes 17. One call sleeps at most a minute, and a
    // longer request is cut short rather than continued.
    SDL_Delay(static_cast<Uint32>(std::lround(std::min(s, 60.0) * 1000.0)));
}

bool SdlPlatform::OpenURL(const std::string& url) {
    // The address comes from designer data and goes to the system's opener: only a plain web address
    // passes (no other scheme, nothing an opener could read as an option, no spaces or control bytes).
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    bool ok = (startsWith("http://") || startsWith("https://")) && url.size() < 2048;
    // Bytes above 0x7f pass, so unescaped UTF-8 letters in an address are accepted.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) ok = false;
    if (!ok) {
        // The log gets at most 200 bytes, with control bytes replaced, so a refused address cannot
        // break up the log line.
        std::string shown = url.substr(0, 200);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        Log::Error("not opening '" + shown + "': only http and https addresses are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::vector<std::string> SdlPlatform::PreferredLanguages() {
#if defined(__linux__) && !defined(__ANDROID__)
    return Localization::LanguagesFromEnvironment([](const char* name) {
        const char* value = std::getenv(name);
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        return std::string(value ? value : "");
    });
#else
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The array ends at an entry whose language is null. Only the language is kept, so en_US
        // followed by en_GB yields "en" twice.
        for (const SDL_Locale* l = locales; l->language; ++l) out.emplace_back(l->language);
        // SDL hands over the list as a single allocation, so one SDL_free releases all of it,
        // after the strings have been copied out.
        SDL_free(locales);
    }
    return out;
#endif
}
