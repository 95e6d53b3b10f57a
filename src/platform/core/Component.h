#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"

class SceneObject;
class Transform;

using SequenceId = int;

// Behaviour attached to a scene object. The engine calls the hooks in the order of the frame loop:
// Awake once when first active, OnEnable/OnDisable on every change, Start before the first Update,
// Update every frame, FixedUpdate at 50 steps per game second, OnDestroy when destruction takes effect.
class Component : public Object {
public:
    static const TypeInfo& Type();
    virtual const TypeInfo& GetTypeInfo() const { return Type(); }
    ~Component() override;

    SceneObject* Owner() const { return owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    // Animators and particles advance here, after the timed sequences.
    virtual void Advance(float) {}
    virtual void OnDestroy() {}

    // Starts a timed sequence owned by this component: it runs at once up to its first wait.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;

    template <class T>
    T* GetComponent() const;

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

protected:
    Component() = default;
    // A copy belongs to no object and has run no hook yet.
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;  // OnDestroy ran
    bool destroyRequested_ = false;
    bool startQueued_ = false;  // waiting in the frame loop's Start list
};
