/*
 * Turns the scene into calls on the render backend: sprites and world particles through a camera
 * first, then the canvases over them. The same walk serves the window, pictures of any size and
 * the listing of raster sizes; sizing_ tells it which, and Choose is where a sprite's texture is
 * picked accordingly. sizing_, leaveOut_, gatherPending_ and the screen pixel count are set around
 * a walk and must be put back after it, or the next frame is drawn with them. SpreadCapture
 * replays a recorded walk a share at a time.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/WorkerThread.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SizedRasters.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

void RenderSystem::DrawVeil(float cover, Color colour) {
    // Target and clip are reset first, as either one left over would keep the veil from covering
    // the whole screen.
    backend_.SetTarget(nullptr);
    backend_.SetClip(nullptr);
    // The empty screen's colour by default, so a switch reads as a quick dip rather than a black flash.
    colour.a = std::clamp(cover, 0.0f, 1.0f);
    backend_.FillRect({0, 0, static_cast<float>(backend_.Width()), static_cast<float>(backend_.Height())}, colour);
}

void RenderSystem::Render() {
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    SizedRasters& sized = e.GetResources().Sized();
    sized.BeginFrame();
    // Widened to double before multiplying, so a large screen cannot overflow int.
    sized.SetScreenPixels(static_cast<double>(backend_.Width()) * backend_.Height());
    std::vector<Camera*> cameras;
    e.ForEachObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        // A camera with a target texture is not part of the screen's picture.
        for (auto* c : o->GetComponents<Camera>())
            if (c->Enabled() && !c->targetTexture) cameras.push_back(c);
    });
    // Lower depth is drawn first and so lies underneath. The sort is stable: cameras of equal
    // depth keep the order of the object walk.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // All of this may run twice in one frame, so the clear and the counter resets belong inside.
    // Left outside, a second pass would blend over the first and 40 draws would be counted as 80.
    DrawRealisingPending([&] {
        backend_.SetTarget(nullptr);
        backend_.SetClip(nullptr);
        lastDrawCount = 0;
        lastScaledCount = 0;
        // The first camera's own clear makes this one needless. Without a camera, or with a first
        // one that does not clear, last frame's pixels would stay underneath.
        if (cameras.empty() || !cameras.front()->clearColor) backend_.Clear(kEmptyScreen);
        for (Camera* c : cameras) {
            // A later camera that clears wipes what the cameras before it drew; the canvases come
            // after them all and are not touched.
            if (c->clearColor) backend_.Clear(c->backgroundColor);
            DrawWorld(*c, static_cast<float>(backend_.Height()));
        }
        for (Canvas* c : RootCanvases()) DrawCanvas(c->Owner(), static_cast<float>(backend_.Height()));
    });
}

// Calls `draw` once with gatherPending_ on, and again only if Choose listed something, so `draw`
// must give the same picture when repeated. In the second pass the flag is off: a sprite still
// without pixels is then made on the spot rather than listed again.
void RenderSystem::DrawRealisingPending(const std::function<void()>& draw) {
    // Pictures shown for the first time (a group's icons, a view no frame drew yet) are left out and listed, then
    // rasterised together on a few threads and everything drawn again: made one after another as the draw met
    // them, they added up in one frame.
    gatherPending_ = true;
    draw();
    gatherPending_ = false;
    if (pending_.empty()) return;
    // The member list is emptied as it is handed over, so the next frame starts with none. It can
    // name a sprite twice, as Choose adds one for each place that shows it.
    Engine::Current().GetResources().RealiseNow(std::exchange(pending_, {}));
    draw();
}

// A canvas below another is not listed, since DrawUiNode reaches it while walking the outer one's
// children; listing it too would draw it twice. The search starts at the parent because the
// object's own canvas must not count.
std::vector<Canvas*> RenderSystem::RootCanvases() const {
    std::vector<Canvas*> canvases;
    Engine::Current().ForEachObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        auto* c = o->GetComponent<Canvas>();
        if (c && c->Enabled() && !(o->Parent() && o->Parent()->GetComponentInParent<Canvas>())) canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

// Brings the canvases' layout up to date without drawing. DrawCanvas does the same for its root,
// so drawing does not depend on this having been called.
void RenderSystem::UpdateCanvases() {
    if (!Engine::HasCurrent()) return;
    for (Canvas* c : RootCanvases()) c->UpdateRoot();
}

// Picks the texture for a sprite drawn w by h pixels. Null means the caller draws nothing for it.
// When a sized raster is picked, `src` is rewritten to that raster's pixels, and `snap` tells the
// caller that the picture fits closely enough to be drawn 1:1.
Texture* RenderSystem::Choose(const Sprite& sprite, RasterPick* pick, float w, float h, Rect& src, bool& snap) {
    snap = false;
    // A sprite without a vector file has one texture for all sizes. It comes back in Collect mode
    // as well, so callers test for that mode themselves before drawing.
    if (sprite.vectorFile.empty()) return sprite.texture.get();
    SizedRasters& sized = Engine::Current().GetResources().Sized();
    SizedRasters::Choice c;
    if (sizing_ == Sizing::Collect) {
        // A picture without pixels yet that is drawn at its own size asks for those (side 0).
        if (int side = sized.SideFor(sprite, w, h)) collected_.push_back({&sprite, side});
        else if (sprite.pixelsPending) collected_.push_back({&sprite, 0});
        return nullptr;
    }
    // Only a screen draw with a place's record goes through For. Captures, and places that pass no
    // pick, take what Ready gives and leave the record as it was.
    c = sizing_ == Sizing::Screen && pick ? sized.For(sprite, w, h, *pick) : sized.Ready(sprite, w, h);
    if (!c.texture) {
        // Only the first pass of DrawRealisingPending comes in here; DrawView does not gather, so
        // its missing sprites are made just below.
        if (sprite.pixelsPending && gatherPending_) {
            pending_.push_back(&sprite);
            return nullptr;
        }
        // Shown before its pixels came: made now rather than missing from the frame.
        if (sprite.pixelsPending) Engine::Current().GetResources().Realise(sprite);
        // Within a pixel of its own size: drawn at it.
        snap = std::fabs(w - sprite.rect.w) <= 1 && std::fabs(h - sprite.rect.h) <= 1;
        return sprite.texture.get();
    }
    // The raster holds this sprite alone, so the sprite's corner is taken off before scaling. For
    // a 64 pixel sprite at x 10 and a raster 128 wide, kx is 2, and a source from x 26, 32 wide,
    // becomes x 32, 64 wide.
    const float kx = static_cast<float>(c.texture->width) / sprite.rect.w, ky = static_cast<float>(c.texture->height) / sprite.rect.h;
    src = {(src.x - sprite.rect.x) * kx, (src.y - sprite.rect.y) * ky, src.w * kx, src.h * ky};
    snap = c.exact;
    return c.texture;
}

void RenderSystem::CountDraw(const Texture& t, const Rect& src, const Rect& dst) {
    ++lastDrawCount;
    (void)t;
    // Counts draws that are not 1:1: a 64 pixel source drawn 64.5 wide is one, a difference of
    // 0.005 is not.
    if (std::fabs(src.w - dst.w) > 0.01f || std::fabs(src.h - dst.h) > 0.01f) ++lastScaledCount;
}

void RenderSystem::RenderCamera(Camera& camera, Texture* target) {
    // World points have y going up and the backend has it going down, so DrawWorld needs the
    // height of what is drawn into.
    const float h = target ? static_cast<float>(target->height) : static_cast<float>(backend_.Height());
    DrawRealisingPending([&] {
        backend_.SetTarget(target);
        if (camera.clearColor) backend_.Clear(camera.backgroundColor);
        DrawWorld(camera, h);
        // Later draws would otherwise land in the texture.
        backend_.SetTarget(nullptr);
    });
}

void RenderSystem::DrawWorld(Camera& camera, float targetHeight) {
    // Sprite renderers and particle effects share one order: sorting order, then hierarchy order.
    struct Item {
        // Exactly one of r and p is set; the draw loop tells the two kinds apart by p.
        SpriteRenderer* r;
        ParticleEffect* p;
        int order;
        size_t index;
    };
    std::vector<Item> items;
    size_t index = 0;
    Engine::Current().ForEachObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy() || LeftOut(o)) return;
        for (auto& c : o->Components()) {
            if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) {
                // A sprite whose pixels are still to come is kept, or Choose would never get to
                // list or make it.
                if (r->Enabled() && r->sprite && (r->sprite->texture || r->sprite->pixelsPending))
                    items.push_back({r, nullptr, r->sortingOrder, index++});
            } else if (auto* p = dynamic_cast<ParticleEffect*>(c.get())) {
                // Under a canvas they are drawn with the UI.
                if (p->Enabled() && p->IsPlaying() && !o->GetRectTransform()) items.push_back({nullptr, p, p->sortingOrder, index++});
            }
        }
    });
    // Items were added in walk order and the sort is stable, so equal sorting orders stay in
    // hierarchy order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    float ppu = camera.PixelsPerUnit();
    Vec2 px = camera.PixelSize();
    auto offScreen = [&](const Rect& dst) {
        // dst is the unturned rectangle but is drawn turned about its centre, so it gets a margin
        // of its longer side. A 100 by 20 sprite turned by 90 degrees reaches 40 pixels above its
        // dst and must not be dropped while that part shows.
        float m = std::max(dst.w, dst.h);
        return dst.x > px.x + m || dst.y > px.y + m || dst.x + dst.w < -m || dst.y + dst.h < -m;
    };
    for (auto& it : items) {
        if (it.p) {
            // Particles are drawn from the sprite's own texture at any size, so they have no sizes
            // to ask for.
            if (sizing_ == Sizing::Collect) continue;
            ParticleEffect& p = *it.p;
            Affine2 m = p.GetTransform().LocalToWorld();
            Vec2 base = p.BaseSize();
            Vec2 scale = m.Scale();
            // Negated because the screen's y axis points the other way, which reverses the sense
            // of a turn.
            float angle = -m.RotationDegrees();
            for (const auto& part : p.Particles()) {
                Vec2 wc = m.Apply(part.position);
                Vec2 sc = camera.WorldToScreenPoint({wc.x, wc.y, 0});
                float k = p.ScaleOf(part);
                float w = base.x * scale.x * k * ppu, h = base.y * scale.y * k * ppu;
                // Under half a pixel nothing useful would show; a size of zero ends here as well.
                if (w < 0.5f || h < 0.5f) continue;
                // Turns a centre measured from the bottom into a top edge: height 720, centre 100
                // and h 40 give 720 - 100 - 20 = 600.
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
        // The sprite is placed by its pivot but drawn about its centre. With the pivot at the
        // bottom (y 0) and a height of 2 units, the centre lies 1 unit above the origin.
        Vec2 localCenter{(0.5f - s.pivot.x) * size.x, (0.5f - s.pivot.y) * size.y};
        Vec2 wc = m.Apply(localCenter);
        Vec2 scale = m.Scale();
        // A negative determinant means the transform mirrors the sprite, which size and angle
        // alone would not carry to the backend. It toggles flipX at the draw, so a mirrored object
        // with flipX set shows unflipped.
        bool mirrored = (m.a * m.d - m.b * m.c) < 0;
        Vec2 sc = camera.WorldToScreenPoint({wc.x, wc.y, 0});
        float w = size.x * scale.x * ppu, h = size.y * scale.y * ppu;
        if (w < 0.5f || h < 0.5f) continue;
        Rect dst{sc.x - w / 2, targetHeight - sc.y - h / 2, w, h};
        if (offScreen(dst)) continue;
        float angle = -m.RotationDegrees();
        Rect src = s.rect;
        bool snap = false;
        // src goes in as the sprite's rectangle and may come back as the raster's, so it must be
        // read after this call.
        Texture* tex = Choose(s, &r.rasterPick, w, h, src, snap);
        if (!tex) continue;
        if (sizing_ == Sizing::Collect) continue;
        if (snap) {
            // Made for this size: drawn at its own, on whole pixels, about the same centre.
            const float tw = src.w, th = src.h;
            // With w 65, a source 64 wide and dst.x 10.3, the left edge is round(10.3 + 0.5) = 11.
            // Off whole pixels a 1:1 picture would be blended between neighbours.
            dst = {std::round(dst.x + (w - tw) / 2), std::round(dst.y + (h - th) / 2), tw, th};
        }
        backend_.Draw(*tex, src, dst, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2}, r.color, r.flipX != mirrored, r.flipY);
        CountDraw(*tex, src, dst);
    }
}

// Shared by world and UI particles. A sprite with a texture is drawn, no sprite gives a plain
// rectangle that is not turned by `angle`, and a sprite still without a texture draws and counts
// nothing.
void RenderSystem::DrawParticle(ParticleEffect& p, const Rect& dst, float angle, Color tint) {
    if (tint.a <= 0.001f) return;
    // Particles do not pass through Choose, so nothing has listed this sprite for the shared
    // rasterising.
    if (p.sprite && p.sprite->pixelsPending) Engine::Current().GetResources().Realise(*p.sprite);
    if (p.sprite && p.sprite->texture)
        backend_.Draw(*p.sprite->texture, p.sprite->rect, dst, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2}, tint);
    else if (!p.sprite) backend_.FillRect(dst, tint);
    else return;
    ++lastDrawCount;
}

void RenderSystem::DrawUiParticles(ParticleEffect& p, float scale, float screenH, const Rect* clip) {
    Affine2 m = p.GetTransform().LocalToWorld();  // to canvas units
    Vec2 base = p.BaseSize();
    Vec2 sc = m.Scale();
    float angle = -m.RotationDegrees();
    float groupAlpha = 1;
    // Enabled groups multiply all the way up: one of 0.5 inside another of 0.5 leaves 0.25. The
    // product is the same for the whole burst, so it is taken once, before the loop.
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
    // The clip is dropped again after use; a following node without one sets none itself and would
    // be cut by this one.
    if (clip) backend_.SetClip(nullptr);
}

void RenderSystem::DrawCanvas(SceneObject* root, float targetHeight) {
    auto* canvas = root->GetComponent<Canvas>();
    // Comes before the walk, which reads the scale factor and the rectangles.
    canvas->UpdateRoot();
    // Laid out for the screen; a picture of another size (same shape) draws it larger or smaller.
    const float screenH = static_cast<float>(backend_.Height());
    // For a screen 1080 high and a picture 2160 high k is 2, so a scale factor of 1.5 draws at 3.
    // A screen of no height gives 1 rather than a division by zero.
    const float k = screenH > 0 ? targetHeight / screenH : 1;
    DrawUiNode(root, canvas->ScaleFactor() * k, targetHeight, nullptr);
    backend_.SetClip(nullptr);
}

// Draws the node's own graphics, then its particles, then its children, so children cover their
// parent. `scale` turns canvas units into pixels, and `clip`, null for none, is in pixels of the
// target.
void RenderSystem::DrawUiNode(SceneObject* o, float scale, float screenH, const Rect* clip) {
    if (!o->ActiveInHierarchy()) return;
    // Children are walked from here, so the node itself is all there is to test.
    if (!leaveOut_.empty() && std::find(leaveOut_.begin(), leaveOut_.end(), o) != leaveOut_.end()) return;
    RectTransform* rt = o->GetRectTransform();
    Rect myClip;
    // Points either at the caller's rectangle or at myClip; both outlive the recursive calls
    // below.
    const Rect* childClip = clip;
    // A node without a rectangle draws nothing itself, but its children are still walked with the
    // clip it was given.
    if (rt) {
        for (auto& comp : o->Components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->Enabled()) continue;
            Color tint = g->color;
            tint.a *= g->InheritedAlpha();
            // Invisible graphics are skipped before Choose, so no raster is asked for on their
            // account.
            if (tint.a <= 0.001f) continue;
            Affine2 m = rt->LocalToWorld();
            Rect lr = rt->LocalRect();
            Vec2 sc = m.Scale();
            float angle = -m.RotationDegrees();
            Vec2 centerCanvas = m.Apply({lr.x + lr.w / 2, lr.y + lr.h / 2});
            float w = lr.w * sc.x * scale, h = lr.h * sc.y * scale;
            float cx = centerCanvas.x * scale, cy = screenH - centerCanvas.y * scale;
            if (auto* img = dynamic_cast<Image*>(g)) {
                // Shrinks the longer side to fit inside the box: a square sprite in a 200 by 100
                // box is drawn 100 by 100. A height of zero is kept out of both divisions.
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
                    if (img->fillMethod == FillMethod::Horizontal) {
                        // The source is cut by the same fraction as the destination, so the
                        // picture is uncovered rather than squeezed. At a fill of 0.25, a 200 wide
                        // dst loses 150 and a 64 wide source loses 48, leaving 50 and 16.
                        float cut = dst.w * (1 - f), scut = src.w * (1 - f);
                        // Origin 0 keeps the left part, where the start stays put; otherwise the
                        // right part is kept and both starts move by the cut.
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
                Texture* tex = nullptr;
                if (img->sprite && (img->sprite->texture || img->sprite->pixelsPending)) {
                    // False once a partial fill has cut src. A turned raster shows the complete
                    // picture, so it cannot stand in for a cut one.
                    const bool whole = src.x == img->sprite->rect.x && src.y == img->sprite->rect.y && src.w == img->sprite->rect.w &&
                                       src.h == img->sprite->rect.h;
                    bool snap = false;
                    const bool turning = img->turnSymmetry > 1 && whole && sizing_ == Sizing::Screen;
                    // w and h are the size before any fill cut, and angle is still the node's own
                    // turn; it is zeroed only if a turned raster comes back.
                    if (turning)
                        tex =
                            Engine::Current().GetResources().Sized().Turned(*img->sprite, w, h, angle, img->turnSymmetry, img->rasterPick);
                    if (tex) {
                        // Made turned for this size: drawn unturned, 1:1, about the same centre.
                        const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
                        src = {0, 0, tw, th};
                        dst = {std::round(dst.x + (dst.w - tw) / 2), std::round(dst.y + (dst.h - th) / 2), tw, th};
                        angle = 0;
                    } else {
                        // The place's steadiness was counted for its turned steps already.
                        tex = Choose(*img->sprite, turning ? nullptr : &img->rasterPick, w, h, src, snap);
                        if (!tex) continue;
                        // A partly filled image is left where its cut put it; resizing it to its
                        // source would make the edge jump in steps.
                        if (snap && whole)
                            dst = {std::round(dst.x + (dst.w - src.w) / 2), std::round(dst.y + (dst.h - src.h) / 2), src.w, src.h};
                    }
                } else if (img->sprite) {
                    // A sprite with no texture and none on the way is skipped. Falling through
                    // would fill its box with the tint, which is meant for images without a
                    // sprite.
                    continue;
                }
                // Choose has noted the size by now, and nothing may reach the backend in this
                // mode.
                if (sizing_ == Sizing::Collect) continue;
                if (clip) {
                    backend_.SetClip(clip);
                }
                if (tex) {
                    backend_.Draw(*tex, src, dst, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2}, tint);
                    CountDraw(*tex, src, dst);
                } else {
                    backend_.FillRect(dst, tint);
                    ++lastDrawCount;
                }
                if (clip) backend_.SetClip(nullptr);
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                if (sizing_ == Sizing::Collect) continue;
                // The text is rasterised at its final pixel height and drawn 1:1: font size 20 at
                // scale 1.5 gives 30.
                int pixelSize = static_cast<int>(std::lround(text->fontSize * scale * sc.y));
                Texture* tex = text->Raster(pixelSize, static_cast<int>(w));
                if (!tex) continue;
                float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
                int a = static_cast<int>(text->alignment);
                float left = cx - w / 2, top = cy - h / 2;
                // The alignment value counts cells of a three by three grid, row by row: 5 gives
                // column 2 and row 1, so right and middle.
                float x = a % 3 == 0 ? left : a % 3 == 1 ? left + (w - tw) / 2 : left + w - tw;
                float y = a / 3 == 0 ? top : a / 3 == 1 ? top + (h - th) / 2 : top + h - th;
                Rect dst{std::round(x), std::round(y), tw, th};
                if (clip) backend_.SetClip(clip);
                // Turned about the centre of the box, not of the raster, so text aligned to a
                // corner stays in that corner as the box turns.
                backend_.Draw(*tex, {0, 0, tw, th}, dst, angle, {cx, cy}, tint);
                ++lastDrawCount;
                if (clip) backend_.SetClip(nullptr);
            }
        }
        for (auto* p : o->GetComponents<ParticleEffect>())
            if (p->Enabled() && p->IsPlaying() && sizing_ != Sizing::Collect) DrawUiParticles(*p, scale, screenH, clip);
        // Handled after the node's own graphics and particles, so a mask cuts its children and not
        // itself.
        if (auto* mask = o->GetComponent<RectMask>(); mask && mask->Enabled()) {
            Rect r = rt->CanvasRect();
            // The canvas rectangle is measured from the bottom and the clip from the top: y 100,
            // height 50, scale 2 and screenH 1080 give 1080 - 300 = 780.
            myClip = {r.x * scale, screenH - (r.y + r.h) * scale, r.w * scale, r.h * scale};
            // Nested masks narrow each other, so an inner one cannot show what an outer one hides.
            if (clip) myClip = myClip.Intersect(*clip);
            childClip = &myClip;
        }
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) DrawUiNode(o->Child(i), scale, screenH, childClip);
}

bool RenderSystem::LeftOut(const SceneObject* o) const {
    if (leaveOut_.empty()) return false;
    // DrawWorld meets objects one by one and not through their parents, so a left out ancestor has
    // to be looked for upwards.
    for (; o; o = o->Parent())
        if (std::find(leaveOut_.begin(), leaveOut_.end(), o) != leaveOut_.end()) return true;
    return false;
}

bool RenderSystem::Capture(DecodedImage& out, const std::vector<const SceneObject*>& leaveOut) {
    // Set just for this Render; left in place, the objects would be missing from the next frame
    // too.
    leaveOut_ = leaveOut;
    Render();
    leaveOut_.clear();
    return backend_.ReadPixels(out);
}

// Draws the camera's world and the root canvases into `target`, in one pass without gathering. The
// target is still set on return, so CaptureView can read it back before going back to the screen.
void RenderSystem::DrawView(Camera& camera, Texture& target) {
    std::vector<Canvas*> canvases;
    Engine::Current().ForEachObject([&](SceneObject* o) {
        // Unlike RootCanvases this skips left out canvases early, so they are not laid out either.
        if (!o->ActiveInHierarchy() || LeftOut(o)) return;
        auto* c = o->GetComponent<Canvas>();
        if (c && c->Enabled() && !(o->Parent() && o->Parent()->GetComponentInParent<Canvas>())) canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // The camera draws into the picture for now (its pixel size follows its target), then goes back to the screen.
    std::shared_ptr<Texture> ownTarget = std::move(camera.targetTexture);
    // Shares no ownership and deletes nothing, so `target` must live until the camera gets its own
    // texture back at the end. That lets PrepareView pass a texture on its stack.
    std::shared_ptr<Texture> borrowed(std::shared_ptr<Texture>(), &target);  // not owned
    camera.targetTexture = borrowed;
    // When collecting, the target may have a size and no pixels, so it is not set or cleared.
    if (sizing_ != Sizing::Collect) {
        backend_.SetTarget(&target);
        backend_.SetClip(nullptr);
        backend_.Clear(camera.clearColor ? camera.backgroundColor : kEmptyScreen);
    }
    const float h = static_cast<float>(target.height);
    DrawWorld(camera, h);
    for (Canvas* c : canvases) DrawCanvas(c->Owner(), h);
    camera.targetTexture = std::move(ownTarget);
}

// Walks what Render would draw and returns the raster sizes it would want, without drawing. The
// cameras are not sorted, as order does not change a size. A sprite shown in several places can
// appear several times.
std::vector<std::pair<const Sprite*, int>> RenderSystem::ScreenSizes() {
    if (!Engine::HasCurrent()) return {};
    SizedRasters& sized = Engine::Current().GetResources().Sized();
    sized.SetScreenPixels(static_cast<double>(backend_.Width()) * backend_.Height());
    std::vector<Camera*> cameras;
    Engine::Current().ForEachObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        for (auto* c : o->GetComponents<Camera>())
            if (c->Enabled() && !c->targetTexture) cameras.push_back(c);
    });
    sizing_ = Sizing::Collect;
    collected_.clear();
    const float h = static_cast<float>(backend_.Height());
    for (Camera* c : cameras) DrawWorld(*c, h);
    for (Canvas* c : RootCanvases()) DrawCanvas(c->Owner(), h);
    // Back to Screen before returning; in Collect mode the next Render would clear the screen and
    // draw nothing on it.
    sizing_ = Sizing::Screen;
    return std::exchange(collected_, {});
}

std::vector<std::pair<const Sprite*, int>> RenderSystem::SizesFor(Camera& camera, Texture& target,
                                                                  const std::vector<const SceneObject*>& leaveOut) {
    // The same objects are left out as in the picture itself, so no raster is asked for something
    // it will not show.
    leaveOut_ = leaveOut;
    sizing_ = Sizing::Collect;
    collected_.clear();
    DrawView(camera, target);
    sizing_ = Sizing::Screen;
    leaveOut_.clear();
    return std::exchange(collected_, {});
}

std::vector<std::pair<std::string, int>> RenderSystem::PrepareView(Camera& camera, int width, int height,
                                                                   const std::vector<const SceneObject*>& leaveOut, unsigned dueFrames) {
    if (!Engine::HasCurrent() || width <= 0 || height <= 0) return {};
    // Only the sizes are wanted: the picture's size, drawn into by nothing.
    Texture probe;
    probe.width = width;
    probe.height = height;
    SizedRasters& sized = Engine::Current().GetResources().Sized();
    // Set before the walk, since the sizes are for a picture of this many pixels and not for the
    // window; the window's count is put back once the request is made.
    sized.SetScreenPixels(static_cast<double>(width) * height);
    auto wanted = SizesFor(camera, probe, leaveOut);
    auto asked = sized.Prefetch(wanted, false, dueFrames);
    sized.SetScreenPixels(static_cast<double>(backend_.Width()) * backend_.Height());
    return asked;
}

std::shared_ptr<Texture> RenderSystem::ViewTarget(int width, int height, std::string& error) {
    if (!Engine::HasCurrent()) {
        error = "there is no game running";
        return nullptr;
    }
    // A width or height of zero or less does not reach the backend and ends in the same error as a
    // target it failed to make.
    std::shared_ptr<Texture> target = width > 0 && height > 0 ? backend_.CreateRenderTarget(width, height) : nullptr;
    if (!target) error = "the renderer could not make a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
    return target;
}

// The order matters: target, pixel count, missing rasters, drawing, reading back, and then all the
// shared state restored. The result is judged only after that, so a failed capture leaves no mode
// or target behind.
bool RenderSystem::CaptureView(Camera& camera, int width, int height, DecodedImage& out, std::string& error,
                               const std::vector<const SceneObject*>& leaveOut, bool rasteriseMissing) {
    out = DecodedImage{};
    std::shared_ptr<Texture> target = ViewTarget(width, height, error);
    if (!target) return false;
    SizedRasters& sized = Engine::Current().GetResources().Sized();
    sized.SetScreenPixels(static_cast<double>(width) * height);
    std::vector<std::pair<std::string, int>> made;
    // Without this the view is drawn from rasters that are ready, and other vector sprites are
    // scaled from their own size.
    if (rasteriseMissing) {
        // The sizes every picture needs, rasterised now on a few cores.
        made = sized.MakeNow(SizesFor(camera, *target, leaveOut), WorkerThread::SpareCores());
    }
    leaveOut_ = leaveOut;
    // Keeps a one-off picture from touching the records the screen keeps for each place.
    sizing_ = Sizing::ReadyOnly;
    DrawView(camera, *target);
    // Read while the target is still set; after the reset this would read the screen.
    const bool ok = backend_.ReadPixels(out);
    backend_.SetTarget(nullptr);
    sizing_ = Sizing::Screen;
    leaveOut_.clear();
    // Rasters this large serve one picture; the screen's budget holds again.
    sized.Forget(made);
    sized.SetScreenPixels(static_cast<double>(backend_.Width()) * backend_.Height());
    if (!ok || out.Empty()) {
        out = DecodedImage{};
        error = "the picture could not be read back";
        return false;
    }
    return true;
}

namespace {
// Takes the draws of a view down instead of drawing them, for SpreadCapture to replay; the list holds their
// textures. A texture it cannot hold (none that the backends make) marks the list as one to replay in a single
// step, as it must not outlive the frame.
class DrawRecorder : public RenderBackend {
public:
    explicit DrawRecorder(RenderBackend& real) : real_(real) {}
    DrawList calls{true};

    int Width() const override { return real_.Width(); }
    int Height() const override { return real_.Height(); }
    std::shared_ptr<Texture> CreateTexture(const DecodedImage& image) override { return real_.CreateTexture(image); }
    std::shared_ptr<Texture> CreateRenderTarget(int width, int height) override { return real_.CreateRenderTarget(width, height); }
    // Dropped, as SpreadCapture sets the real target itself at every step.
    void SetTarget(Texture*) override {}
    void Clear(Color color) override { calls.Clear(color); }
    void Draw(Texture& texture, const Rect& src, const Rect& dst, float angleDeg, Vec2 center, Color tint, bool flipX,
              bool flipY) override {
        calls.Draw(texture, src, dst, angleDeg, center, tint, flipX, flipY);
    }
    void FillRect(const Rect& dst, Color color) override { calls.FillRect(dst, color); }
    void SetClip(const Rect* clip) override { calls.SetClip(clip); }
    bool ReadPixels(DecodedImage&) override { return false; }
    void Present() override {}

private:
    RenderBackend& real_;
};
}  // namespace

// Takes over the list and the target, but only refers to the backend, which must outlive it.
SpreadCapture::SpreadCapture(RenderBackend& backend, std::shared_ptr<Texture> target, DrawList calls, double pixelsPerStep)
    : backend_(backend), target_(std::move(target)), calls_(std::move(calls)), pixelsPerStep_(pixelsPerStep) {}

// Draws one share and returns false, or reads the picture back and returns true. Reading is a step
// of its own, so a list drawn in three shares takes four calls; an empty list is read at the
// first. Calls after the end change nothing.
bool SpreadCapture::Step() {
    if (finished_) return true;
    ++steps_;
    backend_.SetTarget(target_.get());
    if (next_ == calls_.Size()) {
        finished_ = true;
        backend_.SetClip(nullptr);
        ok_ = backend_.ReadPixels(picture_) && !picture_.Empty();
        backend_.SetTarget(nullptr);
        if (!ok_) {
            picture_ = DecodedImage{};
            error_ = "the picture could not be read back";
        }
        // The textures go back to their owners.
        calls_.Reset();
        next_ = 0;
        target_.reset();
        return true;
    }
    // This share: calls until about a share's worth of pixels is drawn, and at least one that draws.
    const Rect whole{0, 0, static_cast<float>(target_->width), static_cast<float>(target_->height)};
    size_t end = next_;
    double drawn = 0;
    // With a share of 100000 pixels and draws of 60000 each, two are taken (120000) and the third
    // waits. Clip calls cost nothing, so the loop goes on past them until something draws.
    while (end < calls_.Size() && (drawn < pixelsPerStep_ || drawn == 0)) {
        const DrawList::Call& c = calls_[end++];
        switch (c.kind) {
        case DrawList::Call::Kind::Clear: drawn += static_cast<double>(whole.w) * whole.h; break;
        case DrawList::Call::Kind::Clip:
        case DrawList::Call::Kind::NoClip: break;
        case DrawList::Call::Kind::Draw:
        case DrawList::Call::Kind::Fill: {
            // Only the part inside the picture counts, taken from the unturned rectangle, so the
            // cost is an estimate. The clamps keep a draw wholly outside from lowering the sum.
            const Rect seen = c.dst.Intersect(whole);
            // Every draw costs something, however little of it shows.
            drawn += std::max(1.0, static_cast<double>(std::max(0.0f, seen.w)) * std::max(0.0f, seen.h));
            break;
        }
        }
    }
    // Where the last share stopped inside a clipped part, the replay sets the clip again.
    calls_.Replay(backend_, next_, end);
    next_ = end;
    // Other drawing can happen between two steps, and it must find the screen as target with no
    // clip.
    backend_.SetClip(nullptr);
    backend_.SetTarget(nullptr);
    return false;
}

std::unique_ptr<SpreadCapture> RenderSystem::BeginCaptureView(Camera& camera, int width, int height, std::string& error,
                                                              const std::vector<const SceneObject*>& leaveOut, double pixelsPerStep) {
    std::shared_ptr<Texture> target = ViewTarget(width, height, error);
    if (!target) return nullptr;
    SizedRasters& sized = Engine::Current().GetResources().Sized();
    sized.SetScreenPixels(static_cast<double>(width) * height);
    DrawRecorder recorder(backend_);
    // A second system over the recorder has its own mode and left out list, so nothing on this one
    // needs restoring. The whole walk happens here, and later steps replay the list without
    // looking at the scene again.
    RenderSystem recording(recorder);
    recording.leaveOut_ = leaveOut;
    recording.sizing_ = Sizing::ReadyOnly;
    recording.DrawView(camera, *target);
    sized.SetScreenPixels(static_cast<double>(backend_.Width()) * backend_.Height());
    const double whole = static_cast<double>(width) * height;
    const bool unheld = recorder.calls.Unheld();
    // A share of zero or less means one picture's worth: 1920 by 1080 gives 2073600 pixels a step.
    // Infinity puts the whole list into a single step.
    const double share = unheld ? std::numeric_limits<double>::infinity() : pixelsPerStep > 0 ? pixelsPerStep : whole;
    std::unique_ptr<SpreadCapture> capture(new SpreadCapture(backend_, std::move(target), std::move(recorder.calls), share));
    // A list that holds a texture it does not own is replayed now, before that texture can go.
    if (unheld) capture->Step();
    return capture;
}

// Renders a fresh frame through Capture before saving, and `error` tells a failed read from a
// failed save.
bool RenderSystem::CaptureToPNG(const std::string& path, std::string& error) {
    DecodedImage img;
    if (!Capture(img)) {
        error = "could not read the frame back";
        return false;
    }
    return ImageCodec::SavePNG(img, path, error);
}
