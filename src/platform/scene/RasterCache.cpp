/*
 * Keeps rasterised pictures as files in the running engine's folder. KeyFor condenses what a
 * picture was drawn from, PathFor turns that key into a file name, Store writes a header and the
 * pixels, and Load hands the pixels out only after checking both. With no folder set, Load returns
 * false and Store does nothing. A failure here costs the caller no more than drawing the picture
 * again.
 */
#include "platform/scene/RasterCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

constexpr char kMagic[8] = {'A', 'D', 'R', 'A', 'S', 'T', '0', '1'};
constexpr uint32_t kMaxSide = 16384;

// Written to disk byte for byte as it lies in memory, so the order and sizes of the fields are the
// file format. A change here needs a new kMagic, or Load would read older files with the wrong
// fields.
struct Header {
    char magic[8];
    uint64_t contentHash;
    uint64_t contentSize;
    float scale;
    uint32_t rasteriser;
    uint32_t width;
    uint32_t height;
    uint64_t pixelHash;
};

// The running engine's; its loading threads read it too.
struct CacheFolder {
    std::mutex mutex;
    std::string dir;
};

// FNV-1a, eight bytes at a step: stable across builds and machines, and quick on megabytes of pixels.
uint64_t Hash(const uint8_t* data, size_t n) {
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 1099511628211ull;
        // A multiplication carries differences only towards the high bits; this folds them back
        // down, so the high bytes of a word affect the low bits of the hash as well.
        h ^= h >> 29;
    }
    // The bytes left over go in one at a time: 20 bytes make two words and four single steps.
    for (; i < n; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

}  // namespace

void RasterCache::SetFolder(const std::string& dir) {
    CacheFolder& folder = Engine::Current().State<CacheFolder>();
    std::lock_guard lock(folder.mutex);
    folder.dir = dir;
}

std::string RasterCache::Folder() {
    if (!Engine::HasCurrent()) return "";  // no engine, no cache
    CacheFolder& folder = Engine::Current().State<CacheFolder>();
    std::lock_guard lock(folder.mutex);
    return folder.dir;
}

RasterCache::Key RasterCache::KeyFor(std::string_view content, float scale, uint32_t rasteriserVersion) {
    return {Hash(reinterpret_cast<const uint8_t*>(content.data()), content.size()), content.size(), scale, rasteriserVersion};
}

std::string RasterCache::PathFor(const Key& key) {
    std::string dir = Folder();
    if (dir.empty()) return "";
    uint32_t scaleBits;
    // The scale goes into the name as its exact bits, 1.0 as 3f800000, so scales that differ only
    // slightly get files of their own. The name has at most 56 characters, which fits the buffer.
    std::memcpy(&scaleBits, &key.scale, 4);
    char name[96];
    std::snprintf(name, sizeof name, "%016llx-%llx-%08x-%x.rgba", static_cast<unsigned long long>(key.contentHash),
                  static_cast<unsigned long long>(key.contentSize), scaleBits, key.rasteriser);
    return dir + "/" + name;
}

bool RasterCache::Load(const Key& key, DecodedImage& out) {
    std::string path = PathFor(key);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // not drawn yet
    Header h{};
    std::string why;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "no cache header";
    } else if (h.contentHash != key.contentHash || h.contentSize != key.contentSize || h.scale != key.scale ||
               h.rasteriser != key.rasteriser) {
        // The name already holds the key, but a file may have been copied or renamed, so the
        // header has to agree as well.
        why = "it was drawn from another picture";
    } else if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide) {
        // Checked before the buffer is sized: with both sides at the limit it takes 1 GiB, and a
        // damaged header can't ask for more.
        why = "size " + std::to_string(h.width) + "x" + std::to_string(h.height);
    } else {
        DecodedImage img;
        img.width = static_cast<int>(h.width);
        img.height = static_cast<int>(h.height);
        img.rgba.resize(static_cast<size_t>(h.width) * h.height * 4);
        if (!in.read(reinterpret_cast<char*>(img.rgba.data()), static_cast<std::streamsize>(img.rgba.size())))
            why = "the pixels are cut short";
        else if (Hash(img.rgba.data(), img.rgba.size()) != h.pixelHash) why = "the pixels don't match their checksum";
        else {
            // out is assigned only here, so a failed Load leaves the caller's picture as it was.
            out = std::move(img);
            return true;
        }
    }
    Log::Warning("raster cache: " + path + " is damaged (" + why + "); drawing the picture again");
    return false;
}

void RasterCache::Store(const Key& key, const DecodedImage& image) {
    std::string path = PathFor(key);
    if (path.empty() || image.Empty()) return;
    std::error_code ec;
    // The error is not looked at: without the folder the file below can't be opened, and that
    // check returns.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.contentHash = key.contentHash;
    h.contentSize = key.contentSize;
    h.scale = key.scale;
    h.rasteriser = key.rasteriser;
    h.width = static_cast<uint32_t>(image.width);
    h.height = static_cast<uint32_t>(image.height);
    h.pixelHash = Hash(image.rgba.data(), image.rgba.size());
    // Written beside and renamed over: a reader (another run, another loading thread) sees a whole entry or none.
    static std::atomic<unsigned> counter{0};
    // The process id keeps two runs apart and the counter two threads of one run, so no two
    // writers share a temporary file.
    std::string tmp = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream outFile(tmp, std::ios::binary | std::ios::trunc);
        outFile.write(reinterpret_cast<const char*>(&h), sizeof h);
        outFile.write(reinterpret_cast<const char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
        if (!outFile) {
            outFile.close();
            std::filesystem::remove(tmp, ec);
            return;  // a full or read-only disk only costs the next start its time
        }
    }
    // The block above has ended, so the stream is closed before the file gets its final name.
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}
