// Helper for PreferenceStoreTest: writes to a store, says so, then waits to be killed with SIGKILL.
// Nothing here closes the store or exits normally, so whatever the parent reads back afterwards was
// durable the moment each call returned.
#include <unistd.h>

#include <cstdio>

#include "platform/store/PreferenceStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <prefs file>\n", argv[0]);
        return 2;
    }
    // Deliberately leaked: its destructor must never get the chance to checkpoint or close.
    auto* store = new PreferenceStore(argv[1]);
    store->SetInt("kill.int", 42);
    store->SetFloat("kill.float", -2.5f);
    store->SetString("kill.string", "still here");
    store->SetInt("kill.overwritten", 1);
    store->SetInt("kill.overwritten", 2);
    store->SetInt("kill.deleted", 1);
    store->DeleteKey("kill.deleted");

    std::fputs("written\n", stdout);
    std::fflush(stdout);
    for (;;) pause();
}
