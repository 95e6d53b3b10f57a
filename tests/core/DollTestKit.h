#pragma once
// A small dressing room for tests: dolls built in memory and item templates that live outside any scene, as
// loaded templates do; the engine reads scenes and templates from data/ under the world's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "app/Registration.h"
#include "core/Doll.h"
#include "core/DollVoice.h"
#include "core/EquippableItem.h"
#include "core/Hidden.h"
#include "core/Hiding.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "saves/RestoringDollState.h"

namespace dolltest {

namespace fs = std::filesystem;

class DollFixture : public WorldTest {
protected:
    DollFixture() : WorldTest({.ui = false, .assets = "data"}) {}
    // Templates go before the engine, as loaded ones do.
    void TearDown() override {
        templates_.clear();
        WorldTest::TearDown();
    }

    // A doll root with a body whose first child is the head anchor; the root carries the voice and the doll.
    Doll* MakeDoll(const std::string& name = "Girl", bool withHead = true) {
        SceneObject* root = engine->CreateObject(name);
        if (withHead) {
            SceneObject* body = engine->CreateObject("Body", root);
            engine->CreateObject("Head", body);
        }
        root->AddComponent<AudioSource>();
        root->AddComponent<DollVoice>();
        return root->AddComponent<Doll>();
    }
    static SceneObject* HeadOf(Doll* doll) { return doll->Owner()->Child(0)->Child(0); }

    // A doll part that a Hiding item hides: a direct child of the doll with a renderer.
    static Hidden* MakePart(Doll* doll, const std::string& name, std::initializer_list<Slot> slots) {
        SceneObject* part = Engine::Current().CreateObject(name, doll->Owner());
        part->AddComponent<SpriteRenderer>();
        auto* hidden = part->AddComponent<Hidden>();
        hidden->hiding_slots = slots;
        return hidden;
    }

    // An item template outside any scene, with a renderer, its id in the girl's hair group unless given.
    EquippableItem* MakeItem(const std::string& name, std::initializer_list<Slot> slots, const std::string& id = "") {
        templates_.push_back(std::make_unique<SceneObject>(name));
        return Setup(templates_.back().get(), slots, id.empty() ? "Group_girl_1/" + name : id);
    }
    // A child item of a template (a part of a set).
    static EquippableItem* MakeChildItem(EquippableItem* parent, const std::string& name, std::initializer_list<Slot> slots) {
        SceneObject* o = parent->Owner()->AdoptChildSilently(std::make_unique<SceneObject>(name));
        return Setup(o, slots, "Group_girl_1/" + name);
    }
    static EquippableItem* Setup(SceneObject* o, std::initializer_list<Slot> slots, const std::string& id) {
        o->AddComponent<SpriteRenderer>();
        auto* item = o->AddComponent<EquippableItem>();
        item->neededSlots = slots;
        item->itemId = id;
        return item;
    }

    static EquippableItem* InSlot(Doll* doll, Slot s) { return doll->ItemsForSlots()[static_cast<size_t>(s)].Get(); }
    static int SlotsHeldBy(Doll* doll, EquippableItem* item) {
        int n = 0;
        for (auto& r : doll->ItemsForSlots()) n += r.Get() == item ? 1 : 0;
        return n;
    }
    static std::vector<std::string> Pending() {
        std::vector<std::string> out;
        for (auto& i : RestoringDollState::Inst().tempSave) out.push_back(i.ToString());
        return out;
    }
    // Children of `parent` named "<name>(Clone)".
    static int CopiesUnder(SceneObject* parent, const std::string& name) {
        int n = 0;
        for (auto& ch : parent->Children()) n += ch->name == name + "(Clone)" ? 1 : 0;
        return n;
    }

    std::vector<std::unique_ptr<SceneObject>> templates_;
};

}  // namespace dolltest
