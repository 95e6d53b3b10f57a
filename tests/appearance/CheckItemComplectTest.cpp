// The outfit check: star cap, garment list, outfit score and the rate button; and the crowns picture.
#include "DressUpFixture.h"
#include "appearance/CheckDiadem.h"
#include "appearance/CheckItemComplect.h"
#include "core/EquippableItem.h"
#include "platform/core/Application.h"
#include "platform/ui/Image.h"
#include "saves/PrefKeys.h"

namespace {

// The flags say which body parts the piece covers: upper, middle, bottom. The constants below fill
// the fields by position, so their order matters.
struct Piece {
    const char* name;
    bool up = false, mid = false, bottom = false;
    int colour = 0;
    float rate = 0;
};

// Runs the check against a fake controller of couple 5. The outfit tests build worn items with
// Outfit, hand them to Check and read the outcome from the component's fields, the preferences and
// the button's active flag.
class CheckItemComplectTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        FakeGame(5);
        btnRate = Make("BtnRate");
        check = Make("RatePanel")->AddComponent<CheckItemComplect>();
        check->btnRate = Ref<SceneObject>(btnRate);
        Frames(1);
    }
    std::vector<EquippableItem*> Outfit(const std::vector<Piece>& pieces) {
        std::vector<EquippableItem*> out;
        for (const Piece& p : pieces) {
            // The suffix is part of the name the check lists and compares, so expected lists and
            // stored records must carry it too.
            auto* item = Make(std::string(p.name) + "(Clone)")->AddComponent<EquippableItem>();
            item->upper_cloth = p.up;
            item->middle_cloth = p.mid;
            item->bottom_cloth = p.bottom;
            item->colorNumber = p.colour;
            item->value_for_rate = p.rate;
            out.push_back(item);
        }
        return out;
    }

    SceneObject* btnRate = nullptr;
    CheckItemComplect* check = nullptr;
};

// Colour numbers 1 to 6 all differ, so an outfit has as many colours as coloured pieces. The rates
// are exact in binary, so their sums carry no rounding.
const Piece top{"Top", true, false, false, 1, 1.5f};
const Piece skirt{"skirt", false, true, false, 2, 2.0f};
const Piece shoes{"Shoes", false, false, true, 3, 0.5f};
const Piece dress{"Dress", true, true, false, 4, 3.0f};
const Piece necklace{"Necklace", false, false, false, 5, 0.25f};
const Piece ring{"Ring", false, false, false, 6, 0.25f};
const Piece plain{"Belt", false, false, false, 0, 0};

// All three parts covered give 5 and a complete outfit; upper and middle give 4, middle without
// upper 3, the other outfits here 2. Five colours limit the cap to 4 rather than take a star off:
// the complete outfit drops from 5 to 4, while the incomplete one with colours 1, 2, 4, 5 and 6
// keeps its 4. Only pieces that cover a part are listed, in byte order, so the small-letter skirt
// comes last.
TEST_F(CheckItemComplectTest, StarCapComesFromTheCoveredPartsAndTheColours) {
    const struct {
        const char* what;
        std::vector<Piece> outfit;
        int maxStar;
        bool complect;
        std::vector<std::string> clothes;
    } cases[] = {
        {"top, skirt, shoes", {top, skirt, shoes}, 5, true, {"Shoes(Clone)", "Top(Clone)", "skirt(Clone)"}},
        {"top, skirt", {top, skirt}, 4, false, {"Top(Clone)", "skirt(Clone)"}},
        {"skirt, shoes", {skirt, shoes}, 3, false, {"Shoes(Clone)", "skirt(Clone)"}},
        {"skirt", {skirt}, 3, false, {"skirt(Clone)"}},
        {"top, shoes", {top, shoes}, 2, false, {"Shoes(Clone)", "Top(Clone)"}},
        {"accessories", {necklace, ring}, 2, false, {}},
        {"dress listed once", {dress, shoes}, 5, true, {"Dress(Clone)", "Shoes(Clone)"}},
        {"five colours", {top, skirt, shoes, necklace, ring}, 4, true, {"Shoes(Clone)", "Top(Clone)", "skirt(Clone)"}},
        {"four colours and a colourless one",
         {top, skirt, shoes, necklace, plain},
         5,
         true,
         {"Shoes(Clone)", "Top(Clone)", "skirt(Clone)"}},
        {"five colours, incomplete", {top, skirt, dress, necklace, ring}, 4, false, {"Dress(Clone)", "Top(Clone)", "skirt(Clone)"}},
    };
    for (auto& c : cases) {
        auto outfit = Outfit(c.outfit);
        // An empty slot among the items must be skipped. Inserting at the second place needs at
        // least one piece, which each case has.
        outfit.insert(outfit.begin() + 1, nullptr);
        check->Check(outfit);
        EXPECT_EQ(check->maxStar, c.maxStar) << c.what;
        EXPECT_EQ(check->complect, c.complect) << c.what;
        EXPECT_EQ(check->girlClothes, c.clothes) << c.what;
    }
}

TEST_F(CheckItemComplectTest, OutfitScoreIsTheSumOfTheWornItems) {
    // An earlier score must be replaced, not added to: 1.5 + 2.0 + 0.25 gives 3.75, not 13.75.
    Preferences::SetFloat(PrefKeys::amountrate, 10.0f);
    check->Check(Outfit({top, skirt, necklace}));
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::amountrate), 3.75f);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "In check current_couple_id 5"), 1);
    check->Check({});
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences::GetFloat(PrefKeys::amountrate, -1.0f), 0.0f);
}

TEST_F(CheckItemComplectTest, RateButtonIsOfferedOnlyForSomethingNewToRate) {
    EXPECT_FALSE(btnRate->ActiveSelf());
    EXPECT_EQ(CheckItemComplect::instance(), check);
    EXPECT_EQ(OutfitCheck::registered(), check);  // the dress-up controller reaches it through the hook

    // Never rated: an empty outfit matches the empty stored one; an incomplete one leaves the button alone.
    check->Check({});
    EXPECT_FALSE(btnRate->ActiveSelf());
    check->Check(Outfit({top, skirt}));
    EXPECT_FALSE(btnRate->ActiveSelf());
    check->Check(Outfit({top, skirt, shoes}));
    EXPECT_TRUE(btnRate->ActiveSelf());
    // The same incomplete outfit as before, now with the button showing: the two checks together
    // prove that it neither shows nor hides it.
    check->Check(Outfit({top, skirt}));
    EXPECT_TRUE(btnRate->ActiveSelf());

    // Rated (as the rate button stores it): the same garments, with only a necklace changed, are not offered.
    Preferences::SetString(PrefKeys::GirlItems(5), "Shoes(Clone)/Top(Clone)/skirt(Clone)/");
    Preferences::SetInt(PrefKeys::First_L, 1);
    // Another order and a necklace still match the record, because the list is sorted and leaves
    // accessories out. The button was showing, so the check has to hide it.
    check->Check(Outfit({shoes, necklace, skirt, top}));
    EXPECT_FALSE(btnRate->ActiveSelf());
    check->Check(Outfit({shoes, ring, skirt, top}));
    EXPECT_FALSE(btnRate->ActiveSelf());

    // After a first rating any new combination is offered, complete or not; another couple has its own record.
    check->Check(Outfit({skirt}));
    EXPECT_TRUE(btnRate->ActiveSelf());
    GameDressUp::Instance()->current_couple_id = 6;
    check->Check(Outfit({top, skirt, shoes}));
    EXPECT_TRUE(btnRate->ActiveSelf());
}

TEST_F(CheckItemComplectTest, JoinPutsASlashAfterEachName) {
    EXPECT_EQ(CheckItemComplect::CreateStringItems({}), "");
    // The join keeps the order it is given, so names must be sorted beforehand for two records to
    // compare equal.
    EXPECT_EQ(CheckItemComplect::CreateStringItems({"b(Clone)", "a(Clone)"}), "b(Clone)/a(Clone)/");
}

TEST_F(CheckItemComplectTest, DiademPictureFollowsTheCrowns) {
    // The crown count picks one of three pictures by index: 2 shows d2, 7 is held at the last one
    // without an error, and -3 falls back to d0 with one.
    const struct {
        int crowns;
        const char* shown;
        int errors;
    } cases[] = {{0, "d0", 0}, {2, "d2", 0}, {7, "d2", 0}, {-3, "d0", 1}};  // more crowns than pictures is play, not a fault
    for (auto& c : cases) {
        Preferences::SetInt(PrefKeys::crowns, c.crowns);
        SceneObject* o = Make("Diadem", nullptr, false, true);
        auto* image = o->AddComponent<Image>();
        auto* diadem = o->AddComponent<CheckDiadem>();
        diadem->i_diadem = Ref<Image>(image);
        diadem->iconsDiadem = {MakeSprite("d0"), MakeSprite("d1"), MakeSprite("d2")};
        o->SetActive(true);
        // Cleared after activation, so the errors counted are those logged during the one frame
        // that follows.
        log.Clear();
        Frames(1);
        ASSERT_TRUE(image->sprite) << c.crowns;
        EXPECT_EQ(image->sprite->path, c.shown) << c.crowns;
        EXPECT_EQ(log.Count(LogLevel::Error, "\"crowns\""), c.errors) << c.crowns;
    }
}

}  // namespace
