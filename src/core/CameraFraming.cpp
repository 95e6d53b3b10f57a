/*
 * Moves the owner's transform and the camera's orthographic size together, either at once or frame
 * by frame. Init has to come first, since MoveTo does nothing without an owner and a camera. A
 * timed move runs as a sequence on the owner, and transition_ holds its id so that a later move
 * can stop it.
 */
#include "core/CameraFraming.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void CameraFraming::Init(Component& owner, Camera* camera) {
    owner_ = &owner;
    camera_ = camera;
    defaultPos_ = owner.GetTransform().Position();
    if (camera) defaultOrthoSize_ = camera->orthographicSize;
}

Camera* CameraFraming::GetCamera() const { return camera_.Get(); }

bool CameraFraming::IsMoving() const { return owner_ && transition_ != 0 && owner_->IsSequenceRunning(transition_); }

void CameraFraming::MoveTo(Vec3 position, float size, float durationSec) {
    Camera* cam = camera_.Get();
    if (!cam || !owner_) return;
    if (durationSec == 0 && transition_) {
        // A jump also ends a transition under way, or its next frame would carry the camera off again.
        owner_->StopSequence(transition_);
        transition_ = 0;
    }
    Vec3 d = owner_->GetTransform().Position() - position;
    // The position test compares squared length, so 1e-10 means closer than 0.00001 units; the
    // size must match exactly.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f && cam->orthographicSize == size) return;
    if (durationSec == 0) {
        owner_->GetTransform().SetPosition(position);
        cam->orthographicSize = size;
        return;
    }
    if (transition_) owner_->StopSequence(transition_);
    transition_ = 0;
    transition_ = owner_->StartSequence(Transition(position, size, durationSec));
}

Sequence CameraFraming::Transition(Vec3 target, float targetSize, double duration) {
    const double t0 = Time::timePrecise();
    const double end = t0 + duration;
    Camera* cam = camera_.Get();
    const Vec3 p0 = owner_->GetTransform().Position();
    const float s0 = cam ? cam->orthographicSize : targetSize;
    while (true) {
        // Looked up again after each frame, because the camera may have gone while the sequence
        // was waiting.
        cam = camera_.Get();
        if (!cam) co_return;
        const double now = Time::timePrecise();
        if (now < end) {
            float t = static_cast<float>(std::clamp((now - t0) / duration, 0.0, 1.0));
            owner_->GetTransform().SetPosition(p0 + (target - p0) * t);
            // Interpolates from the starting values: from size 8 to 4, halfway through gives 8 +
            // (4 - 8) * 0.5 = 6.
            cam->orthographicSize = s0 + (targetSize - s0) * t;
            co_await NextFrame();
        } else {
            // Sets the target itself, so the end doesn't depend on frame timing or rounding.
            owner_->GetTransform().SetPosition(target);
            cam->orthographicSize = targetSize;
            transition_ = 0;
            co_return;
        }
    }
}
