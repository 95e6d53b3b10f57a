#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

class Camera;
class Transform;

// Frames the dress-up camera: the full view it starts with, or a group's preset, reached at once or over a
// transition run as a timed sequence of the owning component.
class CameraFraming {
public:
    // Records the camera's starting position and size as the full view.
    void Init(Component& owner, Camera* camera);
    void MoveTo(Vec3 position, float size, float durationSec);
    void MoveToFullView(float durationSec) { MoveTo(defaultPos_, defaultOrthoSize_, durationSec); }
    bool IsMoving() const;
    Camera* GetCamera() const;

private:
    Sequence Transition(Vec3 target, float targetSize, double duration);

    Component* owner_ = nullptr;
    Ref<Camera> camera_;
    float defaultOrthoSize_ = 8;
    Vec3 defaultPos_{0, 0, -10};
    SequenceId transition_ = 0;
};
