#include "app/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/Bindings.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Permissions.h"
#include "platform/RenderSystem.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kLongestWait = 86400;          // a day of game time: anything longer is a typo
constexpr double kMostFrames = kLongestWait * 60;

using Op = ScriptRunner::Op;

struct CommandSpec {
    const char* name;
    Op op;
    const char* usage;
    bool needsGame;
};

const CommandSpec kCommands[] = {
    {"wait", Op::Wait, "wait S", true},
    {"frames", Op::Frames, "frames N", true},
    {"tap", Op::Tap, "tap PATH", true},
    {"tap-at", Op::TapAt, "tap-at X Y", true},
    {"hold", Op::Hold, "hold PATH S", true},
    {"drag", Op::Drag, "drag X1 Y1 X2 Y2 S", true},
    {"key", Op::Key, "key NAME", true},
    {"permission", Op::Permission, "permission NAME granted|denied", false},
    {"set-pref", Op::SetPref, "set-pref KEY int|float|string VALUE", false},
    {"delete-pref", Op::DeletePref, "delete-pref KEY", false},
    {"expect-pref", Op::ExpectPref, "expect-pref KEY int|float|string VALUE", false},
    {"expect-pref-absent", Op::ExpectPrefAbsent, "expect-pref-absent KEY", false},
    {"expect-scene", Op::ExpectScene, "expect-scene NAME", true},
    {"expect-active", Op::ExpectActive, "expect-active PATH", true},
    {"expect-inactive", Op::ExpectInactive, "expect-inactive PATH", true},
    {"expect-drawn", Op::ExpectDrawn, "expect-drawn PATH", true},
    {"expect-not-drawn", Op::ExpectNotDrawn, "expect-not-drawn PATH", true},
    {"expect-log", Op::ExpectLog, "expect-log TEXT", true},
    {"call", Op::Call, "call PATH COMPONENT METHOD [ARG]", true},
    {"dump-prefs", Op::DumpPrefs, "dump-prefs", false},
    {"screenshot", Op::Screenshot, "screenshot FILE", true},
    {"quit", Op::Quit, "quit", true},
};

const CommandSpec* FindCommand(const std::string& name) {
    for (auto& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

const CommandSpec& SpecOf(Op op) {
    for (auto& c : kCommands)
        if (c.op == op) return c;
    return kCommands[0];
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the words of one line. Words are split at blanks; "a b" is one word.
class LineReader {
public:
    explicit LineReader(const std::string& line) : line_(line) {}

    bool AtEnd() {
        SkipBlanks();
        return pos_ >= line_.size();
    }
    // False at the end of the line or on an unterminated quote (then `error` is set).
    bool Next(std::string& word, std::string& error) {
        SkipBlanks();
        if (pos_ >= line_.size()) return false;
        if (line_[pos_] == '"') {
            size_t close = line_.find('"', pos_ + 1);
            if (close == std::string::npos) {
                error = "a quoted word has no closing '\"'";
                return false;
            }
            word = line_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            if (pos_ < line_.size() && !IsBlank(line_[pos_])) {
                error = "a blank must follow a quoted word";
                return false;
            }
            return true;
        }
        size_t end = pos_;
        while (end < line_.size() && !IsBlank(line_[end])) ++end;
        word = line_.substr(pos_, end - pos_);
        pos_ = end;
        return true;
    }
    // Everything after the one blank that follows the last word read, exactly as written.
    std::string Rest() {
        size_t p = pos_;
        if (p < line_.size() && IsBlank(line_[p])) ++p;
        pos_ = line_.size();
        return p < line_.size() ? line_.substr(p) : std::string();
    }
    // What is left, starting at the next word.
    std::string_view Peek() {
        SkipBlanks();
        return std::string_view(line_).substr(pos_);
    }

private:
    void SkipBlanks() {
        while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    }
    const std::string& line_;
    size_t pos_ = 0;
};

std::optional<double> ParseNumber(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int32_t> ParseInt(const std::string& text) {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(const std::string& text) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Shortest text that reads back as the same float: 0.1f prints as 0.1.
std::string FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

std::string KindName(PreferenceStore::Kind k) {
    switch (k) {
    case PreferenceStore::Kind::Int: return "int";
    case PreferenceStore::Kind::Float: return "float";
    case PreferenceStore::Kind::String: return "string";
    case PreferenceStore::Kind::None: break;
    }
    return "absent";
}

// One line per key even when a value holds tabs or line breaks.
std::string Escaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string PointText(Vec2 p) { return "(" + FloatText(p.x) + ", " + FloatText(p.y) + ")"; }

int FramesFor(double seconds) {
    if (seconds <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
}

const char* ArgKindName(ArgKind k) {
    switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int: argument";
    case ArgKind::Float: return "a float: argument";
    case ArgKind::Bool: return "a bool: argument";
    case ArgKind::String: return "a string: argument";
    case ArgKind::Object: return "an object: or template: argument";
    case ArgKind::Component: return "an object: or template: argument (an object holding the component)";
    }
    return "?";
}

bool ArgFits(ArgKind want, ScriptRunner::CallArg given) {
    using A = ScriptRunner::CallArg;
    switch (want) {
    case ArgKind::None: return given == A::None;
    case ArgKind::Int: return given == A::Int;
    case ArgKind::Float: return given == A::Float;
    case ArgKind::Bool: return given == A::Bool;
    case ArgKind::String: return given == A::String;
    case ArgKind::Object:
    case ArgKind::Component: return given == A::Object || given == A::Template;
    }
    return false;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, PreferenceStore& store, RenderSystem* render)
    : engine_(engine), store_(store), render_(render), out_(&std::cout), err_(&std::cerr), log_(std::make_shared<LogBuffer>()) {
    // The sink holds the buffer, not the runner: a loading thread may still be inside it when the runner goes.
    logSink_ = Log::AddSink([log = log_](LogLevel, const std::string& line) {
        std::lock_guard lock(log->mutex);
        log->lines.push_back(line);
    });
}

ScriptRunner::~ScriptRunner() { Log::RemoveSink(logSink_); }

void ScriptRunner::SetOutput(std::ostream& out, std::ostream& err) {
    out_ = &out;
    err_ = &err;
}

// ---------------------------------------------------------------- reading the script

bool ScriptRunner::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": can't read the script";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), file, error);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& fileForMessages, std::string& error) {
    file_ = fileForMessages;
    commands_.clear();
    lineCount_ = 0;
    size_t start = 0;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) start = 3;  // a byte-order mark some editors write
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos && start == text.size()) break;  // no empty last line after a final newline
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lineCount_;
        std::string why;
        if (!ParseLine(line, lineCount_, why)) {
            error = file_ + ":" + std::to_string(lineCount_) + ": " + why;
            commands_.clear();
            return false;
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return true;
}

bool ScriptRunner::ParseLine(const std::string& line, int number, std::string& error) {
    LineReader r(line);
    if (r.AtEnd() || r.Peek().front() == '#') return true;
    std::string name;
    if (!r.Next(name, error)) return false;
    const CommandSpec* spec = FindCommand(name);
    if (!spec) {
        error = "unknown command '" + name + "'";
        return false;
    }
    Command c;
    c.line = number;
    c.op = spec->op;
    auto usage = [&] { return std::string("write it as: ") + spec->usage; };

    // Exactly `count` words after the command, and nothing else on the line.
    std::vector<std::string> words;
    auto readWords = [&](size_t count) -> bool {
        std::string w;
        while (words.size() < count && r.Next(w, error)) words.push_back(w);
        if (!error.empty()) return false;
        if (words.size() < count || !r.AtEnd()) {
            error = std::string(spec->name) + " takes " + std::to_string(count) + (count == 1 ? " argument; " : " arguments; ") + usage();
            return false;
        }
        return true;
    };
    auto readNumber = [&](const std::string& w, const char* what, double low, double high, double& out) -> bool {
        auto v = ParseNumber(w);
        if (!v) {
            error = "'" + w + "' is not a number (" + what + "); " + usage();
            return false;
        }
        if (*v < low || *v > high) {
            error = std::string(what) + " must be from " + FloatText(static_cast<float>(low)) + " to " + FloatText(static_cast<float>(high)) +
                    ", not " + w;
            return false;
        }
        out = *v;
        return true;
    };
    auto prefKind = [&](const std::string& w) -> bool {
        if (w == "int") c.prefKind = PreferenceStore::Kind::Int;
        else if (w == "float") c.prefKind = PreferenceStore::Kind::Float;
        else if (w == "string") c.prefKind = PreferenceStore::Kind::String;
        else {
            error = "the type is int, float or string, not '" + w + "'; " + usage();
            return false;
        }
        return true;
    };
    // KEY TYPE VALUE, with a string VALUE being the rest of the line.
    auto prefValue = [&]() -> bool {
        std::string key, type;
        if (!r.Next(key, error) || !r.Next(type, error)) {
            if (error.empty()) error = std::string(spec->name) + " needs a key, a type and a value; " + usage();
            return false;
        }
        if (!prefKind(type)) return false;
        c.path = key;
        if (c.prefKind == PreferenceStore::Kind::String) {
            c.text = r.Rest();
            return true;
        }
        std::string v;
        if (!r.Next(v, error) || !r.AtEnd()) {
            if (error.empty()) error = std::string(spec->name) + " takes one " + type + " value; " + usage();
            return false;
        }
        if (c.prefKind == PreferenceStore::Kind::Int) {
            auto i = ParseInt(v);
            if (!i) {
                error = "'" + v + "' is not a whole number from -2147483648 to 2147483647";
                return false;
            }
            c.intValue = *i;
        } else {
            auto f = ParseFloat(v);
            if (!f) {
                error = "'" + v + "' is not a finite float";
                return false;
            }
            c.floatValue = *f;
        }
        return true;
    };

    switch (c.op) {
    case Op::Wait: {
        double s;
        if (!readWords(1) || !readNumber(words[0], "seconds", 0, kLongestWait, s)) return false;
        c.numbers = {s};
        break;
    }
    case Op::Frames: {
        double n;
        if (!readWords(1) || !readNumber(words[0], "a frame count", 0, kMostFrames, n)) return false;
        if (n != std::floor(n)) {
            error = "frames needs a whole number, not " + words[0];
            return false;
        }
        c.numbers = {n};
        break;
    }
    case Op::Tap:
    case Op::ExpectActive:
    case Op::ExpectInactive:
    case Op::ExpectDrawn:
    case Op::ExpectNotDrawn:
    case Op::ExpectScene:
    case Op::DeletePref:
    case Op::ExpectPrefAbsent:
    case Op::Screenshot:
        if (!readWords(1)) return false;
        if (words[0].empty()) {
            error = std::string(spec->name) + " needs a non-empty argument; " + usage();
            return false;
        }
        c.path = words[0];
        break;
    case Op::TapAt: {
        double x, y;
        if (!readWords(2) || !readNumber(words[0], "x in pixels", 0, 1e6, x) || !readNumber(words[1], "y in pixels", 0, 1e6, y)) return false;
        c.numbers = {x, y};
        break;
    }
    case Op::Hold: {
        double s;
        if (!readWords(2) || !readNumber(words[1], "seconds", 0, kLongestWait, s)) return false;
        c.path = words[0];
        c.numbers = {s};
        break;
    }
    case Op::Drag: {
        if (!readWords(5)) return false;
        c.numbers.resize(5);
        const char* what[] = {"x1 in pixels", "y1 in pixels", "x2 in pixels", "y2 in pixels", "seconds"};
        for (int i = 0; i < 5; ++i)
            if (!readNumber(words[static_cast<size_t>(i)], what[i], 0, i == 4 ? kLongestWait : 1e6, c.numbers[static_cast<size_t>(i)])) return false;
        break;
    }
    case Op::Key:
        if (!readWords(1)) return false;
        c.key = Input::KeyFromName(words[0]);
        if (c.key == KeyCode::None) {
            error = "unknown key '" + words[0] + "' (Escape, P, Space, Return)";
            return false;
        }
        break;
    case Op::Permission:
        if (!readWords(2)) return false;
        if (words[1] != "granted" && words[1] != "denied") {
            error = "a permission is granted or denied, not '" + words[1] + "'";
            return false;
        }
        c.path = words[0];
        c.flag = words[1] == "granted";
        break;
    case Op::SetPref:
    case Op::ExpectPref:
        if (!prefValue()) return false;
        break;
    case Op::ExpectLog:
        c.text = r.Rest();
        if (c.text.empty()) {
            error = "expect-log needs the text to look for; " + usage();
            return false;
        }
        break;
    case Op::Call: {
        std::string w;
        for (std::string* field : {&c.path, &c.component, &c.method}) {
            if (!r.Next(w, error)) {
                if (error.empty()) error = "call needs an object, a component and a method; " + usage();
                return false;
            }
            *field = w;
        }
        if (r.AtEnd()) break;
        // A string argument is the rest of the line, blanks and quotes included.
        if (r.Peek().rfind("string:", 0) == 0) {
            c.argText = std::string(r.Peek());
            c.text = c.argText.substr(7);
            c.callArg = CallArg::String;
            break;
        }
        std::string arg;
        if (!r.Next(arg, error)) return false;
        if (!r.AtEnd()) {
            error = "call takes at most one argument; " + usage();
            return false;
        }
        c.argText = arg;
        size_t colon = arg.find(':');
        std::string kind = arg.substr(0, colon), value = colon == std::string::npos ? "" : arg.substr(colon + 1);
        if (colon == std::string::npos) {
            error = "an argument is int:N, float:X, bool:true|false, string:TEXT, object:PATH or template:NAME, not '" + arg + "'";
            return false;
        }
        if (kind == "int") {
            auto i = ParseInt(value);
            if (!i) {
                error = "'" + value + "' is not a whole number from -2147483648 to 2147483647";
                return false;
            }
            c.callArg = CallArg::Int;
            c.intValue = *i;
        } else if (kind == "float") {
            auto f = ParseFloat(value);
            if (!f) {
                error = "'" + value + "' is not a finite float";
                return false;
            }
            c.callArg = CallArg::Float;
            c.floatValue = *f;
        } else if (kind == "bool") {
            if (value != "true" && value != "false") {
                error = "a bool argument is bool:true or bool:false, not '" + arg + "'";
                return false;
            }
            c.callArg = CallArg::Bool;
            c.flag = value == "true";
        } else if (kind == "string") {  // written in quotes: "string:a b"
            c.callArg = CallArg::String;
            c.text = value;
        } else if (kind == "object" || kind == "template") {
            if (value.empty()) {
                error = "'" + arg + "' needs a " + (kind == "object" ? "path" : "name") + " after the colon";
                return false;
            }
            c.callArg = kind == "object" ? CallArg::Object : CallArg::Template;
            c.text = value;
        } else {
            error = "an argument is int:N, float:X, bool:true|false, string:TEXT, object:PATH or template:NAME, not '" + arg + "'";
            return false;
        }
        break;
    }
    case Op::DumpPrefs:
    case Op::Quit:
        if (!readWords(0)) return false;
        break;
    }
    commands_.push_back(std::move(c));
    return true;
}

// ---------------------------------------------------------------- running

int ScriptRunner::FailAt(int line, const std::string& expected, const std::string& seen) {
    *err_ << file_ << ":" << line << ": " << expected << " / " << seen << std::endl;
    return kFailed;
}

int ScriptRunner::Run(const std::function<bool()>& startGame) {
    bool started = false;
    auto start = [&](int line) -> int {
        started = true;
        if (startGame && !startGame()) {
            std::string why = engine_.FatalMessage().empty() ? "it did not start" : "it did not start: " + engine_.FatalMessage();
            return FailAt(line, "the game starting", why);
        }
        return -1;
    };

    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (!started && SpecOf(c.op).needsGame) {
            if (int code = start(c.line); code >= 0) return code;
            // The first scene may quit as it is built; then this line never runs.
            if (engine_.QuitRequested()) {
                if (!engine_.FatalMessage().empty())
                    return FailAt(c.line, "the game running", "it stopped with a fatal error: " + engine_.FatalMessage());
                return FailAt(c.line, "the game running for this line", "it quit while starting");
            }
        }
        Failure f;
        Outcome o = Execute(c, f);
        if (o == Outcome::Failed) return FailAt(c.line, f.expected, f.seen);
        if (o == Outcome::EndRun) return kPassed;
        if (started)
            if (int code = AfterLine(i); code >= 0) return code;
    }
    if (!started) {
        if (int code = start(lineCount_); code >= 0) return code;
        Frame();
        if (!engine_.FatalMessage().empty())
            return FailAt(lineCount_, "the game running", "it stopped with a fatal error: " + engine_.FatalMessage());
        if (engine_.QuitRequested() && engine_.ExitCode() != 0)
            return FailAt(lineCount_, "the game running", "it quit with status " + std::to_string(engine_.ExitCode()));
    }
    return kPassed;
}

int ScriptRunner::AfterLine(size_t index) {
    if (!engine_.QuitRequested()) return -1;
    int line = commands_[index].line;
    if (!engine_.FatalMessage().empty())
        return FailAt(line, "the game running", "it stopped with a fatal error: " + engine_.FatalMessage());
    if (engine_.ExitCode() != 0) return FailAt(line, "the game running", "it quit with status " + std::to_string(engine_.ExitCode()));
    if (index + 1 >= commands_.size()) return kPassed;
    return FailAt(commands_[index + 1].line, "the game running for this line", "it quit during line " + std::to_string(line));
}

void ScriptRunner::Frame() {
    engine_.RunFrame(kFrameSeconds);
    engine_.Render();
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !engine_.QuitRequested(); ++i) Frame();
}

Vec2 ScriptRunner::ScreenSize() const {
    // The runner's own renderer, when it has one, is what it captures from.
    if (render_) return render_->ScreenSize();
    return engine_.ScreenSize();
}

Vec2 ScriptRunner::FromTopLeft(double x, double y) const {
    return {static_cast<float>(x), static_cast<float>(ScreenSize().y - y)};
}

bool ScriptRunner::OnScreen(Vec2 p) const {
    Vec2 s = ScreenSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.x && p.y <= s.y;
}

SceneObject* ScriptRunner::ActiveObject(const std::string& path, Failure& f) const {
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

bool ScriptRunner::ScreenPointOf(const std::string& path, Vec2& out, Failure& f) const {
    SceneObject* o = ActiveObject(path, f);
    if (!o) return false;
    // The same rectangle the UI raycast tests, so a tap lands where a finger would.
    if (RectTransform* rt = o->GetRectTransform())
        if (Canvas* canvas = o->GetComponentInParent<Canvas>()) {
            out = rt->CanvasRect().Center() * canvas->ScaleFactor();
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

ScriptRunner::Outcome ScriptRunner::Execute(const Command& c, Failure& f) {
    switch (c.op) {
    case Op::Wait:
        Frames(FramesFor(c.numbers[0]));
        return Outcome::Ok;
    case Op::Frames:
        Frames(static_cast<int>(c.numbers[0]));
        return Outcome::Ok;
    case Op::Tap:
    case Op::TapAt:
    case Op::Hold: {
        Vec2 p;
        if (c.op == Op::TapAt) {
            p = FromTopLeft(c.numbers[0], c.numbers[1]);
            if (!OnScreen(p)) {
                Vec2 s = ScreenSize();
                f = {"a point on the " + FloatText(s.x) + "x" + FloatText(s.y) + " screen",
                     "(" + FloatText(static_cast<float>(c.numbers[0])) + ", " + FloatText(static_cast<float>(c.numbers[1])) + ")"};
                return Outcome::Failed;
            }
        } else if (!ScreenPointOf(c.path, p, f)) {
            return Outcome::Failed;
        }
        Input::QueueTouchDown(0, p);
        // At least one frame sees the finger down, or the release would slip into the next line's frames.
        Frames(c.op == Op::Hold ? std::max(1, FramesFor(c.numbers[0])) : 1);
        Input::QueueTouchUp(0, p);
        Frame();
        return Outcome::Ok;
    }
    case Op::Drag: {
        Vec2 from = FromTopLeft(c.numbers[0], c.numbers[1]), to = FromTopLeft(c.numbers[2], c.numbers[3]);
        for (Vec2 p : {from, to})
            if (!OnScreen(p)) {
                Vec2 s = ScreenSize();
                f = {"points on the " + FloatText(s.x) + "x" + FloatText(s.y) + " screen", "a point at " + PointText({p.x, s.y - p.y}) + " from the top-left"};
                return Outcome::Failed;
            }
        Input::QueueTouchDown(0, from);
        Frame();
        int n = std::max(1, FramesFor(c.numbers[4]));
        for (int i = 1; i <= n && !engine_.QuitRequested(); ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n);
            Input::QueueTouchMove(0, from + (to - from) * t);
            Frame();
        }
        Input::QueueTouchUp(0, to);
        Frame();
        return Outcome::Ok;
    }
    case Op::Key:
        Input::QueueKey(c.key);
        Frame();
        return Outcome::Ok;
    case Op::Permission:
        Permissions::SetAnswer(c.path, c.flag);
        return Outcome::Ok;
    case Op::SetPref:
        if (c.prefKind == PreferenceStore::Kind::Int) store_.SetInt(c.path, c.intValue);
        else if (c.prefKind == PreferenceStore::Kind::Float) store_.SetFloat(c.path, c.floatValue);
        else store_.SetString(c.path, c.text);
        return Outcome::Ok;
    case Op::DeletePref:
        store_.DeleteKey(c.path);
        return Outcome::Ok;
    case Op::ExpectPref:
        return ExpectPref(c, f);
    case Op::ExpectPrefAbsent:
        if (store_.GetKind(c.path) == PreferenceStore::Kind::None) return Outcome::Ok;
        f = {"no pref " + Quoted(c.path), DescribePref(c.path)};
        return Outcome::Failed;
    case Op::ExpectScene: {
        Scene* s = engine_.ActiveScene();
        if (s && s->Name() == c.path) return Outcome::Ok;
        f = {"scene " + Quoted(c.path), s ? "scene " + Quoted(s->Name()) : "no scene"};
        return Outcome::Failed;
    }
    case Op::ExpectActive:
        return ActiveObject(c.path, f) ? Outcome::Ok : Outcome::Failed;
    case Op::ExpectInactive: {
        SceneObject* o = engine_.FindPath(c.path);
        if (!o || !o->ActiveInHierarchy()) return Outcome::Ok;
        f = {Quoted(c.path) + " inactive", "it is active"};
        return Outcome::Failed;
    }
    case Op::ExpectDrawn:
    case Op::ExpectNotDrawn: {
        // Drawn: active, with an enabled sprite renderer of its own (a part hidden by its renderer stays active).
        SceneObject* o = engine_.FindPath(c.path);
        if (!o) {
            f = {"an object at " + Quoted(c.path), "none"};
            return Outcome::Failed;
        }
        SpriteRenderer* sr = o->GetComponent<SpriteRenderer>();
        if (!sr) {
            f = {Quoted(c.path) + " with a sprite renderer", "it has none"};
            return Outcome::Failed;
        }
        const bool drawn = o->ActiveInHierarchy() && sr->Enabled();
        if (drawn == (c.op == Op::ExpectDrawn)) return Outcome::Ok;
        f = {Quoted(c.path) + (drawn ? " not drawn" : " drawn"), drawn ? "it is drawn" : "it is not drawn"};
        return Outcome::Failed;
    }
    case Op::ExpectLog: {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(log_->mutex);
            lines.swap(log_->lines);
        }
        for (auto& l : lines)
            if (l.find(c.text) != std::string::npos) return Outcome::Ok;
        f.expected = "a log line containing " + Quoted(c.text);
        if (lines.empty())
            f.seen = "no log lines since the last expect-log";
        else
            f.seen = "none of " + std::to_string(lines.size()) + " lines since the last expect-log; the last: " + Quoted(lines.back());
        return Outcome::Failed;
    }
    case Op::Call:
        return CallMethod(c, f);
    case Op::DumpPrefs:
        DumpPrefs();
        return Outcome::Ok;
    case Op::Screenshot: {
        if (!render_) {
            f = {"a renderer for the screenshot " + Quoted(c.path), "this run draws nothing"};
            return Outcome::Failed;
        }
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(c.path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        std::string error;
        if (!render_->CaptureToPNG(c.path, error)) {
            f = {"the screenshot written to " + Quoted(c.path), error};
            return Outcome::Failed;
        }
        return Outcome::Ok;
    }
    case Op::Quit:
        return Outcome::EndRun;
    }
    return Outcome::Ok;
}

std::string ScriptRunner::DescribePref(const std::string& key) const {
    switch (store_.GetKind(key)) {
    case PreferenceStore::Kind::Int: return "int " + std::to_string(store_.GetInt(key));
    case PreferenceStore::Kind::Float: return "float " + FloatText(store_.GetFloat(key));
    case PreferenceStore::Kind::String: return "string " + Quoted(store_.GetString(key));
    case PreferenceStore::Kind::None: break;
    }
    return "absent";
}

ScriptRunner::Outcome ScriptRunner::ExpectPref(const Command& c, Failure& f) {
    PreferenceStore::Kind kind = store_.GetKind(c.path);
    bool same = false;
    std::string want;
    switch (c.prefKind) {
    case PreferenceStore::Kind::Int:
        want = "int " + std::to_string(c.intValue);
        same = kind == PreferenceStore::Kind::Int && store_.GetInt(c.path) == c.intValue;
        break;
    case PreferenceStore::Kind::Float:
        want = "float " + FloatText(c.floatValue);
        same = kind == PreferenceStore::Kind::Float && std::fabs(store_.GetFloat(c.path) - c.floatValue) <= 1e-4f;
        break;
    case PreferenceStore::Kind::String:
        want = "string " + Quoted(c.text);
        same = kind == PreferenceStore::Kind::String && store_.GetString(c.path) == c.text;
        break;
    case PreferenceStore::Kind::None: break;
    }
    if (same) return Outcome::Ok;
    f = {"pref " + Quoted(c.path) + " = " + want, DescribePref(c.path)};
    return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::CallMethod(const Command& c, Failure& f) {
    std::string what = c.component + "." + c.method + " on " + Quoted(c.path);
    SceneObject* target = engine_.FindPath(c.path);
    if (!target) {
        f = {"an object at " + Quoted(c.path), "none"};
        return Outcome::Failed;
    }
    const TypeInfo* type = TypeRegistry::Find(c.component);
    if (!type) {
        f = {"a component type named " + Quoted(c.component), "no such type"};
        return Outcome::Failed;
    }
    Component* comp = target->GetComponentOfType(type);
    if (!comp) {
        f = {"a " + c.component + " component on " + Quoted(c.path), "none"};
        return Outcome::Failed;
    }
    const MethodInfo* m = comp->GetTypeInfo().FindMethod(c.method);
    if (!m) {
        f = {"a bound method " + Quoted(c.method) + " of " + comp->GetTypeInfo().name, "none"};
        return Outcome::Failed;
    }
    if (!ArgFits(m->arg, c.callArg)) {
        f = {what + " with " + ArgKindName(m->arg), c.argText.empty() ? "no argument" : c.argText};
        return Outcome::Failed;
    }
    MethodArg arg;
    switch (c.callArg) {
    case CallArg::None: break;
    case CallArg::Int: arg.value = Value(static_cast<int>(c.intValue)); break;
    case CallArg::Float: arg.value = Value(static_cast<double>(c.floatValue)); break;
    case CallArg::Bool: arg.value = Value(c.flag); break;
    case CallArg::String: arg.value = Value(c.text); break;
    case CallArg::Object:
        arg.object = engine_.FindPath(c.text);
        if (!arg.object) {
            f = {"an object at " + Quoted(c.text) + " for the argument", "none"};
            return Outcome::Failed;
        }
        break;
    case CallArg::Template: {
        std::string error;
        arg.object = engine_.GetTemplates().TryGet(c.text, error);
        if (!arg.object) {
            f = {"a template named " + Quoted(c.text) + " for the argument", error.empty() ? "none" : error};
            return Outcome::Failed;
        }
        break;
    }
    }
    // A component argument is looked up on the object by the method's own binding, as a control's would be.
    std::string error;
    if (!InvokeMethod(target, c.component, c.method, arg, error)) {
        f = {what + " called", error};
        return Outcome::Failed;
    }
    return Outcome::Ok;
}

void ScriptRunner::DumpPrefs() {
    auto entries = store_.All();
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.key < b.key; });
    for (auto& e : entries) {
        *out_ << Escaped(e.key) << '\t' << KindName(e.kind) << '\t';
        switch (e.kind) {
        case PreferenceStore::Kind::Int: *out_ << e.intValue; break;
        case PreferenceStore::Kind::Float: *out_ << FloatText(e.floatValue); break;
        case PreferenceStore::Kind::String: *out_ << Escaped(e.stringValue); break;
        case PreferenceStore::Kind::None: break;
        }
        *out_ << '\n';
    }
    out_->flush();
}
