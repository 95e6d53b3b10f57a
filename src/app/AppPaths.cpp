#include "app/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/FileWrite.h"

namespace fs = std::filesystem;

namespace {
// "<home>/<tail>", or empty when there is no home to put it under.
std::string UnderHome(const std::string& tail) {
    std::string home = AppPaths::HomeDir();
    return home.empty() ? std::string() : home + "/" + tail;
}

// "<base>/atelier-duo" from an XDG variable, else from ~/<fallback>; empty when neither is known.
std::string XdgFolder(const char* variable, const std::string& fallback) {
    const char* xdg = std::getenv(variable);
    std::string base = xdg && *xdg ? xdg : UnderHome(fallback);
    return base.empty() ? base : base + "/atelier-duo";
}

// Exactly the names the game writes into its data folder (the last: the P key's capture of the screen). Anything
// else, folders included, is not ours.
bool IsGameFileName(const std::string& name) {
    static const std::regex kNames(
        R"(prefs\.sqlite3(-wal|-shm)?|prefs\.sqlite3\.corrupt-[0-9]+(-[0-9]+)?(-wal|-shm)?|game\.log|DollImage_-?[0-9]+(\.thumb)?|[0-9]+_[0-9]+_\.png)");
    return std::regex_match(name, kNames);
}

// What an interrupted atomic write of one of those files leaves behind: FileWrite's temporary, or the plain
// "<name>.tmp" of earlier versions.
bool IsLeftoverTempName(const std::string& name) {
    constexpr size_t kTempTail = 11;  // ".XXXXXX.tmp"
    // "game.log.a1B2c3.tmp" has 19 characters; without the last 11, "game.log" is left to check.
    if (FileWrite::IsTemporaryName(name)) return IsGameFileName(name.substr(0, name.size() - kTempTail));
    return name.size() > 4 && name.ends_with(".tmp") && IsGameFileName(name.substr(0, name.size() - 4));
}

bool IsRegularFile(const fs::directory_entry& e) {
    std::error_code ec;
    // symlink_status does not follow links, so a link named game.log is not a regular file here:
    // EmptyDataDir refuses it and RemoveStaleTempFiles passes it by. A failed query counts as not
    // regular too.
    return e.symlink_status(ec).type() == fs::file_type::regular;
}
}  // namespace

std::string AppPaths::HomeDir() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    // A service or a cron job may run without HOME; the password database still knows where the home is.
    std::vector<char> buf(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir && *found->pw_dir) return found->pw_dir;
    return {};
}

std::string AppPaths::DefaultDataDir() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string AppPaths::DefaultCacheDir() {
    std::string folder = XdgFolder("XDG_CACHE_HOME", ".cache");
    if (folder.empty()) return folder;
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(folder, ec).string();
    return ec ? folder : absolute;
}

bool AppPaths::HasDisplay(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(variable); v && *v) return true;
    error =
        "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "to play without one, run --headless --script FILE";
    return false;
#else
    (void)error;
    return true;
#endif
}

std::string AppPaths::DefaultPicturesDir(const std::string& album) {
    std::string base;
    const std::string home = HomeDir();
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) base = xdg;
    if (base.empty()) {
        // A fixed command with no outside input in it; without the tool the shell's error goes to /dev/null.
        if (FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
            char buf[4096];
            if (fgets(buf, sizeof buf, p)) {
                base = buf;
                while (!base.empty() && (base.back() == '\n' || base.back() == '\r')) base.pop_back();
            }
            pclose(p);
        }
        if (base == home || base.empty() || base.front() != '/') base.clear();  // $HOME when nothing is configured
    }
    if (base.empty()) base = home.empty() ? home : home + "/Pictures";
    return base.empty() ? base : base + "/" + album;
}

bool AppPaths::EmptyDataDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    std::vector<fs::path> doomed;
    // Stepped with an error code: the range-for's increment throws when the folder can't be read further.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        const std::string name = e.path().filename().string();
        if (!IsRegularFile(e) || !(IsGameFileName(name) || IsLeftoverTempName(name))) {
            error = "--fresh refuses to empty " + dir + ": it holds " + name + ", which the game did not write";
            return false;
        }
        doomed.push_back(e.path());
    }
    if (ec) {
        error = "--fresh cannot read " + dir + ": " + ec.message();
        return false;
    }
    for (const fs::path& p : doomed) {
        if (!fs::remove(p, ec) && ec) {
            error = "--fresh cannot remove " + p.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

void AppPaths::RemoveStaleTempFiles(const std::string& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        if (!IsRegularFile(e) || !IsLeftoverTempName(e.path().filename().string())) continue;
        std::error_code removeEc;
        if (fs::remove(e.path(), removeEc)) Log::Info("removed " + e.path().string() + ", left by a write that never finished");
        else if (removeEc) Log::Warning("cannot remove the leftover " + e.path().string() + ": " + removeEc.message());
    }
}

std::string AppPaths::DefaultAssetsDir() {
    std::error_code ec;
    // A relocated install (a prefix other than the configured one, or a DESTDIR staging copy) still finds its data.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path().parent_path() / "share" / "atelier-duo";
        if (fs::is_regular_file(beside / "settings.json", ec)) return beside.string();
        // The build writes the source tree's data folder into a file beside its binaries; an install copies the
        // binary alone, so no build path ever reaches an installed game.
        std::ifstream marker(exe.parent_path() / kSourceDataMarker);
        std::string source;
        if (marker && std::getline(marker, source) && !source.empty() && fs::is_regular_file(fs::path(source) / "settings.json", ec))
            return source;
    }
    return ATELIER_INSTALL_ASSETS;
}

std::string AppPaths::MakeTempDataDir() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string tmpl = (tmp / "atelier-duo-XXXXXX").string();
    std::unique_ptr<char[]> buf(new char[tmpl.size() + 1]);
    std::copy(tmpl.begin(), tmpl.end(), buf.get());
    buf[tmpl.size()] = '\0';
    if (!mkdtemp(buf.get())) return tmpl.substr(0, tmpl.size() - 7) + "-fresh";
    return buf.get();
}
