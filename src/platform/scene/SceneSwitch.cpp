/*
 * Registers the component's type with its `Load` method and forwards each call to the running
 * engine.
 */
#include "platform/scene/SceneSwitch.h"

#include "platform/core/Engine.h"

DEFINE_TYPE(SceneSwitch, TypeBuilder<SceneSwitch>("SceneSwitch").Base<Component>().Method("Load", &SceneSwitch::Load))

void SceneSwitch::Load(const std::string& sceneName) { Engine::Current().LoadScene(sceneName); }
