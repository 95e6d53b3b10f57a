#include "core/DynamicUnloader.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Resources.h"

DEFINE_TYPE(DynamicUnloader, TypeBuilder<DynamicUnloader>("DynamicUnloader").Base<Component>().Flags(ProcessWide))

namespace {
struct Unloading {
    bool needUnload = false;
    DynamicUnloader* instance = nullptr;
};
Unloading& State() { return Engine::Current().State<Unloading>(); }
}  // namespace

bool& DynamicUnloader::needUnload() { return State().needUnload; }
DynamicUnloader* DynamicUnloader::instance() { return State().instance; }

void DynamicUnloader::ConfirmNeedUnload() { State().needUnload = true; }

void DynamicUnloader::Start() {
    if (State().instance) return;
    State().instance = this;
    if (Owner()) Engine::Current().DontDestroyOnLoad(Owner());
}

void DynamicUnloader::Update() {
    // Requests collected over a frame are served by one release; the first moments of the run are left alone
    // while the first scene is still settling.
    Unloading& state = State();
    if (state.instance != this) return;
    if (Time::realtimeSinceStartup() > checkDelay && state.needUnload) {
        state.needUnload = false;
        Engine::Current().GetResources().UnloadUnused();
        AudioClips::UnloadUnused();
    }
}

void DynamicUnloader::OnDestroy() {
    if (State().instance == this) State().instance = nullptr;
}
