#include "app/Registration.h"

// Item and doll model
#include "core/Doll.h"
#include "core/DynamicSprite.h"
#include "core/DynamicUnloader.h"
#include "core/EquippableItem.h"
#include "core/EquippableItemGroup.h"
#include "core/EquippableItemGroupList.h"
#include "core/Hidden.h"
#include "core/Hiding.h"

// Dress-up controller, panels and touches
#include "core/BtnItem.h"
#include "core/CamSize.h"
#include "core/DistanceToCentr.h"
#include "core/GameDressUp.h"
#include "core/SelectionOrdering.h"
#include "core/TouchScreen.h"

// Colours, outfit checks, voice, sound and presentation
#include "appearance/ChangedIcons.h"
#include "appearance/CheckDiadem.h"
#include "appearance/CheckItemComplect.h"
#include "appearance/ClorChange.h"
#include "appearance/ColorPanelItems.h"
#include "appearance/DollTabMarks.h"
#include "appearance/DressingHistory.h"
#include "appearance/Eyes_Eyelids.h"
#include "core/DollVoice.h"
#include "core/OutfitCheck.h"
#include "core/OutfitRandomizer.h"
#include "core/VariantPanel.h"
#include "sound/AudioS.h"
#include "sound/BtnMusic.h"
#include "sound/CameraAudioListner.h"
#include "sound/Music.h"
#include "sound/PreloaderMusic.h"
#include "sound/SoudsStarter.h"
#include "sound/backg.h"

// Portraits, podium, achievements, background rewards
#include "appearance/CashImageDoll.h"
#include "appearance/DollImgLoading.h"
#include "platform/scene/ObjectActivator.h"
#include "platform/scene/SceneCall.h"
#include "platform/ui/BackButton.h"
#include "podium/Chest.h"
#include "podium/DataAchives.h"
#include "podium/EndAnimations.h"
#include "podium/HallPlace.h"
#include "podium/PodiumManager.h"
#include "podium/PodiumStarter.h"
#include "podium/ShowAchiv.h"
#include "podium/ShowAchiveOnPodium.h"
#include "progression/BGRewardsGetShow.h"
#include "progression/ItemForStars.h"
#include "progression/MotionEventHangler.h"
#include "progression/Panel_BG_Rewards.h"
#include "progression/Rate.h"

// Couples, couple selection, cities, texts
#include "platform/ui/Localization.h"
#include "saves/StoreNotice.h"
#include "selection/AirMapManager.h"
#include "selection/ButtonCouples.h"
#include "selection/DataDoll.h"
#include "selection/DialogDeleteCouple.h"
#include "selection/MoveBgAirplane.h"
#include "selection/OpenDoll.h"

// Tutorial and screenshots
#include "core/StartupHooks.h"
#include "platform/render/ScreenshotExporter.h"
#include "screenshots/ScreenPopupLocalize.h"
#include "screenshots/ScreenshotButton.h"
#include "screenshots/ScreenshotsMaker.h"
#include "screenshots/screenlook.h"
#include "tutorial/SimpleTutor.h"
#include "tutorial/SkipTutorButton.h"
#include "tutorial/TutoPart.h"
#include "tutorial/TutoPartPressButton.h"
#include "tutorial/TutoPartPressButtonOnScroll.h"
#include "tutorial/TutoPartScroll.h"
#include "tutorial/TutoPartShowAnimUntilEnd.h"
#include "tutorial/TutoPartShowOneTimeInCount.h"
#include "tutorial/TutorBrain.h"
#include "tutorial/TutorPointer.h"
// The jury show and the personal area
#include "core/CheckedBehaviour.h"
#include "core/Game.h"
#include "core/ItemLock.h"
#include "core/MainActivity.h"
#include "core/PortraitMaker.h"
#include "core/Preloader.h"
#include "core/RecolourPanel.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/SpriteCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/RaitingManager.h"
#include "progression/StarCabaleros.h"
#include "progression/UnLockPresents_Crown.h"

void RegisterComponentTypes() {
    // Six types below are registered for designer data, with their unit tests, but placed in no generated scene; a
    // scene may use them:
    //   CamSize                   the portrait-view camera animation would fight the dressing room's own framing of
    //                             the camera for each group, which moves the same camera
    //   DynamicSprite             every picture of the generated scenes is named in the scene and released with it
    //                             by the resource unloader; nothing is loaded on demand yet
    //   Music                     the older sound toggle: the sound button (AudioS) is the switch on screen, and two
    //                             switches of the same setting would disagree
    //   SimpleTutor               a second first-run tutorial: it starts on the same condition as the step tutorial
    //                             and ends it by storing "Tutor_Complete", so both cannot be in one game
    //   TutoPartShowAnimUntilEnd  a watch-only tutorial step; every step of the tutorial's list waits for a tap
    //   screenlook                a live preview of the last portrait; no screen shows one (the couple list shows
    //                             each couple's stored picture)
    // Engine
    for (const TypeInfo* t : {&Transform::Type(), &RectTransform::Type(), &Camera::Type(), &SpriteRenderer::Type(), &Canvas::Type(),
                              &Image::Type(), &Text::Type(), &Button::Type(), &OpacityGroup::Type(), &RectMask::Type()})
        TypeRegistry::Register(*t);
    for (const TypeInfo* t :
         {&ScrollView::Type(), &HorizontalLayout::Type(), &Slider::Type(), &Animator::Type(), &ParticleEffect::Type(), &Collider2D::Type(),
          &BoxCollider2D::Type(), &SpriteCollider2D::Type(), &AudioSource::Type(), &SceneSwitch::Type()})
        TypeRegistry::Register(*t);
    AudioClips::InstallSceneLoaderHook();
    // Game
    for (const TypeInfo* t : {&CheckedBehaviour::Type(), &Game::Type(), &Preloader::Type(), &MainActivity::Type(), &ItemLock::Type(),
                              &PortraitMaker::Type(), &RecolourPanel::Type()})
        TypeRegistry::Register(*t);
    // Item and doll model
    for (const TypeInfo* t : {&EquippableItem::Type(), &EquippableItemGroup::Type(), &EquippableItemGroupList::Type(), &Hidden::Type(),
                              &Hiding::Type(), &DynamicSprite::Type(), &DynamicUnloader::Type(), &Doll::Type()})
        TypeRegistry::Register(*t);
    // Dress-up controller, panels and touches
    for (const TypeInfo* t : {&GameDressUp::Type(), &TouchScreen::Type(), &BtnItem::Type(), &DistanceToCentr::Type(),
                              &SelectionOrdering::Type(), &CamSize::Type(), &DressingHistory::Type(), &OutfitRandomizer::Type()})
        TypeRegistry::Register(*t);
    // Colours, outfit checks, voice, sound and presentation
    for (const TypeInfo* t :
         {&ClorChange::Type(), &ColorPanelItems::Type(), &DollTabMarks::Type(), &ChangedIcons::Type(), &Eyes_Eyelids::Type(),
          &CheckItemComplect::Type(), &CheckDiadem::Type(), &DollVoice::Type(), &DollVoice::RunnerType(), &BtnMusic::Type(),
          &CameraAudioListner::Type(), &AudioS::Type(), &Music::Type(), &PreloaderMusic::Type(), &SoudsStarter::Type(), &backg::Type()})
        TypeRegistry::Register(*t);
    // Portraits, podium, achievements, background rewards
    for (const TypeInfo* t : {&CashImageDoll::Type(), &DollImgLoading::Type(), &DataAchives::Type(), &ShowAchiveOnPodium::Type(),
                              &ShowAchiv::Type(), &Chest::Type(), &HallPlace::Type(), &PodiumManager::Type(), &PodiumStarter::Type(),
                              &EndAnimations::Type(), &BGRewardsGetShow::Type(), &CorRunner::Type(), &Panel_BG_Rewards::Type(),
                              &ObjectActivator::Type(), &BackButton::Type(), &SceneCall::Type()})
        TypeRegistry::Register(*t);
    // Rating and the items earned with stars
    for (const TypeInfo* t : {&Rate::Type(), &ItemForStars::Type(), &MotionEventHangler::Type()}) TypeRegistry::Register(*t);
    // Couples, couple selection, cities, texts
    for (const TypeInfo* t : {&OpenDoll::Type(), &DataDoll::Type(), &ButtonCouples::Type(), &DialogDeleteCouple::Type(),
                              &AirMapManager::Type(), &MoveBgAirplane::Type(), &LocalizedText::Type(), &StoreNotice::Type()})
        TypeRegistry::Register(*t);
    // Tutorial and screenshots
    for (const TypeInfo* t : {&TutoPart::Type(), &TutoPartPressButton::Type(), &TutoPartPressButtonOnScroll::Type(),
                              &TutoPartScroll::Type(), &TutoPartShowAnimUntilEnd::Type(), &SkipTutorButton::Type(), &SimpleTutor::Type(),
                              &TutoPartShowOneTimeInCount::Type(), &TutorPointer::Type(), &ScreenshotExporter::Type(),
                              &ScreenshotButton::Type(), &ScreenPopupLocalize::Type(), &ScreenshotsMaker::Type(), &screenlook::Type()})
        TypeRegistry::Register(*t);
    // The preloader starts the tutorial through this hook when it is due.
    TutorialStartSequence() = [](Component&) { return TutorBrain::inst().StartTutor(); };
    // The jury show and the personal area
    for (const TypeInfo* t : {&RaitingManager::Type(), &StarCabaleros::Type(), &UnLockPresents_Crown::Type()}) TypeRegistry::Register(*t);
}
