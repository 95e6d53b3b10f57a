#pragma once
// Keyframe animation data read from data/animations/*.json. The file format is described at the top of
// Animator.h; data/animations/example_pulse.json is a worked example.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"

// Field: a float field of a component on the target, named "<Component>.<field>" ("StarCabaleros.ellapsedPath").
enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, Scale, Rotation, ColorAlpha, GroupAlpha, Active, Field };

struct AnimKey {
    float time = 0;
    float value = 0;  // booleans as 0 / 1
};

// One property of one object, the animator's own (empty path) or a descendant ("Lid/Glow").
struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    std::vector<AnimKey> keys;  // ascending times
    std::string component, field;  // for AnimProperty::Field
    bool Stepped() const { return property == AnimProperty::Active; }
    // Linear between keys (stepped for `active`), held before the first key and after the last.
    float Evaluate(float time) const;
};

// A call at a moment of the clip: a bound method of a component on the animator's object.
struct AnimEvent {
    float time = 0;
    std::string component;
    std::string method;
    Value arg;
};

class AnimationClip {
public:
    std::string path;  // the file, for messages
    std::string name;  // the file's "name", or its file name without extension
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // ascending times

    static const char* PropertyName(AnimProperty p);
    // Builds a clip from parsed JSON; on a fault returns nullptr and says what and where.
    static std::shared_ptr<const AnimationClip> FromValue(const Value& root, const std::string& path, std::string& error);
    // A clip file by path relative to the data folder, shared between everything that plays it and read
    // again once nothing holds it any more.
    static std::shared_ptr<const AnimationClip> Load(const std::string& relativePath, std::string& error);
    // Reads clip files by path relative to the data folder, on a loading thread (the running engine's cache is
    // not touched): held, and handed to Offer, they let Load find them without reading a file. A path that is
    // no clip, or a file that can't be read, is left out; Load reports it where it is used.
    static std::vector<std::shared_ptr<const AnimationClip>> ReadAhead(const std::vector<std::string>& relativePaths);
    // Puts clips read ahead in the running engine's cache, which keeps them while anything else holds them.
    static void Offer(const std::vector<std::shared_ptr<const AnimationClip>>& clips);
};

using ClipRef = std::shared_ptr<const AnimationClip>;

template <>
struct FieldTraits<ClipRef> {
    static FieldOps Ops() {
        FieldOps ops;
        ops.kind = FieldKind::Other;
        ops.load = [](void* f, const Value& v, LoadContext&, std::string& e) {
            auto& clip = *static_cast<ClipRef*>(f);
            if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
                clip.reset();
                return true;
            }
            if (!v.IsString()) {
                e = "an animation clip is a path string like \"animations/pulse.json\", found " + v.TypeName();
                return false;
            }
            clip = AnimationClip::Load(v.AsString(), e);
            return clip != nullptr;
        };
        ops.inspect = [](const void* f) { return Value(static_cast<bool>(*static_cast<const ClipRef*>(f))); };
        return ops;
    }
};
