#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// The air map: the cities on a map and a flight to the chosen one. Each start of the map counts a city visit
// on the same counter as the city panel, without a rating and without a reward.
class AirMapManager : public Component {
    COMPONENT_TYPE(AirMapManager)
public:
    // The running engine's map awake, or null.
    static AirMapManager* Instance();

    Ref<SceneObject> panel_pressa;  // hidden for the flight, with UI
    Ref<SceneObject> UI;
    Ref<SceneObject> panel_airmap;  // the flight panel; its animator has one flag per city name
    Ref<SceneObject> btn_fly;
    std::vector<Ref<SceneObject>> btn_cityes_lock;
    Ref<SceneObject> btn_milan;
    // The highlight of each city button, in the order of the city indices: the chosen city shows its own.
    std::vector<Ref<SceneObject>> city_glow;

    std::string name_city;  // the chosen city, also the name of its flight flag

    void BtnCity(std::string name_city_);
    void BtnCity_2(int index_city);
    void BtnFly();
    void BtnBack();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
