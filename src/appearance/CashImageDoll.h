#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/PortraitMaker.h"
#include "platform/core/RenderBackend.h"
#include "platform/core/TypeInfo.h"

class Camera;
class Image;
struct Sprite;

// The couple-portrait maker. A capturing instance sits on the portrait camera's object: it renders that
// camera into a picture, keeps the last picture for the whole run and writes it as PNG. A showing instance
// puts the kept picture on its images on its first frame.
class CashImageDoll : public PortraitMaker {
    COMPONENT_TYPE(CashImageDoll)
public:
    enum class Mode : int32_t { cash = 0, uncash = 1 };

    // The running engine's last captured portrait, shared by every instance; empty until the first capture.
    static std::shared_ptr<Texture>& cashed();
    // Where the running engine's next capture is written, joined to the persistent data folder (a full path is
    // kept as is).
    static std::string& saveFileName();

    Mode mode = Mode::cash;
    std::vector<Ref<Image>> images;

    // Takes a new portrait; with `saveToDevice` also writes it to saveFileName.
    void Cash(bool saveToDevice);
    // Takes a new portrait and writes it to `fileName`: saveFileName becomes `fileName`.
    void TakePortrait(const std::string& fileName) override;
    // Renders `camera` into its target texture and returns a copy of the picture (null when that failed).
    std::shared_ptr<Texture> RTImage(Camera* camera);
    // Writes the kept portrait as PNG to saveFileName, replacing what is there, with its thumbnail beside it. The
    // encoding and writing run off the game thread (without threads, in steps over frames), in the file's lane: a
    // later write of the same file lands after it, and so does a read of it through that lane.
    void SaveToDevice();
    // Makes the sprite of the kept portrait and sets it on every image.
    void UnCash();

    // A sprite over the whole kept portrait (pivot at the centre, 100 pixels per unit), or null.
    static std::shared_ptr<Sprite> CashedSprite();
    // The pixels of the kept portrait (empty until the first capture).
    static const DecodedImage& CashedPixels();
    // Size of a portrait: the settings portraitWidth and portraitHeight, 512 x 625 when unset or unusable.
    static void PortraitSize(int& width, int& height);
    // Forgets the kept portrait (a run keeps it until the next capture).
    static void ClearCashed();

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Sprite> spr;
};

template <>
const EnumInfo& EnumOf<CashImageDoll::Mode>();
