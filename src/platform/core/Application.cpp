/*
 * Gives static access to what the current engine keeps in its AppState, and to its preference
 * store. A() does not test for an engine, so its callers need a running one; Quit, Services,
 * Assets and the Preferences calls test first. Settings::Load reads through Application::Assets(),
 * which takes the reader of the services installed at that moment, so services that supply the
 * settings file must be set before loading. The parsed settings stay one Value, which
 * productName() and the getters query on each call.
 */
#include "platform/core/Application.h"

#include <filesystem>

#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/PreferenceStore.h"

namespace {
AppState& A() { return Engine::Current().App(); }
// Looks the store up anew on each call. On null the error is already logged, so callers just drop
// a write or hand back their default.
PreferenceStore* Store(const std::string& key) {
    PreferenceStore* s = Engine::HasCurrent() ? Engine::Current().GetPreferenceStore() : nullptr;
    if (!s) Log::Error("preference '" + key + "' used with no preference store attached");
    return s;
}
}  // namespace

void Application::Quit() {
    Log::Info("Application quit");
    if (Engine::HasCurrent()) Engine::Current().Quit(0);
}

bool Application::OpenURL(const std::string& url) {
    // Recorded before anything tries to open it, so LastOpenedURL() gives the address even when
    // opening fails. A set opener takes the place of the services; with neither, logging counts as
    // success.
    A().lastUrl = url;
    Log::Info("Open URL: " + url);
    if (A().opener) return A().opener(url);
    if (A().services) return A().services->OpenURL(url);
    return true;
}
const std::string& Application::LastOpenedURL() { return A().lastUrl; }
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { A().opener = std::move(opener); }

void Application::PictureSaved(const std::string& path) {
    if (A().pictureSharer) A().pictureSharer(path);
}
void Application::SetPictureSharer(std::function<void(const std::string&)> sharer) { A().pictureSharer = std::move(sharer); }

std::string Application::productName() { return Settings::GetString("productName", "Atelier Duo"); }

RuntimePlatform Application::platform() {
    if (A().platform) return *A().platform;
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return RuntimePlatform::IPhone;
#else
    return RuntimePlatform::Other;
#endif
}
void Application::OverridePlatform(RuntimePlatform p) { A().platform = p; }
namespace {
std::string AbsoluteFolder(const std::string& path) {
    // Empty stays empty: PersistentFile() takes an empty folder as none set.
    if (path.empty()) return path;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) {
        Log::Error("can't make the folder " + path + " absolute: " + ec.message() + "; it is used as given");
        return path;
    }
    // Purely textual, so links are not followed: "/data/./x/../save/" becomes "/data/save/", and
    // the next step drops the last slash. A bare root "/" has no relative part and is kept.
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();  // "a/b/" is the folder "a/b"
    return p.string();
}
}  // namespace

const std::string& Application::persistentDataPath() { return A().dataPath; }
void Application::SetPersistentDataPath(const std::string& path) { A().dataPath = AbsoluteFolder(path); }
const std::string& Application::picturesPath() {
    // The resolver is taken out and cleared before it runs, so a picturesPath() call from inside
    // it returns the stored path instead of running it again. The explicit null is needed because
    // a moved-from std::function may still hold a target.
    if (auto resolve = std::move(A().picturesResolver)) {
        A().picturesResolver = nullptr;
        A().picturesPath = AbsoluteFolder(resolve());
    }
    return A().picturesPath;
}
void Application::SetPicturesPath(const std::string& path) {
    // A resolver still waiting would overwrite this path at the next picturesPath().
    A().picturesResolver = nullptr;
    A().picturesPath = AbsoluteFolder(path);
}
void Application::SetPicturesPathResolver(std::function<std::string()> resolve) {
    A().picturesPath.clear();
    A().picturesResolver = std::move(resolve);
}
std::string Application::PersistentFile(const std::string& name) {
    if (A().dataPath.empty()) return name;
    // Joining drops the left side when the name is absolute: with "/data", "prefs" gives
    // "/data/prefs", and "/data/prefs" comes back as it is.
    return (std::filesystem::path(A().dataPath) / name).string();
}

namespace {
// Settings that become one name inside a folder (the gallery album, the first word of a picture's name): a name
// that would climb out of the pictures folder or into another is refused, and the default is used.
void RefuseUnsafeNames(Value& settings, const std::string& file) {
    if (!settings.IsObject()) return;
    for (const char* key : {"galleryAlbum", "productName"}) {
        const Value* v = settings.Find(key);
        if (!v || !v->IsString() || IsSinglePathName(v->AsString())) continue;
        Log::Error("settings: " + file + ": \"" + key + "\" is '" + Log::Excerpt(v->AsString(), 120) +
                   "', which is not a single name (no '/', no '..', not empty); the default is used");
        settings.Set(key, Value());
    }
}
}  // namespace

bool IsSinglePathName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A backslash separates folders on Windows, and a zero byte ends a path given to the system as
    // a C string, so both are refused everywhere. "Atelier Duo" passes; "a/b" and ".art" do not.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    // A leading dot would hide the album (or every picture) from the player's file browser.
    return name[0] != '.';
}

// The pointer is borrowed from the shared_ptr in AppState, so don't keep it across SetServices().
PlatformServices* Application::Services() { return Engine::HasCurrent() ? A().services.get() : nullptr; }
void Application::SetServices(std::shared_ptr<PlatformServices> services) { A().services = std::move(services); }

const AssetFiles& Application::Assets() {
    static const FolderAssetFiles plainFiles;  // holds nothing: the same for every engine in the process
    PlatformServices* services = Services();
    return services ? services->Assets() : plainFiles;
}

bool Settings::Load(const std::string& path) {
    std::string text, why;
    if (!Application::Assets().Read(path, text, why)) {
        Log::Error("settings: can't read " + path + "; using defaults");
        return false;
    }
    try {
        Value v = SceneLoader::ParseText(text, path);
        if (!v.IsObject()) {
            Log::Error("settings: " + path + " must hold a JSON object; using defaults");
            return false;
        }
        RefuseUnsafeNames(v, path);
        // Stored only after parsing and filtering, so a failed load keeps the settings already
        // held: at start an empty object, for which the getters return their fallbacks.
        A().settings = std::move(v);
        return true;
    } catch (const SceneLoadError& e) {
        Log::Error(std::string("settings: ") + e.what() + "; using defaults");
        return false;
    }
}

void Settings::LoadFromText(const std::string& text) {
    // Unlike Load, this lets a parse exception reach the caller; the old settings then stay, as
    // the assignment never happens.
    A().settings = SceneLoader::ParseText(text, "settings");
    RefuseUnsafeNames(A().settings, "settings");
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    const Value* v = A().settings.Find(key);
    return v && v->IsString() ? v->AsString() : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) {
    const Value* v = A().settings.Find(key);
    return v && v->IsNumber() ? v->AsNumber() : fallback;
}

const Value& Settings::Root() { return A().settings; }

void Preferences::SetInt(const std::string& key, int value) {
    if (auto* s = Store(key)) s->SetInt(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    if (auto* s = Store(key)) s->SetFloat(key, value);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    if (auto* s = Store(key)) s->SetString(key, value);
}
int Preferences::GetInt(const std::string& key, int defaultValue) {
    auto* s = Store(key);
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}
float Preferences::GetFloat(const std::string& key, float defaultValue) {
    auto* s = Store(key);
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    auto* s = Store(key);
    return s ? s->GetString(key, defaultValue) : defaultValue;
}
bool Preferences::HasKey(const std::string& key) {
    auto* s = Store(key);
    // False can also mean that no store is attached, so it does not prove that the key was never
    // saved.
    return s && s->HasKey(key);
}
void Preferences::DeleteKey(const std::string& key) {
    if (auto* s = Store(key)) s->DeleteKey(key);
}
