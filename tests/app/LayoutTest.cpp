// Every label's text fits its box and every button stays inside the window it sits on, in every scene as
// shipped, in every language: measured through the engine (the text rasteriser's extents against the label's
// rectangle, rectangles of buttons against their window's), including the panels that are hidden until opened.
#include <cmath>
#include <sstream>

#include "ShippedDataFixture.h"
#include "platform/core/RenderBackend.h"
#include "platform/core/Transform.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"

namespace {

// The pixels per canvas unit the texts are measured at: the window's 540 x 960 over the 360 x 640 reference.
constexpr float kScale = 1.5f;
// A button face's rounded ends: a label keeps this share of the face's height clear at each side.
constexpr float kCapShare = 0.3f;
// The raster of one line is taller than its letters by the font's line gap: this share of the font size
// may stand out of the box above and below together, unseen.
constexpr float kLineGapShare = 0.35f;
// A window picture stretches over its rectangle; its border's inner edge lies this far in, as shares of the
// picture's width and height (left, right, top, bottom), from the pictures' own geometry.
struct FrameInsets {
    const char* sprite;
    float left, right, top, bottom;
};
constexpr FrameInsets kFrames[] = {
    {"ui/panel.svg", 6.0f / 480, 6.0f / 480, 6.0f / 300, 13.0f / 300},
    {"ui/air_map.svg", 6.0f / 680, 6.0f / 680, 6.0f / 840, 9.0f / 840},
};

const FrameInsets* FrameOf(const SceneObject* o) {
    const Image* image = o ? o->GetComponent<Image>() : nullptr;
    if (!image || !image->sprite || !o->GetComponent<RectTransform>()) return nullptr;
    for (const FrameInsets& f : kFrames)
        if (image->sprite->path.ends_with(f.sprite)) return &f;
    return nullptr;
}

// The rectangle inside a window's border, canvas units (origin bottom-left).
Rect InsideFrame(const SceneObject* window, const FrameInsets& f) {
    const Rect r = window->GetComponent<RectTransform>()->CanvasRect();
    return {r.x + f.left * r.w, r.y + f.bottom * r.h, r.w * (1 - f.left - f.right), r.h * (1 - f.top - f.bottom)};
}

bool Inside(const Rect& r, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return r.x >= outer.x - kSlack && r.y >= outer.y - kSlack && r.x + r.w <= outer.x + outer.w + kSlack &&
           r.y + r.h <= outer.y + outer.h + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// A pill-shaped button picture, whose rounded ends a label keeps clear of.
bool IsPill(const SceneObject* o) {
    const Image* image = o ? o->GetComponent<Image>() : nullptr;
    return image && image->sprite && image->sprite->path.find("ui/button_") != std::string::npos;
}

bool IsButtonFace(const SceneObject* o) { return o && o->GetComponent<Button>() && o->GetComponent<Image>(); }

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.x << ", " << r.y << " " << r.w << " x " << r.h << "]";
    return s.str();
}

// A hidden child of a row has no place yet: the row lays out only what it shows (a prototype for copies, say).
bool Unplaced(const SceneObject* o) { return !o->ActiveSelf() && o->Parent() && o->Parent()->GetComponent<HorizontalLayout>(); }

class LayoutTest : public ShippedDataFixture {
protected:
    // Checks every object of the loaded scene; one line per fault in `faults`.
    void CheckScene(const std::string& where, std::vector<std::string>& faults) {
        // Rows hidden since the scene loaded have not been laid out yet.
        engine->ForEachObject([](SceneObject* o) {
            if (auto* row = o->GetComponent<HorizontalLayout>()) row->Relayout();
        });
        engine->ForEachObject([&](SceneObject* o) {
            if (auto* localized = o->GetComponent<LocalizedText>()) localized->Apply();
            if (auto* text = o->GetComponent<Text>()) CheckText(where, o, *text, faults);
            if (IsButtonFace(o) && !Unplaced(o)) CheckButton(where, o, faults);
        });
    }

    void CheckText(const std::string& where, SceneObject* o, const Text& text, std::vector<std::string>& faults) {
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt || text.text.empty()) return;
        const Rect box = rt->CanvasRect();
        const int pixelSize = static_cast<int>(std::lround(text.fontSize * kScale));
        DecodedImage raster;
        std::string error;
        const int wrapWidth = text.wrap ? static_cast<int>(box.w * kScale) : 0;
        ASSERT_TRUE(FontRenderer::Render(text.text, pixelSize, text.bold, wrapWidth, raster, error)) << error;
        const float w = static_cast<float>(raster.width) / kScale, h = static_cast<float>(raster.height) / kScale;
        const std::string label = where + " " + o->Path() + " \"" + text.text + "\"";
        if (w > box.w + 0.5f) faults.push_back(label + ": " + std::to_string(w) + " units wide in a box of " + std::to_string(box.w));
        if (h > box.h + kLineGapShare * text.fontSize)
            faults.push_back(label + ": " + std::to_string(h) + " units high (it breaks into lines) in a box of " + std::to_string(box.h));
        // On a pill the label keeps off the rounded ends.
        SceneObject* face = o->Parent();
        if (IsButtonFace(face) && IsPill(face)) {
            const Rect faceRect = face->GetComponent<RectTransform>()->CanvasRect();
            const float room = faceRect.w - 2 * kCapShare * faceRect.h;
            if (w > room + 0.5f)
                faults.push_back(label + ": " + std::to_string(w) + " units wide on a button with room for " + std::to_string(room));
        }
    }

    // A button lies wholly inside the border of the window it belongs to, and wholly inside or wholly outside a
    // window beside it.
    void CheckButton(const std::string& where, SceneObject* o, std::vector<std::string>& faults) {
        const Rect r = o->GetComponent<RectTransform>()->CanvasRect();
        for (SceneObject* window = o->Parent(); window; window = window->Parent()) {
            const FrameInsets* frame = FrameOf(window);
            if (!frame) continue;
            const Rect inner = InsideFrame(window, *frame);
            if (!Inside(r, inner))
                faults.push_back(where + " " + o->Path() + " " + Show(r) + " crosses the border of " + window->Path() + " " + Show(inner));
            break;
        }
        SceneObject* parent = o->Parent();
        for (size_t i = 0; parent && i < parent->ChildCount(); ++i) {
            SceneObject* sibling = parent->Child(i);
            // Only a window that is part of the screen from the start: a hidden one (a panel that replaces the
            // button later) is never seen with it.
            const FrameInsets* frame = sibling == o || !sibling->ActiveSelf() ? nullptr : FrameOf(sibling);
            if (!frame) continue;
            const Rect outer = sibling->GetComponent<RectTransform>()->CanvasRect();
            // A full-screen layer over a small window is not a button on it.
            if (r.w * r.h >= outer.w * outer.h) continue;
            if (Overlap(r, outer) && !Inside(r, InsideFrame(sibling, *frame)))
                faults.push_back(where + " " + o->Path() + " " + Show(r) + " crosses the border of " + sibling->Path() + " " + Show(outer));
        }
    }
};

TEST_F(LayoutTest, LabelsFitTheirBoxesAndButtonsStayInsideTheirWindows) {
    std::vector<std::string> faults;
    for (const char* lang : {"en", "ru"}) {
        for (const char* scene : {"Preloader", "Start", "GameDressUp", "AirMap", "Podium", "JuryShow", "PersonalArea"}) {
            ASSERT_TRUE(Localization::SetLanguage(lang));
            ASSERT_TRUE(LoadSceneNamed(scene)) << scene;
            Frames(3);
            CheckScene(std::string(lang) + " " + scene, faults);
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << all;
}

}  // namespace
