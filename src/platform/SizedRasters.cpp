/*
 * Keeps rasters of vector pictures at the sizes they are drawn at, keyed by file and longer side
 * in pixels. For is the call made while drawing: it works out the side, returns a raster that is
 * ready, or has Request decode one, which Install later turns into a texture. MakeNow does the
 * same for a whole list and waits for it. `bytes_` has to match the textures in `entries_`, since
 * Evict compares it with the budget, and `lastUsed` decides what may go.
 */
#include "platform/SizedRasters.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/BackgroundTasks.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/Resources.h"
#include "platform/WorkerThread.h"

// Background callbacks hold this weakly, so one that arrives after the SizedRasters is gone finds
// nothing and does nothing.
struct SizedRasters::State {
    SizedRasters* owner;
};

SizedRasters::SizedRasters() : state_(std::make_shared<State>(State{this})) { SetScreenPixels(540.0 * 960.0); }

void SizedRasters::SetScreenPixels(double pixels) {
    // One raster is never more than twice the screen (a backdrop under the closest camera would want many
    // screens' worth, of which one shows); the cache holds about sixteen screens of pictures.
    maxPixels_ = std::max(1.0e6, 2 * pixels);
    // Four bytes a pixel. For 540 x 960 the sixteen screens come to about 33.2 million bytes, so
    // the floor of 48 million applies.
    budget_ = static_cast<size_t>(std::max(48.0e6, 16 * pixels * 4));
}

size_t SizedRasters::Count() const {
    size_t n = 0;
    for (auto& [key, e] : entries_)
        if (e.texture) ++n;
    return n;
}

// Multiplies the sprite's own vector scale by the ratio of the wanted side to its longer side: 100
// pixels at scale 2, wanted at 300, gives 6.
float SizedRasters::ScaleFor(const Sprite& sprite, int side) {
    const float own = std::max(sprite.rect.w, sprite.rect.h);
    return own > 0 ? sprite.vectorScale * static_cast<float>(side) / own : 0;
}

int SizedRasters::Capped(const Sprite& sprite, int side) const {
    const double w = sprite.rect.w, h = sprite.rect.h;
    const double own = std::max(w, h);
    if (own <= 0) return 0;
    double s = std::min<double>(side, maxSide_);
    const double pixels = w * h * (s / own) * (s / own);
    // The pixel count grows with the square of the side, hence the root. A square wanted at 2000
    // with a limit of 1,036,800 pixels comes down to 1018, provided `maxSide_` allows that much.
    if (pixels > maxPixels_) s *= std::sqrt(maxPixels_ / pixels);
    return static_cast<int>(std::floor(s));
}

// Returns the longer side of the raster to use, or 0 when the sprite's own picture should be
// drawn.
int SizedRasters::SideFor(const Sprite& sprite, float drawW, float drawH) const {
    if (!enabled_ || sprite.vectorFile.empty() || !(sprite.vectorScale > 0) || sprite.rect.w <= 0 || sprite.rect.h <= 0) return 0;
    if (sprite.rect.x != 0 || sprite.rect.y != 0) return 0;  // a cut from a larger picture keeps it
    const float along = sprite.rect.w >= sprite.rect.h ? drawW : drawH;
    if (!(along >= 4) || !std::isfinite(along)) return 0;  // too small to be worth a picture of its own
    const int side = Capped(sprite, static_cast<int>(std::lround(along)));
    const int own = static_cast<int>(std::max(sprite.rect.w, sprite.rect.h));
    // A difference of one pixel is not worth another raster: with an own side of 256, a wish for
    // 257 gives 0 and one for 258 gives 258.
    return std::abs(side - own) <= 1 ? 0 : side;
}

SizedRasters::Entry* SizedRasters::Find(const std::string& file, int side) {
    auto it = entries_.find(Key{file, side});
    return it == entries_.end() ? nullptr : &it->second;
}

// Only looks up and never asks for a raster. The frame stamp protects the entry from Evict.
SizedRasters::Choice SizedRasters::Ready(const Sprite& sprite, float drawW, float drawH) {
    const int side = SideFor(sprite, drawW, drawH);
    Entry* e = side ? Find(sprite.vectorFile, side) : nullptr;
    if (!e || !e->texture) return {};
    e->lastUsed = frame_;
    const float along = sprite.rect.w >= sprite.rect.h ? drawW : drawH;
    // False when the side was capped, since the raster is then drawn enlarged.
    return {e->texture.get(), std::fabs(static_cast<float>(std::max(e->texture->width, e->texture->height)) - along) <= 1};
}

// `pick` is the caller's memory between calls: the side last wanted, how many calls in a row
// wanted it, and the side last drawn.
SizedRasters::Choice SizedRasters::For(const Sprite& sprite, float drawW, float drawH, RasterPick& pick) {
    const int side = SideFor(sprite, drawW, drawH);
    if (side == pick.wanted) ++pick.frames;
    else {
        pick.wanted = side;
        pick.frames = 1;
    }
    if (side == 0) {
        pick.drawn = 0;
        return {};
    }
    if (Choice c = Ready(sprite, drawW, drawH); c.texture) {
        pick.drawn = side;
        return c;
    }
    Entry* e = Find(sprite.vectorFile, side);
    // A new size has to hold for kSteadyFrames calls before it is decoded. An entry that is
    // pending or has failed also stops a further request.
    if (!e && pick.frames >= kSteadyFrames) Request(sprite, side);
    // Until the new size is ready, what was drawn before (scaled), else the sprite's own.
    if (pick.drawn) {
        if (Entry* before = Find(sprite.vectorFile, pick.drawn); before && before->texture) {
            before->lastUsed = frame_;
            return {before->texture.get(), false};
        }
        pick.drawn = 0;
    }
    return {};
}

void SizedRasters::Request(const Sprite& sprite, int side) {
    const Key key{sprite.vectorFile, side};
    Entry& e = entries_[key];
    // Marked before the work is handed over, so later calls find the entry and do not request it
    // twice.
    e.pending = true;
    ++pending_;
    const float scale = ScaleFor(sprite, side);
    auto image = std::make_shared<DecodedImage>();
    auto ok = std::make_shared<bool>(false);
    auto work = [file = sprite.vectorFile, scale, image, ok] {
        std::string error;
        *ok = ImageCodec::DecodeFile(file, *image, error, scale, false);
        if (!*ok) Log::Warning("picture " + file + " at " + std::to_string(scale) + "x: " + error + "; drawn at its own size");
    };
    std::weak_ptr<State> state = state_;
    auto done = [state, key, image, ok] {
        if (auto s = state.lock()) s->owner->Install(key, *image, *ok);
    };
    if (tasks_) tasks_->Submit(std::move(work), std::move(done));
    else {
        // Without a task queue the picture is decoded and installed before Request returns.
        work();
        done();
    }
}

void SizedRasters::Install(const Key& key, DecodedImage& image, bool ok) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;  // dropped meanwhile
    Entry& e = it->second;
    // Entries made by MakeNow arrive with the flag cleared, because they were never added to
    // `pending_`.
    if (e.pending && pending_ > 0) --pending_;
    e.pending = false;
    if (ok && backend_) e.texture = backend_->CreateTexture(image);
    if (!e.texture) {
        e.failed = true;  // kept, so it is not asked for again
        return;
    }
    e.bytes = static_cast<size_t>(e.texture->width) * static_cast<size_t>(e.texture->height) * 4;
    e.lastUsed = frame_;
    bytes_ += e.bytes;
    Evict();
}

// Drops the textures unused for longest until the budget is met. Those used in this frame or the
// one before are spared (at frame 10, a last use at 8 may go and one at 9 may not), so the total
// can stay above the budget.
void SizedRasters::Evict() {
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.texture && it->second.lastUsed + 1 < frame_ && (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == entries_.end()) return;  // everything left is on screen now
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

std::vector<std::pair<std::string, int>> SizedRasters::MakeNow(const std::vector<std::pair<const Sprite*, int>>& wanted, unsigned threads) {
    struct Job {
        Key key;
        float scale;
        DecodedImage image;
        bool ok = false;
    };
    std::vector<Job> jobs;
    for (auto& [sprite, side] : wanted) {
        if (!sprite || side <= 0) continue;
        Key key{sprite->vectorFile, side};
        Entry* e = Find(key.first, side);
        if (e && (e->texture || e->failed || e->pending)) continue;
        bool dup = false;
        for (auto& j : jobs) dup = dup || j.key == key;
        if (!dup) jobs.push_back({key, ScaleFor(*sprite, side), {}, false});
    }
    std::vector<Key> made;
    if (jobs.empty()) return made;
    std::atomic<size_t> next{0};
    auto run = [&] {
        // The atomic counter gives each job to exactly one thread, so the jobs need no lock.
        for (size_t i; (i = next++) < jobs.size();) {
            std::string error;
            jobs[i].ok = ImageCodec::DecodeFile(jobs[i].key.first, jobs[i].image, error, jobs[i].scale, false);
            if (!jobs[i].ok) Log::Warning("picture " + jobs[i].key.first + ": " + error + "; drawn at its own size");
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too: 4 threads and 3 jobs start only two more.
    const size_t n = std::min<size_t>(std::max(1u, threads), jobs.size());
    for (size_t t = 1; t < n; ++t) pool.push_back(WorkerThread::Start(run));
    run();
    for (auto& t : pool) t.join();
    // Textures and `entries_` are touched only after the join, on the calling thread. Keys that
    // failed to decode are returned as well.
    for (auto& j : jobs) {
        Entry& e = entries_[j.key];
        e.pending = false;
        Install(j.key, j.image, j.ok);
        made.push_back(j.key);
    }
    return made;
}

void SizedRasters::Forget(const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        auto it = entries_.find(k);
        // Pending entries stay, because Install lowers `pending_` only for an entry it can still
        // find.
        if (it == entries_.end() || it->second.pending) continue;
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

// Works regardless of the budget: at frame 10 an entry last used at 7 goes and one used at 8
// stays. Failed entries can go as well, after which their size may be requested again.
size_t SizedRasters::DropUnused() {
    size_t n = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (!e.pending && e.lastUsed + 2 < frame_) {
            bytes_ -= e.bytes;
            it = entries_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}
