/*
 * Keeps textures of vector pictures under the key of file and long side, and decodes the missing
 * ones at the scale a draw needs. A draw settles its size with SideFor and counts in the caller's
 * pick how long that size has held; a missing key then gets an entry and goes to Submit, and the
 * pixels come back through Install, which makes the texture and evicts. The entry exists before
 * its work starts and stays after a failure, which is what keeps a raster from being asked for
 * twice. bytes_ follows the textures held, pending_ the requests under way, and frame_ is the
 * clock by which age is judged, so BeginFrame has to mark each frame.
 */
#include "platform/scene/SizedRasters.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/BackgroundTasks.h"
#include "platform/core/Log.h"
#include "platform/core/RenderBackend.h"
#include "platform/core/WorkerThread.h"
#include "platform/scene/Resources.h"

// The way back from finished work to the cache. Work holds it weakly, so a picture that arrives
// after the cache is gone is dropped. `owner` is the address at construction: the cache must stay
// where it was built.
struct SizedRasters::State {
    SizedRasters* owner;
};

// Until the real screen is known: 540 x 960 gives 1,036,800 pixels for one raster, and a budget of
// 32 million bytes, since eight such screens (16.6 million) lie below the floor.
SizedRasters::SizedRasters() : state_(std::make_shared<State>(State{this})) { SetScreenPixels(540.0 * 960.0); }

void SizedRasters::SetScreenPixels(double pixels) {
    // One raster is never more than twice the screen (a backdrop under the closest camera would want many
    // screens' worth, of which one shows); the cache holds about eight screens of pictures.
    maxPixels_ = std::max(1.0e6, 2 * pixels);
    // Four bytes a pixel. A smaller budget evicts nothing here; the next Install does.
    budget_ = static_cast<size_t>(std::max(32.0e6, 8 * pixels * 4));
}

size_t SizedRasters::Count() const {
    size_t n = 0;
    for (auto& [key, e] : entries_)
        if (e.texture) ++n;
    return n;
}

// The sprite's own rectangle was made at vectorScale, so the scale grows with the long side: 100 x
// 50 at vectorScale 2, wanted 150 long, gives 2 * 150 / 100 = 3.
float SizedRasters::ScaleFor(const Sprite& sprite, int side) {
    const float own = std::max(sprite.rect.w, sprite.rect.h);
    return own > 0 ? sprite.vectorScale * static_cast<float>(side) / own : 0;
}

// Cuts the long side to maxSide_, then to the pixel limit. Area goes with the square of the side,
// hence the root: a square of 2000 under a limit of 1,036,800 shrinks by 0.509 to 1018. Rounding
// down keeps the result within the limit.
int SizedRasters::Capped(const Sprite& sprite, int side) const {
    const double w = sprite.rect.w, h = sprite.rect.h;
    const double own = std::max(w, h);
    if (own <= 0) return 0;
    double s = std::min<double>(side, maxSide_);
    const double pixels = w * h * (s / own) * (s / own);
    if (pixels > maxPixels_) s *= std::sqrt(maxPixels_ / pixels);
    return static_cast<int>(std::floor(s));
}

int SizedRasters::SideFor(const Sprite& sprite, float drawW, float drawH) const {
    if (!enabled_ || sprite.vectorFile.empty() || !(sprite.vectorScale > 0) || sprite.rect.w <= 0 || sprite.rect.h <= 0) return 0;
    if (sprite.rect.x != 0 || sprite.rect.y != 0) return 0;  // a cut from a larger picture keeps it
    // The sprite's longer axis alone sets the size, even where the draw stretches the other one.
    const float along = sprite.rect.w >= sprite.rect.h ? drawW : drawH;
    // Written as a negated comparison so that NaN is turned away too; infinity must not reach
    // lround.
    if (!(along >= 4) || !std::isfinite(along)) return 0;  // too small to be worth a picture of its own
    const int side = Capped(sprite, static_cast<int>(std::lround(along)));
    const int own = static_cast<int>(std::max(sprite.rect.w, sprite.rect.h));
    // One pixel either way counts as the sprite's own size: for a sprite 100 long, 101 gives 0 and
    // 102 gives 102.
    return std::abs(side - own) <= 1 ? 0 : side;
}

// The pointer survives insertions, as map nodes do not move, but not the erasing of its entry:
// look it up again after anything that may evict.
SizedRasters::Entry* SizedRasters::Find(const std::string& file, int side) {
    auto it = entries_.find(Key{file, side});
    return it == entries_.end() ? nullptr : &it->second;
}

SizedRasters::Choice SizedRasters::Ready(const Sprite& sprite, float drawW, float drawH) {
    const int side = SideFor(sprite, drawW, drawH);
    Entry* e = side ? Find(sprite.vectorFile, side) : nullptr;
    if (!e || !e->texture) return {};
    // Protects the raster from Evict in this frame and the next, so an Install that comes before
    // the next frame's draws cannot take it.
    e->lastUsed = frame_;
    // Drawn at its own size only where that is the rectangle asked for: a picture stretched out of its shape (a
    // panel) keeps being stretched, from the raster nearest its size.
    return {e->texture.get(), std::fabs(static_cast<float>(e->texture->width) - drawW) <= 1 &&
                                  std::fabs(static_cast<float>(e->texture->height) - drawH) <= 1};
}

SizedRasters::Choice SizedRasters::For(const Sprite& sprite, float drawW, float drawH, RasterPick& pick) {
    const int side = SideFor(sprite, drawW, drawH);
    // This counts calls, so a pick should serve one draw a frame. Sizes 300, 300, 301 count 1, 2,
    // 1: a single pixel of change starts over.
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
    // An entry without a texture is pending or failed and is not requested again. Even when
    // Request finishes at once, this call has already looked, so the new raster is drawn from the
    // next call on.
    if (!e && pick.frames >= kSteadyFrames) Request(sprite, side);
    // Until the new size is ready, what was drawn before (scaled), else the sprite's own.
    if (pick.drawn) {
        // Looked up only after Request, which may have installed a raster and evicted others on
        // the spot.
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
    // The entry must be there before Submit: without tasks_ the work ends inside that call, and
    // Install ignores a key it cannot find.
    Entry& e = entries_[key];
    e.pending = true;
    ++pending_;
    Submit(key, ScaleFor(sprite, side));
}

// Splits the job in two: `work` decodes into shared buffers and touches nothing of the cache,
// `done` hands the result to Install. Without tasks_ both run here, and dueFrames has no effect.
void SizedRasters::Submit(const Key& key, float scale, float turnDeg, bool onDisk, unsigned dueFrames) {
    auto image = std::make_shared<DecodedImage>();
    auto ok = std::make_shared<bool>(false);
    // A turned step's key names its turn after the file.
    auto work = [file = key.first.substr(0, key.first.find('\n')), scale, turnDeg, onDisk, image, ok] {
        std::string error;
        *ok = ImageCodec::DecodeFile(file, *image, error, scale, onDisk && turnDeg == 0, turnDeg);
        if (!*ok) Log::Warning("picture " + file + " at " + std::to_string(scale) + "x: " + error + "; drawn at its own size");
    };
    std::weak_ptr<State> state = state_;
    auto done = [state, key, image, ok] {
        if (auto s = state.lock()) s->owner->Install(key, *image, *ok);
    };
    if (tasks_)
        tasks_->SubmitSteps(
            [work = std::move(work)] {
                work();
                return true;
            },
            std::move(done), {}, dueFrames);
    else {
        work();
        done();
    }
}

// Symmetry 12 repeats every 30 degrees, which makes 30 / 0.75 = 40 steps; symmetry 4 would need
// 120 and is held to 64. With a budget of 32 million bytes a square of 400 pixels takes 640,000
// bytes a step, so half the budget allows 25 steps, not 40.
int SizedRasters::TurnSteps(const Sprite& sprite, int side, int symmetry) const {
    const float period = 360.0f / static_cast<float>(std::max(1, symmetry));
    int steps = std::clamp(static_cast<int>(std::lround(period / kTurnStepDeg)), 1, 64);
    // A whole set takes at most half the cache: a larger screen turns in coarser steps rather than evict the rest.
    const double own = std::max(sprite.rect.w, sprite.rect.h);
    const double k = own > 0 ? side / own : 0;
    const double bytes = std::max(1.0, static_cast<double>(sprite.rect.w) * sprite.rect.h * k * k * 4);
    steps = std::min(steps, std::max(1, static_cast<int>(static_cast<double>(budget_) / 2 / bytes)));
    return steps;
}

Texture* SizedRasters::Turned(const Sprite& sprite, float drawW, float drawH, float angleDeg, int symmetry, RasterPick& pick) {
    if (!enabled_ || symmetry < 2 || symmetry > 360 || !std::isfinite(angleDeg) || sprite.vectorFile.empty() || !(sprite.vectorScale > 0) ||
        sprite.rect.w <= 0 || sprite.rect.h <= 0 || sprite.rect.x != 0 || sprite.rect.y != 0)
        return nullptr;
    const float along = sprite.rect.w >= sprite.rect.h ? drawW : drawH;
    if (!(along >= 4) || !std::isfinite(along)) return nullptr;
    int side = SideFor(sprite, drawW, drawH);
    // After the checks above, 0 means that the sprite's own size fits. A turned copy is still
    // needed, so it is made at that size.
    if (side == 0) side = static_cast<int>(std::max(sprite.rect.w, sprite.rect.h));
    if (side == pick.wanted) ++pick.frames;
    else {
        pick.wanted = side;
        pick.frames = 1;
    }
    const float period = 360.0f / static_cast<float>(symmetry);
    const int steps = TurnSteps(sprite, side, symmetry);
    // fmod keeps the sign, so negative angles are moved up by one period. With a period of 30 and
    // 40 steps, -10 becomes 20 and picks step 27; 29.8 rounds to step 40, which wraps to 0, the
    // same picture.
    float a = std::fmod(angleDeg, period);
    if (a < 0) a += period;
    const int at = static_cast<int>(std::lround(a / (period / static_cast<float>(steps)))) % steps;
    // Symmetry and step count are part of the key, so a set cut into other steps never mixes with
    // this one. Submit cuts the key at the line break to get the file back.
    const std::string set = sprite.vectorFile + "\n" + std::to_string(symmetry) + "/" + std::to_string(steps) + "#";
    auto keyOf = [&](int i) { return Key{set + std::to_string(i), side}; };
    // The step needed now stands for the set: if it has no entry, every step without one is
    // requested, while those pending or failed are left alone.
    if (!Find(keyOf(at).first, side) && pick.frames >= kSteadyFrames) {
        for (int i = 0; i < steps; ++i) {
            const Key key = keyOf(i);
            if (entries_.count(key)) continue;
            Entry& e = entries_[key];
            e.pending = true;
            ++pending_;
            Submit(key, ScaleFor(sprite, side), static_cast<float>(i) * period / static_cast<float>(steps));
        }
    }
    // Every step of the set is in use while one is: they go together.
    Texture* best = nullptr;
    // Greater than any distance round the circle, so the first ready step is accepted.
    int bestDistance = steps;
    for (int i = 0; i < steps; ++i) {
        Entry* e = Find(keyOf(i).first, side);
        if (!e || !e->texture) continue;
        e->lastUsed = frame_;
        // The shorter way round: with 40 steps, 39 and 1 are 2 apart, not 38.
        const int d = std::min((i - at + steps) % steps, (at - i + steps) % steps);
        if (d < bestDistance) {
            bestDistance = d;
            best = e->texture.get();
        }
    }
    return best;
}

void SizedRasters::Install(const Key& key, DecodedImage& image, bool ok) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;  // dropped meanwhile
    Entry& e = it->second;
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
    // Runs after lastUsed is set, so the new raster cannot be the one to go.
    Evict();
}

// Scans all entries for the least recently drawn at each round. The cache may stay above its
// budget when the rest is pinned or was drawn in this frame or the last.
void SizedRasters::Evict() {
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.texture && !it->second.pinned && it->second.lastUsed + 1 < frame_ &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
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
        // Whatever is on its way is left to its own request and not waited for here.
        if (e && (e->texture || e->failed || e->pending)) continue;
        bool dup = false;
        for (auto& j : jobs) dup = dup || j.key == key;
        if (!dup) jobs.push_back({key, ScaleFor(*sprite, side), {}, false});
    }
    std::vector<Key> made;
    if (jobs.empty()) return made;
    // The workers rasterise; this thread puts each picture on a texture as soon as it is ready and lets its pixels
    // go, so that no more than a few pictures' pixels are held beside the textures.
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<size_t> finished;
    auto run = [&] {
        // The shared counter gives each job to one worker. `jobs` no longer grows by now, so the
        // workers can write to their own elements without a lock; the mutex guards `finished` and
        // makes those writes visible to the installing thread.
        for (size_t i; (i = next++) < jobs.size();) {
            std::string error;
            jobs[i].ok = ImageCodec::DecodeFile(jobs[i].key.first, jobs[i].image, error, jobs[i].scale, false);
            if (!jobs[i].ok) Log::Warning("picture " + jobs[i].key.first + ": " + error + "; drawn at its own size");
            std::lock_guard lock(mutex);
            finished.push_back(i);
            ready.notify_one();
        }
    };
    std::vector<std::thread> pool;
    const size_t n = std::min<size_t>(std::max(1u, threads), jobs.size());
    for (size_t t = 0; t < n; ++t) pool.push_back(WorkerThread::Start(run));
    for (size_t installed = 0; installed < jobs.size();) {
        std::vector<size_t> batch;
        {
            std::unique_lock lock(mutex);
            // The predicate also covers workers that finished before this thread began to wait.
            ready.wait(lock, [&] { return !finished.empty(); });
            batch.swap(finished);
        }
        for (size_t i : batch) {
            Job& j = jobs[i];
            // Creates the entry that Install looks for. It is not marked pending because pending_
            // never counted it.
            entries_[j.key].pending = false;
            Install(j.key, j.image, j.ok);
            // Swapping with an empty vector frees the memory; clear() would keep the capacity.
            std::vector<uint8_t>().swap(j.image.rgba);
            made.push_back(j.key);
            // Failed jobs count as well, or the loop would wait for ever.
            ++installed;
        }
    }
    for (auto& t : pool) t.join();
    return made;
}

std::vector<SizedRasters::Key> SizedRasters::Prefetch(const std::vector<std::pair<const Sprite*, int>>& wanted, bool keepOnDisk,
                                                      unsigned dueFrames) {
    std::vector<Key> asked;
    for (auto& [sprite, side] : wanted) {
        if (!sprite || side <= 0) continue;
        Key key{sprite->vectorFile, side};
        auto it = entries_.find(key);
        if (it != entries_.end()) continue;  // there, on its way, or failed
        Entry& e = entries_[key];
        e.pending = true;
        e.pinned = true;
        ++pending_;
        // Only newly requested keys are returned, so a later Forget or Release does not touch
        // rasters that others had asked for.
        asked.push_back(key);
        Submit(key, ScaleFor(*sprite, side), 0, keepOnDisk, dueFrames);
    }
    return asked;
}

// A key that failed or has left the cache counts as done, so waiting on it comes to an end.
bool SizedRasters::Done(const std::vector<Key>& keys) const {
    for (const Key& k : keys)
        if (auto it = entries_.find(k); it != entries_.end() && it->second.pending) return false;
    return true;
}

void SizedRasters::Release(const std::vector<Key>& keys) {
    for (const Key& k : keys)
        if (auto it = entries_.find(k); it != entries_.end()) {
            it->second.pinned = false;
            // A raster pinned at frame 10 and released at 200 would otherwise be the oldest at
            // once; now it has frames 200 and 201 to be drawn in.
            it->second.lastUsed = std::max(it->second.lastUsed, frame_);
        }
}

void SizedRasters::Forget(const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        auto it = entries_.find(k);
        if (it == entries_.end()) continue;
        if (it->second.pending) {
            // Still on its way: dropped when it arrives.
            it->second.pinned = false;
            it->second.lastUsed = 0;
            continue;
        }
        // A failed entry holds 0 bytes; erasing it lets the file be tried again.
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

size_t SizedRasters::DropUnused() {
    size_t n = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // At frame 10 a raster last drawn at 7 goes and one drawn at 8 stays. Pending entries must
        // stay: Install returns early for a missing key and would leave pending_ too high.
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
