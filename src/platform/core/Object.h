#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

// Base of everything a handle can point at. Each object owns a small shared cell that points back at it;
// the cell is cleared when the object dies, so every Ref to it then tests false.
class Object {
public:
    Object() : alive_(std::make_shared<Object*>(this)) {}
    // A copy is a new object with its own identity.
    Object(const Object&) : alive_(std::make_shared<Object*>(this)) {}
    // Assigning copies nothing: the object keeps its own identity, so assigning it to itself is no case of its own.
    Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Object() { *alive_ = nullptr; }

    const std::shared_ptr<Object*>& AliveCell() const { return alive_; }

private:
    std::shared_ptr<Object*> alive_;
};

// A handle that tests false once its target is destroyed. Never keep a raw pointer across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) cell_ = static_cast<const Object*>(target)->AliveCell();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The pointer is kept beside the cell: handles are read many times a frame, and finding a T from the
    // cell's Object* again each time (a dynamic_cast, which compares type names) showed in every frame.
    T* Get() const { return cell_ && *cell_ ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        cell_.reset();
        target_ = nullptr;
    }

private:
    std::shared_ptr<Object*> cell_;
    T* target_ = nullptr;
};
