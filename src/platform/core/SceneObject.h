#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Scene;

// A node of the scene tree. It owns its transform (always its first component), its other components
// and its children.
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object", bool rectTransform = false);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs OnEnable/OnDisable (and a first Awake) on the affected subtree at once.
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    RectTransform* GetRectTransform() const;

    SceneObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves this object under `newParent` (nullptr: a root of its scene). Keeps the local values unless
    // `keepWorldPosition`.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = false);
    SceneObject* Root();
    // Whether this object is `other` or lies anywhere below it.
    bool IsSelfOrDescendantOf(const SceneObject* other) const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (o == other) return true;
        return false;
    }

    // Child path "A/B/C" below this object.
    SceneObject* FindChild(const std::string& path) const;

    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::Type()));
    }
    // Adopts an already built component (used by the loader and cloning).
    Component* AttachComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentOfType(const TypeInfo* type, int index = 0) const;
    std::vector<Component*> GetComponentsOfType(const TypeInfo* type) const;

    Scene* GetScene() const;
    std::string Path() const;

    // For trees being built (loader, cloning): no lifecycle hook runs.
    SceneObject* AdoptChildSilently(std::unique_ptr<SceneObject> child);
    void SetActiveSilently(bool active) { activeSelf_ = active; }

private:
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

    friend class Scene;
    friend class Engine;
    bool activeSelf_ = true;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    bool destroyRequested_ = false;
};

// Shows or hides an object; nothing happens when there is none (a designer field left empty, a handle whose
// object is gone).
inline void ShowObject(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
inline void ShowObject(const Ref<SceneObject>& o, bool on) { ShowObject(o.Get(), on); }

// Calls `visit` with every object or component that a reflected field of `c` refers to, arrays, bindings and
// nested values included. The fields are left as they are.
void ForEachReference(Component& c, const std::function<void(const FieldInfo& field, Object* target)>& visit);
// The scene an object or a component lives in (none for a template).
Scene* SceneOf(Object* o);
// "Canvas/Panel" for an object, "Canvas/Panel (Image)" for a component.
std::string DescribeTarget(Object* o);

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

// A loaded scene: its roots in order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    SceneObject* AddRoot(std::unique_ptr<SceneObject> o, int index = -1);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* o);
    SceneObject* FindRoot(const std::string& name) const;

private:
    friend class SceneObject;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};
