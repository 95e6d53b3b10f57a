#pragma once
// The automation script's commands: one table row per command, with the entry that reads its arguments and the
// entry that runs it. The runner and the parser know nothing about any single command.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/ui/Input.h"

namespace script {

class ArgReader;
class Context;
struct CommandSpec;

enum class CallArg { None, Int, Float, Bool, String, Object, Template };

// One script line, read and checked before anything runs.
struct Command {
    int line = 0;
    const CommandSpec* spec = nullptr;
    std::string path;  // object path, pref key, scene name, permission name, file
    std::string component, method;
    std::vector<double> numbers;  // seconds, frame count, coordinates
    PreferenceStore::Kind prefKind = PreferenceStore::Kind::None;
    int32_t intValue = 0;
    float floatValue = 0;
    bool flag = false;  // permission granted, bool argument
    std::string text;  // string value, log text, object/template argument
    CallArg callArg = CallArg::None;
    std::string argText;  // the argument as written, for messages
    KeyCode key = KeyCode::None;
    const CommandSpec* condition = nullptr;  // wait-until: the check it waits for, read into the fields above
};

enum class Outcome { Ok, Failed, EndRun };

// What a failed line reports: "FILE:LINE: <expected> / <seen>".
struct Failure {
    std::string expected, seen;
};

struct CommandSpec {
    const char* name;
    const char* usage;
    bool needsGame;  // the game is started before the first such line; lines before it set up the start
    // Reads the words after the command name into `c`; false with the reader's error set on a bad line.
    bool (*parse)(ArgReader& args, Command& c);
    Outcome (*run)(Context& ctx, const Command& c, Failure& f);
};

// Null for a name that is not a command.
const CommandSpec* FindCommand(const std::string& name);

}  // namespace script
