#include "core/DynamicUnloader.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Resources.h"

DEFINE_TYPE(DynamicUnloader, TypeBuilder<DynamicUnloader>("DynamicUnloader").Base<Component>().Flags(ProcessWide))

bool DynamicUnloader::needUnload = false;
DynamicUnloader* DynamicUnloader::instance = nullptr;

void DynamicUnloader::ConfirmNeedUnload() { needUnload = true; }

void DynamicUnloader::Start() {
    if (instance) return;
    instance = this;
    if (Owner()) Engine::Current().DontDestroyOnLoad(Owner());
}

void DynamicUnloader::Update() {
    // Requests collected over a frame are served by one release; the first moments of the run are left alone
    // while the first scene is still settling.
    if (instance != this) return;
    if (Time::realtimeSinceStartup() > checkDelay && needUnload) {
        needUnload = false;
        Engine::Current().GetResources().UnloadUnused();
        AudioClips::UnloadUnused();
    }
}

void DynamicUnloader::OnDestroy() {
    if (instance == this) instance = nullptr;
}
