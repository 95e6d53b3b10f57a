#include "tutorial/TutorPointer.h"

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

DEFINE_TYPE(TutorPointer, TypeBuilder<TutorPointer>("TutorPointer").Base<Component>().Field("target", &TutorPointer::target, CanBeNull))

namespace {
bool Empty(const Rect& r) { return r.w <= 0 || r.h <= 0; }
}  // namespace

void TutorPointer::Awake() {
    Image* img = Owner()->GetComponent<Image>();
    takesPresses_ = img && img->raycastTarget;
}

void TutorPointer::OnEnable() {
    shown_ = -1;
    // Runs at once up to its first wait: the hand never shows for a frame where its target was.
    StartSequence(FollowEveryFrame());
}

// A timed sequence resumes after every component's frame: the lists have scrolled and the panels have been
// filled by then, so the pointer lands where the target is drawn this frame.
Sequence TutorPointer::FollowEveryFrame() {
    while (true) {
        Follow();
        co_await NextFrame();
    }
}

bool TutorPointer::TargetOutOfView() const {
    SceneObject* t = target.Get();
    return t && t->ActiveInHierarchy() && Empty(Canvas::VisiblePart(*t));
}

bool TutorPointer::TargetLive() const {
    SceneObject* t = target.Get();
    if (!t || !t->ActiveInHierarchy()) return false;
    if (Button* b = t->GetComponent<Button>(); b && (!b->Enabled() || !b->IsInteractable())) return false;
    const Rect seen = Canvas::VisiblePart(*t);
    Canvas* canvas = t->GetComponentInParent<Canvas>();
    if (Empty(seen) || !canvas) return false;
    // What a finger at the middle of the visible part would press, were the pointer not there.
    Graphic* hit = EventSystem::Raycast(canvas->CanvasToScreen(seen.Center()), Owner());
    return hit && hit->Owner()->IsSelfOrDescendantOf(t);
}

void TutorPointer::Follow() {
    const bool live = TargetLive();
    if (live) {
        SceneObject* t = target.Get();
        RectTransform* me = Owner()->GetRectTransform();
        if (me) {
            const Rect seen = Canvas::VisiblePart(*t);
            // A press anywhere on the part in view reaches the real control through the pointer.
            if (me->anchorMin.x == me->anchorMax.x && me->anchorMin.y == me->anchorMax.y) me->sizeDelta = {seen.w, seen.h};
            const Vec2 delta = seen.Center() - me->CanvasRect().Center();
            const Vec3 at = me->Position();
            me->SetPosition({at.x + delta.x, at.y + delta.y, at.z});
        }
    }
    Show(live);
}

void TutorPointer::Show(bool on) {
    if (shown_ == (on ? 1 : 0)) return;
    shown_ = on ? 1 : 0;
    SceneObject* o = Owner();
    for (auto& child : o->Children()) child->SetActive(on);
    if (Button* b = o->GetComponent<Button>()) b->interactable = on;
    if (Image* img = o->GetComponent<Image>()) img->raycastTarget = on && takesPresses_;
}
