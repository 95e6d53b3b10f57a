#pragma once
// The couple selection in a small dress-up scene (tests/saves/fixtures/couples): the controller with two tab
// lists (the girl's, the boy's), three girls as templates, two city backgrounds, the selection panel with its
// lists, preview, city panel and delete question, the couple list with its podium element, and a store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "app/Registration.h"
#include "core/GameDressUp.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Localization.h"
#include "selection/OpenDoll.h"

class CouplesWorld : public WorldTest {
protected:
    CouplesWorld() {
        Localization::LoadTableFromText(
            "en", R"({"girls/a/name": "Mia", "girls/a/role": "Student", "girls/a/hobby": "Markets", "girls/b/name": "Sofia",
            "girls/b/role": "Ballet dancer", "girls/b/hobby": "Painting"})");
        CopyFixture("saves/fixtures/couples", ".");
    }

    // Loads the scene and runs its first frame.
    void Start() {
        ASSERT_TRUE(LoadSceneNamed("GameDressUp")) << engine->FatalMessage();
        Frames(1);
        ASSERT_NE(GameDressUp::Instance(), nullptr);
    }

    OpenDoll& Selection() const { return *Find("GameController")->GetComponent<OpenDoll>(); }
    GameDressUp& Game() const { return *GameDressUp::Instance(); }

    // The new-couple path up to a confirmed city: girl entry `girl` ("Girl1".."Girl3"), city `city`.
    void MakeCouple(const std::string& girl, const std::string& city) {
        if (Active(kCouples + "/Content/Plus")) Click(kCouples + "/Content/Plus");
        Click(kPanel + "/GirlsList/ScrollGirls/Content/" + girl);
        Click(kPanel + "/WinPreview/BtnYes");
        Click(kPanel + "/BtnGo");
        Click(kPanel + "/PanelEnumCityes/BtnCity" + city);
        Click(kPanel + "/PanelEnumCityes/BtnOkCity");
    }

    // The small picture every art file of the fixture holds.
    static constexpr const char* kSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#c48"/></svg>)";
    const std::string kPanel = "Canvas/PanelDollSelection";
    const std::string kCouples = "Canvas/PanelDollSelection/CouplesList/ScrollCouples";
};
