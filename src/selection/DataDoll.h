#pragma once
#include <memory>

#include "core/CheckedBehaviour.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Localization.h"

class AudioClip;
class Doll;

// One girl of the new-couple girl list: what the preview shows of her and the doll she is dressed as.
class DataDoll : public CheckedBehaviour {
    COMPONENT_TYPE(DataDoll)
public:
    // Her number: stored as the couple's girl number, and her position in OpenDoll.girls.
    int id = 0;
    LocalizedString name_doll;
    int ageDoll = 0;
    LocalizedString amplua_doll;
    LocalizedString hobby_text;
    std::shared_ptr<Sprite> ava;
    Ref<Doll> template_doll;
    std::shared_ptr<AudioClip> snicker;
    // Shown on her card while she is the chosen girl of the couple being made; may be unset.
    Ref<SceneObject> chosenMark;
};
