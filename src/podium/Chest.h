#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class Image;
class SoudsStarter;

// The achievement chest of a podium element: a tap toggles it open (light, open picture, achievement panel,
// the doll's picture in shadow) and shut.
class Chest : public Component {
    COMPONENT_TYPE(Chest)
public:
    Ref<Image> dollImage;
    Ref<SceneObject> mylight;
    Ref<SceneObject> open;
    Ref<SceneObject> close;
    Ref<SceneObject> achivePanel;
    bool isopen = false;  // also set by the achievement flow when it opens the chest by animation
    Ref<SoudsStarter> soudsStarter;

    void onClick_chest();
    void CloseChest();
};
