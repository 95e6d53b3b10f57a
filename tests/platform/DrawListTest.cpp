// A list of draws drawn in parts draws what it draws in one go, tells lists apart by their textures and every
// parameter, and keeps the textures it holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace {

// Writes every pixel-making call with the clip it is made under.
class ClipLog : public RenderBackend {
public:
    // Clip and target changes add no entry of their own, so a replay that sets the clip again
    // after a split still compares equal to a whole one.
    std::vector<std::string> calls;
    // Stands for other drawing that leaves no clip behind. Without it the first share's clip would
    // linger, and a second share that failed to restore its clip would still pass.
    void ResetClip() { clip_ = "none"; }
    int Width() const override { return 100; }
    int Height() const override { return 100; }
    std::shared_ptr<Texture> CreateTexture(const DecodedImage&) override { return std::make_shared<Texture>(); }
    std::shared_ptr<Texture> CreateRenderTarget(int, int) override { return std::make_shared<Texture>(); }
    void SetTarget(Texture*) override {}
    void Clear(Color) override { calls.push_back("clear under " + clip_); }
    // Only the whole part of dst.x and the clip in force are written, so the test gives each draw
    // its own x and each clip its own x to tell them apart.
    void Draw(Texture&, const Rect&, const Rect& dst, float, Vec2, Color, bool, bool) override {
        calls.push_back("draw " + std::to_string(static_cast<int>(dst.x)) + " under " + clip_);
    }
    void FillRect(const Rect&, Color) override { calls.push_back("fill under " + clip_); }
    // The number is read out of the rectangle at once, so the pointer is not needed after the
    // call.
    void SetClip(const Rect* c) override { clip_ = c ? std::to_string(static_cast<int>(c->x)) : "none"; }
    bool ReadPixels(DecodedImage&) override { return false; }
    void Present() override {}

private:
    std::string clip_ = "none";
};

TEST(DrawListTest, DrawnInTwoPartsAnywhereItDrawsWhatItDrawsInOneGo) {
    Texture picture;
    const Rect outer{10, 0, 50, 50}, inner{20, 0, 10, 10};
    DrawList list;
    list.Clear({0, 0, 0, 1});
    list.Draw(picture, {}, {1, 0, 5, 5}, 0, {}, {}, false, false);
    list.SetClip(&outer);
    list.Draw(picture, {}, {2, 0, 5, 5}, 0, {}, {}, false, false);
    list.SetClip(&inner);
    list.FillRect({3, 0, 5, 5}, {});
    list.Draw(picture, {}, {4, 0, 5, 5}, 0, {}, {}, false, false);
    list.SetClip(nullptr);
    list.Draw(picture, {}, {5, 0, 5, 5}, 0, {}, {}, false, false);

    ClipLog whole;
    list.Replay(whole);
    ASSERT_EQ(whole.calls, (std::vector<std::string>{"clear under none", "draw 1 under none", "draw 2 under 10", "fill under 20",
                                                     "draw 4 under 20", "draw 5 under none"}));
    // The ends of the range leave one share empty. A split between the fill at 3 and the draw at 4
    // is the telling case: the second share must set clip 20 again although that call lies in the
    // first share.
    for (size_t split = 0; split <= list.Size(); ++split) {
        SCOPED_TRACE(split);
        ClipLog parts;
        list.Replay(parts, 0, split);
        parts.ResetClip();  // the screen's frame drawn between two shares
        // The end runs 3 past the list on purpose: a range that is too long must stop at the last
        // call.
        list.Replay(parts, split, list.Size() + 3);
        EXPECT_EQ(parts.calls, whole.calls);
    }
}

TEST(DrawListTest, ListsAreTheSameOnlyWithTheSameTexturesAndParameters) {
    struct Call {
        Texture* texture;
        Rect src, dst;
        float angle;
        Vec2 center;
        Color tint;
        bool flipX, flipY;
        const Rect* clip;
    };
    // Builds the same three calls each time, so two lists differ only in what the Call or the hold
    // flag changes.
    auto frame = [](const Call& c, bool hold = false) {
        DrawList list(hold);
        list.Clear({0, 0, 0, 1});
        list.SetClip(c.clip);
        list.Draw(*c.texture, c.src, c.dst, c.angle, c.center, c.tint, c.flipX, c.flipY);
        return list;
    };
    Texture picture, other;
    const Rect clip{0, 0, 10, 10}, otherClip{0, 0, 10, 11};
    const Call usual{&picture, {0, 0, 4, 4}, {1, 2, 4, 4}, 10, {3, 4}, {1, 1, 1, 1}, false, false, &clip};
    const DrawList reference = frame(usual);
    EXPECT_TRUE(frame(usual) == reference);
    struct Case {
        const char* what;
        std::function<void(Call&)> change;
    };
    // Each row changes one parameter of the usual call, so a failure names the parameter that the
    // comparison misses.
    const Case cases[] = {
        {"another texture", [&](Call& c) { c.texture = &other; }},
        {"another part of it", [](Call& c) { c.src.y = 1; }},
        {"elsewhere", [](Call& c) { c.dst.w = 5; }},
        {"turned further", [](Call& c) { c.angle = 11; }},
        {"about another point", [](Call& c) { c.center.y = 5; }},
        {"faded", [](Call& c) { c.tint.a = 0.5f; }},
        {"mirrored", [](Call& c) { c.flipX = true; }},
        {"upside down", [](Call& c) { c.flipY = true; }},
        {"under another clip", [&](Call& c) { c.clip = &otherClip; }},
        {"under none", [](Call& c) { c.clip = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per row keeps the changes from piling up, which would let one detected
        // difference hide another that is not.
        Call changed = usual;
        c.change(changed);
        EXPECT_FALSE(frame(changed) == reference);
    }
    // A fill where the draw was, and one draw more.
    DrawList filled, longer = frame(usual);
    // This list is as long as the reference and uses the same rectangle and tint, so only the kind
    // of its last call differs.
    filled.Clear({0, 0, 0, 1});
    filled.SetClip(&clip);
    filled.FillRect(usual.dst, usual.tint);
    // The longer list begins with the whole reference, so comparing just the common part would
    // wrongly call them equal.
    longer.Draw(picture, usual.src, usual.dst, usual.angle, usual.center, usual.tint, false, false);
    EXPECT_FALSE(filled == reference);
    EXPECT_FALSE(longer == reference);
    // Holding the textures changes nothing in what is drawn.
    auto shared = std::make_shared<Texture>();
    Call withShared = usual;
    withShared.texture = shared.get();
    EXPECT_TRUE(frame(withShared, true) == frame(withShared, false));
}

TEST(DrawListTest, AHoldingListKeepsItsTexturesUntilItIsReset) {
    auto made = std::make_shared<Texture>();
    std::weak_ptr<Texture> watch = made;
    DrawList holding(true), plain;
    holding.Draw(*made, {}, {}, 0, {}, {}, false, false);
    plain.Draw(*made, {}, {}, 0, {}, {}, false, false);
    // Drops the test's own share; from here the texture lives only through the holding list, as
    // the plain one takes no share.
    made.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_FALSE(holding.Unheld());
    // The hold has to travel with the move: if the source kept a share, resetting the moved list
    // would not end the texture.
    DrawList moved(std::move(holding));
    moved.Reset();
    EXPECT_TRUE(watch.expired());

    // A texture no one shares cannot be held: the list says so, to be drawn before that texture goes.
    Texture onTheStack;
    DrawList list(true);
    list.Draw(onTheStack, {}, {}, 0, {}, {}, false, false);
    EXPECT_TRUE(list.Unheld());
    // Reset also clears the mark for unheld textures, so the same list can be filled again.
    list.Reset();
    EXPECT_FALSE(list.Unheld());
}

}  // namespace
