/*
 * Holds the scene tree and the type registry that its data is loaded through. A scene owns its
 * root objects, each object owns its children and components, and parent, owner and scene links
 * are plain back pointers that must change together with the owning lists. World positions aren't
 * stored: they are worked out from the chain of local matrices at each call. Changes to activity,
 * enabling or parentage update the tree first and then tell the current engine, which is skipped
 * when there is none or the object is in no scene. Field loaders turn data into references, and
 * the same field table lets copies remap them.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// ---- registry

namespace {
std::map<std::string, const TypeInfo*>& Registry() {
    // Built on first use, so types can register during static initialisation whatever the order of
    // the source files.
    static std::map<std::string, const TypeInfo*> r;
    return r;
}
}  // namespace

// Only the address is kept, so the TypeInfo must outlive the registry's use. A later type of the
// same name takes over the entry.
void TypeRegistry::Register(const TypeInfo& type) { Registry()[type.name] = &type; }
const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Registry()) out.push_back(t);
    return out;
}

int MethodIntArg(const Value& v, const std::string& method) {
    double d = v.AsNumber();
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Casting a double outside int's range is undefined, so only values in range are cast,
    // dropping the fraction (3.9 gives 3). NaN fails both comparisons and falls through to the
    // clamping, where it becomes 0; 1e12 becomes 2147483647.
    if (d >= lo && d <= hi) return static_cast<int>(d);
    int clamped = std::isnan(d) ? 0 : d < lo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    Log::Error("method " + method + ": argument " + fieldtraits::NumberText(d) +
               (std::isnan(d) ? " is not a number; " : " is out of range; ") + std::to_string(clamped) + " is used");
    return clamped;
}

Component* FindComponentOfType(SceneObject* object, const TypeInfo* type, int index) {
    return object ? object->GetComponentOfType(type, index) : nullptr;
}

FieldOps FieldTraits<Ref<SceneObject>>::Ops() {
    FieldOps ops;
    ops.kind = FieldKind::ObjectRef;
    ops.load = [](void* f, const Value& v, LoadContext& ctx, std::string& e) {
        auto& r = *static_cast<Ref<SceneObject>*>(f);
        // Null and the empty string both mean no target: the reference is cleared and loading
        // succeeds.
        if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
            r.Reset();
            return true;
        }
        r = Ref<SceneObject>(ctx.ResolveObject(v, e));
        // Success is judged by the error text alone, so `e` must be empty on entry; text left from
        // an earlier failure would fail this field too.
        return e.empty();
    };
    ops.inspect = [](const void* f) { return Value(static_cast<bool>(*static_cast<const Ref<SceneObject>*>(f))); };
    ops.remap = [](void* f, const RemapFn& map) {
        auto& r = *static_cast<Ref<SceneObject>*>(f);
        // A reference whose target is gone is left alone. If the map answers null or something
        // that isn't a SceneObject, the cast gives null and the reference is emptied.
        if (SceneObject* t = r.Get()) r = Ref<SceneObject>(dynamic_cast<SceneObject*>(map(t)));
    };
    return ops;
}

FieldOps FieldTraits<Binding>::Ops() {
    FieldOps ops;
    ops.kind = FieldKind::Binding;
    ops.load = [](void* f, const Value& v, LoadContext& ctx, std::string& e) {
        auto& b = *static_cast<Binding*>(f);
        if (!v.IsObject()) {
            e = "a binding is {\"target\": path, \"component\": type, \"method\": name, \"arg\": value}";
            return false;
        }
        const Value* target = v.Find("target");
        const Value* comp = v.Find("component");
        const Value* method = v.Find("method");
        if (!target || !comp || !comp->IsString() || !method || !method->IsString()) {
            e = "a binding needs \"target\", \"component\" and \"method\"";
            return false;
        }
        SceneObject* t = ctx.ResolveObject(*target, e);
        if (!t) return false;
        // The type and method are looked up now, so a misspelt name fails at load with a message.
        // The target itself isn't searched for such a component here.
        const TypeInfo* type = TypeRegistry::Find(comp->AsString());
        if (!type) {
            e = "binding names unknown component type '" + comp->AsString() + "'";
            return false;
        }
        const MethodInfo* m = type->FindMethod(method->AsString());
        if (!m) {
            e = "component type '" + comp->AsString() + "' has no bound method '" + method->AsString() + "'";
            return false;
        }
        // Nothing in `b` has changed up to here, so the rejections above leave an earlier binding
        // intact. An object argument that doesn't resolve fails further down, after the new target
        // and names are stored.
        b.target = Ref<SceneObject>(t);
        b.component = comp->AsString();
        b.method = method->AsString();
        // Both argument slots are emptied first, since the new binding may have no argument or one
        // of the other kind.
        b.arg = Value();
        b.objectArg.Reset();
        if (const Value* arg = v.Find("arg")) {
            // For either kind the data names a scene object, and that object is what is stored,
            // even when the method takes a component. Other kinds keep the raw value.
            if (m->arg == ArgKind::Object || m->arg == ArgKind::Component) {
                SceneObject* o = ctx.ResolveObject(*arg, e);
                if (!o) return false;
                b.objectArg = Ref<SceneObject>(o);
            } else {
                b.arg = *arg;
            }
        }
        return true;
    };
    ops.inspect = [](const void* f) { return Value(static_cast<bool>(static_cast<const Binding*>(f)->target)); };
    ops.remap = [](void* f, const RemapFn& map) {
        auto& b = *static_cast<Binding*>(f);
        if (SceneObject* t = b.target.Get()) b.target = Ref<SceneObject>(dynamic_cast<SceneObject*>(map(t)));
        // The object argument needs remapping as much as the target; otherwise a copied binding
        // would still pass the original's object.
        if (SceneObject* t = b.objectArg.Get()) b.objectArg = Ref<SceneObject>(dynamic_cast<SceneObject*>(map(t)));
    };
    return ops;
}

// ---- Component

const TypeInfo& Component::Type() {
    static TypeInfo t = [] {
        TypeInfo info;
        info.name = "Component";
        return info;
    }();
    return t;
}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::Name() const {
    // The function returns a reference, so a component without an owner needs a lasting empty
    // string to refer to.
    static const std::string none;
    return owner_ ? owner_->name : none;
}

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // The flag is already changed at this point; without an owner or an engine only the
    // notification is left out.
    if (!owner_ || !Engine::HasCurrent()) return;
    if (on) Engine::Current().EnableComponent(this);
    else Engine::Current().DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy() && !destroyed_; }

SequenceId Component::StartSequence(Sequence sequence) { return Engine::Current().StartSequence(this, std::move(sequence)); }
void Component::StopSequence(SequenceId id) { Engine::Current().StopSequence(id); }
void Component::StopAllSequences() {
    // Does nothing without a current engine, so it can be called when none is running; the other
    // sequence calls here go to Engine::Current() unconditionally.
    if (Engine::HasCurrent()) Engine::Current().StopSequencesOf(this);
}
bool Component::IsSequenceRunning(SequenceId id) const { return Engine::Current().IsSequenceRunning(id); }

// ---- Transform

DEFINE_TYPE(Transform, TypeBuilder<Transform>("Transform")
                           .Base<Component>()
                           .Flags(ProcessWide)
                           .Field("position", &Transform::localPosition)
                           .Field("rotation", &Transform::localRotation, CanBeNegative)
                           .Field("scale", &Transform::localScale))

Transform* Transform::Parent() const {
    SceneObject* p = Owner() ? Owner()->Parent() : nullptr;
    return p ? &p->GetTransform() : nullptr;
}

Affine2 Transform::LocalMatrix() const { return Affine2::TRS(localPosition.XY(), localRotation, localScale.XY()); }

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    // A canvas root ends the climb: transforms above it don't affect it or anything below it.
    if (auto* rt = dynamic_cast<const RectTransform*>(this); rt && rt->isCanvasRoot) return m;
    // The child's matrix applies first, then the parent's. Under a parent at (10, 0) with scale 2,
    // a child at (3, 0) lands at (16, 0).
    if (Transform* p = Parent()) return p->LocalToWorld() * m;
    return m;
}

Vec3 Transform::Position() const {
    Affine2 m = LocalToWorld();
    float z = localPosition.z;
    // Depth is a plain sum up to the topmost object: rotation and scale don't touch it, and a
    // canvas root doesn't stop it.
    for (Transform* p = Parent(); p; p = p->Parent()) z += p->localPosition.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    float parentZ = 0;
    // Sums z the way Position does, so that reading the position back gives the depth set here.
    for (Transform* q = p; q; q = q->Parent()) parentZ += q->localPosition.z;
    // The local translation that lands the origin at `world` under the parent's matrix.
    Vec2 local = p ? p->LocalToWorld().Inverse().Apply(world.XY()) : world.XY();
    if (auto* rt = dynamic_cast<RectTransform*>(this)) {
        // A rectangle's translation is its anchored position (a canvas root is placed by the screen).
        if (!rt->isCanvasRoot) {
            Affine2 lm = rt->LocalMatrix();
            // The matrix translation is the anchor origin plus anchoredPosition, so moving by the
            // difference keeps the anchors out of it. With origin 50 and anchoredPosition 10 the
            // translation is 60; a wanted 80 makes anchoredPosition 30.
            rt->anchoredPosition = rt->anchoredPosition + (local - Vec2{lm.tx, lm.ty});
        }
        localPosition.z = world.z - parentZ;
        return;
    }
    localPosition = {local.x, local.y, world.z - parentZ};
}

float Transform::Rotation() const { return LocalToWorld().RotationDegrees(); }
Vec2 Transform::LossyScale() const { return LocalToWorld().Scale(); }

// ---- RectTransform

DEFINE_TYPE(RectTransform, TypeBuilder<RectTransform>("RectTransform")
                               .Base<Transform>()
                               .Field("anchorMin", &RectTransform::anchorMin)
                               .Field("anchorMax", &RectTransform::anchorMax)
                               .Field("pivot", &RectTransform::pivot)
                               .Field("anchoredPosition", &RectTransform::anchoredPosition, CanBeNegative)
                               .Field("sizeDelta", &RectTransform::sizeDelta, CanBeNegative))

Vec2 RectTransform::Size() const {
    if (isCanvasRoot) return rootSize;
    // Under no parent, or one without a RectTransform, the parent size stays zero and the size is
    // sizeDelta alone.
    Vec2 parentSize{0, 0};
    if (SceneObject* p = Owner() ? Owner()->Parent() : nullptr)
        if (auto* prt = p->GetRectTransform()) parentSize = prt->Size();
    // The anchors take a share of the parent and sizeDelta adds to it. In a parent 200 wide,
    // anchors 0.25 and 0.75 with sizeDelta -20 give 80; equal anchors give sizeDelta itself.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    // Places the pivot at the local origin, so rotation and scale act around it. A 100 by 40
    // rectangle with pivot (0.5, 0.5) starts at (-50, -20).
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Affine2 RectTransform::LocalMatrix() const {
    // Shifting by the pivot's share of the size puts the minimum corner at (0, 0), so canvas
    // coordinates run from 0 to rootSize. The root's own rotation, scale and anchoredPosition are
    // ignored.
    if (isCanvasRoot) return Affine2::TRS({pivot.x * rootSize.x, pivot.y * rootSize.y}, 0, {1, 1});
    Vec2 origin{0, 0};
    if (SceneObject* p = Owner() ? Owner()->Parent() : nullptr) {
        if (auto* prt = p->GetRectTransform()) {
            Rect pr = prt->LocalRect();
            Vec2 amin{pr.x + pr.w * anchorMin.x, pr.y + pr.h * anchorMin.y};
            Vec2 amax{pr.x + pr.w * anchorMax.x, pr.y + pr.h * anchorMax.y};
            // The origin lies between the two anchors at the pivot's fraction, in the parent's
            // pivot-based coordinates. In a parent 200 wide with a centred pivot, anchors 0 and 1
            // with pivot 0.5 give 0, and both anchors at 1 give 100.
            origin = {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
        }
    }
    return Affine2::TRS(origin + anchoredPosition, localRotation, localScale.XY());
}

// In the coordinates of the nearest canvas root, where LocalToWorld stops. For a turned rectangle
// this is the larger upright box around it.
Rect RectTransform::CanvasRect() const { return LocalToWorld().Bounds(LocalRect()); }

// ---- SceneObject

SceneObject::SceneObject(std::string n, bool rectTransform) : name(std::move(n)) {
    std::unique_ptr<Component> t =
        rectTransform ? std::unique_ptr<Component>(new RectTransform()) : std::unique_ptr<Component>(new Transform());
    // The transform takes slot 0 of the list, and AttachComponent relies on that when it replaces
    // it.
    transform_ = static_cast<Transform*>(t.get());
    t->owner_ = this;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children go before this object's own components, so the parent's transform still exists
    // while they are destroyed.
    children_.clear();
    components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // The state is compared before and after the flag changes, since under an inactive ancestor
    // the flag makes no difference and the engine must not be told of a change.
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    bool isActive = ActiveInHierarchy();
    if (!Engine::HasCurrent() || !GetScene()) return;
    if (!wasActive && isActive) Engine::Current().ActivateTree(this);
    else if (wasActive && !isActive) Engine::Current().DeactivateTree(this);
}

RectTransform* SceneObject::GetRectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

int SceneObject::SiblingIndex() const {
    // A root outside any scene has no siblings; searching its own children can't find it, so the
    // result is 0.
    const auto& list = parent_ ? parent_->children_ : (GetScene() ? GetScene()->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (GetScene() ? &GetScene()->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    // Ownership is taken out of the slot before the erase, which would otherwise destroy the
    // object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list->erase(it);
    // The index counts in the list without this object. In A, B, C, moving A to 1 gives B, A, C,
    // and any index above 2 puts it last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    // Only a root carries the scene pointer, so the climb to the top is needed for every other
    // object.
    return o->scene_;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // Starting at the new parent itself also catches an object parented to itself. A cycle would
    // leave the tree owning itself and make every climb to the root endless.
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: '" + name + "' can't become a child of its own descendant");
            return;
        }
    Scene* oldScene = GetScene();
    if (!newParent && !parent_ && !oldScene) return;  // a root outside any scene stays one
    if (!newParent && !oldScene) {
        // Nothing would own it as a root (a part of a template): refused rather than lost.
        Log::Error("SetParent: '" + name + "' has no scene to become a root of");
        return;
    }
    // Must be read before the move, while the old parent's matrix still applies.
    Vec3 world = transform_->Position();
    // Hooks run for objects of a scene only: templates and detached trees never wake.
    bool wasActive = oldScene && ActiveInHierarchy();
    // Holds the object while it is in neither list; the failed search below returns before any
    // link has changed.
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else if (oldScene) {
        self = oldScene->DetachRoot(this);
    }
    if (!self) {
        Log::Error("SetParent: '" + name + "' is not owned by a scene or a parent");
        return;
    }
    if (newParent) {
        parent_ = newParent;
        // Below a parent the scene is found through the root, so a pointer left here would be
        // stale. The object joins as the last child.
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else if (oldScene) {
        parent_ = nullptr;
        oldScene->AddRoot(std::move(self));
    }
    // Only the position is kept; rotation and scale now follow the new parent.
    if (keepWorldPosition) transform_->SetPosition(world);
    bool isActive = GetScene() && ActiveInHierarchy();
    if (Engine::HasCurrent()) {
        // Moving between two active places changes nothing for the engine, so neither call is
        // made.
        if (!wasActive && isActive) Engine::Current().ActivateTree(this);
        if (wasActive && !isActive) Engine::Current().DeactivateTree(this);
    }
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    // Goes down one level per path part, so "panel/title" means a child of a direct child. The
    // first child of a matching name is taken with no return to a later namesake, and inactive
    // ones count too.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("AddComponent: type " + type.name + " can't be created");
        return nullptr;
    }
    if (type.IsA(&Transform::Type())) {
        Log::Error("AddComponent: " + name + " already has its transform");
        // A request for a transform type logs an error but still hands back the existing
        // transform, so the result isn't null.
        return transform_;
    }
    Component* c = AttachComponent(type.create());
    // The engine hears of the component only once it is attached, and only on an active object in
    // a scene.
    if (c && Engine::HasCurrent() && GetScene() && ActiveInHierarchy()) Engine::Current().EnableComponent(c);
    return c;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    c->owner_ = this;
    if (auto* t = dynamic_cast<Transform*>(c.get())) {
        // A loaded or cloned transform replaces the default one in place.
        components_[0] = std::move(c);
        transform_ = t;
        return t;
    }
    // The engine isn't told here; a caller that wants the component running must do that, as
    // AddComponent does.
    components_.push_back(std::move(c));
    return components_.back().get();
}

Component* SceneObject::GetComponentOfType(const TypeInfo* type, int index) const {
    for (auto& c : components_)
        if (c->GetTypeInfo().IsA(type) && index-- == 0) return c.get();
    return nullptr;
}

std::vector<Component*> SceneObject::GetComponentsOfType(const TypeInfo* type) const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (c->GetTypeInfo().IsA(type)) out.push_back(c.get());
    return out;
}

// Changes links and ownership only, with no call to the engine even if this object is active in a
// scene.
SceneObject* SceneObject::AdoptChildSilently(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    child->scene_ = nullptr;
    children_.push_back(std::move(child));
    return children_.back().get();
}

std::string SceneObject::Path() const {
    std::string p = name;
    // The root's name comes first, so calling FindChild on that root needs the path without its
    // first part.
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

void ForEachReference(Component& c, const std::function<void(const FieldInfo&, Object*)>& visit) {
    // The copy's remapping already reaches every kind of reference; a map that answers each target with itself
    // turns it into a walk.
    for (const FieldInfo* f : c.GetTypeInfo().AllFields()) {
        // Fields without a remap operation hold no references. A binding field may be visited
        // twice, for its target and its object argument.
        if (!f->ops.remap) continue;
        f->ops.remap(f->access(&c), [&](Object* target) {
            if (target) visit(*f, target);
            return target;
        });
    }
}

Scene* SceneOf(Object* o) {
    // A null object fails both casts and gives null, as does a component without an owner.
    if (auto* so = dynamic_cast<SceneObject*>(o)) return so->GetScene();
    if (auto* c = dynamic_cast<Component*>(o)) return c->Owner() ? c->Owner()->GetScene() : nullptr;
    return nullptr;
}

std::string DescribeTarget(Object* o) {
    if (auto* so = dynamic_cast<SceneObject*>(o)) return so->Path();
    if (auto* c = dynamic_cast<Component*>(o))
        return (c->Owner() ? c->Owner()->Path() : std::string("?")) + " (" + c->GetTypeInfo().name + ")";
    return "?";
}

// ---- Scene

Scene::~Scene() { roots_.clear(); }

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> o, int index) {
    o->scene_ = this;
    o->parent_ = nullptr;
    SceneObject* raw = o.get();
    // A negative index or one at or past the end appends.
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(std::move(o));
    else roots_.insert(roots_.begin() + index, std::move(o));
    return raw;
}

// Hands ownership to the caller: dropping the result destroys the object and its whole subtree. An
// object that isn't a root of this scene gives null and changes nothing.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& p) { return p.get() == o; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}

SceneObject* Scene::FindRoot(const std::string& n) const {
    for (auto& r : roots_)
        if (r->name == n) return r.get();
    return nullptr;
}
