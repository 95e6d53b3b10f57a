#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class AudioSource;
class Image;
class Text;
struct Sprite;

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
    // What the player reads of the verdict (each may be absent): every juror's stars on the desk, shown with the
    // juror's face; the running total against the crown's 15; the verdict line on the end panel; and what the
    // cavalier brings, the picture of the present just won.
    std::vector<Ref<SceneObject>> jurorScores;  // shown; the first Text on or under each gets the stars
    Ref<Text> totalText;
    Ref<Text> verdictText;
    Ref<Image> cabalerosGift;
    std::vector<std::shared_ptr<Sprite>> presentPictures;

    // The running engine's: the city the show takes place in (the air map sets it), and the show awake, or null.
    static int& index_city();
    static RaitingManager* Instance();

    // The jury's total for an outfit score: the score clamped to 4..20, whatever the draw.
    static int JuryTotalFor(int amount);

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
    void ShowTotal();

    bool fly_stars = false;
    int cont = 0;
    int lastContStarsOnDiadem = 0;
    bool outcomeStarted = false;
};
