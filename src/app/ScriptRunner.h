#pragma once
// The automation script: one command a line, run against the real game at a fixed 60 frames per game second.
//
//   wait S | frames N | wait-until S scene NAME|active PATH|inactive PATH|pref KEY int|float|string VALUE
//   tap PATH | tap-at X Y | hold PATH S | drag X1 Y1 X2 Y2 S | key NAME
//   permission NAME granted|denied | set-pref KEY int|float|string VALUE | delete-pref KEY
//   expect-pref KEY int|float|string VALUE | expect-pref-absent KEY | expect-scene NAME
//   expect-active PATH | expect-inactive PATH | expect-drawn PATH | expect-not-drawn PATH | expect-log TEXT
//   call PATH COMPONENT METHOD [ARG]
//   dump-prefs | screenshot FILE | quit
//   app-event background|foreground|focus-lost|focus-gained|minimised|restored|exposed|terminating
//
// Words are separated by blanks; a word in double quotes may hold blanks ("Canvas/Btn Go"). A string VALUE, the
// TEXT of expect-log and a `string:` argument of call are the rest of the line after the one blank that follows
// the word before them, kept exactly (blanks included, possibly empty). A line whose first non-blank character is
// '#' is a comment. Screen coordinates (tap-at, drag) are pixels from the top-left corner, as in a screenshot.
//
// expect-log TEXT looks for a line containing TEXT among the log lines since the last expect-log. The lines after
// the one it finds go on to an expect-log on the very next line, so that consecutive expect-logs check several
// lines of one moment, in the order logged; any other line lets them go.
//
// The commands themselves (how each reads its arguments and what it does) are rows of the table in
// ScriptCommands.cpp; ScriptParser reads lines into them and this runner plays them against the game.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/ScriptCommands.h"
#include "app/ScriptContext.h"

class Engine;
class PreferenceStore;
class RenderSystem;

class ScriptRunner {
public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadScript = 2;  // what main exits with when Load refuses the file

    // Log lines are collected for expect-log from here on.
    ScriptRunner(Engine& engine, PreferenceStore& store, RenderSystem* render);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Reads and checks every line before anything runs. A bad script gives false and "FILE:LINE: message".
    // Messages are safe to print: control bytes from the script show as escapes.
    bool Load(const std::string& file, std::string& error);
    bool LoadText(const std::string& text, const std::string& fileForMessages, std::string& error);

    // Runs the loaded script and returns the exit status: 0 when every line succeeded (or the game quit after the
    // last line), 1 at the first failure, printed as "FILE:LINE: <expected> / <seen>". `startGame` loads the first
    // scene; it is called once, just before the first line that needs the game (or at the end, followed by one
    // frame, when no line does).
    int Run(const std::function<bool()>& startGame);
    // The same run a line at a time, for a platform loop that takes turns: Begin once, then Step until it
    // gives false; Result is then the exit status.
    void Begin(std::function<bool()> startGame);
    bool Step();
    int Result() const { return result_; }

    script::Context& GetContext() { return context_; }
    // The script line running now (0 before the first), for a report that names where a frame was slow.
    int CurrentLine() const { return next_ > 0 && next_ <= commands_.size() ? commands_[next_ - 1].line : 0; }
    // Where dump-prefs writes and where failures are reported (stdout and stderr unless set).
    void SetOutput(std::ostream& out, std::ostream& err);

private:
    // Checks the engine after line `index` ran: a quit or a fatal error ends the run. Returns -1 to go on.
    int AfterLine(size_t index);
    int FailAt(int line, const std::string& expected, const std::string& seen);
    // Starts the game before `line`; -1 to go on, else the exit status.
    int StartGame(int line);
    bool Finish(int result);

    Engine& engine_;
    script::Context context_;
    std::ostream* err_;
    std::string file_;
    int lineCount_ = 0;
    std::vector<script::Command> commands_;
    std::function<bool()> startGame_;
    size_t next_ = 0;
    bool started_ = false;
    bool finished_ = false;
    int result_ = kPassed;
};
