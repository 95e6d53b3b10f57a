// Included by TypeInfo.h only. One trait per member type the designer data can set.
#pragma once

// Defined in SceneObject.cpp: the index-th component of `type` on `object`, or nullptr.
Component* FindComponentOfType(SceneObject* object, const TypeInfo* type, int index);

template <class T, class Enable = void>
struct FieldTraits {
    // Members with no trait are plain runtime state: they can't be registered as fields.
    static FieldOps Ops() {
        static_assert(sizeof(T) == 0, "this member type has no FieldTraits: add one in FieldTraits.inl");
        return {};
    }
};

namespace fieldtraits {
inline bool ExpectNumber(const Value& v, std::string& error) {
    if (v.IsNumber()) return true;
    error = "expected a number, found " + v.TypeName();
    return false;
}
// A whole number that fits an int (designer data may hold anything).
inline bool ReadInt(const Value& v, int& out, std::string& error) {
    if (!ExpectNumber(v, error)) return false;
    if (!v.IsIntegral()) {
        error = "expected a whole number";
        return false;
    }
    double d = v.AsNumber();
    if (d < static_cast<double>(std::numeric_limits<int>::min()) || d > static_cast<double>(std::numeric_limits<int>::max())) {
        error = "the number is out of range";
        return false;
    }
    out = static_cast<int>(d);
    return true;
}
// Shortest text that reads back as the same number ("7", "-0.5", "1e+20").
inline std::string NumberText(double d) { return FloatChars::Shortest(d); }
inline bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
inline bool ReadFloats(const Value& v, float* out, size_t n, size_t minN, std::string& error) {
    if (!v.IsArray() || v.Size() < minN || v.Size() > n) {
        error = "expected an array of " + std::to_string(minN) + (minN == n ? "" : " to " + std::to_string(n)) + " numbers";
        return false;
    }
    for (size_t i = 0; i < v.Size(); ++i) {
        if (!v[i].IsNumber()) {
            error = "element " + std::to_string(i) + " is not a number";
            return false;
        }
        out[i] = static_cast<float>(v[i].AsNumber());
    }
    return true;
}
template <class T>
FieldOps Simple(FieldKind kind, std::function<bool(T&, const Value&, std::string&)> load, std::function<Value(const T&)> inspect) {
    FieldOps ops;
    ops.kind = kind;
    ops.load = [load](void* f, const Value& v, LoadContext&, std::string& e) { return load(*static_cast<T*>(f), v, e); };
    ops.inspect = [inspect](const void* f) { return inspect(*static_cast<const T*>(f)); };
    return ops;
}
}  // namespace fieldtraits

template <>
struct FieldTraits<bool> {
    static FieldOps Ops() {
        return fieldtraits::Simple<bool>(
            FieldKind::Bool,
            [](bool& f, const Value& v, std::string& e) {
                if (v.IsBool() || v.IsNumber()) {
                    f = v.AsBool();
                    return true;
                }
                e = "expected true or false, found " + v.TypeName();
                return false;
            },
            [](const bool& f) { return Value(f); });
    }
};

template <>
struct FieldTraits<int> {
    static FieldOps Ops() {
        return fieldtraits::Simple<int>(
            FieldKind::Int, [](int& f, const Value& v, std::string& e) { return fieldtraits::ReadInt(v, f, e); },
            [](const int& f) { return Value(f); });
    }
};

template <>
struct FieldTraits<float> {
    static FieldOps Ops() {
        return fieldtraits::Simple<float>(
            FieldKind::Float,
            [](float& f, const Value& v, std::string& e) {
                if (!fieldtraits::ExpectNumber(v, e)) return false;
                f = static_cast<float>(v.AsNumber());
                return true;
            },
            [](const float& f) { return Value(static_cast<double>(f)); });
    }
};

template <>
struct FieldTraits<double> {
    static FieldOps Ops() {
        return fieldtraits::Simple<double>(
            FieldKind::Double,
            [](double& f, const Value& v, std::string& e) {
                if (!fieldtraits::ExpectNumber(v, e)) return false;
                f = v.AsNumber();
                return true;
            },
            [](const double& f) { return Value(f); });
    }
};

template <>
struct FieldTraits<std::string> {
    static FieldOps Ops() {
        return fieldtraits::Simple<std::string>(
            FieldKind::String,
            [](std::string& f, const Value& v, std::string& e) {
                if (v.IsNull()) {
                    f.clear();
                    return true;
                }
                if (!v.IsString()) {
                    e = "expected a string, found " + v.TypeName();
                    return false;
                }
                f = v.AsString();
                return true;
            },
            [](const std::string& f) { return Value(f); });
    }
};

template <>
struct FieldTraits<Vec2> {
    static FieldOps Ops() {
        return fieldtraits::Simple<Vec2>(
            FieldKind::Vec2,
            [](Vec2& f, const Value& v, std::string& e) {
                float xy[2] = {0, 0};
                if (!fieldtraits::ReadFloats(v, xy, 2, 2, e)) return false;
                f = {xy[0], xy[1]};
                return true;
            },
            [](const Vec2& f) {
                Value a = Value::MakeArray();
                a.Push(Value(double(f.x)));
                a.Push(Value(double(f.y)));
                return a;
            });
    }
};

template <>
struct FieldTraits<Vec3> {
    static FieldOps Ops() {
        return fieldtraits::Simple<Vec3>(
            FieldKind::Vec3,
            [](Vec3& f, const Value& v, std::string& e) {
                float xyz[3] = {0, 0, 0};
                if (!fieldtraits::ReadFloats(v, xyz, 3, 2, e)) return false;
                f = {xyz[0], xyz[1], xyz[2]};
                return true;
            },
            [](const Vec3& f) {
                Value a = Value::MakeArray();
                a.Push(Value(double(f.x)));
                a.Push(Value(double(f.y)));
                a.Push(Value(double(f.z)));
                return a;
            });
    }
};

template <>
struct FieldTraits<Color> {
    static FieldOps Ops() {
        return fieldtraits::Simple<Color>(
            FieldKind::Color,
            [](Color& f, const Value& v, std::string& e) {
                // "#rrggbb" / "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1
                if (v.IsString()) {
                    const std::string& s = v.AsString();
                    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                        unsigned int parts[4] = {0, 0, 0, 255};
                        for (size_t i = 1; i < s.size(); ++i)
                            if (!fieldtraits::IsHexDigit(s[i])) {
                                e = "bad colour '" + s + "'";
                                return false;
                            }
                        for (size_t i = 0; i < (s.size() - 1) / 2; ++i)
                            parts[i] = static_cast<unsigned>(std::stoul(s.substr(1 + i * 2, 2), nullptr, 16));
                        f = {parts[0] / 255.f, parts[1] / 255.f, parts[2] / 255.f, parts[3] / 255.f};
                        return true;
                    }
                    e = "bad colour '" + s + "' (use #rrggbb, #rrggbbaa or [r,g,b,a])";
                    return false;
                }
                float c[4] = {1, 1, 1, 1};
                if (!fieldtraits::ReadFloats(v, c, 4, 3, e)) return false;
                f = {c[0], c[1], c[2], c[3]};
                return true;
            },
            [](const Color& f) {
                Value a = Value::MakeArray();
                a.Push(Value(double(f.r)));
                a.Push(Value(double(f.g)));
                a.Push(Value(double(f.b)));
                a.Push(Value(double(f.a)));
                return a;
            });
    }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static FieldOps Ops() {
        FieldOps ops = fieldtraits::Simple<E>(
            FieldKind::Enum,
            [](E& f, const Value& v, std::string& e) {
                const EnumInfo& info = EnumOf<E>();
                if (v.IsString()) {
                    if (const int* x = info.Find(v.AsString())) {
                        f = static_cast<E>(*x);
                        return true;
                    }
                    e = "'" + v.AsString() + "' is not a value of " + info.name;
                    return false;
                }
                if (v.IsIntegral()) {
                    for (auto& [n, val] : info.values)
                        if (val == v.AsNumber()) {
                            f = static_cast<E>(val);
                            return true;
                        }
                    e = fieldtraits::NumberText(v.AsNumber()) + " is not a value of " + info.name;
                    return false;
                }
                e = "expected a name of " + info.name + ", found " + v.TypeName();
                return false;
            },
            [](const E& f) { return Value(static_cast<int>(f)); });
        ops.enumInfo = &EnumOf<E>();
        return ops;
    }
};

template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
    static FieldOps Ops() {
        FieldOps ops;
        ops.kind = FieldKind::Sprite;
        ops.load = [](void* f, const Value& v, LoadContext& ctx, std::string& e) {
            auto& s = *static_cast<std::shared_ptr<Sprite>*>(f);
            if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
                s.reset();
                return true;
            }
            s = ctx.LoadSprite(v, e);
            return e.empty();
        };
        ops.inspect = [](const void* f) { return Value(static_cast<bool>(*static_cast<const std::shared_ptr<Sprite>*>(f))); };
        return ops;
    }
};

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static FieldOps Ops() {
        FieldOps ops;
        ops.kind = FieldKind::Audio;
        ops.load = [](void* f, const Value& v, LoadContext& ctx, std::string& e) {
            auto& s = *static_cast<std::shared_ptr<AudioClip>*>(f);
            if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
                s.reset();
                return true;
            }
            s = ctx.LoadAudio(v, e);
            return e.empty();
        };
        ops.inspect = [](const void* f) { return Value(static_cast<bool>(*static_cast<const std::shared_ptr<AudioClip>*>(f))); };
        return ops;
    }
};

template <>
struct FieldTraits<Ref<SceneObject>> {
    static FieldOps Ops();  // SceneObject.cpp
};

template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static FieldOps Ops() {
        FieldOps ops;
        ops.kind = FieldKind::ComponentRef;
        ops.refType = TypeRef(+[]() -> const TypeInfo* { return &C::Type(); });
        ops.load = [](void* f, const Value& v, LoadContext& ctx, std::string& e) {
            auto& r = *static_cast<Ref<C>*>(f);
            if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
                r.Reset();
                return true;
            }
            int index = 0;
            Value path = v;
            if (v.IsObject()) {
                const Value* p = v.Find("path");
                const Value* i = v.Find("index");
                if (!p) {
                    e = "a component reference needs \"path\"";
                    return false;
                }
                path = *p;
                if (i && (!fieldtraits::ReadInt(*i, index, e) || index < 0)) {
                    e = "\"index\" must be a whole number from 0 up";
                    return false;
                }
            }
            SceneObject* o = ctx.ResolveObject(path, e);
            if (!o) return false;
            Component* c = FindComponentOfType(o, &C::Type(), index);
            if (!c) {
                e = index == 0 ? "the object has no " + C::Type().name + " component"
                               : "the object has no " + C::Type().name + " component at index " + std::to_string(index);
                return false;
            }
            r = Ref<C>(static_cast<C*>(c));
            return true;
        };
        ops.inspect = [](const void* f) { return Value(static_cast<bool>(*static_cast<const Ref<C>*>(f))); };
        ops.remap = [](void* f, const RemapFn& map) {
            auto& r = *static_cast<Ref<C>*>(f);
            if (C* t = r.Get()) {
                Object* m = map(static_cast<Object*>(t));
                if (m != static_cast<Object*>(t)) r = Ref<C>(dynamic_cast<C*>(m));
            }
        };
        ops.collect = [](void* f, std::vector<Component*>& out) {
            if (C* t = static_cast<Ref<C>*>(f)->Get()) out.push_back(t);
        };
        ops.assignComponents = [](void* f, const std::vector<Component*>& cs) {
            auto& r = *static_cast<Ref<C>*>(f);
            r = cs.empty() ? Ref<C>() : Ref<C>(dynamic_cast<C*>(cs.front()));
            return true;
        };
        return ops;
    }
};

template <>
struct FieldTraits<Binding> {
    static FieldOps Ops();  // SceneObject.cpp
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static FieldOps Ops() {
        FieldOps elem = FieldTraits<T>::Ops();
        FieldOps ops;
        ops.kind = elem.kind;
        ops.isArray = true;
        ops.refType = elem.refType;
        ops.enumInfo = elem.enumInfo;
        ops.load = [elem](void* f, const Value& v, LoadContext& ctx, std::string& e) {
            auto& vec = *static_cast<std::vector<T>*>(f);
            if (v.IsNull()) {
                vec.clear();
                return true;
            }
            if (!v.IsArray()) {
                e = "expected an array, found " + v.TypeName();
                return false;
            }
            std::vector<T> out(v.Size());
            for (size_t i = 0; i < v.Size(); ++i) {
                std::string err;
                if (!elem.load(&out[i], v[i], ctx, err)) {
                    e = "element " + std::to_string(i) + ": " + err;
                    return false;
                }
            }
            vec = std::move(out);
            return true;
        };
        ops.inspect = [elem](const void* f) {
            auto& vec = *static_cast<const std::vector<T>*>(f);
            Value a = Value::MakeArray();
            for (auto& x : vec) a.Push(elem.inspect(&x));
            return a;
        };
        if (elem.remap)
            ops.remap = [elem](void* f, const RemapFn& map) {
                for (auto& x : *static_cast<std::vector<T>*>(f)) elem.remap(&x, map);
            };
        if (elem.collect)
            ops.collect = [elem](void* f, std::vector<Component*>& out) {
                for (auto& x : *static_cast<std::vector<T>*>(f)) elem.collect(&x, out);
            };
        if (elem.assignComponents)
            ops.assignComponents = [elem](void* f, const std::vector<Component*>& cs) {
                auto& vec = *static_cast<std::vector<T>*>(f);
                vec.assign(cs.size(), T{});
                for (size_t i = 0; i < cs.size(); ++i) elem.assignComponents(&vec[i], {cs[i]});
                return true;
            };
        return ops;
    }
};
