#pragma once
// Vector pictures rasterised again at the size they are drawn, so that a view that holds still draws every
// picture pixel for pixel: the software renderer copies a scaled picture at about half the speed of an unscaled
// one, and an enlarged picture is soft (a full-screen phone, a zoomed camera, a photo twice the screen's size).
//
// Each place that draws a picture (a sprite renderer, a UI image) keeps a RasterPick: the size it asks for and for
// how many frames in a row it has asked. A size asked for a few frames running is rasterised off the frame; until it
// is ready the place goes on drawing what it drew before. Sizes that change every frame (a camera on its way, a
// pulsing button) are not chased. Rasters live in a cache bounded by bytes; the least recently drawn go first.
//
// A fixed-step run takes each such raster a set number of frames after it was asked for (kDueFrames), whatever
// the speed of its threads: the work has the frames between, so the frame it arrives on seldom waits for it, and
// every run draws it on the same frame. A window run draws it as soon as it is ready.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Sprite;
class Texture;
class RenderBackend;
class BackgroundTasks;

struct RasterPick {
    int wanted = 0;  // long side, in pixels, asked for last
    int frames = 0;  // frames in a row it was asked for
    int drawn = 0;  // long side of the raster drawn last; 0: the sprite's own
};

class SizedRasters {
public:
    struct Choice {
        Texture* texture = nullptr;  // null: draw the sprite's own texture
        bool exact = false;  // made for this size: drawn at its own size, 1:1
    };

    SizedRasters();
    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    // Where rasterising goes off the frame; without it, it happens at once.
    void SetTasks(BackgroundTasks* tasks) { tasks_ = tasks; }
    // Off: every picture is drawn from its sprite's own texture (benchmarks compare).
    void SetEnabled(bool on) { enabled_ = on; }
    // The screen's pixel count bounds what one raster and the whole cache may hold.
    void SetScreenPixels(double pixels);

    // A new frame: what was not drawn since may be evicted.
    void BeginFrame() { ++frame_; }
    // The texture to draw `sprite` with where it covers drawW x drawH pixels, as seen from the place `pick`.
    Choice For(const Sprite& sprite, float drawW, float drawH, RasterPick& pick);
    // A picture that looks the same turned by 360/symmetry degrees (rays, a glow), drawn turned by `angleDeg` over
    // drawW x drawH: the raster of it already turned to the nearest of a few steps across one such turn, made for
    // this size, to be drawn unturned and 1:1. Turning a picture as it is drawn costs the software renderer a new
    // picture every frame (6 ms for 375 pixels a side); the steps are made together, off the frame, once the size
    // has held still at `pick`. Until then the nearest step that is ready, else null (draw it turned).
    Texture* Turned(const Sprite& sprite, float drawW, float drawH, float angleDeg, int symmetry, RasterPick& pick);
    // How many steps such a picture is made in across one turn of its symmetry, at a long side of `side` pixels.
    int TurnSteps(const Sprite& sprite, int side, int symmetry) const;
    // Only what is ready for exactly this size (an off-screen picture drawn once, with no place of its own).
    Choice Ready(const Sprite& sprite, float drawW, float drawH);
    // The long side (pixels) a raster for this size would have; 0 when the sprite's own fits or it is no vector.
    int SideFor(const Sprite& sprite, float drawW, float drawH) const;
    // Rasterises the missing sizes on `threads` threads and waits for them: a picture taken once, whose frame has
    // no earlier frames to have asked in.
    // Returns the rasters it made.
    std::vector<std::pair<std::string, int>> MakeNow(const std::vector<std::pair<const Sprite*, int>>& wanted, unsigned threads);
    // Starts rasterising the missing sizes off the frame and keeps them (never evicted) until Forget or Release;
    // returns the rasters it asked for. `keepOnDisk`: also through the raster cache on disk, for sizes every start
    // asks for again (a scene's first frame), never for those a moving camera passes through. A fixed-step run has
    // them `dueFrames` frames from now (1: on the next frame, which waits for them).
    std::vector<std::pair<std::string, int>> Prefetch(const std::vector<std::pair<const Sprite*, int>>& wanted, bool keepOnDisk = false,
                                                      unsigned dueFrames = 1);
    // Whether none of these is still being rasterised.
    bool Done(const std::vector<std::pair<std::string, int>>& keys) const;
    // Lets these go the way of any other raster once they are no longer drawn (a scene's first frame is shown).
    void Release(const std::vector<std::pair<std::string, int>>& keys);
    // Drops these rasters (made for one picture).
    void Forget(const std::vector<std::pair<std::string, int>>& keys);
    // Drops rasters not drawn in the last two frames (a scene was unloaded). Returns how many went.
    size_t DropUnused();

    size_t Bytes() const { return bytes_; }
    size_t Count() const;
    size_t Pending() const { return pending_; }
    size_t BudgetBytes() const { return budget_; }
    int MaxSide() const { return maxSide_; }

    // Frames a size must be asked for in a row before it is rasterised.
    static constexpr int kSteadyFrames = 4;
    // Frames from the request to the raster in a fixed-step run: a tenth of a second, time for a few icons at a
    // phone's size on the workers beside the frames, short enough that a view at rest is soon drawn 1:1.
    static constexpr unsigned kDueFrames = 6;
    // The finest step a turning picture is made in: what it turns in a frame at 45 degrees a second.
    static constexpr float kTurnStepDeg = 0.75f;

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        bool pending = false;
        bool failed = false;
        bool pinned = false;  // kept for a picture still to be taken
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    using Key = std::pair<std::string, int>;  // file, long side
    struct State;  // shared with work in flight, which may finish after the cache is gone

    Entry* Find(const std::string& file, int side);
    void Request(const Sprite& sprite, int side);
    void Submit(const Key& key, float scale, float turnDeg = 0, bool onDisk = false, unsigned dueFrames = kDueFrames);
    void Install(const Key& key, struct DecodedImage& image, bool ok);
    void Evict();
    int Capped(const Sprite& sprite, int side) const;
    static float ScaleFor(const Sprite& sprite, int side);

    RenderBackend* backend_ = nullptr;
    BackgroundTasks* tasks_ = nullptr;
    std::shared_ptr<State> state_;
    std::map<Key, Entry> entries_;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
    size_t pending_ = 0;
    size_t budget_ = 0;
    double maxPixels_ = 0;
    int maxSide_ = 4096;
    bool enabled_ = true;
};
