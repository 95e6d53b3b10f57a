/*
 * Lets a plain struct act as one reflected field. StructBuilder gathers a table of named members,
 * and a type that offers it through a static Struct() is matched by the FieldTraits specialisation
 * below. Its operations walk that table, turn the struct's address into a member's address with
 * `access`, and hand over to that member's own operations, so structs within structs recurse.
 */
#pragma once
// Reflection for plain value types nested inside components (a voice behaviour, a named sound pair): the
// designer writes them as JSON objects, and they take part in loading, checks, copying and the cascade like
// any other field.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/TypeInfo.h"

struct StructField {
    std::string name;
    uint32_t markers = NoMarker;
    FieldOps ops;
    std::function<void*(void*)> access;
};

struct StructInfo {
    std::string name;
    std::vector<StructField> fields;
    const StructField* Find(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

template <class T>
class StructBuilder {
public:
    explicit StructBuilder(std::string name) { info_.name = std::move(name); }
    // Owner is deduced apart from T because a pointer to an inherited member has the base class's
    // type; `access` still expects the address of a whole T.
    template <class F, class Owner>
    StructBuilder& Field(const std::string& name, F Owner::*member, uint32_t markers = NoMarker) {
        static_assert(std::is_base_of_v<Owner, T>);
        StructField f;
        f.name = name;
        f.markers = markers;
        f.ops = FieldTraits<F>::Ops();
        f.access = [member](void* s) -> void* { return &(static_cast<T*>(s)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // Moves the table out, so a builder is good for one call.
    StructInfo Build() { return std::move(info_); }

private:
    StructInfo info_;
};

template <class T, class = void>
struct IsReflectedStruct : std::false_type {};
template <class T>
struct IsReflectedStruct<T, std::void_t<decltype(T::Struct())>> : std::true_type {};

template <class T>
struct FieldTraits<T, std::enable_if_t<IsReflectedStruct<T>::value && !std::is_enum_v<T>>> {
    static FieldOps Ops() {
        FieldOps ops;
        ops.kind = FieldKind::Other;
        ops.load = [](void* f, const Value& v, LoadContext& ctx, std::string& e) {
            if (!v.IsObject()) {
                e = "expected an object for " + T::Struct().name + ", found " + v.TypeName();
                return false;
            }
            // Keys are applied in turn: members the object leaves out keep their values, and those
            // set before a failing key stay set.
            for (auto& [key, value] : v.Members()) {
                const StructField* sf = T::Struct().Find(key);
                if (!sf) {
                    e = T::Struct().name + " has no field '" + key + "'";
                    return false;
                }
                std::string err;
                // Error text counts as failure even when the load returns true. Each level puts
                // its key in front, so a silent failure of `b` inside `a` reads "a: b: bad value".
                if (!sf->ops.load(sf->access(f), value, ctx, err) || !err.empty()) {
                    e = key + ": " + (err.empty() ? "bad value" : err);
                    return false;
                }
            }
            return true;
        };
        ops.inspect = [](const void* f) {
            Value o = Value::MakeObject();
            for (auto& sf : T::Struct().fields)
                if (sf.ops.inspect) o.Set(sf.name, sf.ops.inspect(sf.access(const_cast<void*>(f))));
            return o;
        };
        ops.remap = [](void* f, const RemapFn& map) {
            // An operation a member lacks is an empty std::function, and calling that would throw.
            for (auto& sf : T::Struct().fields)
                if (sf.ops.remap) sf.ops.remap(sf.access(f), map);
        };
        ops.collect = [](void* f, std::vector<Component*>& out) {
            for (auto& sf : T::Struct().fields)
                if (sf.ops.collect) sf.ops.collect(sf.access(f), out);
        };
        return ops;
    }
};
