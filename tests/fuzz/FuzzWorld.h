#pragma once
// One engine for a whole fuzzing run: the real component types and the built-in designer data, so a mutated file
// reaches every field parser and every template it names.
#include <filesystem>
#include <memory>
#include <string>

#include "../ShippedData.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

struct FuzzWorld {
    std::string dataDir;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;

    FuzzWorld() {
        dataDir = (std::filesystem::temp_directory_path() / ("atelier-fuzz-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dataDir);
        store = std::make_unique<PreferenceStore>(dataDir + "/prefs.sqlite3");
        EngineConfig config;
        config.assetsDir = ShippedDataDir();
        engine = std::make_unique<Engine>(config);
        engine->SetPreferenceStore(store.get());
        RegisterComponentTypes();
    }
    static FuzzWorld& Get() {
        static FuzzWorld* world = new FuzzWorld();  // never destroyed: libFuzzer exits from inside the loop
        return *world;
    }
};
