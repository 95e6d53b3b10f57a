#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

// A star of the cavalier path: its own animation drives ellapsedPath from 0 to 1 and the star follows the
// straight line from where it stood to the cavalier. The last star to arrive opens the cavalier dialog.
class StarCabaleros : public Component {
    COMPONENT_TYPE(StarCabaleros)
public:
    Ref<SceneObject> toPoint;
    float ellapsedPath = 0;
    bool isLast = false;

    void Start() override;
    void Update() override;

private:
    Vec3 startPos;
    bool arrived = false;
};
