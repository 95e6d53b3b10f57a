// The jury draw: four ratings of 1 to 5 whose sum is the score, held to what four jurors can give, and the
// same draw again for the same seed.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/Random.h"
#include "progression/RaitingManager.h"

namespace {

TEST(RaitingManagerDraw, FourRatingsWithinOneToFiveSummingToTheHeldScore) {
    struct Case {
        int amount;
        int sum;
    };
    for (Case c : {Case{-3, 4}, Case{0, 4}, Case{1, 4}, Case{4, 4}, Case{9, 9}, Case{14, 14}, Case{15, 15}, Case{16, 16},
                   Case{20, 20}, Case{25, 20}}) {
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
        }
    }
}

TEST(RaitingManagerDraw, TheSameSeedDrawsTheSameJuryAndOthersSpreadTheStars) {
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

}  // namespace
