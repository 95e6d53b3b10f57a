// Items, groups and lists as designers write them; icons, tracing taps, on-demand pictures.
#include "DollTestKit.h"
#include "core/DynamicSprite.h"
#include "core/DynamicUnloader.h"
#include "core/EquippableItemGroup.h"
#include "core/EquippableItemGroupList.h"
#include "platform/core/RenderBackend.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"

using namespace dolltest;

namespace {
// Gives the item tests their files and sprites. The helpers write designer JSON, SVG and PNG files
// under the data folder inside the fixture's own directory, where the engine then finds them by
// template name or resource path. Tests that need no files build their objects by hand and use
// sprites that carry nothing but a path.
class ItemModelTest : public DollFixture {
protected:
    // The parent folders are made first because an ofstream can't create them. An existing file is
    // overwritten, and the temporary stream closes at the end of its statement, so the text is on
    // disk when this returns.
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = dir / "data" / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    void WritePng(const std::string& relative) {
        fs::path p = dir / "data" / relative;
        fs::create_directories(p.parent_path());
        DecodedImage img;
        img.width = img.height = 2;
        // 2 x 2 pixels with four bytes each make 16 bytes; 255 in all of them is opaque white.
        img.rgba.assign(16, 255);
        std::string error;
        // A failed ASSERT leaves only this helper, which is also why it has to return void.
        ASSERT_TRUE(ImageCodec::SavePNG(img, p.string(), error)) << error;
    }
    // The path is just a label here: the tests tell sprites apart by pointer or by path, and no
    // picture is read.
    static std::shared_ptr<Sprite> NamedSprite(const std::string& path) {
        auto s = std::make_shared<Sprite>();
        s->path = path;
        return s;
    }
};
}  // namespace

// Only GirlTabs is asked for by name. Its group arrives through the "template:" reference, and the
// group's items through "./" paths to children of the group's own object.
TEST_F(ItemModelTest, GroupsAndListsLoadFromDesignerFiles) {
    Write("templates/Hair_girl_1.json", R"({"name": "Hair_girl_1",
        "components": [{"type": "EquippableItemGroup", "items": ["./Hair1", "./Suit"]}],
        "children": [
          {"name": "Hair1", "components": [{"type": "EquippableItem", "neededSlots": ["Girl_Hair", "Girl_Ears"],
              "iconColor": [1, 0, 0, 1], "inHead": true, "value_for_rate": 2.5, "colorNumber": 3}]},
          {"name": "Suit", "components": [{"type": "EquippableItem", "neededSlots": ["Girl_pet_Right"], "inHeadAndBody": true}],
           "children": [{"name": "Part", "components": [{"type": "EquippableItem", "neededSlots": ["BackgroundPicture"]}]}]}
        ]})");
    Write("templates/GirlTabs.json", R"({"name": "GirlTabs",
        "components": [{"type": "EquippableItemGroupList", "groups": ["template:Hair_girl_1"]}]})");

    SceneObject* tabs = engine->GetTemplates().Get("GirlTabs");
    auto* list = tabs->GetComponent<EquippableItemGroupList>();
    // The sizes are asserted, not just expected, because the lines after them index into the
    // vectors.
    ASSERT_EQ(list->groups.size(), 1u);
    EquippableItemGroup* group = list->groups[0].Get();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Owner()->name, "Hair_girl_1");
    ASSERT_EQ(group->items.size(), 2u);
    EquippableItem* hair = group->items[0].Get();
    EXPECT_EQ(hair->neededSlots, (std::vector<Slot>{Slot::Girl_Hair, Slot::Girl_Ears}));
    EXPECT_EQ(hair->iconColor, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(hair->inHead);
    EXPECT_FLOAT_EQ(hair->value_for_rate, 2.5f);
    EXPECT_EQ(hair->colorNumber, 3);
    EXPECT_TRUE(group->items[1]->inHeadAndBody);
    // Part carries an item of its own but isn't named in the group, so the group holds two items
    // and Part is reached only as a child of Suit.
    EXPECT_EQ(group->items[1]->Owner()->Child(0)->GetComponent<EquippableItem>()->neededSlots, std::vector<Slot>{Slot::BackgroundPicture});
}

TEST_F(ItemModelTest, SlotNamesAreExactAndTheCountIsNoSlot) {
    const EnumInfo& slots = EnumOf<Slot>();
    EXPECT_EQ(slots.values.size(), 35u);
    // Samples spread from the first slot to the last: one inserted in the middle would shift the
    // later numbers and show up here. With 35 slots numbered from 0, Girl_pet_Right at 34 is the
    // last.
    const std::pair<const char*, int> spotChecks[] = {{"BackgroundPicture", 0}, {"Girl_Hat", 2},    {"Girl_Dress", 16},
                                                      {"Girl_tight", 17},       {"Girl_Skirt", 25}, {"Girl_head_tatoos", 32},
                                                      {"Girl_pet_Right", 34}};
    for (auto& [name, value] : spotChecks) {
        // Asserted first, as the next line dereferences the result of Find.
        ASSERT_TRUE(slots.Find(name)) << name;
        EXPECT_EQ(*slots.Find(name), value) << name;
    }

    // Designer data can't name the count, nor a number outside the slots.
    for (const char* bad : {R"("NUM_OF")", "35", R"("Girl_hat")"}) {
        Write("templates/Bad.json",
              std::string(R"({"name": "Bad", "components": [{"type": "EquippableItem", "neededSlots": [)") + bad + "]}]}");
        // Each round rewrites the same file, so the templates are dropped to keep an earlier round
        // from answering for this one.
        engine->GetTemplates().Clear();
        std::string error;
        EXPECT_EQ(engine->GetTemplates().TryGet("Bad", error), nullptr) << bad;
        // The message has to name the field, so that a designer can find the mistake.
        EXPECT_NE(error.find("neededSlots"), std::string::npos) << error;
    }
}

TEST_F(ItemModelTest, GetIconFallsBackToTheFirstRendererInWhite) {
    const Color tint{0.2f, 0.4f, 0.6f, 1};
    // Differs from both the tint and white, so the case without a renderer shows that GetIcon
    // leaves the caller's colour alone.
    const Color callerColor{0.5f, 0.5f, 0.5f, 0.5f};
    auto icon = NamedSprite("icon");
    auto onChild = NamedSprite("child");
    auto onDeeper = NamedSprite("deeper");

    struct Case {
        const char* what;
        bool withIcon, rendererOnRoot, rendererOnChild;
        std::shared_ptr<Sprite> sprite;
        Color color;
    };
    // An icon wins over a renderer and brings iconColor with it. A sprite taken from a renderer
    // comes in white, although iconColor is set to the tint in every case.
    const Case cases[] = {
        {"icon set", true, false, true, icon, tint},
        {"renderer on a child", false, false, true, onChild, Color::White()},
        {"no renderer at all", false, false, false, nullptr, callerColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's list owns the object, so the raw root pointer stays valid after this
        // statement.
        templates_.push_back(std::make_unique<SceneObject>("Item"));
        SceneObject* root = templates_.back().get();
        auto* item = root->AddComponent<EquippableItem>();
        item->iconColor = tint;
        if (c.withIcon) item->iconSprite = icon;
        if (c.rendererOnChild) {
            SceneObject* child = root->AdoptChildSilently(std::make_unique<SceneObject>("Child"));
            child->AddComponent<SpriteRenderer>()->sprite = onChild;
            // A second renderer further down, which must lose to the one on Child.
            SceneObject* deeper = child->AdoptChildSilently(std::make_unique<SceneObject>("Deeper"));
            deeper->AddComponent<SpriteRenderer>()->sprite = onDeeper;
        }
        std::shared_ptr<Sprite> sprite;
        Color color = callerColor;
        item->GetIcon(sprite, color);
        EXPECT_EQ(sprite, c.sprite);
        EXPECT_EQ(color, c.color);
    }
}

// The search climbs from the sprite's object through its parents and stops at the first item. C
// lies three levels below Suit1 and still gives Suit1, while Buckle gives Part, not the Suit1
// above it.
TEST_F(ItemModelTest, ATappedSpriteIsTracedToTheNearestItemAbove) {
    EquippableItem* suit = MakeItem("Suit1", {Slot::Girl_Jacket});
    EquippableItem* part = MakeChildItem(suit, "Part", {Slot::Girl_Pants});
    SceneObject* a = suit->Owner()->AdoptChildSilently(std::make_unique<SceneObject>("A"));
    SceneObject* b = a->AdoptChildSilently(std::make_unique<SceneObject>("B"));
    SceneObject* c = b->AdoptChildSilently(std::make_unique<SceneObject>("C"));
    auto* deep = c->AddComponent<SpriteRenderer>();
    SceneObject* partChild = part->Owner()->AdoptChildSilently(std::make_unique<SceneObject>("Buckle"));
    auto* inPart = partChild->AddComponent<SpriteRenderer>();
    SceneObject* loose = engine->CreateObject("Background");
    auto* outside = loose->AddComponent<SpriteRenderer>();

    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(deep), suit);
    // The sprite's own object counts too, before any parent.
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(suit->Owner()->GetComponent<SpriteRenderer>()), suit);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(inPart), part);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(outside), nullptr);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(nullptr), nullptr);
}

TEST_F(ItemModelTest, ResourcePathDropsTheProjectFolderAndTheExtension) {
    // The folder prefix is cut together with whatever stands before it, as in
    // x/Assets/Resources/a.png, which gives a. A path with neither prefix nor extension passes
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/Resources/art/hair/h1.png", "art/hair/h1"},
        {"Assets/Resources/bg/city.jpg", "bg/city"},
        {"x/Assets/Resources/a.png", "a"},
        {"art/plain", "art/plain"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(DynamicSprite::ResourcePath(in), out) << in;
}

TEST_F(ItemModelTest, DynamicSpriteLoadsOnItsFirstFrameAndKeepsItsSpriteOtherwise) {
    LogCapture log;
    WritePng("art/dyn/raster.png");
    Write("art/dyn/vector.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="red"/></svg>)");
    struct Case {
        const char* texturePath;
        const char* loaded;  // nullptr: the renderer keeps its sprite
        const char* error;
    };
    // The extension in texturePath doesn't decide the file: vector.png is looked up as
    // art/dyn/vector and finds the .svg. An empty path, a missing picture and a path that climbs
    // out of the data folder all leave the original sprite in place.
    const Case cases[] = {
        {"", nullptr, nullptr},
        {"Assets/Resources/art/dyn/raster.png", "art/dyn/raster.png", nullptr},
        {"Assets/Resources/art/dyn/vector.png", "art/dyn/vector.svg", nullptr},
        {"Assets/Resources/art/dyn/missing.png", nullptr, "no picture under 'art/dyn/missing'"},
        {"Assets/Resources/../../secret.png", nullptr, "leaves the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texturePath);
        auto original = NamedSprite("original");
        SceneObject* o = engine->CreateObject("Pic");
        // The renderer sits on a child: the first one in depth order is used.
        SceneObject* child = engine->CreateObject("Child", o);
        child->AddComponent<SpriteRenderer>()->sprite = original;
        // Set before the frame runs, since the picture is loaded during that frame.
        o->AddComponent<DynamicSprite>()->texturePath = c.texturePath;
        Frames(1);
        auto& sprite = child->GetComponent<SpriteRenderer>()->sprite;
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->path, c.loaded ? c.loaded : "original");
        if (c.error) {
            EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
        }
        // The frame after Destroy lets the removal take effect before the next case creates its
        // own Pic.
        engine->Destroy(o);
        Frames(1);
    }
}

TEST_F(ItemModelTest, AGoneDynamicSpriteAsksForOneReleaseAfterTheFirstHalfSecond) {
    WritePng("art/dyn/raster.png");
    // The flag is static and outlives a single test, so it is put back to a known state first.
    DynamicUnloader::needUnload() = false;
    SceneObject* keeper = engine->CreateObject("Unloader");
    keeper->AddComponent<DynamicUnloader>();
    // A later unloader must not take over the instance from the first.
    SceneObject* second = engine->CreateObject("Unloader2");
    second->AddComponent<DynamicUnloader>();
    Frames(1);
    EXPECT_EQ(DynamicUnloader::instance(), keeper->GetComponent<DynamicUnloader>()) << "the first one stays the instance";

    SceneObject* pic = engine->CreateObject("Pic");
    auto* renderer = pic->AddComponent<SpriteRenderer>();
    pic->AddComponent<DynamicSprite>()->texturePath = "Assets/Resources/art/dyn/raster.png";
    Frames(1);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(engine->GetResources().CachedSpriteCount(), 1u);

    engine->Destroy(pic);
    // The destroyed sprite only raises the flag in this frame; its picture stays in the cache
    // until the unloader acts on the request.
    Frames(1);
    EXPECT_TRUE(DynamicUnloader::needUnload()) << "still inside the first half second: nothing released";
    EXPECT_EQ(engine->GetResources().CachedSpriteCount(), 1u);

    // One long frame carries the time past the half second. The unloader then empties the cache
    // and lowers the flag, so the request is served once.
    engine->RunFrame(0.5f);
    EXPECT_FALSE(DynamicUnloader::needUnload());
    EXPECT_EQ(engine->GetResources().CachedSpriteCount(), 0u);
}
