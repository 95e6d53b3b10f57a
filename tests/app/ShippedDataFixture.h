#pragma once
// The game's own data folder over a scratch data folder, run through automation scripts: for tests of the
// scenes as shipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "../TestWorld.h"
#include "app/Registration.h"
#include "app/ScriptRunner.h"
#include "platform/core/Application.h"
#include "platform/ui/EventSystem.h"

class ShippedDataFixture : public WorldTest {
protected:
    ShippedDataFixture() : WorldTest({.shippedData = true}) {}

    // Runs the script on the scene `scene`, loaded anew; the scene stays loaded afterwards. Returns the runner's
    // exit code; `err` gets what it reported.
    int RunOn(const std::string& scene, const std::string& script, std::string& err) {
        ScriptRunner runner(*engine, *store, nullptr);
        std::ostringstream out, errs;
        runner.SetOutput(out, errs);
        std::string error;
        if (!runner.LoadText(script, scene + ".script", error)) {
            err = error;
            return ScriptRunner::kBadScript;
        }
        const int rc = runner.Run([this, &scene] { return LoadSceneNamed(scene); });
        err = errs.str();
        return rc;
    }
};
