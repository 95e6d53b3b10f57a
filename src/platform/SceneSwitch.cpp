/*
 * Lets scene data and method calls by name start a scene change. Load passes the `sceneName` field
 * to LoadNamed, which hands it to the current engine; an empty name is logged and nothing is
 * loaded.
 */
#include "platform/SceneSwitch.h"

#include "platform/Engine.h"
#include "platform/Log.h"

DEFINE_TYPE(SceneSwitch, TypeBuilder<SceneSwitch>("SceneSwitch")
                             .Base<Component>()
                             .Field("sceneName", &SceneSwitch::sceneName, CanBeEmpty)
                             .Method("Load", &SceneSwitch::Load)
                             .Method("LoadNamed", &SceneSwitch::LoadNamed))

void SceneSwitch::Load() { LoadNamed(sceneName); }

void SceneSwitch::LoadNamed(std::string name) {
    if (name.empty()) {
        Log::Error("SceneSwitch on object " + Name() + ": no scene name; nothing is loaded");
        return;
    }
    Engine::Current().LoadScene(name);
}
