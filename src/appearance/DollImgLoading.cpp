#include "appearance/DollImgLoading.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/Application.h"
#include "platform/CameraCapture.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "podium/DataAchives.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

DEFINE_TYPE(DollImgLoading, TypeBuilder<DollImgLoading>("DollImgLoading")
                                .Base<Component>()
                                .Field("imagePrg", &DollImgLoading::imagePrg)
                                .Field("imageDef", &DollImgLoading::imageDef)
                                .Field("lastStartedCouple", &DollImgLoading::lastStartedCouple))

namespace {
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void SetShown(const Ref<Image>& image, bool shown) {
    if (Image* img = image.Get()) img->Owner()->SetActive(shown);
}
}  // namespace

std::string DollImgLoading::CreateCoupleImagePath(int id) { return Application::PersistentFile(std::string(pngPrefix) + std::to_string(id)); }

bool DollImgLoading::ReadPortrait(const std::string& path, DecodedImage& out, std::string& error) {
    out = DecodedImage{};
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path + ": " + ec.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = path + ": " + std::to_string(size) + " bytes is more than a portrait can be";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = path + ": cannot be read";
        return false;
    }
    // Only PNG is a portrait, and its header is checked before decoding so that a damaged or hostile file
    // can't ask for a huge picture.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        error = path + ": not a PNG picture";
        return false;
    }
    const uint32_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > CameraCapture::kMaxSide || h > CameraCapture::kMaxSide) {
        error = path + ": a picture of " + std::to_string(w) + "x" + std::to_string(h) + " is not a portrait";
        return false;
    }
    std::string why;
    if (!ImageCodec::DecodeBytes(bytes, out, why)) {
        error = path + ": damaged picture (" + why + ")";
        return false;
    }
    return true;
}

void DollImgLoading::ShowDefault() {
    SetShown(imagePrg, false);
    SetShown(imageDef, true);
}

int DollImgLoading::CoupleShown() const {
    if (lastStartedCouple) {
        // "current_couple_id" keeps the id of the couple last started minus 1; absent, no couple was started yet.
        return Preferences::HasKey(PrefKeys::current_couple_id) ? Prefs::current_couple_id() + 1 : 0;
    }
    DataAchives* data = Owner()->GetComponentInParent<DataAchives>();
    if (!data) {
        Log::Error("DollImgLoading on object " + Name() + ": no DataAchives on it or its parents; the default picture shows");
        return 0;
    }
    return data->couple_id;
}

void DollImgLoading::OnEnable() {
    const int coupleId = CoupleShown();
    if (coupleId <= 0) {
        ShowDefault();
        return;
    }
    const std::string path = CreateCoupleImagePath(coupleId);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        ShowDefault();
        return;
    }
    DecodedImage pixels;
    std::string error;
    if (!ReadPortrait(path, pixels, error)) {
        Log::Error("DollImgLoading: portrait of couple " + std::to_string(coupleId) + ": " + error + "; the default picture shows");
        ShowDefault();
        return;
    }
    Image* img = imagePrg.Get();
    if (!img) {
        Log::Error("DollImgLoading on object " + Name() + ": imagePrg is not set; the default picture shows");
        ShowDefault();
        return;
    }
    SetShown(imageDef, false);
    SetShown(imagePrg, true);
    SpriteOptions options;
    options.pivot = {0.5f, 0.5f};
    options.pixelsPerUnit = 100;
    img->sprite = Engine::Current().GetResources().SpriteFromImage(pixels, options, "Screen");
}

void DollImgLoading::OnDisable() {
    // Each element holds its own picture only while it is shown.
    Image* img = imagePrg.Get();
    if (img && img->Owner()->ActiveSelf() && img->sprite) img->sprite.reset();
}
