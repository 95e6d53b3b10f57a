#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "platform/core/Log.h"

namespace {

struct Logged {
    std::vector<std::string> lines;
    int sink = Log::AddSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    ~Logged() { Log::RemoveSink(sink); }
};

TEST(FrameStatsTest, EachSceneIsSummedUpWhenTheNextTakesOverAndOnFlush) {
    Logged log;
    FrameStats stats;
    for (int i = 1; i <= 100; ++i) stats.Add("GameDressUp", i <= 98 ? 2.0 : 30.0);  // two hitches in a hundred
    EXPECT_EQ(log.lines.size(), 2u);  // each hitch on its own line
    EXPECT_NE(log.lines[0].find("slow frame: 30 ms in GameDressUp (its frame 99)"), std::string::npos) << log.lines[0];

    stats.Add("AirMap", 4.0);  // a new scene: the last one's figures are logged
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[2].find("frames in GameDressUp: 100, p50 2 ms, p99 30 ms, max 30 ms, 2 over 16 ms"), std::string::npos)
        << log.lines[2];

    const FrameStats::Summary s = stats.Summarise();
    EXPECT_EQ(s.scene, "AirMap");
    EXPECT_EQ(s.frames, 1u);
    EXPECT_EQ(s.overBudget, 0u);
    stats.Flush();
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_NE(log.lines[3].find("frames in AirMap: 1, p50 4 ms, p99 4 ms, max 4 ms, 0 over 16 ms"), std::string::npos) << log.lines[3];
    stats.Flush();  // nothing counted since: nothing logged
    EXPECT_EQ(log.lines.size(), 4u);
}

}  // namespace
