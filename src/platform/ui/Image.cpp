/*
 * Exposes a picture component's fields to scene data, resets an out-of-range symmetry when the
 * component wakes, and fits the drawn rectangle to the sprite's proportions on request.
 */
#include "platform/ui/Image.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

// The numbers follow the order of the enumerators in the header and must change with it.
template <>
const EnumInfo& EnumOf<ImageType>() {
    static EnumInfo e{"ImageType", {{"Simple", 0}, {"Filled", 1}}};
    return e;
}
template <>
const EnumInfo& EnumOf<FillMethod>() {
    static EnumInfo e{"FillMethod", {{"Horizontal", 0}, {"Vertical", 1}}};
    return e;
}

DEFINE_TYPE(Image, TypeBuilder<Image>("Image")
                       .Base<Graphic>()
                       .Field("sprite", &Image::sprite, CanBeNull)
                       .Field("imageType", &Image::type)
                       .Field("fillMethod", &Image::fillMethod)
                       .Field("fillOrigin", &Image::fillOrigin)
                       .Field("fillAmount", &Image::fillAmount)
                       .Field("preserveAspect", &Image::preserveAspect)
                       .Field("turnSymmetry", &Image::turnSymmetry))

void Image::Awake() {
    if (turnSymmetry >= 0 && turnSymmetry <= 360) return;
    Log::Error("Image on object " + (Owner() ? Owner()->Path() : std::string("?")) + ": turnSymmetry " + std::to_string(turnSymmetry) +
               " is not between 0 and 360; drawn as turning freely");
    turnSymmetry = 0;
}

Rect Image::DrawRect() const {
    Rect r = ScreenRect();
    // The height checks keep a zero out of the two ratios below; such a rectangle comes back
    // unfitted.
    if (!preserveAspect || !sprite || sprite->rect.h <= 0 || r.h <= 0) return r;
    float aspect = sprite->rect.w / sprite->rect.h;
    if (r.w / r.h > aspect) {
        // Too wide: the height stays and the width shrinks around the centre. A 200x100 sprite in
        // a 300x100 rectangle gets w = 200 and moves right by 50.
        float w = r.h * aspect;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}
