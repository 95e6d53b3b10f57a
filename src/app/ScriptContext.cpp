#include "app/ScriptContext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <iterator>

#include "app/ScriptParser.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"

namespace script {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
}

Context::Context(Engine& engine, PreferenceStore& store, RenderSystem* render)
    : engine_(engine), store_(store), render_(render), out_(&std::cout), log_(std::make_shared<LogBuffer>()) {
    // The sink holds the buffer, not the context: a loading thread may still be inside it when the context goes.
    logSink_ = Log::AddSink([log = log_](LogLevel, const std::string& line) {
        std::lock_guard lock(log->mutex);
        log->lines.push_back(line);
    });
}

Context::~Context() { Log::RemoveSink(logSink_); }

void Context::Frame() {
    const auto start = frameTimed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    engine_.RunFrame(kFrameSeconds);
    if (drawEveryFrame_) engine_.Render();
    else if (RenderSystem* rs = engine_.GetRenderSystem()) rs->UpdateCanvases();
    if (frameTimed) frameTimed(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void Context::SetDrawEveryFrame(bool on) {
    drawEveryFrame_ = on;
    engine_.SetDrawsEveryFrame(on);
}

void Context::Frames(int count) {
    for (int i = 0; i < count && !engine_.QuitRequested(); ++i) Frame();
}

int Context::FramesFor(double seconds) {
    if (seconds <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
}

Vec2 Context::ScreenSize() const {
    // The runner's own renderer, when it has one, is what it captures from.
    if (render_) return render_->ScreenSize();
    return engine_.ScreenSize();
}

Vec2 Context::FromTopLeft(double x, double y) const { return {static_cast<float>(x), static_cast<float>(ScreenSize().y - y)}; }

bool Context::OnScreen(Vec2 p) const {
    Vec2 s = ScreenSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.x && p.y <= s.y;
}

SceneObject* Context::ActiveObject(const std::string& path, Failure& f) const {
    SceneObject* o = engine_.FindPath(path);
    if (!o) {
        f = {"an object at " + Quoted(path), "none"};
        return nullptr;
    }
    if (!o->ActiveInHierarchy()) {
        f = {Quoted(path) + " active in the hierarchy", "it is inactive"};
        return nullptr;
    }
    return o;
}

bool Context::ScreenPointOf(const std::string& path, Vec2& out, Failure& f) const {
    SceneObject* o = ActiveObject(path, f);
    if (!o) return false;
    // The same rectangle the UI raycast tests, so a tap lands where a finger would: at the object's centre
    // when the player can see it, else on the part in view (a card half out of a scrolled list is pressed on
    // its visible half). One wholly out of view can't be tapped until the list is scrolled to it: a tap at its
    // centre would silently land on something else.
    if (RectTransform* rt = o->GetRectTransform())
        if (Canvas* canvas = o->GetComponentInParent<Canvas>()) {
            const Rect seen = Canvas::VisiblePart(*o);
            if (seen.w <= 0 || seen.h <= 0) {
                f = {"a part of " + Quoted(path) + " in view", "it is off the screen or scrolled out of its list"};
                return false;
            }
            const Vec2 centre = rt->CanvasRect().Center();
            const bool centreSeen = centre.x >= seen.x && centre.x < seen.x + seen.w && centre.y >= seen.y && centre.y < seen.y + seen.h;
            out = (centreSeen ? centre : seen.Center()) * canvas->ScaleFactor();
            return true;
        }
    Camera* cam = Camera::Main();
    if (!cam) {
        f = {"a camera showing " + Quoted(path), "no main camera"};
        return false;
    }
    Vec3 world = o->GetTransform().Position();
    if (auto* sr = o->GetComponent<SpriteRenderer>(); sr && sr->sprite) {
        Vec2 c = sr->WorldBounds().Center();
        world = {c.x, c.y, world.z};
    }
    out = cam->WorldToScreenPoint(world);
    return true;
}

std::string Context::DescribePref(const std::string& key) const {
    switch (store_.GetKind(key)) {
    case PreferenceStore::Kind::Int: return "int " + std::to_string(store_.GetInt(key));
    case PreferenceStore::Kind::Float: return "float " + FloatText(store_.GetFloat(key));
    case PreferenceStore::Kind::String: return "string " + Quoted(store_.GetString(key));
    case PreferenceStore::Kind::None: break;
    }
    return "absent";
}

std::vector<std::string> Context::TakeLogLines() {
    std::vector<std::string> lines;
    if (keptAt_ + 1 == line_) lines.swap(kept_);
    kept_.clear();
    std::lock_guard lock(log_->mutex);
    lines.insert(lines.end(), std::make_move_iterator(log_->lines.begin()), std::make_move_iterator(log_->lines.end()));
    log_->lines.clear();
    return lines;
}

void Context::FoundLogLine(const std::string& line, std::vector<std::string> after) {
    found_.push_back(line);
    kept_ = std::move(after);
    keptAt_ = line_;
}

}  // namespace script
