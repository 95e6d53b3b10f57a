/*
 * Drives the city map: choosing a city, playing the flight to it and returning to the dress-up
 * scene. BtnCity and BtnCity_2 record the choice in two forms, a name that later serves as the
 * animator flag and an index handed to RaitingManager; neither touches the other's, so a complete
 * choice needs both. BtnFly reads only the name. Start moves the stored visit counter on by one
 * step.
 */
#include "selection/AirMapManager.h"

#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progression/RaitingManager.h"
#include "saves/PrefKeys.h"

DEFINE_TYPE(AirMapManager, TypeBuilder<AirMapManager>("AirMapManager")
                               .Base<Component>()
                               .Field("panel_pressa", &AirMapManager::panel_pressa)
                               .Field("UI", &AirMapManager::UI)
                               .Field("panel_airmap", &AirMapManager::panel_airmap)
                               .Field("btn_fly", &AirMapManager::btn_fly)
                               .Field("btn_cityes_lock", &AirMapManager::btn_cityes_lock)
                               .Field("btn_milan", &AirMapManager::btn_milan, CanBeNull)
                               .Field("city_glow", &AirMapManager::city_glow, CanBeEmpty)
                               .Method("BtnCity", &AirMapManager::BtnCity)
                               .Method("BtnCity_2", &AirMapManager::BtnCity_2)
                               .Method("BtnFly", &AirMapManager::BtnFly)
                               .Method("BtnBack", &AirMapManager::BtnBack))

AirMapManager* AirMapManager::Instance() { return Engine::Current().Registered<AirMapManager>(); }

void AirMapManager::Awake() { Engine::Current().Registered<AirMapManager>() = this; }

void AirMapManager::OnDestroy() {
    // The slot is cleared only while it still points here: if another map's Awake has taken it
    // over, that instance must stay registered.
    if (AirMapManager*& instance = Engine::Current().Registered<AirMapManager>(); instance == this) instance = nullptr;
}

void AirMapManager::Start() {
    int citycont = Preferences::GetInt(PrefKeys::citycont);
    if (citycont < 0) {
        Log::Error("AirMapManager: citycont is " + std::to_string(citycont) + "; counted from 0");
        citycont = 0;
    }
    // A stored 4 becomes 5, and the start that finds 5 removes the key instead of counting, so the
    // round after it begins from an absent key.
    if (citycont >= 5) Preferences::DeleteKey(PrefKeys::citycont);
    else Preferences::SetInt(PrefKeys::citycont, citycont + 1);
    for (auto& b : btn_cityes_lock) ShowObject(b, true);
    ShowObject(btn_milan, true);
}

void AirMapManager::BtnCity(std::string name_city_) {
    name_city = std::move(name_city_);
    // Off and on again, so that its appearance animation starts over.
    ShowObject(btn_fly, false);
    ShowObject(btn_fly, true);
}

void AirMapManager::BtnCity_2(int index_city) {
    // The show checks the index against its own cities when it starts.
    RaitingManager::index_city() = index_city;
    for (auto& glow : city_glow) ShowObject(glow, false);
    // With three highlights, indices 0 to 2 light one, while 3 or -1 leaves all of them dark and
    // logs an error. An empty list is allowed and stays silent.
    if (index_city >= 0 && static_cast<size_t>(index_city) < city_glow.size()) ShowObject(city_glow[static_cast<size_t>(index_city)], true);
    else if (!city_glow.empty())
        Log::Error("AirMapManager: city " + std::to_string(index_city) + " has no highlight (there are " +
                   std::to_string(city_glow.size()) + "); none shows");
}

void AirMapManager::BtnFly() {
    ShowObject(panel_pressa, false);
    ShowObject(UI, false);
    ShowObject(panel_airmap, true);
    SceneObject* panel = panel_airmap.Get();
    Animator* anim = panel ? panel->GetComponent<Animator>() : nullptr;
    if (!anim) {
        Log::Error("AirMapManager: panel_airmap has no Animator; the flight to " + name_city + " doesn't play");
        return;
    }
    // Unknown flags are reported by the animator.
    anim->SetBool(name_city, true);
}

void AirMapManager::BtnBack() { Engine::Current().LoadScene("GameDressUp"); }
