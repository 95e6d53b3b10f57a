#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

class AudioSource;

// The jury show: four jurors rate the couple from 1 to 5 stars, the stars fly one juror at a time onto a
// diadem of 20 slots, and the total decides the prize: exactly 15 a crown, more a crown and a present with
// the stars above 15 flying on to a cavalier. The show's animator plays the juror turns and calls the
// handlers below by name; the handlers keep the state the turns share.
class RaitingManager : public Component {
    COMPONENT_TYPE(RaitingManager)
public:
    static constexpr int kJurors = 4;
    static constexpr int kStars = 5;
    static constexpr int kCrownTotal = 15;

    std::vector<Ref<SceneObject>> stars;  // the current juror's score, kStars pictures
    std::vector<Ref<SceneObject>> avas;  // one per juror; child r-1 is the face for r stars
    std::vector<int> raitings_jury = std::vector<int>(kJurors, 1);
    std::vector<Ref<SceneObject>> starsOnDiadem;  // kJurors * kStars slots
    std::vector<Ref<SceneObject>> starsOnCavaler;  // kStars slots, each with a StarCabaleros
    std::array<float, kStars> pos_x{}, pos_y{}, scale_x{}, scale_y{};
    int contStarsOnDiadem = 0;  // T, the stars given so far
    Ref<SceneObject> model;  // its animator has "modelSize"
    int amount_test = 15;
    Ref<SceneObject> panelUI;
    Ref<SceneObject> diademMessage;
    Ref<SceneObject> cabalerosDialog;
    int speedStars = 600;  // canvas units per second
    std::vector<Ref<SceneObject>> cabaleros;
    std::vector<Ref<SceneObject>> cities;
    bool endRate = false;
    Ref<SceneObject> btn_GO_rate;

    static int index_city;
    static RaitingManager* Instance;

    void RateMaker(int amount);
    void ChekMuzic();
    void BtnGO_Rate(SceneObject* button);
    void Raiting();
    void GetEmoji();
    void ClearRaiting();
    void ShowStarsOnDiadem();
    void EndRate();
    void ShowUI_Podium();
    void ShowCabaleros();
    void GGG();
    void BtnBackInDollSelection();
    void BtnGoPersonalArea_Diadem();
    void BtnGoPersonalArea_Cabaleros();

    // For tests and the benchmark: whether the current juror's stars are flying, and how many jurors rated.
    bool FlyingStars() const { return fly_stars; }
    int JurorsDone() const { return cont; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Sequence ShoeBtnRate();
    Sequence ShowCroneOnHead();
    Sequence AnimUI();
    Sequence FlyStarsCabaleros(int contStars);
    void SetShowFlag(const char* flag, bool value);
    void SetModelSize(bool value);
    void LeaveFor(const char* scene);

    bool fly_stars = false;
    int cont = 0;
    int lastContStarsOnDiadem = 0;
    bool outcomeStarted = false;
};
