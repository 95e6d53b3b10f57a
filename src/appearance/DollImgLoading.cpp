/*
 * Fetches one couple's picture in the background and swaps it in for the default picture. OnEnable
 * only works out the path; Update then decides when to call Request, whose worker fills a shared
 * Loading that the completion hands to Show. Release undoes this, from Update when a thumbnail is
 * far away or from OnDisable. Three fields tie the steps together: loadNumber_ tells a current
 * result from a stale one, requested_ says a load was asked for, and holding_ says its sprite is
 * on display.
 */
#include "appearance/DollImgLoading.h"

#include <algorithm>
#include <memory>

#include "appearance/CoupleElement.h"
#include "appearance/PortraitFiles.h"
#include "platform/core/Application.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "saves/PortraitPath.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

DEFINE_TYPE(DollImgLoading, TypeBuilder<DollImgLoading>("DollImgLoading")
                                .Base<Component>()
                                .Field("imagePrg", &DollImgLoading::imagePrg)
                                .Field("imageDef", &DollImgLoading::imageDef)
                                .Field("lastStartedCouple", &DollImgLoading::lastStartedCouple)
                                .Field("thumbnail", &DollImgLoading::thumbnail))

namespace {
void SetShown(const Ref<Image>& image, bool shown) {
    if (Image* img = image.Get()) img->Owner()->SetActive(shown);
}
}  // namespace

// Filled by the background job and read by its completion. It is held by shared_ptr, so the job
// needs no access to the component, which may be disabled or gone by then.
struct DollImgLoading::Loading {
    int coupleId = 0;
    PortraitFiles::Loaded loaded = PortraitFiles::Loaded::NoPortrait;
    DecodedImage pixels;
    std::vector<std::string> problems;
};

std::string DollImgLoading::CreateCoupleImagePath(int id) { return CouplePortraitPath(id); }

bool DollImgLoading::ReadPortrait(const std::string& path, DecodedImage& out, std::string& error) {
    return PortraitFiles::Read(path, out, error);
}

void DollImgLoading::ShowDefault() {
    SetShown(imagePrg, false);
    SetShown(imageDef, true);
}

// With lastStartedCouple a stored 4 gives couple 5. Otherwise the id comes from the nearest list
// element; without one the result is 0, which OnEnable takes as nothing to load.
int DollImgLoading::CoupleShown() const {
    if (lastStartedCouple) {
        // "current_couple_id" keeps the id of the couple last started minus 1; absent, no couple was started yet.
        return Preferences::HasKey(PrefKeys::current_couple_id) ? Prefs::current_couple_id() + 1 : 0;
    }
    const CoupleElement* element = Owner()->GetComponentInParent<CoupleElement>();
    if (!element) {
        Log::Error("DollImgLoading on object " + Name() + ": no DataAchives on it or its parents; the default picture shows");
        return 0;
    }
    return element->ElementCoupleId();
}

void DollImgLoading::OnEnable() {
    // Any load still under way from an earlier activation now carries an old number, so its
    // completion drops the result.
    ++loadNumber_;
    requested_ = false;
    holding_ = false;
    path_.clear();
    // Comes before the early returns below, so a missing couple or a missing imagePrg leaves the
    // default picture up and path_ empty, which keeps Update idle.
    ShowDefault();
    const int coupleId = CoupleShown();
    if (coupleId <= 0) return;
    if (!imagePrg.Get()) {
        Log::Error("DollImgLoading on object " + Name() + ": imagePrg is not set; the default picture shows");
        return;
    }
    path_ = CreateCoupleImagePath(coupleId);
}

// With a screen 1000 wide, an element whose left edge is at 1500 is 0.5 screens away and gives 0,
// one at 2500 gives 1, and one at 3200 gives 2. The larger of the two sides counts. Without a rect
// or a canvas the answer is 0, so the picture is loaded rather than withheld.
int DollImgLoading::DistanceFromScreen() const {
    const RectTransform* rt = Owner()->GetRectTransform();
    const Canvas* canvas = Canvas::Of(*this);
    if (!rt || !canvas) return 0;
    const Rect r = rt->CanvasRect();
    const float scale = canvas->ScaleFactor();
    const Vec2 screen = Engine::Current().ScreenSize();
    // How many screens away the element's nearest edge is, along each side.
    auto away = [](float lo, float hi, float size) { return hi < 0 ? -hi / size : lo > size ? (lo - size) / size : 0.0f; };
    const float d = std::max(away(r.x * scale, (r.x + r.w) * scale, screen.x), away(r.y * scale, (r.y + r.h) * scale, screen.y));
    return d <= 1 ? 0 : d <= 2 ? 1 : 2;
}

void DollImgLoading::Update() {
    if (path_.empty()) return;
    // Pictures come in a screen ahead of the scrolling and go two screens behind it, so a list scrolled back and
    // forth does not load the same pictures again and again.
    const int distance = thumbnail ? DistanceFromScreen() : 0;
    // Distance 1 triggers neither line: what is loaded stays and what is not loaded waits.
    // requested_ also stays set after a failed or missing portrait, so the load isn't repeated
    // every frame.
    if (!requested_ && distance == 0) Request();
    if (requested_ && distance == 2) Release(true);
}

void DollImgLoading::Request() {
    requested_ = true;
    auto result = std::make_shared<Loading>();
    // Used for the log messages only; the file to load was fixed as path_ in OnEnable.
    result->coupleId = CoupleShown();
    const std::string path = path_;
    const bool small = thumbnail;
    Ref<DollImgLoading> self(this);
    const uint64_t number = loadNumber_;
    // In the portrait's own lane: a write of it still pending lands first.
    Engine::Current().Background().Submit(
        [path, small, result] {
            result->loaded = small ? PortraitFiles::LoadThumbnail(path, result->pixels, result->problems)
                                   : PortraitFiles::LoadPortrait(path, result->pixels, result->problems);
        },
        [self, number, result] {
            DollImgLoading* me = self.Get();
            // The result is dropped when the component is gone, was released or was activated
            // again since. Its problems are still logged, as they concern the files and not this
            // element.
            if (!me || me->loadNumber_ != number || !me->requested_) {
                for (auto& problem : result->problems)
                    Log::Error("DollImgLoading: portrait of couple " + std::to_string(result->coupleId) + ": " + problem);
                return;
            }
            me->Show(*result);
        },
        path);
}

void DollImgLoading::Show(const Loading& result) {
    const std::string couple = "DollImgLoading: portrait of couple " + std::to_string(result.coupleId) + ": ";
    if (result.loaded == PortraitFiles::Loaded::Failed) {
        // The last problem is left for the line below, which adds what the player sees. Writing i
        // + 1 < size() keeps an empty list from wrapping around, as size() - 1 would.
        for (size_t i = 0; i + 1 < result.problems.size(); ++i) Log::Error(couple + result.problems[i]);
        Log::Error(couple + (result.problems.empty() ? std::string("unreadable") : result.problems.back()) + "; the default picture shows");
        ShowDefault();
        return;
    }
    // A shown picture can come with problems too, such as a damaged thumbnail that was made again.
    for (auto& problem : result.problems) Log::Error(couple + problem);
    Image* img = imagePrg.Get();
    if (result.loaded == PortraitFiles::Loaded::NoPortrait || !img) {
        ShowDefault();
        return;
    }
    SetShown(imageDef, false);
    SetShown(imagePrg, true);
    SpriteOptions options;
    options.pivot = {0.5f, 0.5f};
    options.pixelsPerUnit = 100;
    img->sprite = Engine::Current().GetResources().SpriteFromImage(result.pixels, options, "Screen");
    holding_ = true;
}

void DollImgLoading::Release(bool showDefault) {
    // Done even when nothing is held: a load may still be running, and its result must not appear
    // after the release.
    ++loadNumber_;
    requested_ = false;
    // Without a held picture the default one is already showing, so there is nothing to switch
    // back.
    if (!holding_) return;
    if (Image* img = imagePrg.Get()) img->sprite.reset();
    holding_ = false;
    if (showDefault) ShowDefault();
}

void DollImgLoading::OnDisable() {
    // Each element holds its own picture only while it is shown. Its children stay as they are while the tree
    // goes inactive; the next activation sets them again.
    Release(false);
}
