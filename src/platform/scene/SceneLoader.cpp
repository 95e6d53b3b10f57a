#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerThread.h"
#include "platform/scene/Resources.h"

// Ordered: members keep the order the designer wrote them in.
using json = nlohmann::ordered_json;

namespace {

using JsonParse::kMaxDepth;
using JsonParse::TooDeep;

// The parser already refused anything deeper; the check stays so the conversion never depends on who parsed.
Value FromJson(const json& j, int depth = 0) {
    if (depth > kMaxDepth) throw TooDeep{};
    switch (j.type()) {
    case json::value_t::null: return Value();
    case json::value_t::boolean: return Value(j.get<bool>());
    case json::value_t::number_integer: return Value(static_cast<double>(j.get<int64_t>()), true);
    case json::value_t::number_unsigned: return Value(static_cast<double>(j.get<uint64_t>()), true);
    case json::value_t::number_float: return Value(j.get<double>());
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::array: {
        Value a = Value::MakeArray();
        for (auto& x : j) a.Push(FromJson(x, depth + 1));
        return a;
    }
    case json::value_t::object: {
        Value o = Value::MakeObject();
        for (auto it = j.begin(); it != j.end(); ++it) o.Set(it.key(), FromJson(it.value(), depth + 1));
        return o;
    }
    default: return Value();
    }
}

void LineColumn(const std::string& text, size_t byte, size_t& line, size_t& col) {
    line = 1;
    col = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++col;  // columns count characters, as an editor shows them, not the bytes of UTF-8
        }
    }
}

bool EndsWith(const std::string& s, const char* e) {
    size_t n = std::char_traits<char>::length(e);
    return s.size() > n && s.compare(s.size() - n, n, e) == 0;
}
bool IsPicturePath(const std::string& s) { return EndsWith(s, ".svg") || EndsWith(s, ".png") || EndsWith(s, ".jpg"); }
bool IsJsonPath(const std::string& s) { return EndsWith(s, ".json"); }
bool IsSoundPath(const std::string& s) {
    if (s.size() <= 4) return false;
    std::string ext = s.substr(s.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ogg" || ext == ".wav";
}

// ---- limits
// Designer numbers go straight into sizes, counts and loops: a width of 2^32 once took minutes and gigabytes to
// draw. The data uses nothing near these; past them a value is clamped (with an error line naming the file and the
// field) and a file is refused.

// A rectangle's size and an object's scale: a picture drawn at that size must still fit in memory.
constexpr double kMaxRectSize = 4096;
constexpr double kMaxScale = 100;
// A sprite's raster scale, and its pixels per unit (a tiny one makes a sprite huge).
constexpr double kMaxRasterScale = 8;
constexpr double kMinPixelsPerUnit = 0.01;
// Children of one object, and objects one file builds (template copies counted with all their objects).
constexpr size_t kMaxChildren = 1000;
constexpr size_t kMaxObjectsPerFile = 20000;

bool IsNumberField(FieldKind kind) {
    return kind == FieldKind::Int || kind == FieldKind::Float || kind == FieldKind::Double || kind == FieldKind::Vec2 ||
           kind == FieldKind::Vec3;
}

// `v` with every number in it held to -limit..limit; `worst` gets the furthest one out.
// Numbers beyond `range` are left for the field to refuse (an int field can't hold them at all).
Value Clamped(const Value& v, double limit, double range, double& worst, bool& clamped) {
    if (v.IsNumber()) {
        double x = v.AsNumber();
        if ((x >= -limit && x <= limit) || !(std::fabs(x) <= range)) return v;
        if (!clamped || std::fabs(x) > std::fabs(worst)) worst = x;
        clamped = true;
        return Value(x > 0 ? limit : -limit, v.IsIntegral());
    }
    if (!v.IsArray()) return v;
    Value a = Value::MakeArray();
    for (auto& x : v.Items()) a.Push(Clamped(x, limit, range, worst, clamped));
    return a;
}

size_t CountObjects(const SceneObject& o) {
    size_t n = 1;
    for (auto& ch : o.Children()) n += CountObjects(*ch);
    return n;
}

// Whether a template file is there. The names come from designer data, so the file system may refuse one (a name
// longer than a file name may be): that is `problem`, never an exception, since this also runs on the loading thread.
bool TemplateFileExists(const std::string& file, std::string& problem) {
    if (Application::Assets().Exists(file)) return true;
    // The readers never throw; a name no file system takes is still worth its own words.
    constexpr size_t kLongestName = 255;
    for (size_t from = 0; from <= file.size();) {
        size_t to = file.find('/', from);
        if (to == std::string::npos) to = file.size();
        if (to - from > kLongestName) {
            std::string shown = file.size() > 160 ? file.substr(0, 160) + "... (" + std::to_string(file.size()) + " bytes)" : file;
            problem = "the template file " + shown + " can't be looked up: File name too long";
            return false;
        }
        from = to + 1;
    }
    return false;
}

void CollectReferences(const Value& node, ParsedFile& out) {
    // Any "*.svg"/"*.png"/"*.jpg" string in the file is a candidate for decoding ahead, at the scale a sprite
    // object beside it asks for; "template" members and "template:" strings name templates to parse ahead, other
    // "*.json" strings animation clips and "*.ogg"/"*.wav" strings sound files to read ahead.
    if (node.IsString()) {
        const std::string& s = node.AsString();
        if (IsPicturePath(s)) out.images.push_back({s, 1.0f});
        else if (s.rfind("template:", 0) == 0) out.templates.push_back(s.substr(9));
        else if (IsJsonPath(s)) out.clips.push_back(s);
        else if (IsSoundPath(s)) out.sounds.push_back(s);
    } else if (node.IsArray()) {
        for (auto& x : node.Items()) CollectReferences(x, out);
    } else if (node.IsObject()) {
        const Value* path = node.Find("path");
        const Value* scale = node.Find("scale");
        for (auto& [k, v] : node.Members()) {
            if (&v == path && scale && scale->IsNumber() && v.IsString() && IsPicturePath(v.AsString())) {
                // A scale past the builder's limit is refused when the file is built: never drawn ahead.
                const double k = scale->AsNumber();
                if (k > 0 && k <= kMaxRasterScale) out.images.push_back({v.AsString(), static_cast<float>(k)});
            } else if (k == "template" && v.IsString()) {
                out.templates.push_back(v.AsString());
            } else {
                CollectReferences(v, out);
            }
        }
    }
}

// ---- building

struct PendingComponent {
    Component* component;
    const Value* node;
    SceneObject* object;
    const TypeInfo* type;  // as the file named it, for messages
    size_t path;  // the object's path in Builder::paths_, for messages
};

class Builder : public LoadContext {
public:
    Builder(const ParsedFile& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& what) {
        throw SceneLoadError(file_.path + ": " + where + ": " + what);
    }

    std::unique_ptr<SceneObject> BuildObject(const Value& node, SceneObject* parent, const std::string& parentPath) {
        if (!node.IsObject())
            Fail(parentPath.empty() ? "top level" : "children of '" + parentPath + "'",
                 "an object entry must be a JSON object, found " + node.TypeName());
        const Value* nameV = node.Find("name");
        std::string name = nameV && nameV->IsString() ? nameV->AsString() : "";
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;

        std::unique_ptr<SceneObject> obj;
        if (const Value* tpl = node.Find("template")) {
            if (!tpl->IsString()) Fail("object '" + path + "'", "\"template\" must be a template name");
            SceneObject* original = TemplateOrFail(tpl->AsString(), path);
            CountBuilt(CountObjects(*original), path);
            obj = CloneTree(*original);
            if (name.empty()) name = obj->name;
            path = parentPath.empty() ? name : parentPath + "/" + name;
        } else {
            if (name.empty())
                Fail("object under '" + (parentPath.empty() ? std::string("top level") : parentPath) + "'",
                     "every object needs a \"name\"");
            bool parentIsRect = parent && parent->GetRectTransform();
            bool rect = node.Has("rect") || (parentIsRect && !node.Has("transform"));
            CountBuilt(1, path);
            obj = std::make_unique<SceneObject>(name, rect);
        }
        obj->name = name;
        for (auto& [key, v] : node.Members()) {
            static const std::set<std::string> known = {"name", "tag", "active", "transform", "rect", "components", "children", "template"};
            if (!known.count(key)) Fail("object '" + path + "'", "unknown key \"" + key + "\"");
        }
        if (const Value* tag = node.Find("tag")) {
            if (!tag->IsString()) Fail("object '" + path + "'", "\"tag\" must be a string");
            obj->tag = tag->AsString();
        }
        if (const Value* active = node.Find("active")) {
            if (!active->IsBool()) Fail("object '" + path + "'", "\"active\" must be true or false");
            obj->SetActiveSilently(active->AsBool());
        }
        SceneObject* raw = obj.get();
        if (parent) parent->AdoptChildSilently(std::move(obj));
        // The transform's fields are set in the second pass like any component's. Messages name the place only
        // when there is one to give: a scene has thousands of fields.
        const Value* tnode = node.Find("rect");
        if (!tnode) tnode = node.Find("transform");
        const Value* comps = node.Find("components");
        const size_t pathIndex = paths_.size();
        if (tnode || comps) paths_.push_back(path);
        if (tnode) {
            if (!tnode->IsObject()) Fail("object '" + path + "'", "the transform must be an object");
            pending_.push_back({&raw->GetTransform(), tnode, raw, &raw->GetTransform().GetTypeInfo(), pathIndex});
        }
        if (comps) {
            if (!comps->IsArray()) Fail("object '" + path + "'", "\"components\" must be an array");
            for (size_t i = 0; i < comps->Size(); ++i) {
                const Value& c = (*comps)[i];
                auto where = [&] { return "object '" + path + "', component " + std::to_string(i); };
                if (!c.IsObject()) Fail(where(), "a component must be a JSON object");
                const Value* type = c.Find("type");
                if (!type || !type->IsString()) Fail(where(), "a component needs a \"type\"");
                const TypeInfo* info = TypeRegistry::Find(type->AsString());
                if (!info) Fail(where(), "unknown component type '" + type->AsString() + "'");
                if (!info->create) Fail(where(), "component type '" + info->name + "' can't be created");
                if (info->IsA(&Transform::Type())) Fail(where(), "the transform is set with \"transform\" or \"rect\"");
                Component* comp = raw->AttachComponent(info->create());
                pending_.push_back({comp, &c, raw, info, pathIndex});
            }
        }
        if (const Value* children = node.Find("children")) {
            if (!children->IsArray()) Fail("object '" + path + "'", "\"children\" must be an array");
            if (children->Size() > kMaxChildren)
                Log::Error(file_.path + ": object '" + path + "', field 'children': " + std::to_string(children->Size()) +
                           " children, more than " + std::to_string(kMaxChildren) + "; the first " + std::to_string(kMaxChildren) +
                           " are built");
            size_t built = 0;
            for (auto& ch : children->Items()) {
                if (built++ == kMaxChildren) break;
                BuildObject(ch, raw, path);
            }
        }
        return obj;  // empty when adopted by the parent
    }

    void SetFields() {
        for (auto& p : pending_) {
            current_ = p.object;
            const TypeInfo& type = p.component->GetTypeInfo();
            for (auto& [key, v] : p.node->Members()) {
                if (key == "type") continue;
                if (key == "enabled") {
                    // A component may start switched off (a camera preset, an animator that a step enables).
                    if (!v.IsBool()) Fail(Where(p) + ", field 'enabled'", "expected true or false");
                    p.component->SetEnabled(v.AsBool());
                    continue;
                }
                std::string fieldName = key;
                // A rectangle's short names; other types keep fields of these names for themselves.
                if (type.IsA(&RectTransform::Type())) {
                    if (fieldName == "pos") fieldName = "anchoredPosition";
                    if (fieldName == "size") fieldName = "sizeDelta";
                }
                const FieldInfo* f = type.FindField(fieldName);
                if (!f) Fail(Where(p), "unknown field '" + key + "'");
                if (!f->DesignerSettable())
                    Fail(Where(p) + ", field '" + key + "'", "this field is runtime state and can't be set in a file");
                std::string error;
                Value held;
                const Value& bounded = Bounded(type, *f, v, p, key, held);
                bool ok = f->ops.load(f->access(p.component), bounded, *this, error);
                if (!ok || !error.empty()) Fail(Where(p) + ", field '" + key + "'", error.empty() ? "bad value" : error);
            }
        }
    }

    void CountBuilt(size_t objects, const std::string& path) {
        built_ += objects;
        if (built_ > kMaxObjectsPerFile)
            Fail("object '" + path + "'", "the file builds more than " + std::to_string(kMaxObjectsPerFile) +
                                              " objects (template copies counted with their objects)");
    }

    // The value a size or scale field is set from, held to its limit (a copy kept in `held`); other fields as
    // written, never copied.
    const Value& Bounded(const TypeInfo& type, const FieldInfo& f, const Value& v, const PendingComponent& p, const std::string& key,
                         Value& held) {
        if (!IsNumberField(f.ops.kind)) return v;
        double limit = 0;
        if (type.IsA(&RectTransform::Type()) && f.name == "sizeDelta") limit = kMaxRectSize;
        else if (type.IsA(&Transform::Type()) && f.name == "scale") limit = kMaxScale;
        else return v;
        double worst = 0;
        bool clamped = false;
        const double range = f.ops.kind == FieldKind::Int ? 2147483647.0 : std::numeric_limits<double>::infinity();
        held = Clamped(v, limit, range, worst, clamped);
        if (clamped)
            Log::Error(file_.path + ": " + Where(p) + ", field '" + key + "': " + JsonNumber(worst) + " is outside -" + JsonNumber(limit) +
                       ".." + JsonNumber(limit) + "; held to the limit");
        return held;
    }

    static std::string JsonNumber(double x) {
        std::ostringstream o;
        o << std::setprecision(15) << x;
        return o.str();
    }

    // ---- LoadContext
    SceneObject* ResolveObject(const Value& v, std::string& error) override {
        if (!v.IsString()) {
            error = "an object reference is a path string, found " + v.TypeName();
            return nullptr;
        }
        const std::string& p = v.AsString();
        SceneObject* o = nullptr;
        if (p.rfind("template:", 0) == 0) {
            std::string rest = p.substr(9);
            if (!Resources::IsSafeRelativePath(rest)) {
                error = "template name '" + rest + "' must be a relative name";
                return nullptr;
            }
            std::string tname = rest, sub;
            // The template name is the longest prefix that names a file.
            Templates& t = Engine::Current().GetTemplates();
            std::string err;
            SceneObject* root = nullptr;
            size_t cut = rest.size();
            while (true) {
                tname = rest.substr(0, cut);
                if (t.Known(tname) || TemplateFileExists(t.FileOf(tname), err)) {
                    root = t.TryGet(tname, err);
                    sub = cut < rest.size() ? rest.substr(cut + 1) : "";
                    break;
                }
                if (!err.empty()) break;
                size_t slash = rest.rfind('/', cut == 0 ? 0 : cut - 1);
                if (slash == std::string::npos || cut == 0) break;
                cut = slash;
            }
            if (!root) {
                error = err.empty() ? "no template named '" + rest + "'" : err;
                return nullptr;
            }
            o = sub.empty() ? root : root->FindChild(sub);
        } else if (p == ".") {
            o = current_;
        } else if (p.rfind("./", 0) == 0) {
            o = current_ ? current_->FindChild(p.substr(2)) : nullptr;
        } else if (p.rfind("//", 0) == 0) {
            std::string n = p.substr(2);
            std::function<SceneObject*(SceneObject*)> find = [&](SceneObject* s) -> SceneObject* {
                if (s->name == n) return s;
                for (auto& ch : s->Children())
                    if (auto* r = find(ch.get())) return r;
                return nullptr;
            };
            for (auto* r : roots_)
                if ((o = find(r))) break;
        } else {
            size_t slash = p.find('/');
            std::string first = p.substr(0, slash);
            for (auto* r : roots_)
                if (r->name == first) {
                    o = slash == std::string::npos ? r : r->FindChild(p.substr(slash + 1));
                    if (o) break;
                }
        }
        if (!o) error = "no object at '" + p + "'";
        return o;
    }

    std::shared_ptr<Sprite> LoadSprite(const Value& v, std::string& error) override {
        SpriteOptions opts;
        std::string path;
        if (v.IsString()) {
            path = v.AsString();
        } else if (v.IsObject()) {
            const Value* p = v.Find("path");
            if (!p || !p->IsString()) {
                error = "a sprite is a path or {\"path\", \"ppu\", \"pivot\", \"scale\"}";
                return nullptr;
            }
            path = p->AsString();
            if (const Value* ppu = v.Find("ppu"); ppu && ppu->IsNumber()) opts.pixelsPerUnit = static_cast<float>(ppu->AsNumber());
            if (const Value* s = v.Find("scale"); s && s->IsNumber()) opts.rasterScale = static_cast<float>(s->AsNumber());
            // Both set how many pixels a picture is drawn with.
            if (!(opts.pixelsPerUnit >= kMinPixelsPerUnit) || !(opts.rasterScale > 0 && opts.rasterScale <= kMaxRasterScale)) {
                error = "a sprite's \"ppu\" must be at least " + JsonNumber(kMinPixelsPerUnit) + ", its \"scale\" above 0 and at most " +
                        JsonNumber(kMaxRasterScale);
                return nullptr;
            }
            if (const Value* pv = v.Find("pivot"); pv && pv->IsArray() && pv->Size() == 2)
                opts.pivot = {static_cast<float>((*pv)[0].AsNumber()), static_cast<float>((*pv)[1].AsNumber())};
        } else {
            error = "a sprite is a path string, found " + v.TypeName();
            return nullptr;
        }
        return Engine::Current().GetResources().LoadSprite(path, opts, error);
    }

    std::shared_ptr<AudioClip> LoadAudio(const Value& v, std::string& error) override;

    SceneObject* TemplateOrFail(const std::string& name, const std::string& objectPath) {
        std::string err;
        SceneObject* t = Engine::Current().GetTemplates().TryGet(name, err);
        if (!t) Fail("object '" + objectPath + "'", err);
        return t;
    }

    std::vector<SceneObject*> roots_;

private:
    const ParsedFile& file_;
    size_t built_ = 0;
    std::vector<PendingComponent> pending_;
    std::vector<std::string> paths_;
    std::string Where(const PendingComponent& p) const { return "object '" + paths_[p.path] + "', " + p.type->name; }
    SceneObject* current_ = nullptr;
};

}  // namespace

// Audio clips arrive with the audio module; until then a reference to one is refused with a clear message.
using AudioLoader = std::function<std::shared_ptr<AudioClip>(const std::string&, std::string&)>;
AudioLoader& AudioClipLoader() {
    static AudioLoader loader;
    return loader;
}

std::shared_ptr<AudioClip> Builder::LoadAudio(const Value& v, std::string& error) {
    if (!v.IsString()) {
        error = "an audio clip is a path string";
        return nullptr;
    }
    if (!Resources::IsSafeRelativePath(v.AsString())) {
        error = "asset path '" + v.AsString() + "' must be relative to the data folder";
        return nullptr;
    }
    if (!AudioClipLoader()) {
        error = "audio clips are not supported in this build";
        return nullptr;
    }
    return AudioClipLoader()(v.AsString(), error);
}

Value SceneLoader::ParseText(const std::string& text, const std::string& path) {
    try {
        return FromJson(JsonParse::Bounded<json>(text));
    } catch (const json::parse_error& e) {
        size_t line, col;
        LineColumn(text, e.byte, line, col);
        std::string what = e.what();
        // The library prefixes its own location; ours is clearer.
        if (auto pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
        throw SceneLoadError(path + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + what);
    } catch (const TooDeep&) {
        throw SceneLoadError(path + ": values are nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const json::exception& e) {
        // Well-formed text the library still refuses, such as a number beyond any double (1e400).
        std::string what = e.what();
        if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        throw SceneLoadError(path + ": " + what);
    }
}

std::shared_ptr<ParsedFile> SceneLoader::Parse(const std::string& path) {
    std::string text, why;
    if (!Application::Assets().Read(path, text, why)) throw SceneLoadError(path + ": can't read the file");
    return FromText(text, path);
}

std::shared_ptr<ParsedFile> SceneLoader::FromText(const std::string& text, const std::string& path) {
    auto file = std::make_shared<ParsedFile>();
    file->path = path;
    file->root = ParseText(text, path);
    CollectReferences(file->root, *file);
    return file;
}

void SceneLoader::ParseTemplatesAhead(const ParsedFile& file, const std::string& templatesDir, const std::set<std::string>& known,
                                      std::map<std::string, std::shared_ptr<ParsedFile>>& out) {
    std::vector<std::string> queue = file.templates;
    std::set<std::string> seen;
    while (!queue.empty()) {
        std::string ref = std::move(queue.back());
        queue.pop_back();
        if (!seen.insert(ref).second || !Resources::IsSafeRelativePath(ref)) continue;
        // As the builder resolves it: the longest prefix of a "template:" path that names a file.
        std::string name = ref;
        std::string problem;
        while (!TemplateFileExists(templatesDir + "/" + name + ".json", problem)) {
            size_t slash = name.rfind('/');
            // A name the file system refuses (too long) is reported when the scene is built.
            if (slash == std::string::npos || !problem.empty()) {
                name.clear();
                break;
            }
            name.resize(slash);
        }
        if (name.empty() || known.count(name) || out.count(name)) continue;
        try {
            auto parsed = Parse(templatesDir + "/" + name + ".json");
            queue.insert(queue.end(), parsed->templates.begin(), parsed->templates.end());
            out[name] = std::move(parsed);
        } catch (const SceneLoadError&) {
            // Reported with its reason when the scene is built.
        }
    }
}

namespace {
std::set<ImageRef> ImagesOf(const std::vector<const ParsedFile*>& files) {
    std::set<ImageRef> unique;
    for (const ParsedFile* f : files)
        for (auto& img : f->images) unique.insert(img);
    return unique;
}
}  // namespace

void SceneLoader::PreMeasure(const std::vector<const ParsedFile*>& files, Resources& resources, const std::function<bool()>& stop) {
    std::vector<ImageRef> todo;
    for (auto& img : ImagesOf(files))
        if (resources.NeedsMeasure(img.path, img.scale)) todo.push_back(img);
    WorkerThread::SpreadOverCores(
        todo.size(), [&](size_t i) { resources.PreMeasure(todo[i].path, todo[i].scale); }, stop);
}

void SceneLoader::PreDecode(const std::vector<const ParsedFile*>& files, Resources& resources, const std::function<bool()>& stop) {
    const std::set<ImageRef> unique = ImagesOf(files);
    std::vector<std::pair<uintmax_t, ImageRef>> sized;
    for (auto& img : unique) {
        if (!resources.NeedsDecode(img.path, img.scale)) continue;
        // Only an order for the work: a reader with no sizes (a package) decodes in scene order.
        std::error_code ec;
        uintmax_t bytes = std::filesystem::file_size(resources.FullPath(img.path), ec);
        sized.push_back({ec ? 0 : bytes, img});
    }
    // The biggest first, so that no core is left with a large picture at the end while the others wait.
    std::stable_sort(sized.begin(), sized.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<ImageRef> todo;
    todo.reserve(sized.size());
    for (auto& [bytes, img] : sized) todo.push_back(img);
    // Rasterising dominates a scene load: it spreads over the cores.
    WorkerThread::SpreadOverCores(
        todo.size(), [&](size_t i) { resources.PreDecode(todo[i].path, todo[i].scale); }, stop);
}

Color SceneLoader::FirstCameraColour(const ParsedFile& file, Color fallback) {
    const Value* objects = file.root.IsObject() ? file.root.Find("objects") : nullptr;
    if (!objects || !objects->IsArray()) return fallback;
    std::function<const Value*(const Value&)> find = [&](const Value& node) -> const Value* {
        if (!node.IsObject()) return nullptr;
        if (const Value* comps = node.Find("components"); comps && comps->IsArray())
            for (auto& c : comps->Items())
                if (const Value* type = c.IsObject() ? c.Find("type") : nullptr; type && type->IsString() && type->AsString() == "Camera")
                    if (const Value* colour = c.Find("backgroundColor")) return colour;
        if (const Value* children = node.Find("children"); children && children->IsArray())
            for (auto& ch : children->Items())
                if (const Value* found = find(ch)) return found;
        return nullptr;
    };
    for (auto& node : objects->Items())
        if (const Value* v = find(node)) {
            Color c = fallback;
            Builder context(file);
            std::string error;
            // A bad colour is reported when the scene is built; the first frame just keeps the fallback.
            return FieldTraits<Color>::Ops().load(&c, *v, context, error) ? c : fallback;
        }
    return fallback;
}

std::unique_ptr<Scene> SceneLoader::BuildScene(const ParsedFile& file, const std::string& sceneName) {
    const Value& root = file.root;
    if (!root.IsObject()) throw SceneLoadError(file.path + ": a scene file is an object with \"objects\"");
    const Value* objects = root.Find("objects");
    if (!objects || !objects->IsArray()) throw SceneLoadError(file.path + ": a scene file needs an \"objects\" array");
    auto scene = std::make_unique<Scene>(sceneName);
    Builder b(file);
    for (auto& node : objects->Items()) {
        auto obj = b.BuildObject(node, nullptr, "");
        b.roots_.push_back(scene->AddRoot(std::move(obj)));
    }
    b.SetFields();
    return scene;
}

std::unique_ptr<SceneObject> SceneLoader::BuildTemplate(const ParsedFile& file) {
    Builder b(file);
    const Value& root = file.root;
    auto obj = b.BuildObject(root, nullptr, "");
    b.roots_.push_back(obj.get());
    b.SetFields();
    return obj;
}

// ---- templates

std::string Templates::FileOf(const std::string& name) const { return dir_ + "/" + name + ".json"; }

SceneObject* Templates::Get(const std::string& name) {
    std::string error;
    SceneObject* t = TryGet(name, error);
    if (!t) throw SceneLoadError(error);
    return t;
}

void Templates::AddParsed(const std::string& name, std::shared_ptr<ParsedFile> parsed) {
    if (!loaded_.count(name)) parsed_[name] = std::move(parsed);
}

std::set<std::string> Templates::LoadedNames() const {
    std::set<std::string> names;
    for (auto& [name, t] : loaded_) names.insert(name);
    return names;
}

SceneObject* Templates::TryGet(const std::string& name, std::string& error) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
    if (!Resources::IsSafeRelativePath(name)) {
        error = "template name '" + name + "' must be a relative name";
        return nullptr;
    }
    if (loading_.count(name)) {
        error = "template '" + name + "' contains itself";
        return nullptr;
    }
    std::string file = FileOf(name);
    std::string problem;
    // One parsed ahead was read from its file a moment ago: a scene's build looks at no file for it.
    if (!parsed_.count(name) && !TemplateFileExists(file, problem)) {
        error = problem.empty() ? "no template named '" + name + "' (" + file + ")" : problem;
        return nullptr;
    }
    loading_.insert(name);
    try {
        std::shared_ptr<ParsedFile> parsed;
        if (auto it = parsed_.find(name); it != parsed_.end()) {
            parsed = std::move(it->second);
            parsed_.erase(it);
        } else {
            parsed = SceneLoader::Parse(file);
        }
        auto obj = SceneLoader::BuildTemplate(*parsed);
        loading_.erase(name);
        SceneObject* raw = obj.get();
        loaded_[name] = std::move(obj);
        return raw;
    } catch (const SceneLoadError& e) {
        loading_.erase(name);
        error = e.what();
        return nullptr;
    }
}

void Templates::Clear() {
    loaded_.clear();
    parsed_.clear();
}

// ---- cloning

namespace {
std::unique_ptr<SceneObject> CloneNode(const SceneObject& o, std::map<Object*, Object*>& map, std::vector<Component*>& clones) {
    auto copy = std::make_unique<SceneObject>(o.name, o.GetRectTransform() != nullptr);
    copy->tag = o.tag;
    copy->SetActiveSilently(o.ActiveSelf());
    map[const_cast<SceneObject*>(&o)] = copy.get();
    for (auto& c : o.Components()) {
        const TypeInfo& t = c->GetTypeInfo();
        if (!t.clone) {
            Log::Error("Instantiate: component " + t.name + " on '" + o.name + "' can't be copied; skipped");
            continue;
        }
        Component* cc = copy->AttachComponent(t.clone(*c));
        map[c.get()] = cc;
        clones.push_back(cc);
    }
    for (auto& ch : o.Children()) copy->AdoptChildSilently(CloneNode(*ch, map, clones));
    return copy;
}
}  // namespace

std::unique_ptr<SceneObject> CloneTree(const SceneObject& original) {
    std::map<Object*, Object*> map;
    std::vector<Component*> clones;
    auto copy = CloneNode(original, map, clones);
    RemapFn remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    for (Component* c : clones)
        for (const FieldInfo* f : c->GetTypeInfo().AllFields())
            if (f->ops.remap) f->ops.remap(f->access(c), remap);
    return copy;
}
