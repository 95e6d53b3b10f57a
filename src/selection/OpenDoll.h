#pragma once
#include <memory>
#include <vector>

#include "core/CheckedBehaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Resources.h"

class AudioSource;
class BGRewardsGetShow;
class DataDoll;
class DialogDeleteCouple;
class Doll;
class GameDressUp;
class Image;
class Panel_BG_Rewards;
class Text;

// The couple-selection panel of the dress-up scene: pick a saved couple or make a new one from the girl list,
// then a city, and start dressing; delete couples; count the city visits that pace the background rewards.
class OpenDoll : public CheckedBehaviour {
    COMPONENT_TYPE(OpenDoll)
public:
    // ---- designer data: the girl preview
    Ref<SceneObject> win_preview;
    Ref<Text> name_text;
    Ref<Text> age_text;
    Ref<Text> amplua_text;
    Ref<Text> hobby_text;
    Ref<Image> ava;
    Ref<AudioSource> girlaudioSource;
    // ---- the selected-girl icon, the Go button, the lists
    Ref<Image> icon_girl;
    std::shared_ptr<Sprite> default_icon_girl;
    Ref<Image> btn_go;
    Ref<SceneObject> scroll_girls;
    Ref<SceneObject> scroll_couples;
    // ---- the city panel
    Ref<SceneObject> panel_enum_cityes;
    Ref<SceneObject> btn_ok_city;
    std::vector<Ref<SceneObject>> city_glow;
    std::vector<Ref<SceneObject>> lock_cityes;
    Ref<Panel_BG_Rewards> panelBGRewards;
    Ref<BGRewardsGetShow> bGRewardsGetShow;
    // The girl doll templates in DataDoll.id order: a saved couple finds its girl by position here.
    std::vector<Ref<Doll>> girls;
    Ref<DialogDeleteCouple> dialog_delete_couple;
    Ref<SceneObject> areaForClickOnButtonGo;
    // Mend: the boy's tab list is a list of its own (index 1 in our data), but every couple used to be made
    // with boy number 0, which opened the girl's tabs for the boy. A new couple now gets this number.
    int newCoupleBoyNumber = 1;

    // ---- selection state, kept between uses of the panel within one visit of the scene
    Ref<DataDoll> datadoll;
    Ref<SceneObject> current_doll;
    Ref<Doll> select_girl;
    Ref<SceneObject> select_bg;
    int id_girl = 0;
    int id_boy = 0;

    // ---- couple and girl selection
    void BtnPlusCouple();
    void BtnCouplePress(SceneObject* obj);
    void DeleteCouple(SceneObject* obj);
    void ShowDataDoll(SceneObject* doll);
    void Yes();
    void No();
    void BtnIconPerson(SceneObject* scroll);
    void BtnGo();
    void BtnOkCity();
    void BtnBack();
    void BtnGoEnumCouple();
    void ResetDollSelection();

    // ---- cities
    void CheckingLockCity();
    void BtnCity(SceneObject* bg);
    void BtnCityAnim(SceneObject* btn);
    void BtnExitEnumCityes();

    // The girl template at `girlNumber` of `girls`; a number outside the list is clamped, with an error line.
    Doll* GirlAt(int girlNumber) const;

    void Start() override;
    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    void OnDeleteAnswer(const Ref<SceneObject>& element, bool need_delete);
    // The chosen girl's card carries its mark, the others none (nullptr: no girl chosen).
    void MarkChosenGirl(const DataDoll* chosen);
    // Listens for the end of a couple's dressing on the dress-up controller: the one on this object, else the
    // scene's. Once.
    void ListenToDressUp();
    // The couple is left: back to the couple list, with the girl's icon hidden and the city counter checked.
    void OnCoupleEnded();

    Ref<GameDressUp> dressUp_;
    int endedSubscription_ = 0;
};
