/*
 * Implements the automation script's commands as pairs of functions joined in a table: a parse
 * function turns the words of a line into a Command, and a run function later carries that Command
 * out against the Context. Since parsing gets no Context, it can check the shape and range of
 * arguments, while anything that depends on the running game, such as whether an object exists or
 * a point is on the screen, is checked when the line runs. A run function reports trouble by
 * filling a Failure with what was expected and what was seen. wait-until reuses the run functions
 * of five expect- commands as its conditions and calls them again after each frame. Touches and
 * keys are queued first and then followed by a frame, so the game has taken them in before the
 * next script line.
 */
#include "app/ScriptCommands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <ostream>

#include "app/ScriptContext.h"
#include "app/ScriptParser.h"
#include "platform/core/Engine.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Permissions.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Bindings.h"
#include "platform/scene/SceneLoader.h"

namespace script {

namespace {

constexpr double kLongestWait = 86400;  // a day of game time: anything longer is a typo
// The same limit in frames at 60 a second: 86400 * 60 = 5184000, which fits an int, so RunFrames
// can cast without overflow.
constexpr double kMostFrames = kLongestWait * 60;
// A coarse bound for the parsers, which have no screen to measure against. RunTapAt and RunDrag
// make the real check with OnScreen.
constexpr double kFarthestPixel = 1e6;

using Kind = PreferenceStore::Kind;

// The three type words are the ones ParsePrefValue accepts, so a dumped kind can be written back
// in a script line. "absent" also serves a value outside the enum.
std::string KindName(Kind k) {
    switch (k) {
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::None: break;
    }
    return "absent";
}

// One line per key even when a value holds tabs or line breaks.
std::string Escaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        // The backslash must be escaped too, or the output would be ambiguous: a real tab comes
        // out as \t, while a backslash followed by the letter t comes out as \\t.
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string PointText(Vec2 p) { return "(" + FloatText(p.x) + ", " + FloatText(p.y) + ")"; }

std::string ScreenText(Vec2 s) { return FloatText(s.x) + "x" + FloatText(s.y); }

Outcome Ok() { return Outcome::Ok; }

// Fills both halves of the report and returns Failed, so a run function can leave with a single
// return statement.
Outcome Fail(Failure& f, std::string expected, std::string seen) {
    f = {std::move(expected), std::move(seen)};
    return Outcome::Failed;
}

// The texts are written to follow "with" in RunCall's message, as in "Door.Open on 'x' with an
// int: argument".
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

// Kinds must match exactly, with no conversion between numbers: int:3 is refused for a method that
// takes a Float. Object and Component both take an object or a template; whether the object holds
// the wanted component is not decided here.
bool ArgFits(ArgKind want, CallArg given) {
    switch (want) {
    case ArgKind::None: return given == CallArg::None;
    case ArgKind::Int: return given == CallArg::Int;
    case ArgKind::Float: return given == CallArg::Float;
    case ArgKind::Bool: return given == CallArg::Bool;
    case ArgKind::String: return given == CallArg::String;
    case ArgKind::Object:
    case ArgKind::Component: return given == CallArg::Object || given == CallArg::Template;
    }
    return false;
}

// Starts with the closing quote of the value, so callers write "'" + value + kNotAWholeNumber.
const char* kNotAWholeNumber = "' is not a whole number from -2147483648 to 2147483647";

// ---------------------------------------------------------------- shared argument shapes

bool ParseNothing(ArgReader& args, Command&) {
    std::vector<std::string> words;
    return args.Words(0, words);
}

// One non-empty word: an object path, a key, a scene name or a file.
bool ParsePath(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    if (!args.Words(1, words)) return false;
    // Having the right number of words does not rule out an empty one, so this is tested
    // separately.
    if (words[0].empty()) return args.Fail(std::string(args.Spec().name) + " needs a non-empty argument; " + args.Usage());
    c.path = words[0];
    return true;
}

// KEY TYPE VALUE, with a string VALUE being the rest of the line.
bool ParsePrefValue(ArgReader& args, Command& c) {
    const char* name = args.Spec().name;
    LineReader& r = args.Line();
    std::string key, type;
    // Next can fail for two reasons: the line is malformed and the reader has set an error, or the
    // words have run out and the error is still empty. The usage message is written just in the
    // second case, so that it does not hide the more exact one.
    if (!r.Next(key, args.Error()) || !r.Next(type, args.Error())) {
        if (args.Error().empty()) args.Error() = std::string(name) + " needs a key, a type and a value; " + args.Usage();
        return false;
    }
    if (type == "int") c.prefKind = Kind::Int;
    else if (type == "float") c.prefKind = Kind::Float;
    else if (type == "string") c.prefKind = Kind::String;
    else return args.Fail("the type is int, float or string, not '" + type + "'; " + args.Usage());
    c.path = key;
    // A string leaves before the single-word check below, since its value may contain blanks. For
    // "KEY string two words" the whole of "two words" becomes the value.
    if (c.prefKind == Kind::String) {
        c.text = r.Rest();
        return true;
    }
    std::string v;
    // Covers both a missing value and a surplus one. A surplus word leaves the error empty, so it
    // gets the message about taking one value.
    if (!r.Next(v, args.Error()) || !r.AtEnd()) {
        if (args.Error().empty()) args.Error() = std::string(name) + " takes one " + type + " value; " + args.Usage();
        return false;
    }
    if (c.prefKind == Kind::Int) {
        auto i = ParseInt(v);
        if (!i) return args.Fail("'" + v + kNotAWholeNumber);
        c.intValue = *i;
    } else {
        auto f = ParseFloat(v);
        if (!f) return args.Fail("'" + v + "' is not a finite float");
        c.floatValue = *f;
    }
    return true;
}

// A touch down at `p`, held for `frames` frames, and lifted on the next.
Outcome Press(Context& ctx, Vec2 p, int frames) {
    Input::QueueTouchDown(0, p);
    // At least one frame sees the finger down, or the release would slip into the next line's frames.
    ctx.Frames(std::max(1, frames));
    // The release gets a frame of its own, so the whole touch is over before the next script line.
    // A tap passes 1 for `frames` and so asks for two frames: one with the finger down and one for
    // the lift.
    Input::QueueTouchUp(0, p);
    ctx.Frame();
    return Outcome::Ok;
}

// ---------------------------------------------------------------- wait, frames

bool ParseWait(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    double s;
    // The order of the tests matters: words[0] may be read only once Words has succeeded, and `s`
    // has a value only once Number has. The other parsers rely on the same short circuit.
    if (!args.Words(1, words) || !args.Number(words[0], "seconds", 0, kLongestWait, s)) return false;
    c.numbers = {s};
    return true;
}

// A wait is run as a number of frames instead of being slept through, so it measures game time and
// not the clock on the wall.
Outcome RunWait(Context& ctx, const Command& c, Failure&) {
    ctx.Frames(Context::FramesFor(c.numbers[0]));
    return Ok();
}

bool ParseFrames(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    double n;
    if (!args.Words(1, words) || !args.Number(words[0], "a frame count", 0, kMostFrames, n)) return false;
    // The count is read as a double, so 2.5 passes the range check above and is caught here,
    // because its floor is 2.
    if (n != std::floor(n)) return args.Fail("frames needs a whole number, not " + words[0]);
    c.numbers = {n};
    return true;
}

Outcome RunFrames(Context& ctx, const Command& c, Failure&) {
    // ParseFrames has already ensured a whole number from 0 to 5184000, so the cast loses nothing.
    ctx.Frames(static_cast<int>(c.numbers[0]));
    return Ok();
}

// ---------------------------------------------------------------- wait-until

Outcome RunExpectScene(Context& ctx, const Command& c, Failure& f);
// These checks are declared ahead of their definitions because kConditions, just below, needs
// their addresses.
Outcome RunExpectActive(Context& ctx, const Command& c, Failure& f);
Outcome RunExpectInactive(Context& ctx, const Command& c, Failure& f);
Outcome RunExpectPref(Context& ctx, const Command& c, Failure& f);
bool ParseExpectLog(ArgReader& args, Command& c);
Outcome RunExpectLog(Context& ctx, const Command& c, Failure& f);

// The conditions a script can wait for: each is the check of the expect- command of the same name.
const CommandSpec kConditions[] = {
    {"scene", "scene NAME", true, ParsePath, RunExpectScene},
    {"active", "active PATH", true, ParsePath, RunExpectActive},
    {"inactive", "inactive PATH", true, ParsePath, RunExpectInactive},
    {"pref", "pref KEY int|float|string VALUE", true, ParsePrefValue, RunExpectPref},
    // Work handed over some frames later (a portrait written): each check takes the lines logged since the last.
    {"log", "log TEXT", true, ParseExpectLog, RunExpectLog},
};

// wait-until S CONDITION: S first, since a string pref VALUE is the rest of the line.
bool ParseWaitUntil(ArgReader& args, Command& c) {
    LineReader& r = args.Line();
    std::string seconds, condition;
    if (!r.Next(seconds, args.Error()) || !r.Next(condition, args.Error())) {
        if (args.Error().empty()) args.Error() = "wait-until needs a time limit in seconds and a condition; " + args.Usage();
        return false;
    }
    double s;
    if (!args.Number(seconds, "seconds", 0, kLongestWait, s)) return false;
    // The limit lives in `numbers` while the condition's own arguments go into other fields of the
    // same Command. This works because none of the parsers in kConditions writes `numbers`; a new
    // condition whose parser did so would overwrite the time limit.
    c.numbers = {s};
    for (const CommandSpec& k : kConditions)
        if (condition == k.name) {
            // Points into a static table, so it stays valid for as long as the Command may be
            // kept.
            c.condition = &k;
            return k.parse(args, c);
        }
    return args.Fail("wait-until waits for scene, active, inactive, pref or log, not '" + condition + "'; " + args.Usage());
}

// Runs frames until the condition holds; it is checked before the first frame too, so a condition already met
// costs no frame. Failing at the limit, the line says what was still seen.
Outcome RunWaitUntil(Context& ctx, const Command& c, Failure& f) {
    const int limit = Context::FramesFor(c.numbers[0]);
    const std::string within = " within " + FloatText(static_cast<float>(c.numbers[0])) + " s";
    // The loop ends through the returns inside it. With a limit of 3 frames the condition is
    // checked at frame 0, 1, 2 and 3, so four checks surround three frames; with a limit of 0 it
    // is checked once and no frame runs.
    for (int frame = 0;; ++frame) {
        // A fresh Failure on each pass, so the final message describes the last check and keeps
        // nothing from earlier ones.
        Failure now;
        // The condition is tested before the quit and the limit, so one that becomes true on the
        // very last frame, or on the frame in which the game quits, still counts as met.
        if (c.condition->run(ctx, c, now) == Outcome::Ok) return Ok();
        // Time is counted back from frames at 60 a second: frame 90 is reported as 1.5 s.
        const std::string after = " after " + FloatText(static_cast<float>(frame / 60.0)) + " s";
        if (ctx.GetEngine().QuitRequested()) return Fail(f, now.expected + within, "the game quit first" + after);
        if (frame >= limit) return Fail(f, now.expected + within, now.seen + after);
        ctx.Frame();
    }
}

// ---------------------------------------------------------------- touches and keys

Outcome RunTap(Context& ctx, const Command& c, Failure& f) {
    Vec2 p;
    // The point is worked out once, before the finger goes down, so the touch is lifted where it
    // began even if the object moves in between. When no point can be given, `f` comes back filled
    // by ScreenPointOf.
    if (!ctx.ScreenPointOf(c.path, p, f)) return Outcome::Failed;
    return Press(ctx, p, 1);
}

bool ParseTapAt(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    double x, y;
    if (!args.Words(2, words) || !args.Number(words[0], "x in pixels", 0, kFarthestPixel, x) ||
        !args.Number(words[1], "y in pixels", 0, kFarthestPixel, y))
        return false;
    // Kept as written, in pixels from the top-left corner. RunTapAt converts them when a Context
    // with a screen size is at hand.
    c.numbers = {x, y};
    return true;
}

Outcome RunTapAt(Context& ctx, const Command& c, Failure& f) {
    Vec2 p = ctx.FromTopLeft(c.numbers[0], c.numbers[1]);
    // The message gives the numbers as the script wrote them and not the converted point, so they
    // can be found in the script line.
    if (!ctx.OnScreen(p))
        return Fail(f, "a point on the " + ScreenText(ctx.ScreenSize()) + " screen",
                    "(" + FloatText(static_cast<float>(c.numbers[0])) + ", " + FloatText(static_cast<float>(c.numbers[1])) + ")");
    return Press(ctx, p, 1);
}

bool ParseHold(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    double s;
    if (!args.Words(2, words) || !args.Number(words[1], "seconds", 0, kLongestWait, s)) return false;
    c.path = words[0];
    c.numbers = {s};
    return true;
}

Outcome RunHold(Context& ctx, const Command& c, Failure& f) {
    Vec2 p;
    if (!ctx.ScreenPointOf(c.path, p, f)) return Outcome::Failed;
    // A hold of 0 seconds still keeps the finger down for one frame, because Press raises the
    // count to at least 1.
    return Press(ctx, p, Context::FramesFor(c.numbers[0]));
}

bool ParseDrag(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    if (!args.Words(5, words)) return false;
    // Sized before the loop because Number writes straight into the slots. The order is x1, y1,
    // x2, y2, seconds.
    c.numbers.resize(5);
    const char* what[] = {"x1 in pixels", "y1 in pixels", "x2 in pixels", "y2 in pixels", "seconds"};
    // The fifth value, at index 4, is a duration and so has a different upper bound from the four
    // coordinates.
    for (size_t i = 0; i < 5; ++i)
        if (!args.Number(words[i], what[i], 0, i == 4 ? kLongestWait : kFarthestPixel, c.numbers[i])) return false;
    return true;
}

Outcome RunDrag(Context& ctx, const Command& c, Failure& f) {
    Vec2 from = ctx.FromTopLeft(c.numbers[0], c.numbers[1]), to = ctx.FromTopLeft(c.numbers[2], c.numbers[3]);
    // Both ends are checked before anything is queued, so a refused drag leaves no finger down.
    for (Vec2 p : {from, to})
        if (!ctx.OnScreen(p)) {
            // Input points count y from the bottom, so it is flipped back for the message: on a
            // screen 720 high, a point with y 700 is reported as 20 from the top.
            Vec2 s = ctx.ScreenSize();
            return Fail(f, "points on the " + ScreenText(s) + " screen",
                        "a point at " + PointText({p.x, s.y - p.y}) + " from the top-left");
        }
    Input::QueueTouchDown(0, from);
    // A frame with the finger resting at the start lets the game see the press there before the
    // first move arrives.
    ctx.Frame();
    // At least one step, which also keeps the division below from being by zero. A drag of 0
    // seconds jumps to its end in a single move.
    int n = std::max(1, Context::FramesFor(c.numbers[4]));
    for (int i = 1; i <= n && !ctx.GetEngine().QuitRequested(); ++i) {
        // Counting from 1 to n makes the last step land exactly on the end point. With n = 4, t is
        // 0.25, 0.5, 0.75 and 1, so a drag from x 100 to x 300 passes 150, 200, 250 and 300.
        float t = static_cast<float>(i) / static_cast<float>(n);
        Input::QueueTouchMove(0, from + (to - from) * t);
        ctx.Frame();
    }
    // Outside the loop, so the finger is lifted even when a quit request cuts the moves short.
    Input::QueueTouchUp(0, to);
    ctx.Frame();
    return Ok();
}

bool ParseKey(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    if (!args.Words(1, words)) return false;
    c.key = Input::KeyFromName(words[0]);
    // An unknown name is refused while the script is being read, so RunKey does not have to deal
    // with KeyCode::None.
    if (c.key == KeyCode::None) return args.Fail("unknown key '" + words[0] + "' (Escape, P, Space, Return)");
    return true;
}

Outcome RunKey(Context& ctx, const Command& c, Failure&) {
    Input::QueueKey(c.key);
    // The queued key needs a frame to reach the game; without it, the following script line would
    // run before the key had any effect.
    ctx.Frame();
    return Ok();
}

// ---------------------------------------------------------------- permissions and preferences

bool ParsePermission(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    if (!args.Words(2, words)) return false;
    if (words[1] != "granted" && words[1] != "denied") return args.Fail("a permission is granted or denied, not '" + words[1] + "'");
    c.path = words[0];
    c.flag = words[1] == "granted";
    return true;
}

Outcome RunPermission(Context&, const Command& c, Failure&) {
    // The answer is set without touching the Context, and the command's row does not need the
    // game, so a script can settle permissions before the start.
    Permissions::SetAnswer(c.path, c.flag);
    return Ok();
}

Outcome RunSetPref(Context& ctx, const Command& c, Failure&) {
    PreferenceStore& store = ctx.Store();
    if (c.prefKind == Kind::Int) store.SetInt(c.path, c.intValue);
    else if (c.prefKind == Kind::Float) store.SetFloat(c.path, c.floatValue);
    else store.SetString(c.path, c.text);
    return Ok();
}

Outcome RunDeletePref(Context& ctx, const Command& c, Failure&) {
    ctx.Store().DeleteKey(c.path);
    return Ok();
}

Outcome RunExpectPref(Context& ctx, const Command& c, Failure& f) {
    PreferenceStore& store = ctx.Store();
    // The kind is part of the check: a stored int 1 does not satisfy "float 1". It is compared
    // first in each case below, so a value is read from the store only when its kind is the right
    // one.
    Kind kind = store.GetKind(c.path);
    bool same = false;
    std::string want;
    switch (c.prefKind) {
    case Kind::Int:
        want = "int " + std::to_string(c.intValue);
        same = kind == Kind::Int && store.GetInt(c.path) == c.intValue;
        break;
    case Kind::Float:
        want = "float " + FloatText(c.floatValue);
        // Floats match within an absolute 0.0001 and not exactly: with 0.5 expected, 0.50005
        // passes and 0.5002 fails.
        same = kind == Kind::Float && std::fabs(store.GetFloat(c.path) - c.floatValue) <= 1e-4f;
        break;
    case Kind::String:
        want = "string " + Quoted(c.text);
        same = kind == Kind::String && store.GetString(c.path) == c.text;
        break;
    case Kind::None: break;
    }
    if (same) return Ok();
    return Fail(f, "pref " + Quoted(c.path) + " = " + want, ctx.DescribePref(c.path));
}

Outcome RunExpectPrefAbsent(Context& ctx, const Command& c, Failure& f) {
    // Absence is told by the kind and not by a value, so a key that holds 0 or an empty string
    // still counts as present.
    if (ctx.Store().GetKind(c.path) == Kind::None) return Ok();
    return Fail(f, "no pref " + Quoted(c.path), ctx.DescribePref(c.path));
}

Outcome RunDumpPrefs(Context& ctx, const Command&, Failure&) {
    std::ostream& out = ctx.Out();
    auto entries = ctx.Store().All();
    // Sorting the local list by key makes two dumps comparable whatever order the store lists its
    // entries in.
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.key < b.key; });
    for (auto& e : entries) {
        // One row is key, kind and value with tabs between them. The key is escaped like a string
        // value, so the tabs that separate the columns cannot be confused with tabs in the data.
        out << Escaped(e.key) << '\t' << KindName(e.kind) << '\t';
        switch (e.kind) {
        case Kind::Int: out << e.intValue; break;
        case Kind::Float: out << FloatText(e.floatValue); break;
        case Kind::String: out << Escaped(e.stringValue); break;
        case Kind::None: break;
        }
        out << '\n';
    }
    // Flushed at once, so the dump is not held back in the stream's buffer while the script goes
    // on.
    out.flush();
    return Ok();
}

// ---------------------------------------------------------------- checks of the game's state

Outcome RunExpectScene(Context& ctx, const Command& c, Failure& f) {
    Scene* s = ctx.GetEngine().ActiveScene();
    // The engine may have no active scene, so the pointer is tested before its name is read, and
    // the failure then says "no scene".
    if (s && s->Name() == c.path) return Ok();
    return Fail(f, "scene " + Quoted(c.path), s ? "scene " + Quoted(s->Name()) : "no scene");
}

Outcome RunExpectActive(Context& ctx, const Command& c, Failure& f) { return ctx.ActiveObject(c.path, f) ? Outcome::Ok : Outcome::Failed; }

Outcome RunExpectInactive(Context& ctx, const Command& c, Failure& f) {
    SceneObject* o = ctx.GetEngine().FindPath(c.path);
    // A path that leads to no object passes too, as does an object that is active itself but sits
    // under an inactive parent.
    if (!o || !o->ActiveInHierarchy()) return Ok();
    return Fail(f, Quoted(c.path) + " inactive", "it is active");
}

// Drawn: active, with an enabled sprite renderer of its own (a part hidden by its renderer stays active).
Outcome ExpectDrawn(Context& ctx, const Command& c, Failure& f, bool wanted) {
    SceneObject* o = ctx.GetEngine().FindPath(c.path);
    // Unlike expect-inactive, a missing object fails here whichever way the check is asked, and so
    // does one without a sprite renderer. expect-not-drawn therefore proves that the object exists
    // and is hidden.
    if (!o) return Fail(f, "an object at " + Quoted(c.path), "none");
    SpriteRenderer* sr = o->GetComponent<SpriteRenderer>();
    if (!sr) return Fail(f, Quoted(c.path) + " with a sprite renderer", "it has none");
    const bool drawn = o->ActiveInHierarchy() && sr->Enabled();
    if (drawn == wanted) return Ok();
    // Reached only when the two differ, so `drawn` being true means that the script wanted the
    // opposite.
    return Fail(f, Quoted(c.path) + (drawn ? " not drawn" : " drawn"), drawn ? "it is drawn" : "it is not drawn");
}

Outcome RunExpectDrawn(Context& ctx, const Command& c, Failure& f) { return ExpectDrawn(ctx, c, f, true); }

Outcome RunExpectNotDrawn(Context& ctx, const Command& c, Failure& f) { return ExpectDrawn(ctx, c, f, false); }

bool ParseExpectLog(ArgReader& args, Command& c) {
    c.text = args.Line().Rest();
    if (c.text.empty()) return args.Fail("a log check needs the text to look for; " + args.Usage());
    return true;
}

Outcome RunExpectLog(Context& ctx, const Command& c, Failure& f) {
    // Takes the lines away from the Context, so each check starts where the previous one left off
    // and a failed one has used its lines up.
    std::vector<std::string> lines = ctx.TakeLogLines();
    for (auto it = lines.begin(); it != lines.end(); ++it)
        if (it->find(c.text) != std::string::npos) {
            // Gives the Context the matching line and those after it; the earlier ones are
            // dropped. With lines A, B, C and a search for B, it receives B and a list holding C.
            // Moving the strings is fine because the function returns at once, and the matching
            // line itself is not among those moved.
            ctx.FoundLogLine(*it, std::vector<std::string>(std::make_move_iterator(it + 1), std::make_move_iterator(lines.end())));
            return Ok();
        }
    f.expected = "a log line containing " + Quoted(c.text);
    if (lines.empty()) f.seen = "no log lines since the last expect-log";
    else f.seen = "none of " + std::to_string(lines.size()) + " lines since the last expect-log; the last: " + Quoted(lines.back());
    return Outcome::Failed;
}

// ---------------------------------------------------------------- call

const char* kArgumentForms = "an argument is int:N, float:X, bool:true|false, string:TEXT, object:PATH or template:NAME, not '";

// "kind:value" after the method; a string argument is the rest of the line, blanks and quotes included.
bool ParseCallArgument(ArgReader& args, Command& c) {
    LineReader& r = args.Line();
    // Looks at the unread line before Next can split it at blanks or interpret quotes. For
    // string:a b the text is "a b", where 7 is the length of "string:".
    if (r.Peek().rfind("string:", 0) == 0) {
        c.argText = std::string(r.Peek());
        c.text = c.argText.substr(7);
        c.callArg = CallArg::String;
        return true;
    }
    std::string arg;
    if (!r.Next(arg, args.Error())) return false;
    if (!r.AtEnd()) return args.Fail("call takes at most one argument; " + args.Usage());
    c.argText = arg;
    // The split is at the first colon, so later colons belong to the value: object:A:B has the
    // kind "object" and the value "A:B".
    size_t colon = arg.find(':');
    if (colon == std::string::npos) return args.Fail(kArgumentForms + arg + "'");
    std::string kind = arg.substr(0, colon), value = arg.substr(colon + 1);
    if (kind == "int") {
        auto i = ParseInt(value);
        if (!i) return args.Fail("'" + value + kNotAWholeNumber);
        c.callArg = CallArg::Int;
        c.intValue = *i;
    } else if (kind == "float") {
        auto v = ParseFloat(value);
        if (!v) return args.Fail("'" + value + "' is not a finite float");
        c.callArg = CallArg::Float;
        c.floatValue = *v;
    } else if (kind == "bool") {
        if (value != "true" && value != "false") return args.Fail("a bool argument is bool:true or bool:false, not '" + arg + "'");
        c.callArg = CallArg::Bool;
        c.flag = value == "true";
    } else if (kind == "string") {  // written in quotes: "string:a b"
        c.callArg = CallArg::String;
        c.text = value;
    } else if (kind == "object" || kind == "template") {
        if (value.empty()) return args.Fail("'" + arg + "' needs a " + (kind == "object" ? "path" : "name") + " after the colon");
        // The name is merely stored here. CallArgument looks up the object or template when the
        // line runs, since it may not exist until then.
        c.callArg = kind == "object" ? CallArg::Object : CallArg::Template;
        c.text = value;
    } else {
        return args.Fail(kArgumentForms + arg + "'");
    }
    return true;
}

bool ParseCall(ArgReader& args, Command& c) {
    LineReader& r = args.Line();
    std::string w;
    // Fills the three fields in the order in which they are written on the line, so the order of
    // this list is the command's syntax.
    for (std::string* field : {&c.path, &c.component, &c.method}) {
        if (!r.Next(w, args.Error())) {
            if (args.Error().empty()) args.Error() = "call needs an object, a component and a method; " + args.Usage();
            return false;
        }
        *field = w;
    }
    // Without a fourth word, callArg stays None and argText stays empty, which RunCall reports as
    // "no argument".
    return r.AtEnd() || ParseCallArgument(args, c);
}

// The object or template the argument names, as a control's binding would pass it.
bool CallArgument(Context& ctx, const Command& c, MethodArg& arg, Failure& f) {
    // Plain values go into arg.value and objects into arg.object. With no argument, both keep
    // their defaults.
    switch (c.callArg) {
    case CallArg::None: break;
    case CallArg::Int: arg.value = Value(static_cast<int>(c.intValue)); break;
    case CallArg::Float: arg.value = Value(static_cast<double>(c.floatValue)); break;
    case CallArg::Bool: arg.value = Value(c.flag); break;
    case CallArg::String: arg.value = Value(c.text); break;
    case CallArg::Object:
        arg.object = ctx.GetEngine().FindPath(c.text);
        if (!arg.object) {
            f = {"an object at " + Quoted(c.text) + " for the argument", "none"};
            return false;
        }
        break;
    case CallArg::Template: {
        std::string error;
        arg.object = ctx.GetEngine().GetTemplates().TryGet(c.text, error);
        if (!arg.object) {
            // TryGet can return null with or without an error text; when there is none, the
            // failure says "none".
            f = {"a template named " + Quoted(c.text) + " for the argument", error.empty() ? "none" : error};
            return false;
        }
        break;
    }
    }
    return true;
}

Outcome RunCall(Context& ctx, const Command& c, Failure& f) {
    std::string what = c.component + "." + c.method + " on " + Quoted(c.path);
    SceneObject* target = ctx.GetEngine().FindPath(c.path);
    // Object, type, component, method and argument are checked one after another, so the failure
    // names the first thing that is missing and not just that the call did not work.
    if (!target) return Fail(f, "an object at " + Quoted(c.path), "none");
    const TypeInfo* type = TypeRegistry::Find(c.component);
    if (!type) return Fail(f, "a component type named " + Quoted(c.component), "no such type");
    Component* comp = target->GetComponentOfType(type);
    if (!comp) return Fail(f, "a " + c.component + " component on " + Quoted(c.path), "none");
    // The lookup goes through the component's own type information and not through `type`, and the
    // message names that type.
    const MethodInfo* m = comp->GetTypeInfo().FindMethod(c.method);
    if (!m) return Fail(f, "a bound method " + Quoted(c.method) + " of " + comp->GetTypeInfo().name, "none");
    if (!ArgFits(m->arg, c.callArg)) return Fail(f, what + " with " + ArgKindName(m->arg), c.argText.empty() ? "no argument" : c.argText);
    MethodArg arg;
    if (!CallArgument(ctx, c, arg, f)) return Outcome::Failed;
    // A component argument is looked up on the object by the method's own binding, as a control's would be.
    std::string error;
    // InvokeMethod is given names, not the `comp` and `m` found above, so it resolves them itself.
    // The lookups here serve to give exact messages.
    if (!InvokeMethod(target, c.component, c.method, arg, error)) return Fail(f, what + " called", error);
    return Ok();
}

// ---------------------------------------------------------------- screenshot, quit

Outcome RunScreenshot(Context& ctx, const Command& c, Failure& f) {
    RenderSystem* render = ctx.Render();
    // A run without a renderer fails the line instead of skipping it, so a script that expects an
    // image does not pass without one.
    if (!render) return Fail(f, "a renderer for the screenshot " + Quoted(c.path), "this run draws nothing");
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(c.path).parent_path();
    // A bare file name has no parent folder, so there is nothing to create. Passing `ec` keeps a
    // failure from being thrown; reporting is left to the capture below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string error;
    if (!render->CaptureToPNG(c.path, error)) return Fail(f, "the screenshot written to " + Quoted(c.path), error);
    return Ok();
}

// The one run function that returns EndRun, which lets the caller tell a requested end from both
// success and failure.
Outcome RunQuit(Context&, const Command&, Failure&) { return Outcome::EndRun; }

// ---------------------------------------------------------------- drawing

bool ParseDraw(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    if (!args.Words(1, words)) return false;
    if (words[0] != "every-frame" && words[0] != "when-needed")
        return args.Fail("draw takes every-frame or when-needed, not '" + words[0] + "'");
    c.flag = words[0] == "every-frame";
    return true;
}

// Headless frames are not drawn unless something reads their pixels; a run that draws them all is the
// renderer's smoke test.
Outcome RunDraw(Context& ctx, const Command& c, Failure&) {
    ctx.SetDrawEveryFrame(c.flag);
    return Ok();
}

// ---------------------------------------------------------------- the app as a whole

bool ParseAppEvent(ArgReader& args, Command& c) {
    std::vector<std::string> words;
    if (!args.Words(1, words)) return false;
    AppEvent e;
    // The event is looked up just to validate the name while the script is being read. Command has
    // no field for an event, so the name itself is kept in `path`.
    if (!AppEventFromName(words[0], e))
        return args.Fail("unknown app event '" + words[0] +
                         "' (background, foreground, focus-lost, focus-gained, minimised, restored, exposed, terminating)");
    c.path = words[0];
    return true;
}

// What the platform's loop would hand the game when the app goes to the background, loses focus and so on.
Outcome RunAppEvent(Context& ctx, const Command& c, Failure&) {
    AppEvent e;
    // The result needs no test, because ParseAppEvent accepted the same name by the same lookup
    // and so `e` is set.
    AppEventFromName(c.path, e);
    ctx.GetEngine().HandleAppEvent(e);
    return Ok();
}

// The fields are positional: name, usage, whether the game must be running, parse, run. A row's
// parse and run functions must agree on which Command fields they use; for example, ParsePath
// fills `path`, which RunTap reads as an object and RunScreenshot as a file. The rows that do not
// need the game set up permissions, preferences or drawing, or read preferences.
const CommandSpec kCommands[] = {
    {"wait", "wait S", true, ParseWait, RunWait},
    {"frames", "frames N", true, ParseFrames, RunFrames},
    {"wait-until", "wait-until S scene NAME|active PATH|inactive PATH|pref KEY TYPE VALUE|log TEXT", true, ParseWaitUntil, RunWaitUntil},
    {"tap", "tap PATH", true, ParsePath, RunTap},
    {"tap-at", "tap-at X Y", true, ParseTapAt, RunTapAt},
    {"hold", "hold PATH S", true, ParseHold, RunHold},
    {"drag", "drag X1 Y1 X2 Y2 S", true, ParseDrag, RunDrag},
    {"key", "key NAME", true, ParseKey, RunKey},
    {"permission", "permission NAME granted|denied", false, ParsePermission, RunPermission},
    {"set-pref", "set-pref KEY int|float|string VALUE", false, ParsePrefValue, RunSetPref},
    {"delete-pref", "delete-pref KEY", false, ParsePath, RunDeletePref},
    {"expect-pref", "expect-pref KEY int|float|string VALUE", false, ParsePrefValue, RunExpectPref},
    {"expect-pref-absent", "expect-pref-absent KEY", false, ParsePath, RunExpectPrefAbsent},
    {"expect-scene", "expect-scene NAME", true, ParsePath, RunExpectScene},
    {"expect-active", "expect-active PATH", true, ParsePath, RunExpectActive},
    {"expect-inactive", "expect-inactive PATH", true, ParsePath, RunExpectInactive},
    {"expect-drawn", "expect-drawn PATH", true, ParsePath, RunExpectDrawn},
    {"expect-not-drawn", "expect-not-drawn PATH", true, ParsePath, RunExpectNotDrawn},
    {"expect-log", "expect-log TEXT", true, ParseExpectLog, RunExpectLog},
    {"call", "call PATH COMPONENT METHOD [ARG]", true, ParseCall, RunCall},
    {"dump-prefs", "dump-prefs", false, ParseNothing, RunDumpPrefs},
    {"screenshot", "screenshot FILE", true, ParsePath, RunScreenshot},
    {"quit", "quit", true, ParseNothing, RunQuit},
    {"draw", "draw every-frame|when-needed", false, ParseDraw, RunDraw},
    {"app-event", "app-event background|foreground|focus-lost|focus-gained|minimised|restored|exposed|terminating", true, ParseAppEvent,
     RunAppEvent},
};

}  // namespace

// The name must match exactly, including case, and the first match wins, so names in the table
// have to be unique. The returned pointer refers to static storage and needs no release. The names
// in kConditions are not searched, so "log" on its own is not a command.
const CommandSpec* FindCommand(const std::string& name) {
    for (auto& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace script
