/*
 * Plays a loaded script against the engine, one command per Step, and turns the outcome into an
 * exit status. Load or LoadText fills the command list, Begin rewinds the run, and Step runs the
 * next command until Finish records a result; Run does the last two in one call. The game is
 * started lazily, before the first command that needs it or after the last one. StartGame and
 * AfterLine share a convention: -1 means go on, and a value from 0 up is the status to finish
 * with.
 */
#include "app/ScriptRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ScriptParser.h"
#include "platform/core/Engine.h"

ScriptRunner::ScriptRunner(Engine& engine, PreferenceStore& store, RenderSystem* render)
    : engine_(engine), context_(engine, store, render), err_(&std::cerr) {}

// Both streams are kept by address, so they must outlive their use by this runner.
void ScriptRunner::SetOutput(std::ostream& out, std::ostream& err) {
    context_.SetOut(out);
    err_ = &err;
}

// ---------------------------------------------------------------- reading the script

bool ScriptRunner::Load(const std::string& file, std::string& error) {
    // Binary mode hands the bytes over unchanged; the parser deals with CR LF itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = script::ForTerminal(file + ": can't read the script");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), file, error);
}

// The name is kept because failures during the run print it as well.
bool ScriptRunner::LoadText(const std::string& text, const std::string& fileForMessages, std::string& error) {
    file_ = fileForMessages;
    return script::ParseScript(text, file_, commands_, lineCount_, error);
}

// ---------------------------------------------------------------- running

int ScriptRunner::FailAt(int line, const std::string& expected, const std::string& seen) {
    *err_ << script::ForTerminal(file_ + ":" + std::to_string(line) + ": " + expected + " / " + seen) << std::endl;
    return kFailed;
}

int ScriptRunner::Run(const std::function<bool()>& startGame) {
    Begin(startGame);
    while (Step()) {}
    return Result();
}

// Only the run's own state is reset. The loaded commands stay, and so do the context's line count
// and collected log lines.
void ScriptRunner::Begin(std::function<bool()> startGame) {
    startGame_ = std::move(startGame);
    next_ = 0;
    started_ = false;
    finished_ = false;
    result_ = kPassed;
}

// Gives false so that Step can return it directly, which ends the caller's loop.
bool ScriptRunner::Finish(int result) {
    finished_ = true;
    result_ = result;
    return false;
}

// An empty startGame_ counts as a successful start.
int ScriptRunner::StartGame(int line) {
    started_ = true;
    if (startGame_ && !startGame_()) {
        std::string why = engine_.FatalMessage().empty() ? "it did not start" : "it did not start: " + engine_.FatalMessage();
        return FailAt(line, "the game starting", why);
    }
    return -1;
}

bool ScriptRunner::Step() {
    if (finished_) return false;
    if (next_ < commands_.size()) {
        // next_ moves on before the command runs, because CurrentLine reads the entry before
        // next_.
        const size_t i = next_++;
        const script::Command& c = commands_[i];
        if (!started_ && c.spec->needsGame) {
            // The test is for 0 and up, not for non-zero, since kPassed is 0.
            if (int code = StartGame(c.line); code >= 0) return Finish(code);
            // The first scene may quit as it is built; then this line never runs.
            if (engine_.QuitRequested()) {
                if (!engine_.FatalMessage().empty())
                    return Finish(FailAt(c.line, "the game running", "it stopped with a fatal error: " + engine_.FatalMessage()));
                return Finish(FailAt(c.line, "the game running for this line", "it quit while starting"));
            }
        }
        script::Failure f;
        // Must come before run: the context compares this count to decide whether an expect-log
        // directly follows another. It counts commands, so comment and blank lines between the two
        // don't matter.
        context_.NextLine();
        script::Outcome o = c.spec->run(context_, c, f);
        if (o == script::Outcome::Failed) return Finish(FailAt(c.line, f.expected, f.seen));
        // Ends the run as passed, leaving later commands unrun and skipping the AfterLine check.
        if (o == script::Outcome::EndRun) return Finish(kPassed);
        if (started_)
            if (int code = AfterLine(i); code >= 0) return Finish(code);
        return true;
    }
    // No command needed the game, so it is started now and given one frame. Failures are reported
    // at the script's last line, and a quit with status 0 still passes.
    if (!started_) {
        if (int code = StartGame(lineCount_); code >= 0) return Finish(code);
        context_.Frame();
        if (!engine_.FatalMessage().empty())
            return Finish(FailAt(lineCount_, "the game running", "it stopped with a fatal error: " + engine_.FatalMessage()));
        if (engine_.QuitRequested() && engine_.ExitCode() != 0)
            return Finish(FailAt(lineCount_, "the game running", "it quit with status " + std::to_string(engine_.ExitCode())));
    }
    return Finish(kPassed);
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
