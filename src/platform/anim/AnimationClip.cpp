/*
 * Turns animation JSON into checked, immutable clips and samples their tracks. Load looks in the
 * running engine's cache first, and on a miss parses the file and hands the root to FromValue,
 * which reads tracks and events one by one and stops at the first fault with a message naming the
 * place. The cache holds weak references, so a clip lives as long as something plays it. ReadAhead
 * does the parsing without the cache, and Offer later enters its results there, so the caller must
 * hold those clips in between.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/core/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"

namespace {

struct PropertyEntry {
    const char* name;
    AnimProperty property;
};
// The one list behind parsing, error texts and PropertyName. Field has no row here, since its name
// differs from track to track.
constexpr PropertyEntry kProperties[] = {
    {"position.x", AnimProperty::PositionX}, {"position.y", AnimProperty::PositionY}, {"scale.x", AnimProperty::ScaleX},
    {"scale.y", AnimProperty::ScaleY},       {"scale", AnimProperty::Scale},          {"rotation", AnimProperty::Rotation},
    {"color.a", AnimProperty::ColorAlpha},   {"alpha", AnimProperty::GroupAlpha},     {"active", AnimProperty::Active},
};

std::string PropertyList() {
    std::string s;
    for (auto& p : kProperties) s += std::string(s.empty() ? "" : ", ") + p.name;
    return s;
}

bool Finite(const Value& v) { return v.IsNumber() && std::isfinite(v.AsNumber()); }

// Rejects the first key not in the known set, so a misspelt optional key is reported instead of
// being silently ignored. Callers check that the value is an object first.
bool CheckKeys(const Value& root, const std::set<std::string>& known, const std::string& where, std::string& error) {
    for (auto& [k, v] : root.Members())
        if (!known.count(k)) {
            error = where + ": unknown key \"" + k + "\"";
            return false;
        }
    return true;
}

// Fills a fresh track. The property is settled before the keys are read, because out.Stepped()
// decides whether key values must be booleans or numbers.
bool ReadTrack(const Value& t, size_t index, AnimTrack& out, std::string& error) {
    std::string where = "track " + std::to_string(index);
    if (!t.IsObject()) {
        error = where + ": a track is {\"path\": ..., \"property\": ..., \"keys\": [[time, value], ...]}";
        return false;
    }
    if (!CheckKeys(t, {"path", "property", "keys"}, where, error)) return false;
    if (const Value* p = t.Find("path")) {
        if (!p->IsString()) {
            error = where + ": \"path\" must be a string (empty for the animator's own object)";
            return false;
        }
        out.path = p->AsString();
    }
    const Value* prop = t.Find("property");
    if (!prop || !prop->IsString()) {
        error = where + ": \"property\" must be one of " + PropertyList();
        return false;
    }
    bool found = false;
    for (auto& e : kProperties)
        if (prop->AsString() == e.name) {
            out.property = e.property;
            found = true;
        }
    const std::string& name = prop->AsString();
    const size_t dot = name.find('.');
    // The capital letter tells a component from a misspelt built-in name: "Foo.bar" becomes
    // component Foo and field bar, while "position.z" falls through to the unknown property error.
    // The split is at the first dot, with text needed on both sides.
    if (!found && dot != std::string::npos && dot > 0 && dot + 1 < name.size() && std::isupper(static_cast<unsigned char>(name[0]))) {
        // A component's float field; whether the target has it is checked when the animator plays.
        out.property = AnimProperty::Field;
        out.component = name.substr(0, dot);
        out.field = name.substr(dot + 1);
        found = true;
    }
    if (!found) {
        error = where + ": unknown property '" + prop->AsString() + "' (use " + PropertyList() + ", or Component.field)";
        return false;
    }
    const Value* keys = t.Find("keys");
    if (!keys || !keys->IsArray() || keys->Size() == 0) {
        error = where + ": \"keys\" must be a non-empty array of [time, value]";
        return false;
    }
    for (size_t i = 0; i < keys->Size(); ++i) {
        const Value& k = (*keys)[i];
        std::string kw = where + ", key " + std::to_string(i);
        if (!k.IsArray() || k.Size() != 2 || !Finite(k[0])) {
            error = kw + ": a key is [time, value]";
            return false;
        }
        AnimKey key;
        key.time = static_cast<float>(k[0].AsNumber());
        if (out.Stepped()) {
            if (!k[1].IsBool()) {
                error = kw + ": an active key's value is true or false";
                return false;
            }
            key.value = k[1].AsBool() ? 1.0f : 0.0f;
        } else {
            if (!Finite(k[1])) {
                error = kw + ": the value must be a number";
                return false;
            }
            key.value = static_cast<float>(k[1].AsNumber());
        }
        // Equal times are allowed and make a jump: after a key at 0.5 another at 0.5 passes, but
        // one at 0.4 fails. Evaluate's binary search relies on this order.
        if (key.time < 0 || (!out.keys.empty() && key.time < out.keys.back().time)) {
            error = kw + ": times must be 0 or more and in ascending order";
            return false;
        }
        out.keys.push_back(key);
    }
    return true;
}

// Checks an event against the registered types, so the component type must be registered before
// the clip is read. Whether the animator's object carries that component only shows when the event
// fires.
bool ReadEvent(const Value& e, size_t index, AnimEvent& out, std::string& error) {
    std::string where = "event " + std::to_string(index);
    if (!e.IsObject()) {
        error = where + ": an event is {\"time\": t, \"component\": type, \"method\": name, \"arg\": value}";
        return false;
    }
    if (!CheckKeys(e, {"time", "component", "method", "arg"}, where, error)) return false;
    const Value* time = e.Find("time");
    const Value* comp = e.Find("component");
    const Value* method = e.Find("method");
    if (!time || !Finite(*time) || time->AsNumber() < 0) {
        error = where + ": \"time\" must be a number, 0 or more";
        return false;
    }
    if (!comp || !comp->IsString() || !method || !method->IsString()) {
        error = where + ": \"component\" and \"method\" are required strings";
        return false;
    }
    const TypeInfo* type = TypeRegistry::Find(comp->AsString());
    if (!type) {
        error = where + ": unknown component type '" + comp->AsString() + "'";
        return false;
    }
    if (!type->FindMethod(method->AsString())) {
        error = where + ": component type '" + comp->AsString() + "' has no bound method '" + method->AsString() + "'";
        return false;
    }
    out.time = static_cast<float>(time->AsNumber());
    out.component = comp->AsString();
    out.method = method->AsString();
    // The argument is copied unchecked; it is matched to the method's parameter when the event
    // fires.
    if (const Value* arg = e.Find("arg")) out.arg = *arg;
    return true;
}

// The running engine's clips in use, by full path.
struct ClipCache {
    // Weak references, so the cache itself never keeps a clip alive.
    std::map<std::string, std::weak_ptr<const AnimationClip>> clips;
};
std::map<std::string, std::weak_ptr<const AnimationClip>>& Cache() { return Engine::Current().State<ClipCache>().clips; }

}  // namespace

float AnimTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two early returns above guarantee that it exists
    // and has a key before it, so next - 1 and *next are valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    // The time check also keeps the division below from a zero or negative span.
    if (Stepped() || b.time <= a.time) return a.value;
    float u = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
}

// Gives "?" for a property without a table row, such as Field.
const char* AnimationClip::PropertyName(AnimProperty p) {
    for (auto& e : kProperties)
        if (e.property == p) return e.name;
    return "?";
}

// Every fault returns nullptr with the path in front of the message. Nested readers write to err,
// not error, so that fail can add that prefix.
std::shared_ptr<const AnimationClip> AnimationClip::FromValue(const Value& root, const std::string& path, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = path + ": " + what;
        return nullptr;
    };
    if (!root.IsObject()) return fail("an animation clip is a JSON object with \"tracks\" and/or \"events\"");
    std::string err;
    if (!CheckKeys(root, {"name", "length", "loop", "tracks", "events"}, "clip", err)) return fail(err);
    auto clip = std::make_shared<AnimationClip>();
    clip->path = path;
    // The default name; a "name" in the file replaces it below.
    clip->name = std::filesystem::path(path).stem().string();
    if (const Value* n = root.Find("name")) {
        if (!n->IsString() || n->AsString().empty()) return fail("\"name\" must be a non-empty string");
        clip->name = n->AsString();
    }
    if (const Value* l = root.Find("loop")) {
        if (!l->IsBool()) return fail("\"loop\" must be true or false");
        clip->loop = l->AsBool();
    }
    if (const Value* tracks = root.Find("tracks")) {
        if (!tracks->IsArray()) return fail("\"tracks\" must be an array");
        for (size_t i = 0; i < tracks->Size(); ++i) {
            AnimTrack t;
            if (!ReadTrack((*tracks)[i], i, t, err)) return fail(err);
            clip->tracks.push_back(std::move(t));
        }
    }
    if (const Value* events = root.Find("events")) {
        if (!events->IsArray()) return fail("\"events\" must be an array");
        for (size_t i = 0; i < events->Size(); ++i) {
            AnimEvent e;
            if (!ReadEvent((*events)[i], i, e, err)) return fail(err);
            clip->events.push_back(std::move(e));
        }
        // Stable, so events at the same time fire in the order the file lists them.
        std::stable_sort(clip->events.begin(), clip->events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    float last = 0;
    // back() is valid here because ReadTrack refuses a track with no keys.
    for (auto& t : clip->tracks) last = std::max(last, t.keys.back().time);
    for (auto& e : clip->events) last = std::max(last, e.time);
    clip->length = last;
    if (const Value* l = root.Find("length")) {
        if (!Finite(*l) || l->AsNumber() < 0) return fail("\"length\" must be a number of seconds, 0 or more");
        // Converted to float before the comparison, so a "length" written with the same digits as
        // the last key rounds the same way and is accepted. A longer length adds a hold at the
        // end; with the last key at 1.5, 2 is fine and 1 is an error.
        clip->length = static_cast<float>(l->AsNumber());
        if (clip->length < last) return fail("\"length\" is shorter than the last key or event (" + std::to_string(last) + " s)");
    }
    return clip;
}

// A failed load is not remembered, so the next request reads the file again.
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& relativePath, std::string& error) {
    if (!Resources::IsSafeRelativePath(relativePath)) {
        error = "animation path '" + relativePath + "' must be relative to the data folder";
        return nullptr;
    }
    std::string full = Engine::Current().AssetPath(relativePath);
    auto& cache = Cache();
    // An entry whose clip has died fails lock() and falls through to a fresh read.
    if (auto it = cache.find(full); it != cache.end())
        if (auto clip = it->second.lock()) return clip;
    std::shared_ptr<ParsedFile> parsed;
    try {
        parsed = SceneLoader::Parse(full);
    } catch (const SceneLoadError& e) {
        error = e.what();
        return nullptr;
    }
    auto clip = FromValue(parsed->root, full, error);
    if (!clip) return nullptr;
    // Sweeps out dead entries whenever a new clip is added, so paths no longer in use do not pile
    // up.
    for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
    cache[full] = clip;
    return clip;
}

std::vector<std::shared_ptr<const AnimationClip>> AnimationClip::ReadAhead(const std::vector<std::string>& relativePaths) {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::set<std::string> seen;
    for (const std::string& relative : relativePaths) {
        // Skips unsafe paths and repeats, so a path listed twice is parsed once.
        if (!Resources::IsSafeRelativePath(relative) || !seen.insert(relative).second) continue;
        const std::string full = Engine::Current().AssetPath(relative);
        try {
            std::string error;
            // The reason in error is dropped, and only good clips are returned, so the result can
            // be shorter than the list and does not line up with it.
            if (auto clip = FromValue(SceneLoader::Parse(full)->root, full, error)) clips.push_back(std::move(clip));
        } catch (const SceneLoadError&) {
            // Reported with its reason where it is used.
        }
    }
    return clips;
}

void AnimationClip::Offer(const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
    auto& cache = Cache();
    for (auto& clip : clips) {
        // clip->path is the full path FromValue was given, which is the same key Load looks up.
        auto& entry = cache[clip->path];
        if (entry.expired()) entry = clip;  // one already in use stays the one everything shares
    }
}
