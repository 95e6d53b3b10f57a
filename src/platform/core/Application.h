#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"

class AssetFiles;
class PlatformServices;

enum class RuntimePlatform { Android, IPhone, Other };

// What one engine knows of the application around it (Engine::App()): its folders, its settings file, the
// platform's services and how links and saved pictures leave the game. Empty when the engine starts.
struct AppState {
    std::function<bool(const std::string&)> opener;
    std::function<void(const std::string&)> pictureSharer;
    std::string lastUrl;
    std::optional<RuntimePlatform> platform;
    std::string dataPath, picturesPath;
    std::function<std::string()> picturesResolver;
    Value settings = Value::MakeObject();
    std::shared_ptr<PlatformServices> services;
};

// The running engine's application services: quitting, addresses, folders, the product, the platform, the
// settings file.
class Application {
public:
    static void Quit();
    // Opens an address with the system. Headless runs only log it.
    static bool OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    // A picture was written to the gallery folder. Where that folder is not the player's (a browser), the
    // platform hands the file over its own way (a download); elsewhere nothing more happens.
    static void PictureSaved(const std::string& path);
    static void SetPictureSharer(std::function<void(const std::string&)> sharer);

    static std::string productName();
    static RuntimePlatform platform();
    static void OverridePlatform(RuntimePlatform p);  // tests
    // Both folders are kept absolute: a relative one is resolved against the working directory once, when it is
    // set at start-up, so every path made from it names the same file wherever it is used.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // The pictures folder is asked for only when a photo is saved: finding the player's one may run a
    // program (the desktop's user-folder lookup), which a start should not wait for. A resolver set here runs
    // once, on the first call; SetPicturesPath names the folder at once.
    static const std::string& picturesPath();
    static void SetPicturesPath(const std::string& path);
    static void SetPicturesPathResolver(std::function<std::string()> resolve);
    // A file of the persistent data folder (prefs, log, portraits). A full path is kept as it is, so a path that
    // already came from here comes back unchanged.
    static std::string PersistentFile(const std::string& name);

    // The platform's services (folders, asset reading, links, permissions); null until the application
    // installs them, and with no engine running.
    static PlatformServices* Services();
    static void SetServices(std::shared_ptr<PlatformServices> services);
    // Every read of designer data goes through this: the installed services' reader, else (and with no engine
    // running) plain files.
    static const AssetFiles& Assets();
};

// data/settings.json: store addresses, product name, reference resolution, portrait size and the like.
// Whether `name` is one plain name within a folder: not empty, no separator, not "." or "..", no leading dot.
bool IsSinglePathName(const std::string& name);

class Settings {
public:
    // Reads the file; a missing or broken file logs an error and leaves the defaults.
    static bool Load(const std::string& path);
    static void LoadFromText(const std::string& text);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static double GetNumber(const std::string& key, double fallback = 0);
    static const Value& Root();
};

// Typed access to the engine's preference store (the game's only lasting state).
class Preferences {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
};
