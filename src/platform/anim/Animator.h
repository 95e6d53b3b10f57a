#pragma once
// Animation controller: named boolean parameters, states that play clips, and transitions between them.
//
// Component fields (scene or template file):
//   {"type": "Animator",
//    "parameters": ["Show", {"name": "Open", "value": false}],          names, with an optional start value
//    "states": [{"name": "Idle", "clip": "animations/idle.json", "loop": true, "speed": 1},
//               {"name": "Show", "clip": "animations/show.json"}],     "loop" defaults to the clip's own
//    "clips": ["animations/pulse.json"],      shorthand: one state per clip, named after the clip
//    "transitions": [{"from": "Any", "to": "Show", "conditions": [{"parameter": "Show", "value": true}]},
//                    {"from": "Show", "to": "Idle", "atEnd": true}],
//    "defaultState": "Idle",                  else the first state
//    "speed": 1}
//
// Clip files (data/animations/<name>.json), all keys optional:
//   {"name": "pulse",                         defaults to the file name without ".json"
//    "length": 0.6,                           seconds; defaults to the last key or event time
//    "loop": true,                            the default for states that play this clip
//    "tracks": [{"path": "",                  the animator's own object; "Icon/Glow" for a descendant
//                "property": "scale",         position.x position.y scale.x scale.y scale (both) rotation
//                                             color.a (Image, Text, SpriteRenderer) alpha (OpacityGroup) active
//                                             "Component.field": a float field of a component on the target
//                "keys": [[0, 1], [0.3, 1.1], [0.6, 1]]}],   [time, value]; `active` takes true / false
//    "events": [{"time": 0.6, "component": "Chest", "method": "Opened", "arg": 1}]}
//
// Values are absolute (a position key is the position, not an offset); for UI objects position.x / .y are
// the anchored position. Tracks interpolate linearly between keys and hold their first and last values
// outside them; `active` steps. An event calls the bound method of that component type on the animator's
// own object; an "arg" for a method taking an object is a path below the animator's object ("" = itself).
// Each event fires once per pass of the clip, in time order, when the play head reaches its time.
//
// Timing: the engine calls Advance after the timed sequences each frame. A transition whose conditions all
// hold (or, with "atEnd", whose source state has played its clip through) is taken at the start of Advance;
// the new state starts at time 0 and plays that frame's time. Transitions are tried in file order, one per
// frame; "Any" never restarts the state that is already playing.
//
// Enabling the animator (or activating its object) starts the default state from the beginning; parameter
// values are kept, so a flag set while the object was hidden takes effect when it shows.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

struct AnimatorParameter {
    std::string name;
    bool value = false;
};

struct AnimatorState {
    std::string name;
    ClipRef clip;
    int loop = -1;  // -1: as the clip says
    float speed = 1;
    bool Loops() const { return loop < 0 ? (clip && clip->loop) : loop != 0; }
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    std::string from;  // a state name or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;
};

class Animator : public Component {
    COMPONENT_TYPE(Animator)
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<ClipRef> clips;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    float speed = 1;

    // Unknown names are reported once per animator and otherwise ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    // Starts a state from its beginning at once (its pose at time 0 is applied now).
    void Play(const std::string& state);
    // Bound forms for controls and animation events.
    void SetTrue(const std::string& name) { SetBool(name, true); }
    void SetFalse(const std::string& name) { SetBool(name, false); }

    std::string CurrentState() const;
    bool IsInState(const std::string& name) const { return CurrentState() == name; }
    float StateTime() const { return rt_.time; }
    // Whether the current state's clip has played through at least once.
    bool StateFinished() const { return rt_.finished; }

    void Awake() override;
    void OnEnable() override;
    void Advance(float dt) override;

private:
    // Runtime state: a copied animator (Instantiate) starts afresh.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        bool setUp = false;
        std::vector<AnimatorState> states;  // `states` and `clips` together
        std::vector<AnimatorTransition> transitions;  // the valid ones
        std::vector<std::pair<std::string, bool>> values;
        int state = -1;
        float time = 0;
        float lastEvent = -1;  // events up to this time have fired in the current pass
        bool finished = false;
        int serial = 0;  // counts state entries, so an event that switched state stops the old state's events
        std::vector<Ref<SceneObject>> targets;
        mutable std::set<std::string> warned;
    };

    void SetUp();
    int FindState(const std::string& name) const;
    void Enter(int state);
    bool Holds(const AnimatorTransition& t) const;
    void CheckTransitions();
    // Applies the current state's pose; false when that took the animator out of play.
    bool ApplyPose();
    // Fires the events in (from, to]; false when one of them switched state or disabled the animator.
    bool FireEvents(float from, float to);
    void WarnOnce(const std::string& key, const std::string& text) const;

    Runtime rt_;
};
