/*
 * Turns the program's arguments into a CommandLineOptions in one pass from left to right, and
 * builds the usage and version texts. A single table of options decides which names are known,
 * which of them take a value, and what the usage text lists. Storing a value is a separate step, a
 * chain of name comparisons in ParseCommandLine, so a new option needs both a table entry and a
 * branch there.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

enum class Takes { Nothing, Value };

struct OptionSpec {
    std::string_view name;
    Takes takes;
    std::string_view valueName;  // shown in the usage and in "needs ..." messages
    std::string_view help;
};

// Built on the first call and kept until exit, so the pointers FindSpec hands out stay valid. The
// order here is the order of the usage text. "-h" has no entry: the parser rewrites it to "--help"
// before the lookup.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--help", Takes::Nothing, "", "show this help and exit"},
        {"--version", Takes::Nothing, "", "show the version and exit"},
        {"--headless", Takes::Nothing, "", "run with no window and no sound device"},
        {"--script", Takes::Value, "FILE", "run the automation script FILE"},
        {"--data-dir", Takes::Value, "DIR", "keep preferences, portraits and game.log in DIR"},
        {"--pictures-dir", Takes::Value, "DIR", "save screenshots into DIR"},
        {"--assets", Takes::Value, "DIR", "read the designer data from DIR instead of the built-in data"},
        {"--lang", Takes::Value, "L", "language of the texts (en, ru, ...)"},
        {"--seed", Takes::Value, "N", "seed the random numbers with N (0 to 4294967295)"},
        {"--fresh", Takes::Nothing, "", "start from an empty data folder"},
        {"--windowed", Takes::Value, "WxH", "open a window of W by H pixels (default 540x960)"},
        {"--fullscreen", Takes::Nothing, "", "fill the screen"},
        {"--verbose", Takes::Nothing, "", "print information lines of the log too"},
    };
    return specs;
}

const OptionSpec* FindSpec(std::string_view name) {
    for (auto& s : Specs())
        if (s.name == name) return &s;
    return nullptr;
}

// The whole text must be the number: "12x" or " 12" are refused.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    // The empty test comes first because front() needs a character. from_chars would read a minus
    // sign for a signed type, so "-5" is turned away here.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on leading digits alone, hence the check that it stopped at the very
    // end. A number too large for T, such as 4294967296 for uint32_t, comes back through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" as the height and
// fails. w and h are written only once both numbers have passed.
bool ParseWindowSize(std::string_view text, int& w, int& h) {
    constexpr int kLargest = 16384;  // beyond any screen; also keeps W*H*4 far inside the address space
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto pw = ParseWhole<int>(text.substr(0, x));
    auto ph = ParseWhole<int>(text.substr(x + 1));
    if (!pw || !ph || *pw <= 0 || *ph <= 0 || *pw > kLargest || *ph > kLargest) return false;
    w = *pw;
    h = *ph;
    return true;
}

// The language names a file under data/locale/, so only plain tags get through.
bool IsLanguageTag(std::string_view text) {
    if (text.empty() || text.size() > 16) return false;
    for (char c : text) {
        // Neither a slash nor a dot passes, so a tag can't lead out of the locale folder.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// On failure `error` is set and `out` keeps its old contents. An option given twice keeps its last
// value, and --help doesn't end the pass, so a bad argument after it still fails.
bool ParseCommandLine(int argc, char** argv, CommandLineOptions& out, std::string& error) {
    CommandLineOptions opts;
    bool windowed = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits: "--data-dir=a=b" gives the value "a=b". An argument without
        // the leading "--" stays whole.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (name == "-h") name = "--help";
        const OptionSpec* spec = FindSpec(name);
        if (!spec) {
            if (arg.rfind("-", 0) == 0) error = "unknown option " + std::string(name);
            else error = "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
        std::string value;
        if (spec->takes == Takes::Nothing) {
            // Tests for presence, not content, so "--fresh=" is refused too.
            if (inlineValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
        } else {
            // A value after '=' may itself begin with "--"; one taken from the next argument may
            // not.
            if (inlineValue) {
                value = std::string(*inlineValue);
            } else if (i + 1 < argc && argv[i + 1] && std::string_view(argv[i + 1]).rfind("--", 0) != 0) {
                // "--script --headless" is a forgotten value, not a file named "--headless".
                value = argv[++i];
            }
            // Catches a missing value as well as an empty one, such as "--script=".
            if (value.empty()) {
                error = std::string(name) + " needs " + std::string(spec->valueName);
                return false;
            }
        }

        // The chain has no final else: a table entry without a branch here would be accepted and
        // ignored.
        if (name == "--help") opts.help = true;
        else if (name == "--version") opts.version = true;
        else if (name == "--headless") opts.headless = true;
        else if (name == "--fresh") opts.fresh = true;
        else if (name == "--verbose") opts.verbose = true;
        else if (name == "--fullscreen") opts.fullscreen = true;
        else if (name == "--script") opts.script = value;
        else if (name == "--data-dir") opts.dataDir = value;
        else if (name == "--pictures-dir") opts.picturesDir = value;
        else if (name == "--assets") opts.assetsDir = value;
        else if (name == "--lang") {
            if (!IsLanguageTag(value)) {
                error = "--lang needs a language tag such as en or ru, not '" + value + "'";
                return false;
            }
            opts.lang = value;
        } else if (name == "--seed") {
            auto seed = ParseWhole<uint32_t>(value);
            if (!seed) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            // Tells an explicit seed of 0 from no seed at all.
            opts.hasSeed = true;
            opts.seed = *seed;
        } else if (name == "--windowed") {
            if (!ParseWindowSize(value, opts.windowWidth, opts.windowHeight)) {
                error = "--windowed needs WxH with W and H from 1 to 16384, e.g. 540x960, not '" + value + "'";
                return false;
            }
            windowed = true;
        }
    }
    // Checked after the loop, so the order of the two options doesn't matter.
    if (windowed && opts.fullscreen) {
        error = "--windowed and --fullscreen can't be used together";
        return false;
    }
    out = std::move(opts);
    return true;
}

std::string UsageText() {
    std::string text = "usage: atelier-duo [options]\n";
    for (auto& s : Specs()) {
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string at -O3.
        std::string left = "  ";
        left += s.name;
        if (s.takes == Takes::Value) {
            left += ' ';
            left += s.valueName;
        }
        // Help starts at column 24: "  --seed N" is 10 characters and gets 14 spaces. A longer
        // left part gets a single space instead.
        if (left.size() < 24) left.resize(24, ' ');
        else left += ' ';
        text += left + std::string(s.help) + "\n";
    }
    return text;
}

std::string VersionText() {
    std::string text = "atelier-duo ";
    text += ATELIER_VERSION;
    text +=
        "\nCopyright (C) 2026 the Atelier Duo developers\n"
        "License MIT: <https://opensource.org/licenses/MIT>\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}
