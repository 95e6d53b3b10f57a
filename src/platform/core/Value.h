/*
 * Stores any parsed value in one class: type_ says which storage field counts, and the
 * constructors leave the others at their defaults. The accessors don't check type_, so a caller
 * tests the type before reading. Arrays and objects hold their children by value, so copying a
 * Value copies the whole tree below it.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A small tree value: what designer data and script arguments look like once parsed. The game and the
// reflection tables see this instead of the JSON library, which stays inside the loader.
class Value {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Value() = default;
    // A boolean shares number_ with the numbers, as 1 or 0. AsBool therefore works on both: a
    // Number of 0.5 reads as true.
    Value(bool b) : type_(Type::Bool), number_(b ? 1 : 0) {}
    Value(int n) : type_(Type::Number), number_(n), integral_(true) {}
    // The integral flag is the caller's word and isn't checked against n: Value(2.0) is not
    // integral, while Value(2) is.
    Value(double n, bool integral = false) : type_(Type::Number), number_(n), integral_(integral) {}
    // Without this overload a string literal would become a boolean, because C++ prefers the
    // pointer-to-bool conversion to building a std::string. s must not be null.
    Value(const char* s) : type_(Type::String), string_(s) {}
    Value(std::string s) : type_(Type::String), string_(std::move(s)) {}
    static Value MakeArray() {
        Value v;
        v.type_ = Type::Array;
        return v;
    }
    static Value MakeObject() {
        Value v;
        v.type_ = Type::Object;
        return v;
    }

    Type GetType() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsNumber() const { return type_ == Type::Number; }
    bool IsIntegral() const { return type_ == Type::Number && integral_; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    bool AsBool() const { return number_ != 0; }
    double AsNumber() const { return number_; }
    const std::string& AsString() const { return string_; }

    // Arrays
    size_t Size() const { return type_ == Type::Array ? items_.size() : members_.size(); }
    // Unchecked: i must be below items_.size(). For an object Size() counts members, so it is no
    // bound for this index.
    const Value& operator[](size_t i) const { return items_[i]; }
    const std::vector<Value>& Items() const { return items_; }
    void Push(Value v) { items_.push_back(std::move(v)); }

    // Objects (member order is kept as written)
    const Value* Find(const std::string& key) const {
        // A linear search. The pointer returned points into members_, so a later Set that adds a
        // key can leave it dangling.
        for (auto& [k, v] : members_)
            if (k == key) return &v;
        return nullptr;
    }
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    void Set(const std::string& key, Value v) {
        // Overwriting in place keeps keys unique and their order stable: setting a, b and then a
        // again leaves a before b.
        for (auto& [k, old] : members_)
            if (k == key) {
                old = std::move(v);
                return;
            }
        members_.emplace_back(key, std::move(v));
    }
    const std::vector<std::pair<std::string, Value>>& Members() const { return members_; }

    std::string TypeName() const {
        switch (type_) {
        case Type::Null: return "null";
        case Type::Bool: return "a boolean";
        case Type::Number: return "a number";
        case Type::String: return "a string";
        case Type::Array: return "an array";
        case Type::Object: return "an object";
        }
        return "?";
    }

private:
    Type type_ = Type::Null;
    double number_ = 0;
    bool integral_ = false;
    std::string string_;
    std::vector<Value> items_;
    std::vector<std::pair<std::string, Value>> members_;
};
