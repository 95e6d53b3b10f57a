#pragma once
// A bare engine for component tests, with helpers to build objects, sprites, clips and a stand-in controller.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../TestWav.h"
#include "../TestWorld.h"
#include "core/GameDressUp.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

class DressUpFixture : public WorldTest {
protected:
    explicit DressUpFixture(WorldOptions o = {.ui = false}) : WorldTest(std::move(o)) {}

    SceneObject* Make(const std::string& name, SceneObject* parent = nullptr, bool active = true, bool rect = false) {
        SceneObject* o = engine->CreateObject(name, parent, rect);
        if (!active) o->SetActive(false);
        return o;
    }

    // A dress-up controller that never ran a hook: only its couple id and dolls are read.
    GameDressUp* FakeGame(int coupleId) {
        SceneObject* o = Make("GameController", nullptr, false);
        auto* g = o->AddComponent<GameDressUp>();
        g->current_couple_id = coupleId;
        engine->Registered<GameDressUp>() = g;
        return g;
    }

    static std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->path = name;
        return s;
    }

    // A silent 16-bit mono WAV of `seconds`, loaded as a clip.
    std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds = 2.0f) {
        const std::string rel = "audio/" + name + ".wav";
        WriteSilentWav(dir / rel, seconds);
        std::string error;
        auto clip = AudioClips::Load(rel, error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }
    // How many plays of the clip the audio output started.
    static int Plays(const std::shared_ptr<AudioClip>& clip) {
        int n = 0;
        for (auto& r : Audio::PlayLog())
            if (clip && r.clip == clip->path) ++n;
        return n;
    }
};
