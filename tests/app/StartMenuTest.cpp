// The start menu scene as shipped: its buttons open the store pages and start the game.
#include "ShippedDataFixture.h"

namespace {

// Runs short automation scripts on the scene named Start and takes an exit code of zero from the
// runner as a pass. TearDown puts the platform override back to Other before the base fixture goes
// down, so a platform set by one test does not reach the next. Both tests also call TearDown and
// SetUp by hand to restart the fixture between two scripts.
class StartMenuTest : public ShippedDataFixture {
protected:
    void TearDown() override {
        Application::OverridePlatform(RuntimePlatform::Other);
        ShippedDataFixture::TearDown();
    }
    int Run(const std::string& script, std::string& err) { return RunOn("Start", script, err); }
};

TEST_F(StartMenuTest, StoreButtonsOpenTheAddressesOfThePlatform) {
    struct Case {
        RuntimePlatform platform;
        std::string rate, more;
    };
    const Case cases[] = {
        {RuntimePlatform::Other, Settings::GetString("gameStoreWeb"), Settings::GetString("makerStoreWeb")},
        {RuntimePlatform::Android, Settings::GetString("gameStoreAndroid"), Settings::GetString("makerStoreAndroid")},
        {RuntimePlatform::IPhone, Settings::GetString("gameStoreIPhone"), Settings::GetString("makerStoreIPhone")},
    };
    for (const Case& c : cases) {
        Application::OverridePlatform(c.platform);
        // With an empty setting the script below would no longer name an address to expect, so
        // that case stops the test here.
        ASSERT_FALSE(c.rate.empty());
        std::string err;
        EXPECT_EQ(
            Run("tap Canvas/BtnRate\nexpect-log Open URL: " + c.rate + "\ntap Canvas/BtnMoreGames\nexpect-log Open URL: " + c.more + "\n",
                err),
            0)
            << err;
        TearDown();
        SetUp();
    }
}

TEST_F(StartMenuTest, PlayGoesToTheDressingRoomAndCloseQuits) {
    std::string err;
    EXPECT_EQ(Run("expect-scene Start\ntap Canvas/BtnPlay\nframes 1\nexpect-scene GameDressUp\n", err), 0) << err;
    TearDown();
    SetUp();
    EXPECT_EQ(Run("tap Canvas/BtnClose\n", err), 0) << err;
    EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
