#include "podium/PodiumManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/ScrollView.h"
#include "podium/DataAchives.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "saves/SaveManager.h"

PodiumManager* PodiumManager::instance() { return Engine::Current().Registered<PodiumManager>(); }

DEFINE_TYPE(PodiumManager, TypeBuilder<PodiumManager>("PodiumManager")
                               .Base<Component>()
                               .Field("podium_default", &PodiumManager::podium_default)
                               .Field("panelPodiums", &PodiumManager::panelPodiums)
                               .Field("podiums", &PodiumManager::podiums, HiddenFromDesigner)
                               .Field("plus", &PodiumManager::plus)
                               .Field("scrollRect", &PodiumManager::scrollRect)
                               .Field("contentPanel", &PodiumManager::contentPanel)
                               .Method("LoadPodiums", &PodiumManager::LoadPodiums)
                               .Method("ShowAchivements", &PodiumManager::ShowAchivements)
                               .Method("ClearButtonsDelete", &PodiumManager::ClearButtonsDelete))

namespace {
// A float as the log shows numbers: no trailing zeros (-120, -12.5).
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void PodiumManager::OnEnable() {
    ReadCouples();
    // "current_couple_id" holds the played couple's id minus one; its element is the one with that id, which
    // after deletions is no longer the element at that position.
    const int coupleId = Prefs::current_couple_id() + 1;
    const auto at = std::find(ids_.begin(), ids_.end(), coupleId);
    if (at != ids_.end()) {
        const int index = static_cast<int>(at - ids_.begin());
        pinned_ = index;
        const int around = ElementsPerView() + 1;
        ShowWindow(index - 2 * around, index + around);
        StartSequence(FocusOnElementOnStart(index));
        return;
    }
    if (!FollowView()) ShowWindow(0, 2 * ElementsPerView() + 1);
    // The couple played last was deleted (or none was played yet): the list stays where it is.
    Log::Info("PodiumManager: couple " + std::to_string(coupleId) + " is not in the list; the list is not scrolled");
}

void PodiumManager::Start() { Engine::Current().Registered<PodiumManager>() = this; }

void PodiumManager::Update() { FollowView(); }

void PodiumManager::OnDestroy() {
    if (PodiumManager*& instance = Engine::Current().Registered<PodiumManager>(); instance == this) instance = nullptr;
}

void PodiumManager::ReadCouples() {
    Engine& engine = Engine::Current();
    for (auto& p : podiums)
        if (SceneObject* o = p.Get()) {
            // Out of the list at once: its portrait is released before the new elements load theirs, and a
            // lookup by name this frame finds only the new element.
            o->SetActive(false);
            engine.Destroy(o);
        }
    ids_.clear();
    for (int id : SaveManager::GetSavesIndexes()) {
        // Started, it would bring back girl 0 and boy 0 whoever the couple was.
        if (!SaveManager::HasRecord(id)) {
            Log::Error("PodiumManager: couple " + std::to_string(id) + " is listed but its girl and boy are not stored; it is not shown");
            continue;
        }
        ids_.push_back(id);
    }
    podiums = std::vector<Ref<SceneObject>>(ids_.size());
    first_ = 0;
    last_ = -1;
    pinned_ = -1;
    Measure();
}

void PodiumManager::LoadPodiums() {
    ReadCouples();
    // Where the list stands now (a deletion keeps it there); the start when it has no view to follow.
    if (!FollowView()) ShowWindow(0, 2 * ElementsPerView() + 1);
}

int PodiumManager::ElementsPerView() const {
    const SceneObject* view = scrollRect ? scrollRect->Owner() : nullptr;
    const RectTransform* viewRect = view ? view->GetRectTransform() : nullptr;
    const float w = viewRect ? viewRect->CanvasRect().w : 360;
    return pitch_ > 0 ? static_cast<int>(std::ceil(w / pitch_)) : 4;
}

bool PodiumManager::Measure() {
    const SceneObject* original = podium_default.Get();
    const RectTransform* rect = original ? original->GetRectTransform() : nullptr;
    const SceneObject* content = panelPodiums.Get();
    const HorizontalLayout* layout = content ? content->GetComponent<HorizontalLayout>() : nullptr;
    elementWidth_ = rect ? rect->sizeDelta.x : 0;
    spacing_ = layout ? layout->spacing : 0;
    padLeft_ = layout ? layout->padding.left : 0;
    pitch_ = elementWidth_ + spacing_;
    return pitch_ > 0;
}

SceneObject* PodiumManager::Spacer(Ref<SceneObject>& spacer, const char* name) {
    if (SceneObject* s = spacer.Get()) return s;
    SceneObject* parent = panelPodiums.Get();
    if (!parent) return nullptr;
    SceneObject* s = Engine::Current().CreateObject(name, parent, true);
    if (RectTransform* rt = s->GetRectTransform()) {
        rt->anchorMin = rt->anchorMax = {0, 0.5f};
        rt->pivot = {0, 0.5f};
    }
    spacer = s;
    return s;
}

void PodiumManager::ShowWindow(int from, int to) {
    const int n = static_cast<int>(ids_.size());
    from = std::max(from, 0);
    to = std::min(to, n - 1);
    if (from > to) from = to + 1;  // nothing to show
    if (from == first_ && to == last_) return;
    Engine& engine = Engine::Current();
    for (int i = first_; i <= last_; ++i) {
        if (i >= from && i <= to) continue;
        if (SceneObject* o = podiums[static_cast<size_t>(i)].Get()) {
            o->SetActive(false);
            engine.Destroy(o);
        }
        podiums[static_cast<size_t>(i)] = nullptr;
    }
    for (int i = from; i <= to; ++i)
        if (!podiums[static_cast<size_t>(i)]) CreateNewPodium(i, 0, 0, ids_[static_cast<size_t>(i)]);
    first_ = from;
    last_ = to;
    PlaceSpacers();
}

void PodiumManager::PlaceSpacers() {
    // k elements and the gaps between them: the layout adds the gap after the spacer itself.
    auto room = [&](int k) { return k > 0 ? static_cast<float>(k) * pitch_ - spacing_ : 0.0f; };
    const int n = static_cast<int>(ids_.size());
    const int shown = last_ >= first_ ? last_ - first_ + 1 : 0;
    const int hiddenBefore = shown > 0 ? first_ : 0;
    const int hiddenAfter = n - shown - hiddenBefore;
    // Made the first time a list is longer than its window; a short list has its elements and nothing else.
    auto place = [&](Ref<SceneObject>& spacer, const char* name, int hidden) -> SceneObject* {
        SceneObject* s = hidden > 0 ? Spacer(spacer, name) : spacer.Get();
        if (!s) return nullptr;
        s->GetRectTransform()->sizeDelta = {room(hidden), 1};
        s->SetActive(hidden > 0);
        return s;
    };
    SceneObject* before = place(before_, "PodiumsBefore", hiddenBefore);
    SceneObject* after = place(after_, "PodiumsAfter", hiddenAfter);
    int sibling = 0;
    if (before) before->SetSiblingIndex(sibling++);
    for (int i = first_; i <= last_; ++i)
        if (SceneObject* o = podiums[static_cast<size_t>(i)].Get()) o->SetSiblingIndex(sibling++);
    if (after) after->SetSiblingIndex(sibling++);
    if (SceneObject* p = plus.Get(); p && p->Parent() == panelPodiums.Get()) p->SetSiblingIndex(sibling);
    else if (p) p->SetSiblingIndex(p->Parent() ? static_cast<int>(p->Parent()->ChildCount()) - 1 : 0);
    if (HorizontalLayout* layout = panelPodiums ? panelPodiums->GetComponent<HorizontalLayout>() : nullptr) layout->Relayout();
}

bool PodiumManager::FollowView() {
    if (pinned_ >= 0) return true;  // the list is on its way to the couple played last
    if (ids_.empty()) {
        ShowWindow(0, -1);
        return true;
    }
    if (pitch_ <= 0) return false;
    const SceneObject* view = scrollRect ? scrollRect->Owner() : nullptr;
    const RectTransform* viewRect = view ? view->GetRectTransform() : nullptr;
    const RectTransform* content = panelPodiums ? panelPodiums->GetRectTransform() : nullptr;
    if (!viewRect || !content) return false;
    const Rect v = viewRect->CanvasRect(), c = content->CanvasRect();
    // A screen on each side of the view: the elements there load their pictures before they scroll in.
    const float offset = v.x - c.x - padLeft_;
    const int from = static_cast<int>(std::floor((offset - v.w) / pitch_));
    const int to = static_cast<int>(std::floor((offset + 2 * v.w) / pitch_));
    ShowWindow(from, to);
    return true;
}

void PodiumManager::CreateNewPodium(int index, int /*boy_id*/, int /*girl_id*/, int couple_id) {
    SceneObject* original = podium_default.Get();
    if (!original) {
        Log::Error("PodiumManager on object " + Name() + ": podium_default is not set; couple " + std::to_string(couple_id) +
                   " is not listed");
        return;
    }
    if (index < 0) return;
    SceneObject* element = Engine::Current().Instantiate(*original, panelPodiums.Get());
    // The template is inactive, so the copy wakes only once its fields are set.
    element->SetActive(false);
    element->name = "Podium" + std::to_string(index);
    if (DataAchives* data = element->GetComponent<DataAchives>()) {
        data->id = index;
        data->couple_id = couple_id;
    } else {
        Log::Error("PodiumManager: podium_default has no DataAchives on its root; element " + element->name + " knows no couple");
    }
    if (static_cast<size_t>(index) >= podiums.size()) podiums.resize(static_cast<size_t>(index) + 1);
    podiums[static_cast<size_t>(index)] = element;
    element->SetActive(true);
}

Sequence PodiumManager::FocusOnElementOnStart(int index) {
    Ref<OpacityGroup> group = scrollRect ? scrollRect->Owner()->GetComponent<OpacityGroup>() : nullptr;
    if (!group) Log::Error("PodiumManager on object " + Name() + ": the scroll view has no OpacityGroup; the list does not fade in");
    if (group) group->alpha = 0;
    // The new elements are laid out by then.
    co_await NextFrame();
    co_await NextFrame();
    SceneObject* element = static_cast<size_t>(index) < podiums.size() ? podiums[static_cast<size_t>(index)].Get() : nullptr;
    RectTransform* content = contentPanel.Get();
    if (element && content) {
        const Vec2 world = element->GetTransform().Position().XY();
        const float x = content->LocalToWorld().Inverse().Apply(world).x;
        Log::Info("posf" + std::to_string(index) + "= " + Number(-x));
        // Lining the element's centre up with the content's anchor would leave it half off the list. The list
        // scrolls from its start only as far as the element needs to be whole in view, so with a few couples
        // every card shows and the first is never cut. Placed, not thrown: any glide left over stops.
        const float viewWidth =
            scrollRect && scrollRect->Owner()->GetRectTransform() ? scrollRect->Owner()->GetRectTransform()->LocalRect().w : 0;
        const float room = content->LocalRect().w - viewWidth;
        const float right = x + (element->GetRectTransform() ? element->GetRectTransform()->LocalRect().w / 2 : 0) + kFocusMargin;
        if (scrollRect && viewWidth > 0)
            scrollRect->SetHorizontalNormalizedPosition(room > 0 ? std::clamp((right - viewWidth) / room, 0.0f, 1.0f) : 0.0f);
        else content->anchoredPosition = {-x, content->anchoredPosition.y};
    } else if (!content) {
        Log::Error("PodiumManager on object " + Name() + ": contentPanel is not set; the list is not scrolled");
    }
    // From here the window follows the view, which now shows the couple.
    pinned_ = -1;
    FollowView();
    while (group && group->alpha != 1) {
        group->alpha = std::min(1.0f, group->alpha + 0.05f);
        co_await NextFrame();
    }
}

void PodiumManager::ShowAchivements() {
    for (auto& p : podiums) {
        DataAchives* data = p ? p->GetComponent<DataAchives>() : nullptr;
        if (!data) continue;
        const int n = std::min<int>(Preferences::GetInt(PrefKeys::SaveAchive(data->couple_id)), static_cast<int>(data->achives.size()));
        for (int i = 0; i < n; ++i) data->SetAlreadyAchive(i);
    }
}

void PodiumManager::ClearButtonsDelete() {
    for (auto& p : podiums) {
        SceneObject* element = p.Get();
        if (!element) continue;
        if (DataAchives* data = element->GetComponent<DataAchives>())
            if (SceneObject* del = data->button_delete.Get()) del->SetActive(false);
        if (SceneObject* first = element->Child(0))
            if (Button* b = first->GetComponent<Button>()) b->SetEnabled(true);
    }
}
