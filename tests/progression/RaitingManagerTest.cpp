// The jury draw: four ratings of 1 to 5 whose sum is the score, held to what four jurors can give, and the
// same draw again for the same seed.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "../ShippedData.h"
#include "../TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "progression/RaitingManager.h"

namespace {

TEST(RaitingManagerDraw, FourRatingsWithinOneToFiveSummingToTheHeldScore) {
    TestWorld world({.store = false, .ui = false, .components = false});  // its engine draws the numbers
    struct Case {
        int amount;
        int sum;
    };
    for (Case c : {Case{-3, 4}, Case{0, 4}, Case{1, 4}, Case{4, 4}, Case{9, 9}, Case{14, 14}, Case{15, 15}, Case{16, 16}, Case{20, 20},
                   Case{25, 20}}) {
        for (uint32_t seed : {1u, 7u, 99u}) {
            Random::Seed(seed);
            RaitingManager show;
            show.RateMaker(c.amount);
            SCOPED_TRACE("amount " + std::to_string(c.amount) + ", seed " + std::to_string(seed));
            ASSERT_EQ(show.raitings_jury.size(), 4u);
            for (int r : show.raitings_jury) {
                EXPECT_GE(r, 1);
                EXPECT_LE(r, 5);
            }
            EXPECT_EQ(std::accumulate(show.raitings_jury.begin(), show.raitings_jury.end(), 0), c.sum);
            EXPECT_EQ(RaitingManager::JuryTotalFor(c.amount), c.sum);  // what the rate panel and the spread tool quote
        }
    }
}

TEST(RaitingManagerDraw, TheSameSeedDrawsTheSameJuryAndOthersSpreadTheStars) {
    TestWorld world({.store = false, .ui = false, .components = false});  // its engine draws the numbers
    auto draw = [](uint32_t seed) {
        Random::Seed(seed);
        RaitingManager show;
        show.RateMaker(12);
        return show.raitings_jury;
    };
    EXPECT_EQ(draw(5), draw(5));
    bool differs = false;
    for (uint32_t seed = 1; seed < 20 && !differs; ++seed) differs = draw(seed) != draw(5);
    EXPECT_TRUE(differs) << "the stars land on different jurors from draw to draw";
}

// A show whose scene holds fewer jurors, faces and diadem slots than four full turns need: every turn still
// plays, what is missing is named in the error log, and the awards are made from the stars given.
TEST(RaitingManagerScene, AShortSceneLogsWhatIsMissingAndStillMakesTheAwards) {
    TestWorld world;
    PreferenceStore& store = *world.store;
    store.SetFloat("amountrate", 16.0f);
    store.SetInt("muz", 0);
    RaitingManager::index_city() = 0;
    ASSERT_TRUE(world.LoadScene(R"({"objects":[
      {"name":"Show","components":[{"type":"RaitingManager","stars":["Show/S0","Show/S1"],"avas":["Show/Ava"],
        "starsOnDiadem":["Show/D0","Show/D1","Show/D2"],"starsOnCavaler":[],"cabaleros":[],"cities":["Show/City"],
        "speedStars":100000},
        {"type":"Animator","parameters":["RaitingGo"]}, {"type":"AudioSource","volume":1}],
       "children":[{"name":"S0","active":false},{"name":"S1","active":false},{"name":"Ava","children":[{"name":"Face1","active":false}]},
                   {"name":"D0","active":false,"transform":{"position":[1,2,0]}},{"name":"D1","active":false},{"name":"D2","active":false},
                   {"name":"City","active":false}]}]})"))
        << world.engine->FatalMessage();
    world.Frames(2);
    RaitingManager* show = RaitingManager::Instance();
    ASSERT_TRUE(show);
    EXPECT_TRUE(world.Find("Show/City")->ActiveSelf());
    EXPECT_EQ(world.Get<AudioSource>("Show")->volume, 0.0f) << "the sound switch is off";
    for (int turn = 0; turn < RaitingManager::kJurors; ++turn) {
        show->Raiting();
        show->GetEmoji();
        world.Frames(1);
        show->ClearRaiting();
        show->ShowStarsOnDiadem();
    }
    EXPECT_EQ(show->JurorsDone(), RaitingManager::kJurors);
    EXPECT_EQ(show->contStarsOnDiadem, 16);
    EXPECT_TRUE(world.Find("Show/D2")->ActiveSelf()) << "every slot there is shows";
    show->EndRate();
    EXPECT_EQ(store.GetInt("crowns"), 1);
    EXPECT_EQ(store.GetInt("presents"), 1);
    world.Frames(60 * 8);  // crown, hand-over and cavalier stars: none of them are in the scene
    const auto errors = world.log.Errors();
    auto logged = [&](const std::string& text) {
        for (auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("avas has no entry 1"));
    EXPECT_TRUE(logged("no CheckDiadem"));
    EXPECT_TRUE(logged("starsOnCavaler has no entry 0"));
    EXPECT_TRUE(logged("no cabaleros"));
}

// The tally under the diadem is written from the term table as the show starts: it used to keep the scene's English
// placeholder until the first stars landed, in every language.
TEST(RaitingManagerScene, TheTallyUnderTheDiademSpeaksThePlayersLanguageFromTheStart) {
    TestWorld world;
    Localization::SetLocaleFolder(ShippedDataDir() + "/locale");
    ASSERT_TRUE(Localization::SetLanguage("ru"));
    world.store->SetFloat("amountrate", 8.0f);
    RaitingManager::index_city() = 0;
    ASSERT_TRUE(world.LoadScene(R"({"objects":[
      {"name":"Show","components":[{"type":"RaitingManager","stars":[],"avas":[],"starsOnDiadem":[],"starsOnCavaler":[],
        "cabaleros":[],"cities":["Show/City"],"totalText":"Show/Total"},
        {"type":"Animator","parameters":["RaitingGo"]}, {"type":"AudioSource","volume":1}],
       "children":[{"name":"City","active":false},{"name":"Total","components":[{"type":"Text","text":"0 of 15 for a crown"}]}]}]})"))
        << world.engine->FatalMessage();
    world.Frames(2);
    EXPECT_EQ(world.Get<Text>("Show/Total")->text, "0 из 15 для короны");
}

// Damaged trophy counts: at the int limit (or read from a float beyond it), a win used to overflow them; a
// negative one stayed negative after a win. They are read as 0 at least, and a win saturates.
TEST(RaitingManagerScene, DamagedTrophyCountsAreClampedOnReadAndAWinSaturates) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&, const char*)> store;
        int after;
    };
    const int kMax = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"int limit", [](PreferenceStore& s, const char* k) { s.SetInt(k, std::numeric_limits<int>::max()); }, kMax},
        {"float beyond any int", [](PreferenceStore& s, const char* k) { s.SetFloat(k, std::numeric_limits<float>::infinity()); }, kMax},
        {"negative", [](PreferenceStore& s, const char* k) { s.SetInt(k, -5); }, 1},
        {"a text", [](PreferenceStore& s, const char* k) { s.SetString(k, "many"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        PreferenceStore& store = *world.store;
        store.SetFloat("amountrate", 18.0f);
        store.SetInt("muz", 0);
        for (const char* key : {"crowns", "presents"}) c.store(store, key);
        RaitingManager::index_city() = 0;
        ASSERT_TRUE(world.LoadScene(R"({"objects":[{"name":"Show","components":[{"type":"RaitingManager","cities":[]}]}]})"))
            << world.engine->FatalMessage();
        world.Frames(2);
        RaitingManager* show = RaitingManager::Instance();
        ASSERT_TRUE(show);
        show->contStarsOnDiadem = 18;
        show->EndRate();
        EXPECT_EQ(store.GetInt("crowns"), c.after);
        EXPECT_EQ(store.GetInt("presents"), c.after);
        EXPECT_EQ(store.GetInt("newpresent"), 1);
        if (std::string(c.name) == "negative") {
            EXPECT_TRUE(world.log.Has(LogLevel::Error, "\"crowns\" is -5; read as 0"));
        }
        if (c.after == kMax) {
            EXPECT_TRUE(world.log.Has(LogLevel::Error, "at its limit"));
        }
    }
}

}  // namespace
