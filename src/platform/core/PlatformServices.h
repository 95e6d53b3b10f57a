#pragma once
// What the platform the game runs on answers for it: where its folders are, how the designer data is read,
// opening an address, and permissions. The desktop's answers (XDG folders, the data folder on disk, the system
// browser) live with the application; a phone's or a browser's build brings its own, and the game code is the
// same on all of them. Installed once at start-up with Application::SetServices.
#include <string>

#include "platform/core/AssetFiles.h"

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // The player's own files: the store, the log, portraits. Private to the game, kept between runs.
    virtual std::string DataDir() const = 0;
    // Files the game can always make again (drawn rasters); the system may empty it at any time.
    virtual std::string CacheDir() const = 0;
    // The gallery album the player's photos go to.
    virtual std::string PicturesDir(const std::string& album) const = 0;
    // Where the designer data is when the command line names none, and the reader for it.
    virtual std::string AssetsDir() const = 0;
    virtual const AssetFiles& Assets() const = 0;

    // Opens an address with the system; false when nothing could open it.
    virtual bool OpenURL(const std::string& url) = 0;
    // Whether the player has granted a runtime permission (storage, camera, ...). A platform with no prompts
    // grants everything.
    virtual bool PermissionGranted(const std::string& name) const = 0;
};
