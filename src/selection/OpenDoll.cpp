/*
 * Runs the screen where a couple is picked or made, given a city and started. A new couple goes
 * from BtnPlusCouple through ShowDataDoll and Yes to BtnGo, a saved one enters at BtnCouplePress;
 * both meet in the city panel, where BtnCity stores the background and BtnOkCity registers or
 * reads the save and starts the dress-up. The new_couple_pressed preference tells the two paths
 * apart, and break_city_ decides whether opening the city panel counts a visit. Deletion runs
 * separately, through a dialog whose answer comes back later.
 */
#include "selection/OpenDoll.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "appearance/DollImgLoading.h"
#include "appearance/PortraitFiles.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/GameDressUp.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "podium/DataAchives.h"
#include "podium/PodiumManager.h"
#include "progression/BGRewardsGetShow.h"
#include "progression/Panel_BG_Rewards.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "saves/SaveManager.h"
#include "selection/ButtonCouples.h"
#include "selection/DataDoll.h"
#include "selection/DialogDeleteCouple.h"

DEFINE_TYPE(OpenDoll, TypeBuilder<OpenDoll>("OpenDoll")
                          .Base<CheckedBehaviour>()
                          .Field("win_preview", &OpenDoll::win_preview)
                          .Field("name_text", &OpenDoll::name_text)
                          .Field("age_text", &OpenDoll::age_text)
                          .Field("amplua_text", &OpenDoll::amplua_text)
                          .Field("hobby_text", &OpenDoll::hobby_text)
                          .Field("ava", &OpenDoll::ava)
                          .Field("girlaudioSource", &OpenDoll::girlaudioSource)
                          .Field("icon_girl", &OpenDoll::icon_girl)
                          .Field("default_icon_girl", &OpenDoll::default_icon_girl)
                          .Field("btn_go", &OpenDoll::btn_go)
                          .Field("scroll_girls", &OpenDoll::scroll_girls)
                          .Field("scroll_couples", &OpenDoll::scroll_couples)
                          .Field("panel_enum_cityes", &OpenDoll::panel_enum_cityes)
                          .Field("btn_ok_city", &OpenDoll::btn_ok_city)
                          .Field("city_glow", &OpenDoll::city_glow)
                          .Field("lock_cityes", &OpenDoll::lock_cityes, CanBeEmpty)
                          .Field("panelBGRewards", &OpenDoll::panelBGRewards, CanBeNull)
                          .Field("bGRewardsGetShow", &OpenDoll::bGRewardsGetShow, CanBeNull)
                          .Field("girls", &OpenDoll::girls)
                          .Field("dialog_delete_couple", &OpenDoll::dialog_delete_couple)
                          .Field("areaForClickOnButtonGo", &OpenDoll::areaForClickOnButtonGo, CanBeNull)
                          .Field("newCoupleBoyNumber", &OpenDoll::newCoupleBoyNumber, CanBeZero)
                          .Field("datadoll", &OpenDoll::datadoll, HiddenFromDesigner)
                          .Field("current_doll", &OpenDoll::current_doll, HiddenFromDesigner)
                          .Field("select_girl", &OpenDoll::select_girl, HiddenFromDesigner)
                          .Field("select_bg", &OpenDoll::select_bg, HiddenFromDesigner)
                          .Method("BtnPlusCouple", &OpenDoll::BtnPlusCouple)
                          .Method("BtnCouplePress", &OpenDoll::BtnCouplePress)
                          .Method("DeleteCouple", &OpenDoll::DeleteCouple)
                          .Method("ShowDataDoll", &OpenDoll::ShowDataDoll)
                          .Method("Yes", &OpenDoll::Yes)
                          .Method("No", &OpenDoll::No)
                          .Method("BtnIconPerson", &OpenDoll::BtnIconPerson)
                          .Method("BtnGo", &OpenDoll::BtnGo)
                          .Method("BtnOkCity", &OpenDoll::BtnOkCity)
                          .Method("BtnBack", &OpenDoll::BtnBack)
                          .Method("BtnGoEnumCouple", &OpenDoll::BtnGoEnumCouple)
                          .Method("ResetDollSelection", &OpenDoll::ResetDollSelection)
                          .Method("CheckingLockCity", &OpenDoll::CheckingLockCity)
                          .Method("BtnCity", &OpenDoll::BtnCity)
                          .Method("BtnCityAnim", &OpenDoll::BtnCityAnim)
                          .Method("BtnExitEnumCityes", &OpenDoll::BtnExitEnumCityes))

namespace {
// Switches the object that carries the component, not the component itself; an unset handle is
// passed over.
template <class C>
void ShowOwner(const Ref<C>& c, bool on) {
    if (C* x = c.Get()) ShowObject(x->Owner(), on);
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* x = t.Get()) x->text = s;
}

// A picture's name is its file name without the folder and the extension.
std::string SpriteName(const std::shared_ptr<Sprite>& s) {
    if (!s) return "";
    // A path such as "icons/select_icon_1.png" gives "select_icon_1", the form in which the
    // placeholder is compared.
    return std::filesystem::path(s->path).stem().string();
}

// The placeholder of the selected-girl icon: while it shows, no girl is chosen and Go stays hidden.
constexpr const char* kPlaceholderIconName = "select_icon_1";

// Logs which action needed the controller and returns null, so a caller only has to stop.
GameDressUp* DressUp(const char* what) {
    if (!GameDressUp::Instance()) Log::Error(std::string("OpenDoll: ") + what + " needs the dress-up controller, and this scene has none");
    return GameDressUp::Instance();
}

// The search climbs through the parents, so a control nested inside an element leads to that
// element's couple as well.
DataAchives* ElementOf(SceneObject* obj, const char* what) {
    DataAchives* d = obj ? obj->GetComponentInParent<DataAchives>() : nullptr;
    if (!d)
        Log::Error(std::string("OpenDoll: ") + what + ": the pressed control is in no podium element (no DataAchives on it or above it)");
    return d;
}
}  // namespace

// ---------------------------------------------------------------- creation

void OpenDoll::OnAwake() {
    // A missing reference would only show as a control that does nothing: name each one now.
    for (const FieldInfo& f : Type().fields) {
        // Only references that a designer can set and that are not marked as optional are tested.
        // Arrays are skipped whole; an empty `girls`, for instance, is reported by GirlAt when a
        // saved couple needs it.
        if (!f.DesignerSettable() || f.Has(CanBeNull) || f.ops.isArray || !f.ops.inspect) continue;
        if (f.ops.kind != FieldKind::ObjectRef && f.ops.kind != FieldKind::ComponentRef && f.ops.kind != FieldKind::Sprite) continue;
        if (!f.ops.inspect(f.access(this)).AsBool())
            Log::Error(f.name + " is not set in " + PrintScriptLocation() + ". Set it in the scene data");
    }
    ListenToDressUp();
}

// The controller may come to life after this component on the same object; by the first frame it has.
void OpenDoll::Start() { ListenToDressUp(); }

void OpenDoll::OnDestroy() {
    // The subscription is taken back from the controller it was made on, which need not be the
    // current instance. If that controller is already gone, there is nothing to undo.
    if (GameDressUp* game = dressUp_.Get()) game->OnDressingEnded.Unsubscribe(endedSubscription_);
    endedSubscription_ = 0;
}

void OpenDoll::ListenToDressUp() {
    // OnAwake and Start both come here. The first call that finds a controller subscribes, and its
    // nonzero id turns later calls away, so the end of a dressing is not handled twice. A call
    // that finds none leaves the id at 0 and may be repeated.
    if (endedSubscription_) return;
    GameDressUp* game = Owner() ? Owner()->GetComponent<GameDressUp>() : nullptr;
    if (!game) game = GameDressUp::Instance();
    if (!game) return;
    dressUp_ = game;
    Ref<OpenDoll> self(this);
    endedSubscription_ = game->OnDressingEnded.Subscribe([self] {
        if (self) self->OnCoupleEnded();
    });
}

void OpenDoll::OnCoupleEnded() {
    ResetDollSelection();
    if (Image* icon = icon_girl.Get()) ShowObject(icon->Owner(), false);
    // Counts a city visit only if break_city_ is back at 0 by now; the methods here set that flag
    // to 1 and leave the return to 0 to others.
    CheckingLockCity();
}

// ---------------------------------------------------------------- couples and girls

void OpenDoll::BtnPlusCouple() {
    Preferences::SetInt(PrefKeys::create_new_couple, 1);
    // The reset leaves the couple list showing and the girl list hidden, so the switch between
    // them has to come after it.
    ResetDollSelection();
    ShowObject(scroll_couples, false);
    ShowObject(scroll_girls, true);
    if (Image* icon = icon_girl.Get()) {
        ShowObject(icon->Owner(), true);
        icon->sprite = default_icon_girl;
    }
    MarkChosenGirl(nullptr);
    // The step comes before save_count is read, so that current_save is taken from the count after
    // it; BtnBack makes the opposite step.
    Prefs::step_save_count(1);
    Prefs::current_save(Prefs::save_count());
    Prefs::new_couple_pressed(1);
    Log::Info("current_save = " + std::to_string(Prefs::current_save()));
}

void OpenDoll::ShowDataDoll(SceneObject* doll) {
    DataDoll* d = doll ? doll->GetComponent<DataDoll>() : nullptr;
    if (!d) {
        Log::Error("OpenDoll: ShowDataDoll needs a girl entry with a DataDoll");
        return;
    }
    // The girl is only remembered as a candidate here. select_girl and id_girl change in Yes, so
    // closing the preview with No leaves an earlier choice in force.
    datadoll = d;
    current_doll = doll;
    ShowObject(win_preview, true);
    SetText(name_text, d->name_doll.Text());
    SetText(age_text, std::to_string(d->ageDoll));
    SetText(amplua_text, d->amplua_doll.Text());
    SetText(hobby_text, d->hobby_text.Text());
    if (Image* img = ava.Get()) img->sprite = d->ava;
    if (AudioSource* voice = girlaudioSource.Get()) {
        voice->clip = d->snicker;
        voice->Play();
    }
    if (!Prefs::IsTutor_Complete()) ShowObject(areaForClickOnButtonGo, true);
}

void OpenDoll::Yes() {
    ShowObject(win_preview, false);
    DataDoll* d = datadoll.Get();
    if (!d) {
        Log::Error("OpenDoll: Yes without a girl in the preview; nothing is chosen");
        return;
    }
    // The icon takes the picture from the preview, which ShowDataDoll set to this girl's; without
    // a preview image the entry's own picture serves.
    if (Image* icon = icon_girl.Get()) icon->sprite = ava ? ava->sprite : d->ava;
    select_girl = d->template_doll;
    id_girl = d->id;
    // A saved couple finds its girl by her number in `girls`: a list out of step with the girls' ids would
    // bring another girl back next time.
    if (id_girl < 0 || id_girl >= static_cast<int>(girls.size()) || girls[static_cast<size_t>(id_girl)] != select_girl)
        Log::Error("OpenDoll: girl " + std::to_string(id_girl) + " (" + (current_doll ? current_doll->name : std::string("?")) +
                   ") is not entry " + std::to_string(id_girl) + " of girls; order girls by DataDoll.id");
    // The icon's picture name decides: a girl whose picture is the placeholder itself would not
    // bring up Go. With no icon set there is nothing to compare, and Go shows.
    if (!icon_girl || SpriteName(icon_girl->sprite) != kPlaceholderIconName) ShowOwner(btn_go, true);
    MarkChosenGirl(d);
}

// Lights the mark of the one matching entry and puts out the others in the same pass. Null equals
// no entry, so passing it clears all the marks.
void OpenDoll::MarkChosenGirl(const DataDoll* chosen) {
    if (SceneObject* list = scroll_girls.Get())
        for (DataDoll* girl : list->GetComponentsInChildren<DataDoll>(true))
            if (SceneObject* mark = girl->chosenMark.Get()) mark->SetActive(girl == chosen);
}

void OpenDoll::No() { ShowObject(win_preview, false); }

void OpenDoll::BtnIconPerson(SceneObject* scroll) {
    // Hiding comes first, so that a call with the girl list itself as the argument still ends with
    // it visible.
    ShowObject(scroll_girls, false);
    ShowObject(scroll, true);
}

void OpenDoll::BtnBack() {
    // BtnOkCity picks its branch by this flag: left at 1, a saved couple chosen next would be
    // handled as a new one.
    Prefs::new_couple_pressed(0);
    ShowObject(scroll_girls, false);
    ShowObject(scroll_couples, true);
    if (Image* icon = icon_girl.Get()) {
        icon->sprite = default_icon_girl;
        ShowObject(icon->Owner(), false);
    }
    ShowOwner(btn_go, false);
    MarkChosenGirl(nullptr);
    Prefs::step_save_count(-1);
}

void OpenDoll::BtnCouplePress(SceneObject* obj) {
    DataAchives* element = ElementOf(obj, "BtnCouplePress");
    GameDressUp* game = DressUp("BtnCouplePress");
    if (!element || !game) return;
    // BtnOkCity reads the save by this id, so it has to be set before the player can confirm a
    // city.
    game->current_couple_id = element->couple_id;
    Prefs::current_save(element->couple_id);
    ShowObject(panel_enum_cityes, true);
    // Opening the panel counts a city visit while break_city_ is 0. The check then sets the flag
    // itself, so later openings only refresh the reward marks.
    CheckingLockCity();
    Prefs::break_city_(1);
}

void OpenDoll::BtnGo() {
    ShowObject(panel_enum_cityes, true);
    CheckingLockCity();
    Prefs::break_city_(1);
}

// Turns the girl number of a save into her doll. A number outside the list is pulled to the
// nearest entry: with four girls, 7 starts girl 3 and -2 starts girl 0. Null comes back for an
// empty list, and also when the entry found is itself unset.
Doll* OpenDoll::GirlAt(int girlNumber) const {
    if (girls.empty()) {
        Log::Error("OpenDoll: girls is empty; no girl to start");
        return nullptr;
    }
    const int last = static_cast<int>(girls.size()) - 1;
    if (girlNumber < 0 || girlNumber > last) {
        const int clamped = std::clamp(girlNumber, 0, last);
        Log::Error("OpenDoll: girl number " + std::to_string(girlNumber) + " names no entry of girls (0 to " + std::to_string(last) +
                   "); girl " + std::to_string(clamped) + " is started");
        girlNumber = clamped;
    }
    return girls[static_cast<size_t>(girlNumber)].Get();
}

void OpenDoll::BtnOkCity() {
    GameDressUp* game = DressUp("BtnOkCity");
    if (!game) return;
    int pic = 0;
    if (Prefs::new_couple_pressed() == 1) {
        if (!select_girl) {
            Log::Error("OpenDoll: no girl is chosen for the new couple; no couple is registered");
            return;
        }
        const int id = SaveManager::AddSave(newCoupleBoyNumber, id_girl, 0);
        // An id of zero or below counts as a failed registration. Leaving here keeps
        // current_couple_id and the stored boy number as they were, and the city panel stays open.
        if (id <= 0) return;
        game->current_couple_id = id;
        // Reading the new save back fills id_boy, which choosing a girl never sets and which the
        // boy's tabs need below.
        SaveManager::ReadSave(id, id_boy, id_girl, pic);
    } else {
        SaveManager::ReadSave(game->current_couple_id, id_boy, id_girl, pic);
        select_girl = GirlAt(id_girl);
    }
    // Mend: the boy's tabs follow the couple being started, new or saved; "enum_boy" used to be written for
    // saved couples only, so a new couple's boy was shown whatever list the last one had.
    Preferences::SetInt(PrefKeys::enum_boy, id_boy);

    if (Image* icon = icon_girl.Get(); icon && select_girl) icon->sprite = select_girl->ava;

    EquippableItem* background = nullptr;
    if (SceneObject* bg = select_bg.Get()) {
        background = bg->GetComponent<EquippableItem>();
        if (!background) Log::Error("OpenDoll: the chosen city " + bg->name + " has no EquippableItem; the default background stays");
    } else {
        Log::Info("OpenDoll: no city chosen; the default background stays");
    }
    if (background) {
        // Entry 0 is the background's place. An empty list is grown to one entry so that the
        // assignment stays in bounds; further default items are left alone.
        if (game->itemsEquippedByDefault.empty()) game->itemsEquippedByDefault.resize(1);
        game->itemsEquippedByDefault[0] = background;
    }

    // The couple id, the boy number and the background are all stored before this call, so the
    // start can work with this couple's values and not the previous one's.
    game->StartGameWithDoll(select_girl.Get());
    Prefs::amountrate(0.0f);
}

// Starts with the girl selected last; unlike BtnOkCity it neither registers nor reads a save and
// leaves the background as it is.
void OpenDoll::BtnGoEnumCouple() {
    if (GameDressUp* game = DressUp("BtnGoEnumCouple")) game->StartGameWithDoll(select_girl.Get());
}

// Resets only what is visible: select_girl, id_girl and select_bg keep their values, so code after
// it must not take them as cleared.
void OpenDoll::ResetDollSelection() {
    ShowObject(scroll_girls, false);
    ShowObject(scroll_couples, true);
    ShowObject(panel_enum_cityes, false);
    ShowObject(btn_ok_city, false);
    ShowOwner(btn_go, false);
}

void OpenDoll::DeleteCouple(SceneObject* obj) {
    DialogDeleteCouple* dialog = dialog_delete_couple.Get();
    if (!dialog) {
        Log::Error("OpenDoll: dialog_delete_couple is not set; the couple is not deleted");
        return;
    }
    // The element may be gone by the time the player answers: both are held by handles.
    Ref<SceneObject> element(obj);
    Ref<OpenDoll> self(this);
    auto answer = [self, element](bool need_delete) {
        if (OpenDoll* o = self.Get()) o->OnDeleteAnswer(element, need_delete);
    };
    // The question shows the couple it is about: the picture its element shows (its portrait, or the default).
    std::shared_ptr<Sprite> picture;
    Color tint;
    if (DataAchives* data = obj ? obj->GetComponentInParent<DataAchives>() : nullptr)
        if (auto* loading = data->GetComponent<DollImgLoading>())
            for (Image* img : {loading->imagePrg.Get(), loading->imageDef.Get()})
                if (img && img->Owner()->ActiveInHierarchy() && img->sprite) {
                    // The first image that is active and has a sprite wins, with imagePrg tried
                    // before imageDef. If neither qualifies, the picture stays empty and the
                    // dialog hides its own image.
                    picture = img->sprite;
                    tint = img->color;
                    break;
                }
    // Show returns at once, with nothing deleted yet; the work is done in OnDeleteAnswer when a
    // button is pressed.
    dialog->Show(answer, picture, tint);
}

void OpenDoll::OnDeleteAnswer(const Ref<SceneObject>& element, bool need_delete) {
    if (!need_delete) {
        // Kept: the revealed delete button goes away again and the couple can be chosen at once.
        if (DataAchives* data = element ? element->GetComponentInParent<DataAchives>() : nullptr)
            for (auto* b : data->Owner()->GetComponentsInChildren<ButtonCouples>()) b->DismissDelete();
        return;
    }
    DataAchives* data = ElementOf(element.Get(), "DeleteCouple");
    if (!data) return;
    const int coupleId = data->couple_id;
    // The save and the portrait go first and the list is rebuilt last, so that the rebuild works
    // from what is left.
    SaveManager::DeleteSave(coupleId);

    // The portrait's path is also the name of the background lane waited on below, so a writer has
    // to queue under the very same string for the wait to cover it.
    const std::string portrait = DollImgLoading::CreateCoupleImagePath(coupleId);
    // A write of the portrait still under way would bring the file back after the deletion.
    Engine::Current().Background().WaitLane(portrait);
    bool missing = false;
    std::string error;
    // A failed removal is logged and the method goes on: the save is already deleted, so the list
    // has to be rebuilt in any case.
    if (!PortraitFiles::Remove(portrait, missing, error)) Log::Error("OpenDoll: " + error);
    if (missing) Log::Error("ERROR");

    if (PodiumManager::instance()) PodiumManager::instance()->LoadPodiums();
    else Log::Error("OpenDoll: no couple list in this scene to rebuild after a deletion");
}

// ---------------------------------------------------------------- cities

void OpenDoll::CheckingLockCity() {
    int citycont = Preferences::GetInt(PrefKeys::citycont);
    Log::Info("CITYCONT = " + std::to_string(citycont));
    if (citycont < 0) {
        Log::Error("OpenDoll: citycont is " + std::to_string(citycont) + "; counted from 0");
        citycont = 0;
    }
    Log::Info("global_city_count = " + std::to_string(Preferences::GetInt(PrefKeys::global_city_count)));

    Panel_BG_Rewards* panel = panelBGRewards.Get();
    BGRewardsGetShow* flyIn = bGRewardsGetShow.Get();
    if (Prefs::break_city_() == 0) {
        // Five counted visits fill the counter and the next one pays out: 4 becomes 5, and the
        // visit that finds 5 removes the key and gives the reward. That visit itself does not
        // count toward the following round.
        if (citycont >= 5) {
            Preferences::DeleteKey(PrefKeys::citycont);
            int won = Preferences::GetInt(PrefKeys::global_city_count);
            if (won < 0) {
                Log::Error("OpenDoll: global_city_count is " + std::to_string(won) + "; counted from 0");
                won = 0;
            }
            // A reward that the panel has not shown yet doesn't hold the next one back: the fly-in plays and
            // the count goes on; the panel keeps the older one as the next to open.
            if (flyIn) flyIn->ShowNewBGReward(won);
            if (panel && !panel->isShowBgReward) panel->ShowNewBGReward(won);
            // The count before the raise is the index of the reward just given, so the first
            // reward is 0 and leaves a count of 1. At the largest int the count stays put, because
            // adding to it would overflow.
            if (won < std::numeric_limits<int>::max()) Preferences::SetInt(PrefKeys::global_city_count, won + 1);
        } else {
            Preferences::SetInt(PrefKeys::citycont, citycont + 1);
        }
        Prefs::break_city_(1);
    }

    // Re-mark every reward won so far; the fly-in's list runs one entry behind the panel's. Indices past both
    // lists mark nothing, so a count grown beyond them (or a damaged one) costs no more calls than the lists hold.
    const int won = Preferences::GetInt(PrefKeys::global_city_count);
    int marks = 0;
    if (panel) marks = std::max(marks, static_cast<int>(panel->rewards.size()));
    // One is added because the fly-in is marked at k - 2: with three entries, k has to reach 4 to
    // mark the last one, index 2.
    if (flyIn) marks = std::max(marks, static_cast<int>(flyIn->rewards.size()) + 1);
    // With two rewards won, k = 1 marks panel entry 0 and hands the fly-in -1, and k = 2 marks
    // panel entry 1 and fly-in entry 0. A zero or negative count makes no pass.
    for (int k = 1; k <= std::min(won, marks); ++k) {
        if (panel) panel->RewardAlreadyOpen(k - 1);
        if (flyIn) flyIn->OpenReward(k - 2);
    }

    // The locks are hidden whatever the counters say; neither the visits nor the rewards decide
    // which cities are open.
    for (auto& lock : lock_cityes) ShowObject(lock, false);
}

void OpenDoll::BtnCity(SceneObject* bg) {
    // BtnOkCity takes the background item from this object. The choice outlives a closed panel and
    // holds until another call replaces it.
    select_bg = bg;
    // The restore of a saved outfit puts the background of the city chosen now on it.
    if (GameDressUp::Instance()) GameDressUp::Instance()->chosenCity = bg;
}

void OpenDoll::BtnCityAnim(SceneObject* btn) {
    for (auto& glow : city_glow) ShowObject(glow, false);
    if (btn) {
        // Off and on again, so that its appearance animation starts over.
        btn->SetActive(false);
        btn->SetActive(true);
        // The new highlight is found as the button's first child, while old ones are put out
        // through city_glow. The list therefore has to contain those children, or an earlier
        // city's highlight would stay lit.
        if (SceneObject* highlight = btn->Child(0)) highlight->SetActive(true);
    }
    ShowObject(btn_ok_city, true);
}

// Closes the panel without undoing anything: the chosen background stays selected, and a visit
// counted when the panel opened remains counted.
void OpenDoll::BtnExitEnumCityes() {
    ShowObject(btn_ok_city, false);
    ShowObject(panel_enum_cityes, false);
}
