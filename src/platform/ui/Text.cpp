/*
 * Renders a string to a texture and reuses it while the inputs stay the same. Raster keeps a
 * single result along with the inputs that made it, so callers alternating between two sizes would
 * render every time.
 */
#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RenderBackend.h"
#include "platform/scene/Resources.h"

template <>
const EnumInfo& EnumOf<TextAnchor>() {
    static EnumInfo e{"TextAnchor",
                      {{"UpperLeft", 0},
                       {"UpperCenter", 1},
                       {"UpperRight", 2},
                       {"MiddleLeft", 3},
                       {"MiddleCenter", 4},
                       {"MiddleRight", 5},
                       {"LowerLeft", 6},
                       {"LowerCenter", 7},
                       {"LowerRight", 8}}};
    return e;
}

DEFINE_TYPE(Text, TypeBuilder<Text>("Text")
                      .Base<Graphic>()
                      .Field("text", &Text::text, CanBeEmpty)
                      .Field("fontSize", &Text::fontSize)
                      .Field("bold", &Text::bold)
                      .Field("wrap", &Text::wrap)
                      .Field("alignment", &Text::alignment))

Texture* Text::Raster(int pixelSize, int wrapWidth) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Done before the comparison, so a change of box width doesn't render unwrapped text again.
    if (!wrap) wrapWidth = 0;
    if (raster_ && rasterText_ == text && rasterSize_ == pixelSize && rasterWrap_ == wrapWidth && rasterBold_ == bold &&
        rasterAlignment_ == alignment)
        return raster_.get();
    DecodedImage img;
    std::string error;
    // Dropped before rendering: after a failure the empty pointer makes the next call try again,
    // though the inputs match. It also means a pointer returned earlier may no longer be valid.
    raster_.reset();
    rasterText_ = text;
    rasterSize_ = pixelSize;
    rasterWrap_ = wrapWidth;
    rasterBold_ = bold;
    rasterAlignment_ = alignment;
    // Each line of a broken text sits as the whole text does: a centred label centres every line.
    int column = static_cast<int>(alignment) % 3;
    // The anchors run in rows of three, so the remainder is the column: LowerCenter is 7, and 7 %
    // 3 = 1 means centred.
    LineAlign lines = column == 0 ? LineAlign::Left : column == 1 ? LineAlign::Center : LineAlign::Right;
    if (!FontRenderer::Render(text, pixelSize, bold, wrapWidth, img, error, lines)) {
        Log::Error("Text on '" + Name() + "': " + error);
        return nullptr;
    }
    raster_ = Engine::Current().GetResources().TextureFromImage(img);
    return raster_.get();
}
