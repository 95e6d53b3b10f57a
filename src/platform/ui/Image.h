#pragma once
#include <memory>

#include "platform/scene/Resources.h"
#include "platform/ui/Canvas.h"

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };
template <>
const EnumInfo& EnumOf<ImageType>();
template <>
const EnumInfo& EnumOf<FillMethod>();

// A UI picture (or a plain colour rectangle without a sprite), optionally cut by a fill amount.
class Image : public Graphic {
    COMPONENT_TYPE(Image)
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: left / bottom, 1: right / top
    float fillAmount = 1;
    bool preserveAspect = false;
    // The picture looks the same turned by 360/turnSymmetry degrees (a round picture: rays, a glow); while it turns
    // it is drawn from rasters made turned in advance. 0 or 1: it has no such symmetry.
    int turnSymmetry = 0;
    // Which size of its picture this image asks for.
    RasterPick rasterPick;

    // A turnSymmetry outside 0..360 is designer data gone wrong: said once, and drawn as having none.
    void Awake() override;

    // The drawn rectangle in screen pixels (origin bottom-left) after aspect fitting.
    Rect DrawRect() const;
};
