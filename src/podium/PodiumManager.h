#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

class RectTransform;
class ScrollView;

// The couple list of the couple-selection screen: one podium element per saved couple, rebuilt from the
// couples registry each time the list is activated, then scrolled to the couple played last and faded in.
class PodiumManager : public Component {
    COMPONENT_TYPE(PodiumManager)
public:
    static PodiumManager* instance;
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

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};
