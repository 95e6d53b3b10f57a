/*
 * Turns picture files into sprites and caches them by path and options. Pictures may be decoded or
 * measured ahead into decoded_ and measured_, which decodedMutex_ guards; LoadSprite uses those,
 * makes an SVG sprite that has only its size, or decodes on the spot. Waiting sprites get their
 * pixels from Realise, RealiseNow, or RealiseSoon followed by InstallRealised. Each of these ends
 * in Install or GiveUp, which take the sprite off lazy_. The sprite, lazy and in-flight tables are
 * used without a lock, so the methods that touch them belong on one thread.
 */
#include "platform/scene/Resources.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerThread.h"

// Without a mask a sprite counts as opaque, and a point outside it as transparent. Row 0 belongs
// to v = 1, and the min keeps the far edge inside: in a 4x2 sprite, u = 1 and v = 1 give column 3
// of row 0.
int Sprite::AlphaAt(float u, float v) const {
    if (alpha.empty() || rect.w <= 0 || rect.h <= 0) return 255;
    if (u < 0 || u > 1 || v < 0 || v > 1) return 0;
    int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
    int x = std::min(w - 1, static_cast<int>(u * w));
    int y = std::min(h - 1, static_cast<int>((1 - v) * h));
    size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    return i < alpha.size() ? alpha[i] : 255;
}

Resources::Resources(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::string Resources::FullPath(const std::string& relative) const { return assetsDir_ + "/" + relative; }

bool Resources::Exists(const std::string& relative) const { return Application::Assets().Exists(FullPath(relative)); }

// Uses nothing of a Resources object, which is why the background jobs can call it without holding
// one.
bool Resources::DecodeAsset(const std::string& fullPath, DecodedImage& out, std::string& error, float scale) {
    std::string bytes;
    if (!Application::Assets().Read(fullPath, bytes, error)) return false;
    return ImageCodec::DecodeFileBytes(fullPath, bytes, out, error, scale);
}

// Goes through the path piece by piece, so only a whole piece of ".." is refused: "a/../b" fails,
// "a..b/c" passes. An empty path, a leading slash and a backslash anywhere fail as well.
bool Resources::IsSafeRelativePath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    for (size_t from = 0; from <= p.size();) {
        size_t to = p.find('/', from);
        if (to == std::string::npos) to = p.size();
        if (to - from == 2 && p.compare(from, 2, "..") == 0) return false;
        from = to + 1;
    }
    return true;
}

namespace {
// The keys only tell pictures apart, so a float goes in as its bits: exact, and cheap enough for every sprite a
// scene names.
void AppendBits(std::string& key, float x) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof x);
    std::memcpy(&bits, &x, sizeof bits);
    static constexpr char kHex[] = "0123456789abcdef";
    key += '|';
    for (int shift = 28; shift >= 0; shift -= 4) key += kHex[(bits >> shift) & 0xf];
}
std::string CacheKey(const std::string& path, const SpriteOptions& o) {
    std::string k;
    k.reserve(path.size() + 36);
    k += path;
    for (float x : {o.pixelsPerUnit, o.pivot.x, o.pivot.y, o.rasterScale}) AppendBits(k, x);
    return k;
}
// Tells apart only what changes the pixels. Two sprites of one file with different pivots have two
// cache keys but one decode key, so they can share a decode or a measurement.
std::string DecodeKey(const std::string& path, float scale) {
    std::string k;
    k.reserve(path.size() + 9);
    k += path;
    AppendBits(k, scale);
    return k;
}
bool IsSvg(const std::string& p) { return p.size() > 4 && p.compare(p.size() - 4, 4, ".svg") == 0; }
std::vector<uint8_t> AlphaOf(const DecodedImage& image) {
    std::vector<uint8_t> alpha(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = image.rgba[i * 4 + 3];
    return alpha;
}
}  // namespace

// Also false when a cached sprite already uses these pixels, as decoding them again would only
// fill memory. The raster scale counts for SVGs alone; other pictures use 1.
bool Resources::NeedsDecode(const std::string& path, float rasterScale) const {
    if (!IsSafeRelativePath(path)) return false;
    std::string key = DecodeKey(path, IsSvg(path) ? rasterScale * globalRasterScale : 1.0f);
    std::lock_guard lock(decodedMutex_);
    return !decoded_.count(key) && !onTexture_.count(key);
}

void Resources::PreDecode(const std::string& path, float rasterScale) {
    if (!IsSafeRelativePath(path)) return;
    float scale = IsSvg(path) ? rasterScale * globalRasterScale : 1.0f;
    std::string key = DecodeKey(path, scale);
    {
        // The lock is let go while the file is decoded, so other threads can go on. Two threads
        // may then decode the same picture, and the later result takes the place of the earlier.
        std::lock_guard lock(decodedMutex_);
        if (decoded_.count(key) || onTexture_.count(key)) return;
    }
    auto entry = std::make_shared<Decoded>();
    std::string error;
    if (!DecodeAsset(FullPath(path), entry->image, error, scale)) return;  // reported again at use
    entry->alpha = AlphaOf(entry->image);
    std::lock_guard lock(decodedMutex_);
    decoded_[key] = std::move(entry);
}

bool Resources::NeedsMeasure(const std::string& path, float rasterScale) const {
    if (!IsSvg(path) || !IsSafeRelativePath(path)) return false;
    std::string key = DecodeKey(path, rasterScale * globalRasterScale);
    std::lock_guard lock(decodedMutex_);
    // A decoded picture carries its size with it, so it needs no measuring.
    return !measured_.count(key) && !decoded_.count(key);
}

void Resources::PreMeasure(const std::string& path, float rasterScale) {
    if (!NeedsMeasure(path, rasterScale)) return;
    const float scale = rasterScale * globalRasterScale;
    // A file that can't be read or measured is tried again where the sprite is made, and reported there.
    Measured size;
    std::string error;
    MeasuredSize(path, DecodeKey(path, scale), scale, size, error);
}

// Answers from measured_ when it can; otherwise it reads the file without the lock and remembers
// the size for the next caller. error is filled only on the reading path.
bool Resources::MeasuredSize(const std::string& path, const std::string& decodeKey, float scale, Measured& out, std::string& error) {
    {
        std::lock_guard lock(decodedMutex_);
        if (auto it = measured_.find(decodeKey); it != measured_.end()) {
            out = it->second;
            return true;
        }
    }
    // Not measured ahead (a picture no file names, or a load that never ran its loading thread): read it now.
    std::string bytes;
    if (!Application::Assets().Read(FullPath(path), bytes, error) ||
        !ImageCodec::MeasureSvg(FullPath(path), bytes, scale, out.width, out.height))
        return false;
    std::lock_guard lock(decodedMutex_);
    measured_[decodeKey] = out;
    return true;
}

size_t Resources::UploadDecodedAhead(double budgetSeconds) {
    if (!backend_) return 0;
    const auto start = std::chrono::steady_clock::now();
    size_t n = 0;
    std::lock_guard lock(decodedMutex_);
    for (auto& [key, entry] : decoded_) {
        if (entry->texture) continue;
        // Looked at before each upload, so a call may overrun by one picture, and a budget of 0
        // uploads nothing.
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds) break;
        entry->texture = backend_->CreateTexture(entry->image);
        if (!entry->texture) continue;  // made again, and its failure reported, when a sprite asks for it
        // The swap gives the memory back, which clear() would not have to do. Width and height
        // stay in the entry, because MakeSprite still takes the sprite's rectangle from them.
        std::vector<uint8_t>().swap(entry->image.rgba);
        ++n;
    }
    return n;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path, const SpriteOptions& options, std::string& error) {
    if (!IsSafeRelativePath(path)) {
        error = "asset path '" + path + "' must be relative to the data folder";
        return nullptr;
    }
    std::string key = CacheKey(path, options);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;

    float scale = IsSvg(path) ? options.rasterScale * globalRasterScale : 1.0f;
    std::shared_ptr<Decoded> ahead;
    const std::string decodeKey = DecodeKey(path, scale);
    {
        std::lock_guard lock(decodedMutex_);
        auto it = decoded_.find(decodeKey);
        if (it != decoded_.end()) {
            // The entry is taken out of the table, so one decode serves one LoadSprite; a sprite
            // of the same file with other options has to find its pixels anew.
            ahead = std::move(it->second);
            decoded_.erase(it);  // the texture holds the pixels from now on
        }
    }
    SpriteOptions o = options;
    // A picture rasterised larger keeps its size in the world.
    o.pixelsPerUnit = options.pixelsPerUnit * scale;
    std::shared_ptr<Sprite> sprite;
    Measured lazy;
    if (ahead) {
        sprite = MakeSprite(ahead->image, std::move(ahead->alpha), ahead->texture, o, path);
    } else if (deferVectors_ && backend_ && IsSvg(path) && MeasuredSize(path, decodeKey, scale, lazy, error)) {
        // Its size is all a scene needs to lay out; the pixels wait until it is drawn.
        sprite = std::make_shared<Sprite>();
        sprite->path = path;
        sprite->rect = {0, 0, static_cast<float>(lazy.width), static_cast<float>(lazy.height)};
        sprite->pivot = o.pivot;
        sprite->pixelsPerUnit = o.pixelsPerUnit > 0 ? o.pixelsPerUnit : 100;
        sprite->pixelsPending = true;
        // The table holds a weak pointer, so waiting for pixels does not keep an unused sprite
        // alive.
        lazy_[sprite.get()] = sprite;
    } else {
        // A failed measurement may have left its message here; without this it would remain beside
        // a sprite that then loads well.
        error.clear();
        DecodedImage img;
        if (!DecodeAsset(FullPath(path), img, error, scale)) return nullptr;
        sprite = SpriteFromImage(img, o, path);
    }
    // The caller's options are kept, without the scale worked in, because HueTurned multiplies by
    // the scale itself and would otherwise apply it twice.
    if (sprite) sprite->options = options;
    if (sprite && IsSvg(path)) {
        sprite->vectorFile = FullPath(path);
        sprite->vectorScale = scale;
    }
    sprites_[key] = sprite;
    decodeKeys_[key] = decodeKey;
    std::lock_guard lock(decodedMutex_);
    // Counts the cached sprites per decode key, those still waiting for pixels included.
    // UnloadUnused takes the count down again.
    ++onTexture_[decodeKey];
    return sprite;
}

void Resources::TurnHue(DecodedImage& img, float turn) {
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        // A fully transparent pixel shows no colour, so the conversion is spared. Alpha is left
        // alone in the other pixels too.
        if (img.rgba[i + 3] == 0) continue;
        const Color c = Color(img.rgba[i] / 255.0f, img.rgba[i + 1] / 255.0f, img.rgba[i + 2] / 255.0f).TurnedHue(turn);
        img.rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
        img.rgba[i + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
        img.rgba[i + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
    }
}

std::shared_ptr<Sprite> Resources::HueTurned(const Sprite& base, float turn, std::string& error) {
    // Brings any turn into one round and then to whole degrees, which limits the variants of a
    // sprite to 359: -0.25 becomes 0.75 and 270 degrees, while 0.999 rounds to 360 and so to 0,
    // the plain sprite.
    turn -= std::floor(turn);
    const int degrees = static_cast<int>(std::lround(turn * 360.0f)) % 360;
    if (degrees == 0) return LoadSprite(base.path, base.options, error);
    if (!IsSafeRelativePath(base.path)) {
        error = "asset path '" + base.path + "' must be relative to the data folder";
        return nullptr;
    }
    const std::string key = CacheKey(base.path, base.options) + "|hue" + std::to_string(degrees);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    const float scale = IsSvg(base.path) ? base.options.rasterScale * globalRasterScale : 1.0f;
    DecodedImage img;
    if (!ImageCodec::DecodeFile(FullPath(base.path), img, error, scale)) return nullptr;
    const float t = static_cast<float>(degrees) / 360.0f;
    TurnHue(img, t);
    SpriteOptions o = base.options;
    o.pixelsPerUnit = base.options.pixelsPerUnit * scale;
    auto sprite = SpriteFromImage(img, o, base.path);
    sprite->options = base.options;
    sprite->hueTurn = t;
    // No decode key is noted for a variant, so it does not count in onTexture_, and UnloadUnused
    // has to cope with a sprite that has none.
    sprites_[key] = sprite;
    return sprite;
}

// Without a backend the texture is null, yet the sprite made from it still has its size and alpha
// mask.
std::shared_ptr<Texture> Resources::TextureFromImage(const DecodedImage& image) {
    return backend_ ? backend_->CreateTexture(image) : nullptr;
}

std::shared_ptr<Sprite> Resources::SpriteFromImage(const DecodedImage& image, const SpriteOptions& options, const std::string& name) {
    return MakeSprite(image, AlphaOf(image), TextureFromImage(image), options, name);
}

std::shared_ptr<Sprite> Resources::MakeSprite(const DecodedImage& image, std::vector<uint8_t> alpha, std::shared_ptr<Texture> texture,
                                              const SpriteOptions& options, const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = name;
    // Made ahead, or now (then the pixels are still there).
    sprite->texture = texture ? std::move(texture) : TextureFromImage(image);
    sprite->rect = {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    sprite->pivot = options.pivot;
    sprite->pixelsPerUnit = options.pixelsPerUnit > 0 ? options.pixelsPerUnit : 100;
    sprite->alpha = std::move(alpha);
    return sprite;
}

// Finds the owning pointer behind a plain reference, so the caller can change the sprite and keep
// it alive meanwhile. An entry whose sprite is gone or already has its pixels is dropped on the
// way and gives null.
std::shared_ptr<Sprite> Resources::LazyOf(const Sprite& sprite) {
    auto it = lazy_.find(&sprite);
    if (it == lazy_.end()) return nullptr;
    auto s = it->second.lock();
    if (!s || !s->pixelsPending) {
        lazy_.erase(it);
        return nullptr;
    }
    return s;
}

void Resources::Install(Sprite& sprite, const DecodedImage& image) {
    sprite.pixelsPending = false;
    lazy_.erase(&sprite);
    if (image.width != static_cast<int>(sprite.rect.w) || image.height != static_cast<int>(sprite.rect.h)) {
        // The file's own size said otherwise than the rasteriser: the picture keeps what it drew.
        Log::Warning("picture " + sprite.path + " came out " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                     " where its file promised " + std::to_string(static_cast<int>(sprite.rect.w)) + "x" +
                     std::to_string(static_cast<int>(sprite.rect.h)));
        // Only the rectangle follows the pixels. pixelsPerUnit stays, so the sprite's size in the
        // world changes by the same difference.
        sprite.rect = {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    }
    sprite.texture = TextureFromImage(image);
    // InstallRealised brings a mask worked out on the worker; only the other callers have it made
    // here.
    if (sprite.alpha.empty()) sprite.alpha = AlphaOf(image);
}

void Resources::GiveUp(Sprite& sprite, const std::string& error) {
    // Reported once: the sprite stays without pixels and is not tried again.
    Log::Error("picture " + sprite.path + ": " + error);
    sprite.pixelsPending = false;
    lazy_.erase(&sprite);
}

// For a sprite that is no longer waiting, the answer is whether it has a texture, so one that was
// given up gives false without another decode.
bool Resources::Realise(const Sprite& sprite) {
    if (!sprite.pixelsPending) return sprite.texture != nullptr;
    std::shared_ptr<Sprite> s = LazyOf(sprite);
    if (!s) return false;
    DecodedImage image;
    std::string error;
    if (!DecodeAsset(s->vectorFile, image, error, s->vectorScale)) {
        GiveUp(*s, error);
        return false;
    }
    Install(*s, image);
    return true;
}

size_t Resources::RealiseNow(const std::vector<const Sprite*>& sprites) {
    std::vector<std::shared_ptr<Sprite>> todo;
    // The same sprite may be listed several times; the set keeps it from being decoded once for
    // each mention.
    std::set<const Sprite*> seen;
    for (const Sprite* sp : sprites)
        if (sp && sp->pixelsPending && seen.insert(sp).second)
            if (auto s = LazyOf(*sp)) todo.push_back(std::move(s));
    struct Made {
        DecodedImage image;
        std::string error;
        bool ok = false;
    };
    // Each job writes only its own slot, so the workers need no lock. Textures are created
    // afterwards, in the loop on the calling thread.
    std::vector<Made> made(todo.size());
    WorkerThread::SpreadOverCores(
        todo.size(), [&](size_t i) { made[i].ok = DecodeAsset(todo[i]->vectorFile, made[i].image, made[i].error, todo[i]->vectorScale); });
    size_t n = 0;
    for (size_t i = 0; i < todo.size(); ++i) {
        Sprite& s = *todo[i];
        if (!s.pixelsPending) continue;
        if (!made[i].ok) {
            GiveUp(s, made[i].error);
            continue;
        }
        Install(s, made[i].image);
        ++n;
    }
    return n;
}

void Resources::RealiseSoon(const Sprite& sprite) {
    std::shared_ptr<Sprite> s = LazyOf(sprite);
    if (!s || inFlight_.count(s.get())) return;
    if (!tasks_) {
        Realise(*s);
        return;
    }
    // The mark stays until the result is installed or dropped, so asking again in the meantime
    // starts no second job.
    inFlight_.insert(s.get());
    struct Made {
        DecodedImage image;
        std::vector<uint8_t> alpha;
        std::string error;
        bool ok = false;
    };
    auto made = std::make_shared<Made>();
    tasks_->Submit(
        [made, file = s->vectorFile, scale = s->vectorScale] {
            // Works on copies of the file name and the scale and leaves the sprite alone, which
            // may change or go away while this runs.
            made->ok = DecodeAsset(file, made->image, made->error, scale);
            if (made->ok) made->alpha = AlphaOf(made->image);
        },
        [made, alive = std::weak_ptr<Resources*>(alive_), weak = std::weak_ptr<Sprite>(s), key = s.get()] {
            // The Resources object may be gone by the time the result arrives, so its weak handle
            // is tried before anything of it is touched.
            auto self = alive.lock();
            if (!self) return;
            Resources& r = **self;
            auto sp = weak.lock();
            if (!sp || !sp->pixelsPending) {  // gone, or made meanwhile where it was drawn
                // The key is only an address. Left in the set, it would block a later sprite that
                // happens to be created at the same place.
                r.inFlight_.erase(key);
                return;
            }
            if (!made->ok) {
                r.inFlight_.erase(key);
                r.GiveUp(*sp, made->error);
                return;
            }
            r.realised_.push_back({key, sp, std::move(made->image), std::move(made->alpha)});
        });
}

size_t Resources::InstallRealised(double budgetSeconds) {
    const auto start = std::chrono::steady_clock::now();
    size_t n = 0, i = 0;
    for (; i < realised_.size(); ++i) {
        // The first result is handled whatever the budget, so the queue moves on even with a
        // budget of 0. At 3 ms each and a budget of 5 ms, two are installed: the check finds 3 ms
        // before the second and 6 ms before the third.
        if (i > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds) break;
        Realised& r = realised_[i];
        inFlight_.erase(r.key);
        auto sp = r.sprite.lock();
        if (!sp || !sp->pixelsPending) continue;
        sp->alpha = std::move(r.alpha);
        Install(*sp, r.image);
        ++n;
    }
    // Removes what was gone through, including results whose sprite no longer wanted them; the
    // rest waits for the next call.
    realised_.erase(realised_.begin(), realised_.begin() + static_cast<std::ptrdiff_t>(i));
    return n;
}

size_t Resources::RealiseAllSoon() {
    // Gathered first and started afterwards: without a task queue RealiseSoon installs at once,
    // which erases from lazy_ and would upset a loop over it.
    std::vector<std::shared_ptr<Sprite>> pending;
    for (auto& [key, weak] : lazy_)
        if (auto s = weak.lock(); s && s->pixelsPending && !inFlight_.count(key)) pending.push_back(std::move(s));
    // The largest first, as the loading thread does, so no worker is left with a backdrop at the end.
    std::stable_sort(pending.begin(), pending.end(), [](auto& a, auto& b) { return a->rect.w * a->rect.h > b->rect.w * b->rect.h; });
    for (auto& s : pending) RealiseSoon(*s);
    return pending.size();
}

// Sprites whose job is running or whose result still waits to be installed count too, so 0 means
// that no living sprite is without its final outcome.
size_t Resources::PendingSprites() const {
    size_t n = 0;
    for (auto& [key, weak] : lazy_)
        if (auto s = weak.lock(); s && s->pixelsPending) ++n;
    return n;
}

size_t Resources::UnloadUnused() {
    size_t n = 0;
    std::lock_guard lock(decodedMutex_);
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // A count of 1 means that only this table still holds the sprite.
        if (it->second.use_count() == 1) {
            if (auto k = decodeKeys_.find(it->first); k != decodeKeys_.end()) {
                // With two cached sprites of one picture, the first to go lowers the count to 1
                // and the second removes the entry; from then on NeedsDecode may ask for the
                // picture again.
                if (auto t = onTexture_.find(k->second); t != onTexture_.end() && --t->second <= 0) onTexture_.erase(t);
                decodeKeys_.erase(k);
            }
            it = sprites_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    // Comes after the loop above, which has just let go of sprites whose weak entries expire with
    // them.
    for (auto it = lazy_.begin(); it != lazy_.end();) it = it->second.expired() ? lazy_.erase(it) : std::next(it);
    // Pictures decoded ahead but not yet used are thrown away and counted as well. The measured
    // sizes stay, so those files need not be measured again.
    n += decoded_.size();
    decoded_.clear();
    sized_.DropUnused();
    return n;
}

// Hue-turned variants and sprites still waiting for their pixels are included.
size_t Resources::CachedSpriteCount() const { return sprites_.size(); }
