#pragma once
// The drawing interface the engine core uses. The SDL backend (src/platform/sdl/) implements it, both
// for a window and for the headless software surface. Screen coordinates here are pixels, origin at the
// top-left corner, y down.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom, straight alpha
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Shared by whoever draws with it; a list of draws kept for later frames holds its textures through this.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;
    int width = 0, height = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Size of the game screen in pixels (the letterboxed 9:16 area in a window).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual std::shared_ptr<Texture> CreateTexture(const DecodedImage& image) = 0;
    virtual std::shared_ptr<Texture> CreateRenderTarget(int width, int height) = 0;
    // nullptr draws to the screen again.
    virtual void SetTarget(Texture* target) = 0;

    virtual void Clear(Color color) = 0;
    // Draws `src` (texture pixels) into `dst` (target pixels, top-left origin), rotated by `angleDeg`
    // clockwise on screen around `center` (target pixels), tinted by `tint` (alpha included).
    virtual void Draw(Texture& texture, const Rect& src, const Rect& dst, float angleDeg, Vec2 center, Color tint, bool flipX = false,
                      bool flipY = false) = 0;
    virtual void FillRect(const Rect& dst, Color color) = 0;
    // Restricts drawing to a rectangle (nullptr: none).
    virtual void SetClip(const Rect* clip) = 0;
    // Reads the current target back.
    virtual bool ReadPixels(DecodedImage& out) = 0;
    virtual void Present() = 0;
};

// Image files and PNG bytes, decoded and encoded by the backend's image library. Safe off the main thread.
class ImageCodec {
public:
    // SVG files are rasterised at their own size times `scale`. `diskCache` false neither reads nor writes the
    // raster cache on disk (pictures redrawn at the size they are shown: every camera and screen size has its own).
    // `turnDeg` turns an SVG drawing clockwise about its middle within its own box (corners beyond the inscribed
    // circle are cut), for a round picture that turns on screen; such rasters skip the disk cache.
    static bool DecodeFile(const std::string& path, DecodedImage& out, std::string& error, float scale = 1.0f, bool diskCache = true,
                           float turnDeg = 0);
    // The same for a file's bytes read already (designer data comes through the platform's asset reader): `path`
    // tells an SVG by its name and names the file in messages.
    static bool DecodeFileBytes(const std::string& path, const std::string& bytes, DecodedImage& out, std::string& error,
                                float scale = 1.0f, bool diskCache = true, float turnDeg = 0);
    static bool DecodeBytes(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error);
    // The size DecodeFileBytes would give an SVG file at `scale`, read from its root element without rasterising
    // it. False for anything else, and for a drawing whose size the rasteriser must measure itself.
    static bool MeasureSvg(const std::string& path, const std::string& bytes, float scale, int& width, int& height);
    // PNG bytes of the picture, made for speed (a low compression level, one simple row filter).
    static bool EncodePNG(const DecodedImage& image, std::vector<uint8_t>& out, std::string& error);
    // Encodes and replaces the file at `path` whole, or leaves it as it was.
    static bool SavePNG(const DecodedImage& image, const std::string& path, std::string& error);
};

// How the lines of a text that breaks over several lines sit against each other.
// A PNG encoded a band of rows at a time, as ImageCodec::EncodePNG encodes it whole (the same bytes), so that a
// run without threads can spread the encoding of a picture over frames.
class PngRowEncoder {
public:
    // The picture is shared, never copied; it must not change until the encoding is done.
    explicit PngRowEncoder(std::shared_ptr<const DecodedImage> image);
    ~PngRowEncoder();
    PngRowEncoder(const PngRowEncoder&) = delete;
    PngRowEncoder& operator=(const PngRowEncoder&) = delete;

    // Encodes up to `rows` more rows (the file's end with the last); true once finished, whole or failed.
    bool Step(int rows);
    // After the last step: the file's bytes, or false with the reason.
    bool Result(std::vector<uint8_t>& bytes, std::string& error);

    struct State;

private:
    std::unique_ptr<State> state_;
};

enum class LineAlign { Left, Center, Right };

// UTF-8 text rasterised with the game's font, which ships with the designer data (data/fonts/).
class FontRenderer {
public:
    // Reads the two faces into memory and checks that the font library takes them; every later size is opened
    // from those bytes. False, with `error` naming the file, when either cannot be read or is no font: the game
    // stops then rather than run on with no text. Called again, it replaces the faces.
    static bool Open(const std::string& regularPath, const std::string& boldPath, std::string& error);
    static bool Render(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, DecodedImage& out, std::string& error,
                       LineAlign lines = LineAlign::Left);
    static bool Measure(const std::string& utf8, int pixelSize, bool bold, int& w, int& h);
};
