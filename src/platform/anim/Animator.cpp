/*
 * Plays clips on an object and its descendants through named states. The field readers at the top
 * load the declared parameters, states and transitions; SetUp copies the valid ones into rt_ once,
 * and everything after that works on the copies. Advance drives a frame: it takes at most one
 * transition, moves the time on, writes the pose and then fires the events passed. Enter is the
 * one way into a state and resets the playback data. Poses and events can disable the animator or
 * change its state, so ApplyPose and FireEvents return false when the caller must stop.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Bindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpacityGroup.h"

// ---- how the nested values load from files

namespace {

// Reports the first key outside the known list, so a typo in a file is an error and not a silent
// default.
bool OnlyKeys(const Value& v, std::initializer_list<const char*> known, std::string& e) {
    for (auto& [k, x] : v.Members()) {
        bool ok = false;
        for (const char* n : known) ok = ok || k == n;
        if (!ok) {
            e = "unknown key \"" + k + "\"";
            return false;
        }
    }
    return true;
}

// A missing optional key succeeds and leaves out as it was; a key that is present must be a
// non-empty string either way.
bool ReadName(const Value& v, const char* key, std::string& out, std::string& e, bool required = true) {
    const Value* n = v.Find(key);
    if (!n) {
        if (required) e = std::string("\"") + key + "\" is required";
        return !required;
    }
    if (!n->IsString() || n->AsString().empty()) {
        e = std::string("\"") + key + "\" must be a non-empty string";
        return false;
    }
    out = n->AsString();
    return true;
}

// A missing key succeeds and leaves out at the value it already had.
bool ReadBool(const Value& v, const char* key, bool& out, std::string& e) {
    const Value* b = v.Find(key);
    if (!b) return true;
    if (!b->IsBool()) {
        e = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = b->AsBool();
    return true;
}

// Wraps a typed reader as the untyped load the field system calls. The reader writes straight into
// the target, so a failed load can leave it partly filled, such as a name set before a bad
// "value". inspect gives just true, not the contents.
template <class T>
FieldOps StructOps(std::function<bool(T&, const Value&, LoadContext&, std::string&)> load) {
    FieldOps ops;
    ops.kind = FieldKind::Other;
    ops.load = [load](void* f, const Value& v, LoadContext& ctx, std::string& e) { return load(*static_cast<T*>(f), v, ctx, e); };
    ops.inspect = [](const void*) { return Value(true); };
    return ops;
}

}  // namespace

template <>
struct FieldTraits<AnimatorParameter> {
    static FieldOps Ops() {
        return StructOps<AnimatorParameter>([](AnimatorParameter& p, const Value& v, LoadContext&, std::string& e) {
            // Short form: a bare name declares a parameter that starts false.
            if (v.IsString() && !v.AsString().empty()) {
                p = {v.AsString(), false};
                return true;
            }
            if (!v.IsObject()) {
                e = "a parameter is a name or {\"name\": ..., \"value\": true|false}";
                return false;
            }
            return OnlyKeys(v, {"name", "value"}, e) && ReadName(v, "name", p.name, e) && ReadBool(v, "value", p.value, e);
        });
    }
};

template <>
struct FieldTraits<AnimatorState> {
    static FieldOps Ops() {
        return StructOps<AnimatorState>([](AnimatorState& s, const Value& v, LoadContext& ctx, std::string& e) {
            if (!v.IsObject()) {
                e = "a state is {\"name\": ..., \"clip\": \"animations/x.json\", \"loop\": true|false, \"speed\": 1}";
                return false;
            }
            // The name is read first so the clip error below can say which state it belongs to.
            if (!OnlyKeys(v, {"name", "clip", "loop", "speed"}, e) || !ReadName(v, "name", s.name, e)) return false;
            if (const Value* c = v.Find("clip")) {
                std::string err;
                // Uses the ordinary clip loader, so states share cached clips, and null or an
                // empty string gives a state without a clip.
                if (!FieldTraits<ClipRef>::Ops().load(&s.clip, *c, ctx, err)) {
                    e = "state '" + s.name + "': " + err;
                    return false;
                }
            }
            if (const Value* l = v.Find("loop")) {
                if (!l->IsBool()) {
                    e = "\"loop\" must be true or false";
                    return false;
                }
                // Written only when the key is present, which keeps 0 and 1 distinct from a loop
                // setting that was left out.
                s.loop = l->AsBool() ? 1 : 0;
            }
            if (const Value* sp = v.Find("speed")) {
                if (!sp->IsNumber() || !std::isfinite(sp->AsNumber()) || sp->AsNumber() < 0) {
                    e = "\"speed\" must be a number, 0 or more";
                    return false;
                }
                s.speed = static_cast<float>(sp->AsNumber());
            }
            return true;
        });
    }
};

template <>
struct FieldTraits<AnimatorCondition> {
    static FieldOps Ops() {
        return StructOps<AnimatorCondition>([](AnimatorCondition& c, const Value& v, LoadContext&, std::string& e) {
            if (!v.IsObject()) {
                e = "a condition is {\"parameter\": name, \"value\": true|false}";
                return false;
            }
            return OnlyKeys(v, {"parameter", "value"}, e) && ReadName(v, "parameter", c.parameter, e) && ReadBool(v, "value", c.value, e);
        });
    }
};

template <>
struct FieldTraits<AnimatorTransition> {
    static FieldOps Ops() {
        return StructOps<AnimatorTransition>([](AnimatorTransition& t, const Value& v, LoadContext& ctx, std::string& e) {
            if (!v.IsObject()) {
                e = "a transition is {\"from\": state or \"Any\", \"to\": state, \"conditions\": [...], \"atEnd\": false}";
                return false;
            }
            if (!OnlyKeys(v, {"from", "to", "conditions", "atEnd"}, e) || !ReadName(v, "from", t.from, e) || !ReadName(v, "to", t.to, e) ||
                !ReadBool(v, "atEnd", t.atEnd, e))
                return false;
            if (const Value* c = v.Find("conditions")) {
                std::string err;
                // Goes through the vector reader, which hands each element to the
                // AnimatorCondition traits; those must therefore be specialised above this point.
                if (!FieldTraits<std::vector<AnimatorCondition>>::Ops().load(&t.conditions, *c, ctx, err)) {
                    e = "conditions: " + err;
                    return false;
                }
            }
            return true;
        });
    }
};

DEFINE_TYPE(Animator, TypeBuilder<Animator>("Animator")
                          .Base<Component>()
                          .Field("parameters", &Animator::parameters, CanBeEmpty)
                          .Field("states", &Animator::states, CanBeEmpty)
                          .Field("clips", &Animator::clips, CanBeEmpty)
                          .Field("transitions", &Animator::transitions, CanBeEmpty)
                          .Field("defaultState", &Animator::defaultState, CanBeEmpty)
                          .Field("speed", &Animator::speed, CanBeZero)
                          .Method("Play", &Animator::Play)
                          .Method("SetTrue", &Animator::SetTrue)
                          .Method("SetFalse", &Animator::SetFalse))

// ---- set-up

void Animator::WarnOnce(const std::string& key, const std::string& text) const {
    if (!rt_.warned.insert(key).second) return;
    Log::Warning("Animator on '" + (Owner() ? Owner()->Path() : std::string("?")) + "': " + text);
}

void Animator::SetUp() {
    if (rt_.setUp) return;
    // Set before the work, because HasParameter below must then look only at rt_.values.
    rt_.setUp = true;
    std::string where = "Animator on '" + (Owner() ? Owner()->Path() : std::string("?")) + "': ";
    // Declared states come first, then one state per clip named after it. With a state "Idle" and
    // clips "Idle" and "Pulse", the declared Idle wins, the clip's is reported and dropped, and
    // Pulse follows.
    std::vector<AnimatorState> all = states;
    for (auto& c : clips)
        if (c) all.push_back({c->name, c, -1, 1});
    for (auto& s : all) {
        if (FindState(s.name) >= 0) {
            Log::Error(where + "two states are named '" + s.name + "'; the second is ignored");
            continue;
        }
        rt_.states.push_back(s);
    }
    // The first declaration of a parameter keeps its value; a repeat is only logged.
    for (auto& p : parameters) {
        bool dup = false;
        for (auto& [n, v] : rt_.values) dup = dup || n == p.name;
        if (dup) Log::Error(where + "parameter '" + p.name + "' is declared twice");
        else rt_.values.emplace_back(p.name, p.value);
    }
    // Runs after states and parameters are in place, since each transition is checked against
    // both. Bad ones are left out, so later code can trust that FindState(t.to) succeeds and every
    // condition names a real parameter.
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        std::string bad;
        if (t.from != "Any" && FindState(t.from) < 0) bad = "its source state '" + t.from + "' does not exist";
        else if (FindState(t.to) < 0) bad = "its target state '" + t.to + "' does not exist";
        for (auto& c : t.conditions)
            if (bad.empty() && !HasParameter(c.parameter)) bad = "its condition names the unknown parameter '" + c.parameter + "'";
        if (!bad.empty()) {
            Log::Error(where + "transition " + std::to_string(i) + " (" + t.from + " -> " + t.to + ") is ignored: " + bad);
            continue;
        }
        rt_.transitions.push_back(t);
    }
    if (!defaultState.empty() && FindState(defaultState) < 0)
        Log::Error(where + "the default state '" + defaultState + "' does not exist; the first state plays instead");
}

// Searches the copies in rt_, so before SetUp it finds nothing. Returns -1 for an unknown name.
int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < rt_.states.size(); ++i)
        if (rt_.states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Awake() { SetUp(); }

// Each enable restarts at the default state, or the first one if that is empty or unknown.
// Parameter values survive, because SetUp does its work only once.
void Animator::OnEnable() {
    SetUp();
    int s = FindState(defaultState);
    if (s < 0 && !rt_.states.empty()) s = 0;
    if (s >= 0) Enter(s);
}

// ---- parameters and states

bool Animator::HasParameter(const std::string& name) const {
    // A const method cannot run SetUp, so before it the declared list answers.
    if (!rt_.setUp) {
        for (auto& p : parameters)
            if (p.name == name) return true;
    }
    for (auto& [n, v] : rt_.values)
        if (n == name) return true;
    return false;
}

// Only stores the value; a transition that depends on it is taken at the next Advance.
void Animator::SetBool(const std::string& name, bool value) {
    SetUp();
    for (auto& [n, v] : rt_.values)
        if (n == name) {
            v = value;
            return;
        }
    WarnOnce("param:" + name, "no parameter named '" + name + "'");
}

bool Animator::GetBool(const std::string& name) const {
    // Before SetUp the declared starting value is the current one.
    if (!rt_.setUp) {
        for (auto& p : parameters)
            if (p.name == name) return p.value;
    }
    for (auto& [n, v] : rt_.values)
        if (n == name) return v;
    WarnOnce("param:" + name, "no parameter named '" + name + "'");
    return false;
}

// Restarts the state from time 0 even if it is already playing.
void Animator::Play(const std::string& state) {
    SetUp();
    int s = FindState(state);
    if (s < 0) {
        WarnOnce("state:" + state, "no state named '" + state + "'");
        return;
    }
    Enter(s);
}

// Empty while no state has been entered.
std::string Animator::CurrentState() const {
    return rt_.state >= 0 && rt_.state < static_cast<int>(rt_.states.size()) ? rt_.states[static_cast<size_t>(rt_.state)].name : "";
}

void Animator::Enter(int state) {
    rt_.state = state;
    rt_.time = 0;
    // Below 0 because FireEvents excludes its lower bound: from -1 an event at time 0 still fires,
    // from 0 it would be missed.
    rt_.lastEvent = -1;
    rt_.finished = false;
    // Changes on every entry, so FireEvents notices a restart of the same state, which the state
    // index would not show.
    ++rt_.serial;
    rt_.targets.clear();
    const ClipRef& clip = rt_.states[static_cast<size_t>(state)].clip;
    if (clip && Owner())
        for (auto& t : clip->tracks) {
            SceneObject* target = t.path.empty() ? Owner() : Owner()->FindChild(t.path);
            if (!target) WarnOnce("path:" + t.path, "clip " + clip->path + " animates '" + t.path + "', which is not below this object");
            // A missing target is stored too, since ApplyPose pairs targets with tracks by index.
            rt_.targets.emplace_back(target);
        }
    // Shows the first pose at once, without waiting for Advance. Events at time 0 do wait for it.
    ApplyPose();
}

// All conditions must match; with none, the transition holds at once, or with atEnd as soon as the
// clip has finished. In a looping state finished stays true after the first pass.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.atEnd && !rt_.finished) return false;
    for (auto& c : t.conditions)
        for (auto& [n, v] : rt_.values)
            if (n == c.parameter && v != c.value) return false;
    return true;
}

void Animator::CheckTransitions() {
    if (rt_.state < 0) return;
    const std::string& current = rt_.states[static_cast<size_t>(rt_.state)].name;
    for (auto& t : rt_.transitions) {
        // "Any" skips a transition into the current state, which would otherwise restart it on
        // every frame for as long as its conditions hold.
        if (t.from == "Any" ? t.to == current : t.from != current) continue;
        if (!Holds(t)) continue;
        // The first match in declared order wins and ends the search, so going from A through B to
        // C takes two calls.
        Enter(FindState(t.to));
        return;
    }
}

// ---- playing

namespace {
// Only the first component of the type is considered: if it lacks the field, or the field is not a
// float, the result is null even if a later component would fit.
float* FloatField(SceneObject& o, const AnimTrack& track) {
    const TypeInfo* type = TypeRegistry::Find(track.component);
    if (!type) return nullptr;
    for (auto& c : o.Components()) {
        if (!c->GetTypeInfo().IsA(type)) continue;
        const FieldInfo* f = c->GetTypeInfo().FindField(track.field);
        if (!f || f->ops.kind != FieldKind::Float) return nullptr;
        return static_cast<float*>(f->access(c.get()));
    }
    return nullptr;
}
}  // namespace

// Writes every track's value at rt_.time. Returns false as soon as an active track leaves the
// animator disabled; the remaining tracks are then skipped and the caller must stop.
bool Animator::ApplyPose() {
    if (rt_.state < 0) return true;
    const ClipRef& clip = rt_.states[static_cast<size_t>(rt_.state)].clip;
    if (!clip) return true;
    for (size_t i = 0; i < clip->tracks.size() && i < rt_.targets.size(); ++i) {
        SceneObject* o = rt_.targets[i].Get();
        if (!o) continue;
        const AnimTrack& track = clip->tracks[i];
        float v = track.Evaluate(rt_.time);
        Transform& t = o->GetTransform();
        RectTransform* rt = o->GetRectTransform();
        switch (track.property) {
        // An object with a RectTransform is moved by its anchored position, others by their local
        // position.
        case AnimProperty::PositionX: (rt ? rt->anchoredPosition.x : t.localPosition.x) = v; break;
        case AnimProperty::PositionY: (rt ? rt->anchoredPosition.y : t.localPosition.y) = v; break;
        case AnimProperty::ScaleX: t.localScale.x = v; break;
        case AnimProperty::ScaleY: t.localScale.y = v; break;
        case AnimProperty::Scale: t.localScale.x = t.localScale.y = v; break;
        case AnimProperty::Rotation: t.localRotation = v; break;
        case AnimProperty::ColorAlpha: {
            bool any = false;
            // Sets every matching component on this object, but none on its children.
            for (auto* g : o->GetComponents<Graphic>()) g->color.a = v, any = true;
            for (auto* s : o->GetComponents<SpriteRenderer>()) s->color.a = v, any = true;
            if (!any) WarnOnce("alpha:" + track.path, "'" + o->name + "' has no Image, Text or SpriteRenderer for color.a");
            break;
        }
        case AnimProperty::GroupAlpha: {
            auto* g = o->GetComponent<OpacityGroup>();
            if (g) g->alpha = v;
            else WarnOnce("group:" + track.path, "'" + o->name + "' has no OpacityGroup for alpha");
            break;
        }
        case AnimProperty::Field: {
            float* field = FloatField(*o, track);
            if (field) *field = v;
            else
                WarnOnce("field:" + track.path + ":" + track.component + "." + track.field,
                         "'" + o->name + "' has no " + track.component + " with a float field " + track.field);
            break;
        }
        case AnimProperty::Active: {
            bool on = v >= 0.5f;
            // SetActive is called only on a change. It can switch off this very animator, as when
            // the track's path is empty.
            if (o->ActiveSelf() != on) {
                o->SetActive(on);
                if (!IsActiveAndEnabled()) return false;
            }
            break;
        }
        }
    }
    return true;
}

// Fires the events later than from and up to and including to: after 0.2, a step to 0.5 fires one
// at 0.5 but not again the one at 0.2. Returns false if a handler changed the state or disabled
// the animator.
bool Animator::FireEvents(float from, float to) {
    const ClipRef& clip = rt_.states[static_cast<size_t>(rt_.state)].clip;
    if (!clip) return true;
    int serial = rt_.serial;
    for (const AnimEvent& e : clip->events) {
        if (e.time <= from || e.time > to) continue;
        MethodArg arg;
        arg.value = e.arg;
        const TypeInfo* type = TypeRegistry::Find(e.component);
        const MethodInfo* m = type ? type->FindMethod(e.method) : nullptr;
        if (m && (m->arg == ArgKind::Object || m->arg == ArgKind::Component)) {
            // For methods taking an object or component, the argument is a path below the owner;
            // empty or "." means the owner itself.
            std::string path = e.arg.IsString() ? e.arg.AsString() : "";
            arg.object = path.empty() || path == "." ? Owner() : Owner()->FindChild(path);
            if (!arg.object) WarnOnce("arg:" + path, "event " + e.method + " names '" + path + "', which is not below this object");
        }
        std::string error;
        // A call that fails is logged, and the later events still fire.
        if (!InvokeMethod(Owner(), e.component, e.method, arg, error))
            Log::Error("Animator on '" + Owner()->Path() + "': event " + e.component + "." + e.method + " at " + std::to_string(e.time) +
                       " s of " + clip->path + ": " + error);
        // Events left over from the old state must not fire after a handler has moved on.
        if (rt_.serial != serial || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    SetUp();
    if (rt_.state < 0) return;
    // Comes before the time step, so a newly entered state already plays this frame's dt. The
    // check after it is needed because the new state's first pose may disable the animator.
    CheckTransitions();
    if (!IsActiveAndEnabled()) return;
    const AnimatorState& st = rt_.states[static_cast<size_t>(rt_.state)];
    float length = st.clip ? st.clip->length : 0;
    // Negative dt or speed counts as 0, so time never runs backwards; dt 0.1 at speed 2 in a state
    // of speed 0.5 steps 0.1.
    float step = std::max(0.0f, dt) * std::max(0.0f, speed) * st.speed;
    float t = rt_.time + step;
    // A clip of length 0, or no clip, takes the other branch and finishes at once; here the loop
    // would never end.
    if (st.Loops() && length > 0) {
        // Caps the wraps in one call: with length 1 and t 20.5, eight passes leave 12.5, and fmod
        // then drops the whole passes to leave 0.5.
        int passes = 0;
        while (t >= length) {
            rt_.time = length;
            // Plays each pass to its exact end before wrapping, so no last pose or late event is
            // lost. From 0.75 with a step of 0.5 and length 1, this poses at 1, fires the events
            // up to 1, then goes on at 0.25 with lastEvent -1, so events at 0 fire again.
            if (!ApplyPose() || !FireEvents(rt_.lastEvent, length)) return;
            rt_.finished = true;
            rt_.lastEvent = -1;
            t -= length;
            // A very long frame plays its last pass only.
            if (++passes >= 8) t = std::fmod(t, length);
        }
    } else if (t >= length) {
        // Holds the last pose. Later calls land here again but fire nothing, as lastEvent already
        // equals length.
        t = length;
        rt_.finished = true;
    }
    rt_.time = t;
    if (!ApplyPose()) return;
    // The pose comes first, so handlers see the object as it is at t. lastEvent moves only if
    // nothing interrupted: a handler that entered a state has reset it to -1, and writing t would
    // skip that state's early events.
    if (FireEvents(rt_.lastEvent, t)) rt_.lastEvent = t;
}
