/*
 * Turns touches or the mouse into down, drag, up and click calls on UI components. Each frame
 * Process feeds the input to Press, Move and Release, which keep one PointerState per pointer id
 * in the current engine's state. Press raycasts once and remembers the handlers it found, so later
 * drag and up events go to them wherever the pointer moves; a click needs a second raycast at
 * release. Install must run with a current engine.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectMask.h"

namespace {

struct PointerState {
    Ref<Component> press;  // the PointerHandler that got the down event
    Ref<Component> drag;  // the nearest drag handler above the press
    Vec2 pressPosition;
    Vec2 last;
    bool dragging = false;
};

// One engine's pointers and threshold.
struct UiPointers {
    std::map<int, PointerState> pointers;
    float dragThreshold = EventSystem::kDefaultDragThreshold;
};

std::map<int, PointerState>& Pointers() { return Engine::Current().State<UiPointers>().pointers; }

std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> out;
    Engine::Current().ForEachObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        auto* c = o->GetComponent<Canvas>();
        if (!c || !c->Enabled()) return;
        // A canvas nested under another is skipped: its graphics are already gathered by the walk
        // from the outer one, so its own sortingOrder has no effect here.
        if (o->Parent() && o->Parent()->GetComponentInParent<Canvas>()) return;
        out.push_back(c);
    });
    // Stable, so canvases with equal sortingOrder keep the order of the object walk, and the later
    // one counts as in front.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// True when a graphic under the point must be passed over, letting the raycast go on to what lies
// behind. Either an enabled group above it (or on its object) has blocksRaycasts off, or an
// enabled mask on an ancestor does not contain the point. A mask on the graphic's own object is
// not applied to it.
bool BlockedOrClipped(const Graphic& g, Vec2 p) {
    for (SceneObject* o = g.Owner(); o; o = o->Parent()) {
        for (auto* grp : o->GetComponents<OpacityGroup>())
            if (grp->Enabled() && !grp->blocksRaycasts) return true;
        if (auto* m = o->GetComponent<RectMask>(); m && m->Enabled() && o != g.Owner()) {
            if (auto* rt = o->GetRectTransform()) {
                Canvas* canvas = Canvas::Of(g);
                Rect r = rt->CanvasRect();
                float s = canvas ? canvas->ScaleFactor() : 1;
                Rect sr{r.x * s, r.y * s, r.w * s, r.h * s};
                if (!sr.Contains(p)) return true;
            }
        }
    }
    return false;
}

// Lists parents before children and earlier siblings before later ones, which is back to front; an
// inactive object drops its whole subtree.
void CollectGraphics(SceneObject* o, std::vector<Graphic*>& out) {
    if (!o->ActiveInHierarchy()) return;
    for (auto* g : o->GetComponents<Graphic>())
        if (g->Enabled()) out.push_back(g);
    for (size_t i = 0; i < o->ChildCount(); ++i) CollectGraphics(o->Child(i), out);
}

// Finds the nearest active handler from this object upward, so pressing a label inside a button
// reaches the button. With dragOnly, handlers that don't take drags are passed over, so a press
// and its drag can belong to different components.
Component* HandlerFor(SceneObject* o, bool dragOnly) {
    for (; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled() && (!dragOnly || h->HandlesDrag()))
                return c.get();
    return nullptr;
}

PointerHandler* AsHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

void Press(int id, Vec2 pos) {
    PointerState st;
    st.pressPosition = st.last = pos;
    // A press that hits nothing is still recorded, with empty handlers, so its later moves and
    // release are matched to it and do nothing.
    if (Graphic* g = EventSystem::Raycast(pos)) {
        st.press = Ref<Component>(HandlerFor(g->Owner(), false));
        st.drag = Ref<Component>(HandlerFor(g->Owner(), true));
    }
    Pointers()[id] = st;
    if (auto* h = AsHandler(st.press.Get())) {
        PointerEventData e{id, pos, pos, {}, false};
        h->OnPointerDown(e);
    }
}

void Move(int id, Vec2 pos) {
    auto it = Pointers().find(id);
    if (it == Pointers().end()) return;
    PointerState& st = it->second;
    Vec2 delta = pos - st.last;
    if (delta.x == 0 && delta.y == 0) return;
    st.last = pos;
    // Distance is measured from the press point, not the last step: with a threshold of 10, moves
    // of 6 and then 6 more in one direction start the drag on the second. Without a drag handler
    // the press never becomes a drag, and can still click after a long move.
    if (!st.dragging && (pos - st.pressPosition).Length() >= EventSystem::pixelDragThreshold() && st.drag) {
        st.dragging = true;
        if (auto* h = AsHandler(st.drag.Get())) {
            PointerEventData e{id, pos, st.pressPosition, delta, true};
            h->OnBeginDrag(e);
        }
    }
    // The move that begins a drag also delivers its first OnDrag, with the same delta.
    if (st.dragging)
        if (auto* h = AsHandler(st.drag.Get())) {
            PointerEventData e{id, pos, st.pressPosition, delta, true};
            h->OnDrag(e);
        }
}

void Release(int id, Vec2 pos) {
    auto it = Pointers().find(id);
    if (it == Pointers().end()) return;
    // Handles the last stretch of movement first, as it may cross the threshold and turn a
    // would-be click into a drag.
    Move(id, pos);
    // Copied and erased before the handlers below run, so a Reset from one of them cannot pull
    // this state away.
    PointerState st = it->second;
    Pointers().erase(id);
    PointerEventData e{id, pos, st.pressPosition, {}, st.dragging};
    if (st.dragging)
        if (auto* h = AsHandler(st.drag.Get())) h->OnEndDrag(e);
    if (auto* h = AsHandler(st.press.Get())) h->OnPointerUp(e);
    if (!st.dragging && st.press) {
        Graphic* g = EventSystem::Raycast(pos);
        Component* now = g ? HandlerFor(g->Owner(), false) : nullptr;
        // The click goes out only if the release point leads to the same component as the press;
        // sliding off a button before letting go cancels it.
        if (now == st.press.Get())
            if (auto* h = AsHandler(now)) h->OnPointerClick(e);
    }
}

}  // namespace

Graphic* EventSystem::Raycast(Vec2 screen) { return Raycast(screen, nullptr); }

Graphic* EventSystem::Raycast(Vec2 screen, const SceneObject* ignore) {
    if (!Engine::HasCurrent()) return nullptr;
    auto canvases = RootCanvases();
    // Both loops run backwards because both lists are back to front; the first graphic to pass the
    // tests is the topmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Graphic*> graphics;
        CollectGraphics((*it)->Owner(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget) continue;
            if (ignore && (*g)->Owner()->IsSelfOrDescendantOf(ignore)) continue;
            if (!(*g)->ContainsScreenPoint(screen)) continue;
            if (BlockedOrClipped(**g, screen)) continue;
            return *g;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    if (pointerId < 0) return Raycast(Input::mousePosition()) != nullptr;
    for (auto& t : Input::touches())
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    return false;
}

void EventSystem::Process() {
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches()) {
            switch (t.phase) {
            case TouchPhase::Began: Press(t.fingerId, t.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Move(t.fingerId, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: Release(t.fingerId, t.position); break;
            }
        }
        // While there are touches the mouse is ignored, so one finger is not handled a second time
        // as pointer -1.
        return;
    }
    Vec2 m = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) Press(-1, m);
    else if (Input::GetMouseButtonUp(0)) Release(-1, m);
    else if (Input::GetMouseButton(0)) Move(-1, m);
}

float& EventSystem::pixelDragThreshold() { return Engine::Current().State<UiPointers>().dragThreshold; }

void EventSystem::Reset() { Pointers().clear(); }

void EventSystem::Install() {
    Reset();
    Engine::Current().inputPhaseHooks.push_back([] {
        // Pointer events go first, so a tap that hides or disables a back button takes effect
        // before the back key looks for one.
        EventSystem::Process();
        BackButton::DispatchBackKey();
    });
    // Forgets presses held across a scene load; their later moves and releases find no entry and
    // are dropped.
    Engine::Current().sceneLoadedHooks.push_back([](Scene&) { EventSystem::Reset(); });
}
