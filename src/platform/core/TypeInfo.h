#pragma once
// Reflection: one table per component type, read by the scene loader, by the checks of configurable
// components, by control and animation bindings and by the automation script. A field's name is written once.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/FloatChars.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"

class Component;
class SceneObject;
struct Sprite;
class AudioClip;
class TypeInfo;

// Per-field markers. The Can* markers tell the configuration check what a designer may leave unset;
// HiddenFromDesigner and NotSaved fields are runtime state that the check skips and the loader refuses.
enum Marker : uint32_t {
    NoMarker = 0,
    AutoLink = 1u << 0,
    CanBeEmpty = 1u << 1,
    CanBeNegative = 1u << 2,
    CanBeNull = 1u << 3,
    CanBeZero = 1u << 4,
    CanHaveNullElements = 1u << 5,
    HiddenFromDesigner = 1u << 6,
    NotSaved = 1u << 7,
};

enum class FieldKind { Bool, Int, Float, Double, String, Vec2, Vec3, Color, Enum, Sprite, Audio, ObjectRef, ComponentRef, Binding, Other };

// Names and values of an enumeration that designer data refers to by name.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const int* Find(const std::string& n) const {
        for (auto& [k, v] : values)
            if (k == n) return &v;
        return nullptr;
    }
    std::string NameOf(int v) const {
        for (auto& [k, x] : values)
            if (x == v) return k;
        return std::to_string(v);
    }
};
template <class E>
const EnumInfo& EnumOf();  // specialised beside each enumeration

// What the loader offers while a file's fields are set: references are resolved against the file being built.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual SceneObject* ResolveObject(const Value& v, std::string& error) = 0;
    virtual std::shared_ptr<Sprite> LoadSprite(const Value& v, std::string& error) = 0;
    virtual std::shared_ptr<AudioClip> LoadAudio(const Value& v, std::string& error) = 0;
};

// A control binding: call `method` of component `component` on `target`, with an optional argument.
struct Binding {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    Value arg;
    Ref<SceneObject> objectArg;  // when the argument is an object reference
};

using RemapFn = std::function<Object*(Object*)>;

// The component type a reference field holds, looked up on first use: a type's table is still being built
// while its own fields are declared, and a type may hold references to its own kind.
class TypeRef {
public:
    TypeRef() = default;
    TypeRef(std::nullptr_t) {}
    explicit TypeRef(const TypeInfo* (*resolve)()) : resolve_(resolve) {}
    const TypeInfo* Get() const { return resolve_ ? resolve_() : nullptr; }
    operator const TypeInfo*() const { return Get(); }
    const TypeInfo* operator->() const { return Get(); }
    const TypeInfo& operator*() const { return *Get(); }

private:
    const TypeInfo* (*resolve_)() = nullptr;
};

struct FieldOps {
    FieldKind kind = FieldKind::Other;
    bool isArray = false;
    TypeRef refType;  // component type for ComponentRef fields (element type for arrays)
    const EnumInfo* enumInfo = nullptr;
    std::function<bool(void*, const Value&, LoadContext&, std::string&)> load;
    std::function<Value(const void*)> inspect;  // numbers, text, booleans; arrays as arrays; refs as presence
    std::function<void(void*, const RemapFn&)> remap;
    std::function<void(void*, std::vector<Component*>&)> collect;  // referenced components
    std::function<bool(void*, const std::vector<Component*>&)> assignComponents;  // AutoLink
};

struct FieldInfo {
    std::string name;
    uint32_t markers = NoMarker;
    const TypeInfo* declaredBy = nullptr;
    FieldOps ops;
    std::function<void*(Component*)> access;
    bool Has(Marker m) const { return (markers & m) != 0; }
    bool DesignerSettable() const { return !Has(HiddenFromDesigner) && !Has(NotSaved); }
};

enum class ArgKind { None, Int, Float, Bool, String, Object, Component };

struct MethodArg {
    Value value;
    SceneObject* object = nullptr;
    Component* component = nullptr;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component*, const MethodArg&)> call;
};

// ProcessWide: the component may live on an object that survives scene loads (music, the resource unloader):
// it holds nothing of the scene it came from. Every other component belongs to its scene and ends with it.
enum TypeFlag : uint32_t { NoTypeFlag = 0, CanBeAddedInRuntime = 1u << 0, ProcessWide = 1u << 1 };

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    uint32_t flags = NoTypeFlag;
    std::vector<FieldInfo> fields;  // declared by this level only
    std::vector<const TypeInfo*> required;  // required sibling component types, this level only
    std::vector<MethodInfo> methods;  // this level only
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::function<std::unique_ptr<Component>(const Component&)> clone;

    // A flag declared by this type or one of its bases.
    bool HasFlag(TypeFlag f) const {
        for (auto* t = this; t; t = t->base)
            if (t->flags & f) return true;
        return false;
    }
    bool IsA(const TypeInfo* other) const {
        for (auto* t = this; t; t = t->base)
            if (t == other) return true;
        return false;
    }
    const FieldInfo* FindField(const std::string& n) const {
        for (auto* t = this; t; t = t->base)
            for (auto& f : t->fields)
                if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* FindMethod(const std::string& n) const {
        for (auto* t = this; t; t = t->base)
            for (auto& m : t->methods)
                if (m.name == n) return &m;
        return nullptr;
    }
    // Fields of every level, base first.
    std::vector<const FieldInfo*> AllFields() const {
        std::vector<const TypeInfo*> chain;
        for (auto* t = this; t; t = t->base) chain.insert(chain.begin(), t);
        std::vector<const FieldInfo*> out;
        for (auto* t : chain)
            for (auto& f : t->fields) out.push_back(&f);
        return out;
    }
};

// Every component type the loader may create, by name.
class TypeRegistry {
public:
    static void Register(const TypeInfo& type);
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();
};

// ---- field traits: how each member type loads, inspects, remaps ----
#include "platform/core/FieldTraits.inl"

// A bound method's whole-number argument from data: out of range is clamped with an error-log line.
int MethodIntArg(const Value& v, const std::string& method);  // SceneObject.cpp

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) {
        info_.name = std::move(name);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info_.create = [] { return std::unique_ptr<Component>(new T()); };
            info_.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        }
    }
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &B::Type();
        return *this;
    }
    template <class F>
    TypeBuilder& Field(const std::string& name, F T::*member, uint32_t markers = NoMarker) {
        FieldInfo f;
        f.name = name;
        f.markers = markers;
        f.ops = FieldTraits<F>::Ops();
        f.access = [member](Component* c) -> void* { return &(static_cast<T*>(c)->*member); };
        fields_.push_back(std::move(f));
        return *this;
    }
    template <class R>
    TypeBuilder& Require() {
        requiredThunks_.push_back([] { return &R::Type(); });
        return *this;
    }
    TypeBuilder& Flags(uint32_t f) {
        info_.flags |= f;
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*m)()) {
        info_.methods.push_back({name, ArgKind::None, [m](Component* c, const MethodArg&) { (static_cast<T*>(c)->*m)(); }});
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*m)(int)) {
        info_.methods.push_back(
            {name, ArgKind::Int, [m, name](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*m)(MethodIntArg(a.value, name)); }});
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*m)(float)) {
        info_.methods.push_back({name, ArgKind::Float, [m](Component* c, const MethodArg& a) {
                                     (static_cast<T*>(c)->*m)(static_cast<float>(a.value.AsNumber()));
                                 }});
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*m)(bool)) {
        info_.methods.push_back(
            {name, ArgKind::Bool, [m](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*m)(a.value.AsBool()); }});
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*m)(std::string)) {
        info_.methods.push_back(
            {name, ArgKind::String, [m](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*m)(a.value.AsString()); }});
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*m)(const std::string&)) {
        info_.methods.push_back(
            {name, ArgKind::String, [m](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*m)(a.value.AsString()); }});
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*m)(SceneObject*)) {
        info_.methods.push_back({name, ArgKind::Object, [m](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*m)(a.object); }});
        return *this;
    }
    template <class C>
    TypeBuilder& Method(const std::string& name, void (T::*m)(C*)) {
        static_assert(std::is_base_of_v<Component, C>);
        info_.methods.push_back({name, ArgKind::Component, [m](Component* c, const MethodArg& a) {
                                     C* arg = dynamic_cast<C*>(a.component);
                                     if (!arg && a.object) arg = dynamic_cast<C*>(FindComponentOfType(a.object, &C::Type(), 0));
                                     (static_cast<T*>(c)->*m)(arg);
                                 }});
        return *this;
    }
    // Any other signature: the caller adapts the argument.
    TypeBuilder& Method(const std::string& name, ArgKind kind, std::function<void(T&, const MethodArg&)> fn) {
        info_.methods.push_back({name, kind, [fn](Component* c, const MethodArg& a) { fn(*static_cast<T*>(c), a); }});
        return *this;
    }

    TypeInfo Build() {
        info_.fields = std::move(fields_);
        for (auto& r : requiredThunks_) info_.required.push_back(r());
        return std::move(info_);
    }

private:
    TypeInfo info_;
    std::vector<FieldInfo> fields_;
    std::vector<std::function<const TypeInfo*()>> requiredThunks_;
};

// Declares the reflection entry points of a component class.
#define COMPONENT_TYPE(T)          \
public:                            \
    static const TypeInfo& Type(); \
    const TypeInfo& GetTypeInfo() const override { return T::Type(); }

// Defines T::Type() from a builder expression; `declaredBy` is set so checks can walk class levels.
#define DEFINE_TYPE(T, BUILDER)                               \
    const TypeInfo& T::Type() {                               \
        static TypeInfo info = [] {                           \
            TypeInfo t = (BUILDER).Build();                   \
            return t;                                         \
        }();                                                  \
        static bool patched = [] {                            \
            for (auto& f : info.fields) f.declaredBy = &info; \
            return true;                                      \
        }();                                                  \
        (void)patched;                                        \
        return info;                                          \
    }
