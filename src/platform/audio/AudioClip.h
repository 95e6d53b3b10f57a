#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // The file's bytes when a loading thread read them; the output's Load takes them instead of reading the file.
    std::string bytes;
};

// The running engine's clips by path: loaded once, shared, and dropped by UnloadUnused once nothing else holds them.
class AudioClips {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& relativePath, std::string& error);
    // Sound files by path relative to the data folder, with their bytes, read on a loading thread (the running
    // engine's clips are not touched). A path that is no sound file, or a file that can't be read, is left out:
    // Load reports it where it is used.
    using Files = std::vector<std::pair<std::string, std::string>>;  // full path, bytes
    static Files ReadAhead(const std::vector<std::string>& relativePaths);
    // Hands files read ahead to the running engine: a Load of one of them reads no file. What no Load took stays
    // until DropReadAhead.
    static void Offer(Files files);
    static void DropReadAhead();
    static size_t UnloadUnused();
    static size_t CachedCount();
    // Drops what the current output made of every clip (before that output closes).
    static void ReleaseNative();
    // Lets scene and template files name clips ("clip": "audio/click.ogg").
    static void InstallSceneLoaderHook();
};
