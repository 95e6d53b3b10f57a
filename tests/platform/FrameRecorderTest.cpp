// A window draws and presents a frame only when it differs from the one on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/FrameRecorder.h"

namespace {

// Writes every call that reaches the screen.
class ScreenLog : public RenderBackend {
public:
    std::vector<std::string> calls;
    int Width() const override { return 100; }
    int Height() const override { return 200; }
    std::shared_ptr<Texture> CreateTexture(const DecodedImage&) override { return std::make_shared<Texture>(); }
    std::shared_ptr<Texture> CreateRenderTarget(int, int) override { return std::make_shared<Texture>(); }
    void SetTarget(Texture* t) override { calls.push_back(t ? "target" : "screen"); }
    void Clear(Color) override { calls.push_back("clear"); }
    void Draw(Texture&, const Rect&, const Rect& dst, float, Vec2, Color, bool, bool) override {
        calls.push_back("draw " + std::to_string(static_cast<int>(dst.x)));
    }
    void FillRect(const Rect&, Color) override { calls.push_back("fill"); }
    void SetClip(const Rect* c) override { calls.push_back(c ? "clip" : "noclip"); }
    bool ReadPixels(DecodedImage&) override {
        calls.push_back("read");
        return true;
    }
    void Present() override {}
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
};

struct FrameRecorderTest : ::testing::Test {
    ScreenLog screen;
    FrameRecorder recorder{screen};
    Texture picture;

    // One frame of a picture at x; true when it reached the screen.
    bool Frame(float x, Color tint = {1, 1, 1, 1}, bool force = false) {
        recorder.BeginFrame();
        recorder.Clear({0, 0, 0, 1});
        recorder.Draw(picture, {0, 0, 10, 10}, {x, 0, 10, 10}, 0, {x + 5, 5}, tint);
        return recorder.EndFrame(force);
    }
};

TEST_F(FrameRecorderTest, OnlyAFrameThatDiffersFromTheOneOnTheScreenIsDrawn) {
    EXPECT_TRUE(Frame(1));
    EXPECT_EQ(screen.Take(), (std::vector<std::string>{"screen", "noclip", "clear", "draw 1", "noclip"}));
    EXPECT_FALSE(Frame(1));
    EXPECT_TRUE(screen.Take().empty());
    EXPECT_TRUE(Frame(2));  // moved
    EXPECT_TRUE(Frame(2, {1, 1, 1, 0.5f}));  // faded
    EXPECT_FALSE(Frame(2, {1, 1, 1, 0.5f}));
    EXPECT_TRUE(Frame(2, {1, 1, 1, 0.5f}, true));  // the window lost its picture
}

TEST_F(FrameRecorderTest, ATextureMadeOrDrawnIntoMakesTheNextFrameCountAsChanged) {
    Frame(1);
    // A new texture may take a freed one's place: the same draw would show another picture.
    auto made = recorder.CreateTexture(DecodedImage{});
    EXPECT_TRUE(Frame(1));
    screen.Take();
    // Drawing into a texture (a portrait) goes straight through, whatever the screen's list holds.
    auto target = recorder.CreateRenderTarget(4, 4);
    recorder.SetTarget(target.get());
    recorder.Draw(picture, {0, 0, 1, 1}, {7, 0, 1, 1}, 0, {}, {1, 1, 1, 1});
    recorder.SetTarget(nullptr);
    EXPECT_EQ(screen.Take(), (std::vector<std::string>{"target", "draw 7", "screen"}));
    EXPECT_TRUE(Frame(1));
    EXPECT_FALSE(Frame(1));
}

TEST_F(FrameRecorderTest, ReadingTheScreenBackDrawsWhatIsListedFirst) {
    Frame(1);
    screen.Take();
    recorder.BeginFrame();
    recorder.Clear({0, 0, 0, 1});
    recorder.Draw(picture, {0, 0, 10, 10}, {3, 0, 10, 10}, 0, {}, {1, 1, 1, 1});
    DecodedImage pixels;
    EXPECT_TRUE(recorder.ReadPixels(pixels));
    EXPECT_EQ(screen.Take(), (std::vector<std::string>{"screen", "noclip", "clear", "draw 3", "noclip", "read"}));
    // The back buffer no longer holds the frame on the screen: the next one is drawn even when it is the same.
    EXPECT_TRUE(Frame(1));
}

}  // namespace
