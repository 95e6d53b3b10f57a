#pragma once
#include <memory>
#include <string>

#include "platform/ui/Canvas.h"

class Texture;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <>
const EnumInfo& EnumOf<TextAnchor>();

// UTF-8 text in the game's font. The raster is cached until the text, size or screen scale changes.
class Text : public Graphic {
    COMPONENT_TYPE(Text)
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 20;  // canvas units
    bool bold = false;
    bool wrap = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    // The cached raster for the current text at `pixelSize`; rebuilt when anything changed.
    Texture* Raster(int pixelSize, int wrapWidth);

private:
    std::shared_ptr<Texture> raster_;
    std::string rasterText_;
    int rasterSize_ = 0, rasterWrap_ = 0;
    bool rasterBold_ = false;
    TextAnchor rasterAlignment_ = TextAnchor::MiddleCenter;
};
