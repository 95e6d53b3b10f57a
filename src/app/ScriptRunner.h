#pragma once
// The automation script: one command a line, run against the real game at a fixed 60 frames per game second.
//
//   wait S | frames N | tap PATH | tap-at X Y | hold PATH S | drag X1 Y1 X2 Y2 S | key NAME
//   permission NAME granted|denied | set-pref KEY int|float|string VALUE | delete-pref KEY
//   expect-pref KEY int|float|string VALUE | expect-pref-absent KEY | expect-scene NAME
//   expect-active PATH | expect-inactive PATH | expect-log TEXT | call PATH COMPONENT METHOD [ARG]
//   dump-prefs | screenshot FILE | quit
//
// Words are separated by blanks; a word in double quotes may hold blanks ("Canvas/Btn Go"). A string VALUE, the
// TEXT of expect-log and a `string:` argument of call are the rest of the line after the one blank that follows
// the word before them, kept exactly (blanks included, possibly empty). A line whose first non-blank character is
// '#' is a comment. Screen coordinates (tap-at, drag) are pixels from the top-left corner, as in a screenshot.
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/PreferenceStore.h"

class Engine;
class RenderSystem;
class SceneObject;

class ScriptRunner {
public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadScript = 2;  // what main exits with when Load refuses the file

    // Log lines are collected for expect-log from here on.
    ScriptRunner(Engine& engine, PreferenceStore& store, RenderSystem* render);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Reads and checks every line before anything runs. A bad script gives false and "FILE:LINE: message".
    bool Load(const std::string& file, std::string& error);
    bool LoadText(const std::string& text, const std::string& fileForMessages, std::string& error);

    // Runs the loaded script and returns the exit status: 0 when every line succeeded (or the game quit after the
    // last line), 1 at the first failure, printed as "FILE:LINE: <expected> / <seen>". `startGame` loads the first
    // scene; it is called once, just before the first line that needs the game (or at the end, followed by one
    // frame, when no line does).
    int Run(const std::function<bool()>& startGame);

    // Where dump-prefs writes and where failures are reported (stdout and stderr unless set).
    void SetOutput(std::ostream& out, std::ostream& err);

    enum class Op {
        Wait, Frames, Tap, TapAt, Hold, Drag, Key, Permission, SetPref, DeletePref, ExpectPref, ExpectPrefAbsent,
        ExpectScene, ExpectActive, ExpectInactive, ExpectDrawn, ExpectNotDrawn, ExpectLog, Call, DumpPrefs, Screenshot, Quit
    };
    enum class CallArg { None, Int, Float, Bool, String, Object, Template };

    struct Command {
        int line = 0;
        Op op = Op::Quit;
        std::string path;    // object path, pref key, scene name, permission name, file
        std::string component, method;
        std::vector<double> numbers;  // seconds, frame count, coordinates
        PreferenceStore::Kind prefKind = PreferenceStore::Kind::None;
        int32_t intValue = 0;
        float floatValue = 0;
        bool flag = false;   // permission granted, bool argument
        std::string text;    // string value, log text, object/template argument
        CallArg callArg = CallArg::None;
        std::string argText; // the argument as written, for messages
        KeyCode key = KeyCode::None;
    };

private:
    enum class Outcome { Ok, Failed, EndRun };
    struct Failure {
        std::string expected, seen;
    };

    bool ParseLine(const std::string& line, int number, std::string& error);
    Outcome Execute(const Command& c, Failure& f);
    // Checks the engine after line `index` ran: a quit or a fatal error ends the run. Returns -1 to go on.
    int AfterLine(size_t index);
    int FailAt(int line, const std::string& expected, const std::string& seen);

    void Frame();
    void Frames(int count);
    Vec2 ScreenSize() const;
    Vec2 FromTopLeft(double x, double y) const;
    bool OnScreen(Vec2 p) const;
    bool ScreenPointOf(const std::string& path, Vec2& out, Failure& f) const;
    SceneObject* ActiveObject(const std::string& path, Failure& f) const;
    Outcome ExpectPref(const Command& c, Failure& f);
    Outcome CallMethod(const Command& c, Failure& f);
    void DumpPrefs();
    std::string DescribePref(const std::string& key) const;

    Engine& engine_;
    PreferenceStore& store_;
    RenderSystem* render_;
    std::ostream* out_;
    std::ostream* err_;
    std::string file_;
    int lineCount_ = 0;
    std::vector<Command> commands_;

    // Lines since the last expect-log. Scene loading logs from its own thread.
    struct LogBuffer {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<LogBuffer> log_;
    int logSink_ = 0;
};
