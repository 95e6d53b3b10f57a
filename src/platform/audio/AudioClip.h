#pragma once
#include <map>
#include <memory>
#include <string>

// A sound file (WAV or OGG) by path relative to the data folder. Its length is known once loaded; the
// output device keeps its decoded samples in `native`.
class AudioClip {
public:
    std::string path;  // relative to the data folder
    std::string fullPath;  // as opened
    float length = 0;  // seconds
    int frequency = 0;  // samples per second of the file
    int channels = 0;

    // What the output made of the file, and which output made it (another output loads it again).
    std::shared_ptr<void> native;
    const void* nativeOwner = nullptr;
};

// The running engine's clips by path: loaded once, shared, and dropped by UnloadUnused once nothing else holds them.
class AudioClips {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& relativePath, std::string& error);
    static size_t UnloadUnused();
    static size_t CachedCount();
    // Drops what the current output made of every clip (before that output closes).
    static void ReleaseNative();
    // Lets scene and template files name clips ("clip": "audio/click.ogg").
    static void InstallSceneLoaderHook();
};
