#include "app/AppPaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {
std::string Home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : ".";
}

bool IsGameFile(const std::string& name) {
    return name.rfind("prefs.sqlite3", 0) == 0 || name == "game.log" || name.rfind("DollImage_", 0) == 0;
}
}  // namespace

std::string AppPaths::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = xdg && *xdg ? xdg : Home() + "/.local/share";
    return base + "/atelier-duo";
}

std::string AppPaths::DefaultCacheDir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    std::string base = xdg && *xdg ? xdg : Home() + "/.cache";
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(base + "/atelier-duo", ec).string();
    return ec ? base + "/atelier-duo" : absolute;
}

std::string AppPaths::DefaultPicturesDir(const std::string& album) {
    std::string base;
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) base = xdg;
    if (base.empty()) {
        // A fixed command with no outside input in it.
        if (FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
            char buf[4096];
            if (fgets(buf, sizeof buf, p)) {
                base = buf;
                while (!base.empty() && (base.back() == '\n' || base.back() == '\r')) base.pop_back();
            }
            pclose(p);
        }
        if (base == Home()) base.clear();  // xdg-user-dir answers $HOME when nothing is configured
    }
    if (base.empty()) base = Home() + "/Pictures";
    return base + "/" + album;
}

bool AppPaths::EmptyDataDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (!IsGameFile(e.path().filename().string())) {
            error = "--fresh refuses to empty " + dir + ": it holds " + e.path().filename().string() + ", which the game did not write";
            return false;
        }
    }
    for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    return true;
}

std::string AppPaths::DefaultAssetsDir() {
    std::error_code ec;
    // A relocated install (a prefix other than the configured one, or a DESTDIR staging copy) still finds its data.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path().parent_path() / "share" / "atelier-duo";
        if (fs::is_regular_file(beside / "settings.json", ec)) return beside.string();
    }
    if (fs::is_regular_file(fs::path(ATELIER_DEFAULT_ASSETS) / "settings.json", ec)) return ATELIER_DEFAULT_ASSETS;
    return ATELIER_INSTALL_ASSETS;
}

std::string AppPaths::MakeTempDataDir() {
    std::string tmpl = (fs::temp_directory_path() / "atelier-duo-XXXXXX").string();
    std::unique_ptr<char[]> buf(new char[tmpl.size() + 1]);
    std::copy(tmpl.begin(), tmpl.end(), buf.get());
    buf[tmpl.size()] = '\0';
    if (!mkdtemp(buf.get())) return tmpl.substr(0, tmpl.size() - 7) + "-fresh";
    return buf.get();
}
