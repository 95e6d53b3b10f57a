// Preference writes happen on the game thread (settings sliders, progress after every look), so their cost is
// watched here. BM_RawSqliteUpsert is the floor: the same table, statement and pragmas the store uses, with nothing
// around them. BM_PreferenceStoreSetInt should stay within about 1.3x of it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "saves/Prefs.h"

namespace {

// A fresh folder per benchmark run, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    bool Ok() const { return !path_.empty(); }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A realistic spread of keys, so writes touch more than one row.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    keys.reserve(64);
    for (int i = 0; i < 64; ++i) keys.push_back("progress.look." + std::to_string(i));
    return keys;
}

// Upserts through one reused statement with the store's pragmas; `createTable` for a file the store never saw.
void RawUpserts(benchmark::State& state, const std::string& path, bool createTable, const std::vector<std::string>& keys) {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool ready = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                 sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) == SQLITE_OK &&
                 (!createTable || sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                                               nullptr, nullptr, nullptr) == SQLITE_OK) &&
                 sqlite3_prepare_v2(db,
                                    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                    -1, &upsert, nullptr) == SQLITE_OK;
    if (!ready) {
        state.SkipWithError(sqlite3_errmsg(db));
    } else {
        int32_t i = 0;
        for (auto _ : state) {
            const std::string& key = keys[static_cast<size_t>(i) % keys.size()];
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, i++);
            if (sqlite3_step(upsert) != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
            sqlite3_reset(upsert);
        }
        state.SetItemsProcessed(state.iterations());
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void BM_RawSqliteUpsert(benchmark::State& state) {
    TempFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temp folder");
    RawUpserts(state, folder.File("raw.sqlite3"), true, Keys());
}
BENCHMARK(BM_RawSqliteUpsert);

void BM_PreferenceStoreSetInt(benchmark::State& state) {
    TempFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temp folder");
    PreferenceStore store(folder.File("prefs.sqlite3"));
    const std::vector<std::string> keys = Keys();
    int32_t i = 0;
    for (auto _ : state) {
        store.SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceStoreSetInt);

void BM_PreferenceStoreGetInt(benchmark::State& state) {
    TempFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temp folder");
    PreferenceStore store(folder.File("prefs.sqlite3"));
    const std::vector<std::string> keys = Keys();
    for (size_t k = 0; k < keys.size(); ++k) store.SetInt(keys[k], static_cast<int32_t>(k));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[i++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceStoreGetInt);

// ---- Prefs (the game's wrapper over PreferenceStore) ----
// Both of these write into one store file: the raw statement opens the file the store created, so the only
// difference left is the wrapper (Prefs -> Preferences -> the engine's store -> SQLite).

void BM_RawUpsertOnStoreFile(benchmark::State& state) {
    TempFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temp folder");
    std::string path = folder.File("prefs.sqlite3");
    { PreferenceStore create(path); }  // the store's own schema
    RawUpserts(state, path, false, {"save_count", "current_save", "TutorStep", "break_city_"});
}
BENCHMARK(BM_RawUpsertOnStoreFile);

void BM_PrefsWrapperSetInt(benchmark::State& state) {
    TempFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temp folder");
    PreferenceStore store(folder.File("prefs.sqlite3"));
    EngineConfig cfg;
    cfg.assetsDir = folder.File("assets");
    Engine engine(cfg);
    engine.SetPreferenceStore(&store);
    int32_t i = 0;
    for (auto _ : state) {
        switch (i % 4) {
        case 0: Prefs::save_count(i); break;
        case 1: Prefs::current_save(i); break;
        case 2: Prefs::TutorStep(i); break;
        default: Prefs::break_city_(i); break;
        }
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsWrapperSetInt);

}  // namespace

// main: bench/BenchMain.cpp
