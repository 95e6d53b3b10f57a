#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/RenderBackend.h"
#include "platform/scene/SizedRasters.h"

struct SpriteOptions {
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    float rasterScale = 1.0f;  // SVG only
};

// A picture cut from a texture. Pixels per unit and pivot decide its size and origin in the world.
struct Sprite {
    std::shared_ptr<Texture> texture;  // null in a run without a renderer
    std::string path;
    Rect rect;  // pixels in the texture, top-left origin
    Vec2 pivot{0.5f, 0.5f};  // normalised, from the bottom-left corner
    float pixelsPerUnit = 100;
    std::vector<uint8_t> alpha;  // rect.w * rect.h coverage, rows top to bottom (hit tests)
    // A vector picture: its file (full path) and the scale its texture was rasterised at, so it can be drawn
    // again at another size. Empty for bitmaps and pictures made at run time.
    std::string vectorFile;
    float vectorScale = 0;
    SpriteOptions options;  // what it was loaded with (a file's sprite)
    float hueTurn = 0;  // of the file's own colours, as a fraction of the circle (HueTurned)
    // A vector picture whose size was read from its file and whose pixels are not made yet: no texture, no hit
    // mask. Resources::Realise makes them where it is first drawn or hit-tested, RealiseSoon off the frame.
    bool pixelsPending = false;
    Vec2 SizeUnits() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    // Alpha (0..255) at normalised coordinates u, v (0..1, from the bottom-left); 255 when unknown.
    int AlphaAt(float u, float v) const;
};

// Assets by path, relative to the designer data folder. Loaded once, shared, and released by
// UnloadUnused once nothing references them.
class Resources {
public:
    explicit Resources(std::string assetsDir);
    void SetBackend(RenderBackend* backend) {
        backend_ = backend;
        sized_.SetBackend(backend);
    }
    // Where pictures are rasterised off the frame (sized rasters, RealiseSoon).
    void SetTasks(BackgroundTasks* tasks) {
        tasks_ = tasks;
        sized_.SetTasks(tasks);
    }
    // On: a vector picture not decoded ahead comes as a sprite of the right size whose pixels are made when it
    // is first needed (a window run, where a scene's first frame rasterises only what it shows). Off: at once.
    void SetDeferVectors(bool on) { deferVectors_ = on; }
    // The pictures drawn again at the size they are shown.
    SizedRasters& Sized() { return sized_; }
    RenderBackend* Backend() const { return backend_; }
    const std::string& AssetsDir() const { return assetsDir_; }
    std::string FullPath(const std::string& relative) const;
    // Whether the designer data holds a file at `relative`.
    bool Exists(const std::string& relative) const;
    // Refuses paths that climb out of the data folder or are absolute.
    static bool IsSafeRelativePath(const std::string& relative);

    std::shared_ptr<Sprite> LoadSprite(const std::string& path, const SpriteOptions& options, std::string& error);
    // The file picture of `base` with the hue of every pixel turned by `turn` (0..1 of the circle; saturation,
    // lightness and alpha kept), loaded like `base`; a turn of 0 gives the file's own picture. Turns are kept
    // to whole degrees, so a slider drag reuses what it made.
    std::shared_ptr<Sprite> HueTurned(const Sprite& base, float turn, std::string& error);
    // Turns the hue of every visible pixel (straight alpha) by `turn` of the circle.
    static void TurnHue(DecodedImage& image, float turn);
    // A sprite over pixels made at run time (portraits, text).
    std::shared_ptr<Sprite> SpriteFromImage(const DecodedImage& image, const SpriteOptions& options, const std::string& name);
    std::shared_ptr<Texture> TextureFromImage(const DecodedImage& image);

    // Decodes a file ahead of use; safe on a loading thread.
    void PreDecode(const std::string& path, float rasterScale = 1.0f);
    // Whether PreDecode would have work: not decoded yet, nor already on a texture.
    bool NeedsDecode(const std::string& path, float rasterScale = 1.0f) const;
    // Reads a vector picture's file and its size ahead of use; safe on a loading thread. A LoadSprite that makes
    // the picture without its pixels (SetDeferVectors) then takes the size from here and reads nothing on the frame.
    void PreMeasure(const std::string& path, float rasterScale = 1.0f);
    // Whether PreMeasure would have work: a vector picture whose size is not known yet, nor decoded ahead.
    bool NeedsMeasure(const std::string& path, float rasterScale = 1.0f) const;
    // Puts pictures decoded ahead on textures, until `budgetSeconds` are spent (main thread). A scene that
    // waits for its activation uploads its pictures a few per frame instead of all in the frame it arrives.
    // Returns how many went up.
    size_t UploadDecodedAhead(double budgetSeconds);

    // Makes a pending sprite's pixels now, on this thread; true when it has them (a failure is logged once and
    // leaves it without).
    bool Realise(const Sprite& sprite);
    // Makes the pixels of these pending sprites now, rasterising on a few threads at once: a frame that meets
    // several pictures shown for the first time (a group's icons, a view none of whose pictures were drawn yet)
    // waits for the slowest of them, not for their sum. Returns how many it made.
    size_t RealiseNow(const std::vector<const Sprite*>& sprites);
    // Starts making a pending sprite's pixels off the frame; they arrive at a later frame.
    void RealiseSoon(const Sprite& sprite);
    // The same for every pending sprite still held.
    size_t RealiseAllSoon();
    // Puts pictures RealiseSoon made on textures until `budgetSeconds` are spent (at least one); once a frame, so
    // that a scene's background pictures arriving together do not make one long frame. Returns how many went up.
    size_t InstallRealised(double budgetSeconds);
    // How many RealiseSoon pictures are still on their way.
    size_t Realising() const { return inFlight_.size(); }
    size_t PendingSprites() const;

    // Drops every cached asset that only the cache still holds. Returns how many went.
    size_t UnloadUnused();
    size_t CachedSpriteCount() const;

    float globalRasterScale = 1.0f;  // SVGs are drawn at this multiple of their size (screen / reference)

private:
    std::string assetsDir_;
    RenderBackend* backend_ = nullptr;
    BackgroundTasks* tasks_ = nullptr;
    bool deferVectors_ = false;
    // Sprites made without their pixels, by address; the token tells work finishing late whether they still are.
    std::map<const Sprite*, std::weak_ptr<Sprite>> lazy_;
    std::set<const Sprite*> inFlight_;
    struct Realised {
        const Sprite* key;
        std::weak_ptr<Sprite> sprite;
        DecodedImage image;
        std::vector<uint8_t> alpha;
    };
    std::vector<Realised> realised_;  // made off the frame, waiting for InstallRealised
    std::shared_ptr<Resources*> alive_ = std::make_shared<Resources*>(this);
    std::shared_ptr<Sprite> LazyOf(const Sprite& sprite);
    void Install(Sprite& sprite, const DecodedImage& image);
    // A pending sprite whose pixels could not be made.
    void GiveUp(Sprite& sprite, const std::string& error);
    SizedRasters sized_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::string> decodeKeys_;  // sprite key -> the decode key of its pixels
    // A picture decoded ahead: its hit-test mask is taken on the loading thread too, and its texture may be
    // made before a sprite asks for it (the pixels are dropped then).
    struct Decoded {
        DecodedImage image;
        std::vector<uint8_t> alpha;
        std::shared_ptr<Texture> texture;
    };
    // Reads a picture through the platform's asset reader and decodes it.
    static bool DecodeAsset(const std::string& fullPath, DecodedImage& out, std::string& error, float scale);
    std::shared_ptr<Sprite> MakeSprite(const DecodedImage& image, std::vector<uint8_t> alpha, std::shared_ptr<Texture> texture,
                                       const SpriteOptions& options, const std::string& name);
    // The size of a vector picture at a raster scale (by decode key), from the file read on the loading thread or
    // on the frame. Kept for the run: a few bytes a picture, and a scene loaded again reads none of them again.
    struct Measured {
        int width = 0, height = 0;
    };
    bool MeasuredSize(const std::string& path, const std::string& decodeKey, float scale, Measured& out, std::string& error);
    mutable std::mutex decodedMutex_;
    std::map<std::string, std::shared_ptr<Decoded>> decoded_;
    std::map<std::string, Measured> measured_;
    std::map<std::string, int> onTexture_;  // decode keys that live in a cached sprite (how many), never decoded ahead again
};
