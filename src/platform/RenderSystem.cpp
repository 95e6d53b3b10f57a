/*
 * Turns the live scene objects into backend draws in two passes. Render draws the world once for
 * each camera that has no texture of its own, then walks each root canvas as a tree on top. World
 * positions reach pixels through the camera, canvas positions through the canvas scale factor, and
 * both have y flipped because the backend's rectangles grow downwards. Both passes consult
 * `leaveOut_`, which Capture fills for the length of one Render. They also share `lastDrawCount`,
 * which Render sets back to zero.
 */
#include "platform/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/OpacityGroup.h"
#include "platform/ParticleEffect.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

// Target and clip are reset first, so the rectangle covers the whole screen whatever was drawn
// before. The alpha of `colour` is replaced by `cover`, not multiplied: a cover of 1.3 is clamped
// to 1.
void RenderSystem::DrawVeil(float cover, Color colour) {
    backend_.SetTarget(nullptr);
    backend_.SetClip(nullptr);
    // The empty screen's colour by default, so a switch reads as a quick dip rather than a black flash.
    colour.a = std::clamp(cover, 0.0f, 1.0f);
    backend_.FillRect({0, 0, static_cast<float>(backend_.Width()), static_cast<float>(backend_.Height())}, colour);
}

void RenderSystem::Render() {
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    backend_.SetTarget(nullptr);
    lastDrawCount = 0;
    std::vector<Camera*> cameras;
    e.ForEachObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        for (auto* c : o->GetComponents<Camera>())
            if (c->Enabled() && !c->targetTexture) cameras.push_back(c);
    });
    // Lower depth is drawn first and so lies underneath; the stable sort keeps cameras of equal
    // depth in scene order.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The first camera draws at the bottom, so only its own clear can stand in for this one.
    if (cameras.empty() || !cameras.front()->clearColor) backend_.Clear(kEmptyScreen);
    for (Camera* c : cameras) {
        if (c->clearColor) backend_.Clear(c->backgroundColor);
        DrawWorld(*c, static_cast<float>(backend_.Height()));
    }
    for (Canvas* c : RootCanvases()) DrawCanvas(c->Owner());
}

std::vector<Canvas*> RenderSystem::RootCanvases() const {
    std::vector<Canvas*> canvases;
    Engine::Current().ForEachObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        auto* c = o->GetComponent<Canvas>();
        // A canvas below another canvas is reached by the walk from its root; listing it here as
        // well would draw it twice. The search starts at the parent, so an object's own canvas
        // does not count against it.
        if (c && c->Enabled() && !(o->Parent() && o->Parent()->GetComponentInParent<Canvas>())) canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

// Makes the same UpdateRoot call that DrawCanvas makes before drawing, but draws nothing.
void RenderSystem::UpdateCanvases() {
    if (!Engine::HasCurrent()) return;
    for (Canvas* c : RootCanvases()) c->UpdateRoot();
}

// The target's own height goes to DrawWorld, since the y flip has to use the height of the surface
// drawn on. The draws add to `lastDrawCount`, and the screen is the target again afterwards.
void RenderSystem::RenderCamera(Camera& camera, Texture* target) {
    backend_.SetTarget(target);
    if (camera.clearColor) backend_.Clear(camera.backgroundColor);
    DrawWorld(camera, target ? static_cast<float>(target->height) : static_cast<float>(backend_.Height()));
    backend_.SetTarget(nullptr);
}

void RenderSystem::DrawWorld(Camera& camera, float targetHeight) {
    // Sprite renderers and particle effects share one order: sorting order, then hierarchy order.
    struct Item {
        // Exactly one of the two pointers is set; the drawing loop branches on `p`.
        SpriteRenderer* r;
        ParticleEffect* p;
        int order;
        size_t index;
    };
    std::vector<Item> items;
    size_t index = 0;
    Engine::Current().ForEachObject([&](SceneObject* o) {
        // This visit is flat, so an object under a left-out parent still turns up here and LeftOut
        // has to look through its ancestors.
        if (!o->ActiveInHierarchy() || LeftOut(o)) return;
        for (auto& c : o->Components()) {
            if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) {
                if (r->Enabled() && r->sprite && r->sprite->texture) items.push_back({r, nullptr, r->sortingOrder, index++});
            } else if (auto* p = dynamic_cast<ParticleEffect*>(c.get())) {
                // Under a canvas they are drawn with the UI.
                if (p->Enabled() && p->IsPlaying() && !o->GetRectTransform()) items.push_back({nullptr, p, p->sortingOrder, index++});
            }
        }
    });
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    float ppu = camera.PixelsPerUnit();
    Vec2 px = camera.PixelSize();
    // The rectangle is tested unrotated, so its longer side is allowed as a margin for corners
    // that a rotation swings outwards. On a screen 800 wide, a 100 x 40 sprite is skipped once its
    // left edge passes 900 or its right edge falls below -100.
    auto offScreen = [&](const Rect& dst) {
        float m = std::max(dst.w, dst.h);
        return dst.x > px.x + m || dst.y > px.y + m || dst.x + dst.w < -m || dst.y + dst.h < -m;
    };
    for (auto& it : items) {
        if (it.p) {
            ParticleEffect& p = *it.p;
            Affine2 m = p.GetTransform().LocalToWorld();
            Vec2 base = p.BaseSize();
            Vec2 scale = m.Scale();
            // Flipping y also reverses the direction of rotation, hence the minus.
            float angle = -m.RotationDegrees();
            for (const auto& part : p.Particles()) {
                Vec2 wc = m.Apply(part.position);
                Vec2 sc = camera.WorldToScreenPoint({wc.x, wc.y, 0});
                float k = p.ScaleOf(part);
                float w = base.x * scale.x * k * ppu, h = base.y * scale.y * k * ppu;
                if (w < 0.5f || h < 0.5f) continue;
                // From a centre measured from the bottom to a top-left corner: with a target 600
                // high, a centre at y 100 and a height of 40, the top is 600 - 100 - 20 = 480.
                Rect dst{sc.x - w / 2, targetHeight - sc.y - h / 2, w, h};
                if (offScreen(dst)) continue;
                Color tint = p.color;
                tint.a *= p.AlphaOf(part);
                DrawParticle(p, dst, angle, tint);
            }
            continue;
        }
        SpriteRenderer& r = *it.r;
        Sprite& s = *r.sprite;
        Affine2 m = r.GetTransform().LocalToWorld();
        Vec2 size = s.SizeUnits();
        // The offset from the pivot, which is the sprite's local origin, to its centre. A pivot of
        // (0.5, 0) on a 2 x 4 sprite gives (0, 2).
        Vec2 localCenter{(0.5f - s.pivot.x) * size.x, (0.5f - s.pivot.y) * size.y};
        Vec2 wc = m.Apply(localCenter);
        Vec2 scale = m.Scale();
        // A negative determinant means that the transform mirrors. Width, height and angle cannot
        // express that, so it is folded into flipX below: a mirrored sprite that also has flipX
        // set comes out unflipped.
        bool mirrored = (m.a * m.d - m.b * m.c) < 0;
        Vec2 sc = camera.WorldToScreenPoint({wc.x, wc.y, 0});
        float w = size.x * scale.x * ppu, h = size.y * scale.y * ppu;
        if (w < 0.5f || h < 0.5f) continue;
        Rect dst{sc.x - w / 2, targetHeight - sc.y - h / 2, w, h};
        if (offScreen(dst)) continue;
        float angle = -m.RotationDegrees();
        backend_.Draw(*s.texture, s.rect, dst, angle, {dst.x + w / 2, dst.y + h / 2}, r.color, r.flipX != mirrored, r.flipY);
        ++lastDrawCount;
    }
}

// Without a sprite the particle is a plain filled rectangle, to which `angle` is not applied. A
// sprite that has no texture draws nothing and is not counted.
void RenderSystem::DrawParticle(ParticleEffect& p, const Rect& dst, float angle, Color tint) {
    if (tint.a <= 0.001f) return;
    if (p.sprite && p.sprite->texture)
        backend_.Draw(*p.sprite->texture, p.sprite->rect, dst, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2}, tint);
    else if (!p.sprite) backend_.FillRect(dst, tint);
    else return;
    ++lastDrawCount;
}

// The UI counterpart of the particle branch in DrawWorld: positions are in canvas units and need
// only `scale` and the y flip, no camera.
void RenderSystem::DrawUiParticles(ParticleEffect& p, float scale, float screenH, const Rect* clip) {
    Affine2 m = p.GetTransform().LocalToWorld();  // to canvas units
    Vec2 base = p.BaseSize();
    Vec2 sc = m.Scale();
    float angle = -m.RotationDegrees();
    float groupAlpha = 1;
    // Enabled groups multiply all the way up to the root, so two nested groups of 0.5 leave a
    // quarter of the opacity.
    for (SceneObject* o = p.Owner(); o; o = o->Parent())
        for (auto* g : o->GetComponents<OpacityGroup>())
            if (g->Enabled()) groupAlpha *= g->alpha;
    if (clip) backend_.SetClip(clip);
    for (const auto& part : p.Particles()) {
        Vec2 c = m.Apply(part.position);
        float k = p.ScaleOf(part);
        float w = base.x * sc.x * k * scale, h = base.y * sc.y * k * scale;
        if (w < 0.5f || h < 0.5f) continue;
        Rect dst{c.x * scale - w / 2, screenH - c.y * scale - h / 2, w, h};
        Color tint = p.color;
        tint.a *= p.AlphaOf(part) * groupAlpha;
        DrawParticle(p, dst, angle, tint);
    }
    if (clip) backend_.SetClip(nullptr);
}

void RenderSystem::DrawCanvas(SceneObject* root) {
    auto* canvas = root->GetComponent<Canvas>();
    canvas->UpdateRoot();
    DrawUiNode(root, canvas->ScaleFactor(), static_cast<float>(backend_.Height()), nullptr);
    backend_.SetClip(nullptr);
}

// Draws a node before its children, so children lie on top. Within a node the graphics come first,
// in component order, then its particles. A node without a RectTransform draws nothing itself but
// still passes the clip on to its children.
void RenderSystem::DrawUiNode(SceneObject* o, float scale, float screenH, const Rect* clip) {
    if (!o->ActiveInHierarchy()) return;
    // Children are walked from here, so the node itself is all there is to test.
    if (!leaveOut_.empty() && std::find(leaveOut_.begin(), leaveOut_.end(), o) != leaveOut_.end()) return;
    RectTransform* rt = o->GetRectTransform();
    // Children receive a pointer to this local, which stays valid because the recursion ends
    // before this call returns.
    Rect myClip;
    const Rect* childClip = clip;
    if (rt) {
        for (auto& comp : o->Components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->Enabled()) continue;
            Color tint = g->color;
            tint.a *= g->InheritedAlpha();
            if (tint.a <= 0.001f) continue;
            Affine2 m = rt->LocalToWorld();
            Rect lr = rt->LocalRect();
            Vec2 sc = m.Scale();
            float angle = -m.RotationDegrees();
            Vec2 centerCanvas = m.Apply({lr.x + lr.w / 2, lr.y + lr.h / 2});
            float w = lr.w * sc.x * scale, h = lr.h * sc.y * scale;
            float cx = centerCanvas.x * scale, cy = screenH - centerCanvas.y * scale;
            if (auto* img = dynamic_cast<Image*>(g)) {
                // Shrinks one side to fit the sprite's proportions inside the box: a square sprite
                // in a 200 x 100 box becomes 100 x 100, still centred.
                if (img->preserveAspect && img->sprite && img->sprite->rect.h > 0 && h > 0) {
                    float aspect = img->sprite->rect.w / img->sprite->rect.h;
                    if (w / h > aspect) w = h * aspect;
                    else h = w / aspect;
                }
                Rect dst{cx - w / 2, cy - h / 2, w, h};
                Rect src = img->sprite ? img->sprite->rect : Rect{};
                if (img->type == ImageType::Filled) {
                    float f = std::clamp(img->fillAmount, 0.0f, 1.0f);
                    if (f <= 0) continue;
                    // Target and source lose the same share, so the picture is cropped rather than
                    // squeezed. A fill of 0.25 on a 200 wide image with origin 0 cuts 150 and
                    // keeps the left 50, along with the left quarter of the source.
                    if (img->fillMethod == FillMethod::Horizontal) {
                        float cut = dst.w * (1 - f), scut = src.w * (1 - f);
                        if (img->fillOrigin == 0) {
                            dst.w -= cut;
                            src.w -= scut;
                        } else {
                            dst.x += cut;
                            dst.w -= cut;
                            src.x += scut;
                            src.w -= scut;
                        }
                    } else {
                        float cut = dst.h * (1 - f), scut = src.h * (1 - f);
                        if (img->fillOrigin == 0) {  // from the bottom: keep the lower part
                            dst.y += cut;
                            dst.h -= cut;
                            src.y += scut;
                            src.h -= scut;
                        } else {
                            dst.h -= cut;
                            src.h -= scut;
                        }
                    }
                }
                if (clip) {
                    backend_.SetClip(clip);
                }
                if (img->sprite && img->sprite->texture)
                    backend_.Draw(*img->sprite->texture, src, dst, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2}, tint);
                else if (!img->sprite) backend_.FillRect(dst, tint);
                ++lastDrawCount;
                if (clip) backend_.SetClip(nullptr);
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                // The text is rasterised at the size it will have on screen and then drawn without
                // scaling: font size 20 at canvas scale 1.5 asks for 30 pixels.
                int pixelSize = static_cast<int>(std::lround(text->fontSize * scale * sc.y));
                Texture* tex = text->Raster(pixelSize, static_cast<int>(w));
                if (!tex) continue;
                float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
                // The alignment value counts through a grid of three by three: the remainder picks
                // left, centre or right, and the quotient top, middle or bottom. A value of 5
                // means right (5 % 3 = 2) and middle (5 / 3 = 1).
                int a = static_cast<int>(text->alignment);
                float left = cx - w / 2, top = cy - h / 2;
                float x = a % 3 == 0 ? left : a % 3 == 1 ? left + (w - tw) / 2 : left + w - tw;
                float y = a / 3 == 0 ? top : a / 3 == 1 ? top + (h - th) / 2 : top + h - th;
                // Rounded so that the texture's pixels fall on whole screen pixels. Rotation is
                // about the centre of the box, not of the text in it.
                Rect dst{std::round(x), std::round(y), tw, th};
                if (clip) backend_.SetClip(clip);
                backend_.Draw(*tex, {0, 0, tw, th}, dst, angle, {cx, cy}, tint);
                ++lastDrawCount;
                if (clip) backend_.SetClip(nullptr);
            }
        }
        for (auto* p : o->GetComponents<ParticleEffect>())
            if (p->Enabled() && p->IsPlaying()) DrawUiParticles(*p, scale, screenH, clip);
        // Worked out after the node's own graphics and particles, so a mask clips only the
        // children.
        if (auto* mask = o->GetComponent<RectMask>(); mask && mask->Enabled()) {
            Rect r = rt->CanvasRect();
            // The upper edge in canvas units becomes the top in pixels: y 100 and height 50 at
            // scale 2 on a screen 800 high give 800 - 300 = 500. Intersecting with the inherited
            // clip means that a nested mask can only narrow it.
            myClip = {r.x * scale, screenH - (r.y + r.h) * scale, r.w * scale, r.h * scale};
            if (clip) myClip = myClip.Intersect(*clip);
            childClip = &myClip;
        }
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) DrawUiNode(o->Child(i), scale, screenH, childClip);
}

bool RenderSystem::LeftOut(const SceneObject* o) const {
    if (leaveOut_.empty()) return false;
    for (; o; o = o->Parent())
        if (std::find(leaveOut_.begin(), leaveOut_.end(), o) != leaveOut_.end()) return true;
    return false;
}

// The list has to be emptied right after the render, or the following frames would leave the same
// objects out too.
bool RenderSystem::Capture(DecodedImage& out, const std::vector<const SceneObject*>& leaveOut) {
    leaveOut_ = leaveOut;
    Render();
    leaveOut_.clear();
    return backend_.ReadPixels(out);
}

bool RenderSystem::CaptureToPNG(const std::string& path, std::string& error) {
    DecodedImage img;
    if (!Capture(img)) {
        // Capture gives no reason for a failure, so one is supplied here; SavePNG fills in `error`
        // itself.
        error = "could not read the frame back";
        return false;
    }
    return ImageCodec::SavePNG(img, path, error);
}
