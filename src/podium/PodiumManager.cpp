#include "podium/PodiumManager.h"

#include <algorithm>
#include <sstream>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/OpacityGroup.h"
#include "platform/ScrollView.h"
#include "platform/Transform.h"
#include "podium/DataAchives.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "saves/SaveManager.h"

PodiumManager* PodiumManager::instance = nullptr;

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
    LoadPodiums();
    // "current_couple_id" holds the played couple's id minus one; its element is the one with that id, which
    // after deletions is no longer the element at that position.
    const int coupleId = Prefs::current_couple_id() + 1;
    const std::vector<int> ids = SaveManager::GetSavesIndexes();
    const auto at = std::find(ids.begin(), ids.end(), coupleId);
    if (at != ids.end() && static_cast<size_t>(at - ids.begin()) < podiums.size()) {
        StartSequence(FocusOnElementOnStart(static_cast<int>(at - ids.begin())));
        return;
    }
    // The couple played last was deleted (or none was played yet): the list stays where it is.
    Log::Info("PodiumManager: couple " + std::to_string(coupleId) + " is not in the list; the list is not scrolled");
}

void PodiumManager::Start() { instance = this; }

void PodiumManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PodiumManager::LoadPodiums() {
    Engine& engine = Engine::Current();
    for (auto& p : podiums)
        if (SceneObject* o = p.Get()) {
            // Out of the list at once: its portrait is released before the new elements load theirs, and a
            // lookup by name this frame finds only the new element.
            o->SetActive(false);
            engine.Destroy(o);
        }
    podiums = {};
    int index = 0;
    for (int id : SaveManager::GetSavesIndexes()) {
        // Started, it would bring back girl 0 and boy 0 whoever the couple was.
        if (!SaveManager::HasRecord(id)) {
            Log::Error("PodiumManager: couple " + std::to_string(id) + " is listed but its girl and boy are not stored; it is not shown");
            continue;
        }
        CreateNewPodium(index++, 0, 0, id);
    }
    if (SceneObject* p = plus.Get()) p->SetSiblingIndex(p->Parent() ? static_cast<int>(p->Parent()->ChildCount()) - 1 : 0);
}

void PodiumManager::CreateNewPodium(int index, int /*boy_id*/, int /*girl_id*/, int couple_id) {
    SceneObject* original = podium_default.Get();
    if (!original) {
        Log::Error("PodiumManager on object " + Name() + ": podium_default is not set; couple " + std::to_string(couple_id) +
                   " is not listed");
        return;
    }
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
    podiums.push_back(element);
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
