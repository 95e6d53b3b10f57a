#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RenderBackend.h"

class Image;

// Shows a couple's portrait on its podium element: loaded each time the element is activated, released each time
// it is deactivated, the default picture when there is none. With `lastStartedCouple` it shows the couple last
// started for dressing instead (the podium hall). With `thumbnail` it shows the small copy kept beside the portrait
// (the couple list), and only while the element is near the screen: a long list holds a few small pictures, not
// every portrait. The files are read and decoded off the game thread; the default picture stands in meanwhile.
class DollImgLoading : public Component {
    COMPONENT_TYPE(DollImgLoading)
public:
    Ref<Image> imagePrg;  // the portrait
    Ref<Image> imageDef;  // the default picture
    bool lastStartedCouple = false;
    bool thumbnail = false;

    // The persistent data folder joined with "DollImage_" + id (no extension): CouplePortraitPath.
    static std::string CreateCoupleImagePath(int id);
    // Reads and decodes a portrait file. False, with the reason, for a file that is unreadable, not a PNG,
    // larger than a portrait can be, or damaged.
    static bool ReadPortrait(const std::string& path, DecodedImage& out, std::string& error);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Whether the element shows its couple's picture (false while it is loading, or with the default picture).
    bool ShowsPortrait() const { return holding_; }

private:
    struct Loading;
    // The couple whose portrait this shows; 0 for none.
    int CoupleShown() const;
    void ShowDefault();
    // Where the element is against the screen: 0 on it or within a screen of it, 1 further, 2 more than two away.
    int DistanceFromScreen() const;
    void Request();
    void Show(const Loading& result);
    void Release(bool showDefault);

    std::string path_;  // the portrait shown, empty for none
    uint64_t loadNumber_ = 0;  // a result of an earlier activation is dropped
    bool requested_ = false;
    bool holding_ = false;
};
