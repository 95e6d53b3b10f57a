/*
 * Loads sound files into the running engine's cache, keyed by full path, so that all users of a
 * file share one clip. Reading can be split off: ReadAhead collects bytes without touching the
 * cache, Offer hands them to the engine, and a later Load uses them up instead of opening the
 * file. DropReadAhead clears what was not used. ReleaseNative empties the clips without removing
 * them, which lets an output be replaced while sources hold them.
 */
#include "platform/audio/AudioClip.h"

#include <cctype>
#include <functional>
#include <set>

#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/scene/Resources.h"

// The scene loader's hook for clip references (SceneLoader.cpp).
using AudioLoader = std::function<std::shared_ptr<AudioClip>(const std::string&, std::string&)>;
AudioLoader& AudioClipLoader();

namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() { return Engine::Current().Sound().clips; }

// Ignores the case of the path, but `ext` must be given in lower case. A name that is nothing but
// the extension is refused: ".wav" has size 4, which is not above n = 4.
bool HasExtension(const std::string& p, const char* ext) {
    size_t n = std::char_traits<char>::length(ext);
    if (p.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(p[p.size() - n + i])) != ext[i]) return false;
    return true;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClips::Load(const std::string& relativePath, std::string& error) {
    if (!Resources::IsSafeRelativePath(relativePath)) {
        error = "audio path '" + relativePath + "' must be relative to the data folder";
        return nullptr;
    }
    if (!HasExtension(relativePath, ".wav") && !HasExtension(relativePath, ".ogg")) {
        error = "audio clip '" + relativePath + "' is neither a .wav nor an .ogg file";
        return nullptr;
    }
    std::string full = Engine::Current().AssetPath(relativePath);
    auto& cache = Cache();
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->path = relativePath;
    clip->fullPath = full;
    auto& ahead = Engine::Current().Sound().readAhead;
    if (auto it = ahead.find(full); it != ahead.end()) {
        clip->bytes = std::move(it->second);
        // The bytes serve one attempt. If the output's Load fails, the clip is not cached either,
        // so a later call starts over from the file.
        ahead.erase(it);
    }
    if (!Audio::Backend().Load(*clip, error)) return nullptr;
    std::string().swap(clip->bytes);  // the clip is kept for the run: whatever the output left of the file goes
    cache[full] = clip;
    return clip;
}

AudioClips::Files AudioClips::ReadAhead(const std::vector<std::string>& relativePaths) {
    Files files;
    std::set<std::string> seen;
    for (const std::string& relative : relativePaths) {
        if (!Resources::IsSafeRelativePath(relative) || (!HasExtension(relative, ".wav") && !HasExtension(relative, ".ogg"))) continue;
        std::string full = Engine::Current().AssetPath(relative);
        std::string bytes, error;
        // The order matters: a path goes into `seen` before it is read, so a duplicate costs no
        // second read, even after a failure. Empty files are left out because empty bytes mean
        // "not read" to a Load.
        if (!seen.insert(full).second || !Application::Assets().Read(full, bytes, error) || bytes.empty()) continue;
        files.emplace_back(std::move(full), std::move(bytes));
    }
    return files;
}

void AudioClips::Offer(Files files) {
    auto& ahead = Engine::Current().Sound().readAhead;
    for (auto& file : files)
        if (!Cache().count(file.first))
            ahead.insert_or_assign(std::move(file.first), std::move(file.second));  // one loaded already is not loaded again
}

void AudioClips::DropReadAhead() { Engine::Current().Sound().readAhead.clear(); }

size_t AudioClips::UnloadUnused() {
    size_t n = 0;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 is the cache's own reference, so no source or other holder would lose its
        // clip.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

size_t AudioClips::CachedCount() { return Cache().size(); }

void AudioClips::ReleaseNative() {
    for (auto& [path, clip] : Cache()) {
        clip->native.reset();
        // Clearing the owner makes the next StartVoice load the clip again. A new output could be
        // allocated at the old one's address, and a stale pointer would then pass for a match.
        clip->nativeOwner = nullptr;
    }
}

void AudioClips::InstallSceneLoaderHook() {
    AudioClipLoader() = [](const std::string& path, std::string& error) { return AudioClips::Load(path, error); };
}
