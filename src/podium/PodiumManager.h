#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class RectTransform;
class ScrollView;

// The couple list of the couple-selection screen: one podium element per saved couple, rebuilt from the
// couples registry each time the list is activated, then scrolled to the couple played last and faded in.
// Only the elements in the view and a screen either side of it exist (a player may keep thousands of couples, and an element is a
// whole podium): two spacers hold the room of the others, and as the list scrolls the elements that leave the
// window are destroyed and those that enter it are made. `podiums` holds every couple's place; a place out of
// the window is empty.
class PodiumManager : public Component {
    COMPONENT_TYPE(PodiumManager)
public:
    // The running engine's list, from its first frame; null when none lives.
    static PodiumManager* instance();
    // Room left after the focused element when the list scrolls to it, in canvas units.
    static constexpr float kFocusMargin = 14;

    Ref<SceneObject> podium_default;  // the element template (inactive)
    Ref<SceneObject> panelPodiums;  // the list content the elements go under
    std::vector<Ref<SceneObject>> podiums;
    Ref<SceneObject> plus;  // the add-couple entry, always last
    Ref<ScrollView> scrollRect;  // its object carries the opacity group of the fade-in
    Ref<RectTransform> contentPanel;

    void LoadPodiums();
    void CreateNewPodium(int index, int boy_id, int girl_id, int couple_id);
    Sequence FocusOnElementOnStart(int index);
    void ShowAchivements();
    void ClearButtonsDelete();

    // The couples the list shows, in list order; index i is element "Podium<i>".
    const std::vector<int>& CoupleIds() const { return ids_; }
    // Makes the elements from..to (list indices) and no others; the spacers take the room of the rest.
    void ShowWindow(int from, int to);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The window of elements around the view (or around `pinned_` while the list is being brought to it).
    // False when there is no view to follow (scene data without a scroll view or content).
    bool FollowView();
    // The couples to list, with every place empty.
    void ReadCouples();
    bool Measure();
    int ElementsPerView() const;
    SceneObject* Spacer(Ref<SceneObject>& spacer, const char* name);
    void PlaceSpacers();

    std::vector<int> ids_;
    int first_ = 0, last_ = -1;  // the elements made
    int pinned_ = -1;
    Ref<SceneObject> before_, after_;
    float pitch_ = 0, elementWidth_ = 0, spacing_ = 0, padLeft_ = 0;
};
