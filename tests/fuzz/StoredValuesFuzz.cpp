// Any stored values under the keys the jury show and the personal area read, of any type and size, then the
// jury show with a full turn of the jurors and the personal area after it: wrong values get an error line and a
// sound fallback, never a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzWorld.h"
#include "platform/core/Engine.h"
#include "progression/RaitingManager.h"

namespace {
// The keys of the catalogue these two scenes read or write.
const char* const kKeys[] = {"crowns", "presents", "newpresent", "amountrate", "muz", "new_item_unlock", "newenterinarea"};

// Takes n bytes from the input (zeros once it runs out).
void Take(const uint8_t*& data, size_t& size, void* out, size_t n) {
    std::memset(out, 0, n);
    const size_t k = n < size ? n : size;
    std::memcpy(out, data, k);
    data += k;
    size -= k;
}

void RunFrames(Engine& engine, int n) {
    for (int i = 0; i < n && !engine.QuitRequested(); ++i) engine.RunFrame(1.0f / 60);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    PreferenceStore& store = *world.store;
    for (const char* key : kKeys) {
        uint8_t kind = 0;
        Take(data, size, &kind, 1);
        switch (kind % 4) {
        case 0: store.DeleteKey(key); break;
        case 1: {
            int32_t v;
            Take(data, size, &v, sizeof v);
            store.SetInt(key, v);
            break;
        }
        case 2: {
            float v;
            Take(data, size, &v, sizeof v);
            store.SetFloat(key, v);
            break;
        }
        default: {
            uint8_t n = 0;
            Take(data, size, &n, 1);
            std::string s(n % 16, '\0');
            Take(data, size, s.data(), s.size());
            store.SetString(key, s);
        }
        }
    }
    int16_t city = 0;
    Take(data, size, &city, sizeof city);
    RaitingManager::index_city() = city;

    Engine& engine = *world.engine;
    if (!engine.LoadFirstScene(engine.SceneFile("JuryShow"))) return 0;
    RunFrames(engine, 2);
    if (RaitingManager* jury = RaitingManager::Instance()) {
        for (int i = 0; i < RaitingManager::kJurors; ++i) {
            jury->Raiting();
            jury->GetEmoji();
            jury->ShowStarsOnDiadem();
            RunFrames(engine, 3);
        }
        jury->EndRate();
        jury->ShowStarsOnDiadem();
        RunFrames(engine, 60 * 7);
    }
    if (engine.LoadFirstScene(engine.SceneFile("PersonalArea"))) RunFrames(engine, 60 * 3);
    return 0;
}
