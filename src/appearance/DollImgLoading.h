#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/RenderBackend.h"

class Image;

// Shows a couple's portrait on its podium element: loaded from the couple's file each time the element is
// activated, released each time it is deactivated, the default picture when there is none. With
// `lastStartedCouple` it shows the couple last started for dressing instead (the podium hall).
class DollImgLoading : public Component {
    COMPONENT_TYPE(DollImgLoading)
public:
    static constexpr const char* pngPrefix = "DollImage_";

    Ref<Image> imagePrg;  // the portrait
    Ref<Image> imageDef;  // the default picture
    bool lastStartedCouple = false;

    // The persistent data folder joined with "DollImage_" + id (no extension).
    static std::string CreateCoupleImagePath(int id);
    // Reads and decodes a portrait file. False, with the reason, for a file that is unreadable, not a PNG,
    // larger than a portrait can be, or damaged.
    static bool ReadPortrait(const std::string& path, DecodedImage& out, std::string& error);

    void OnEnable() override;
    void OnDisable() override;

    static constexpr size_t kMaxFileBytes = 64u << 20;

private:
    // The couple whose portrait this shows; 0 for none.
    int CoupleShown() const;
    void ShowDefault();
};
