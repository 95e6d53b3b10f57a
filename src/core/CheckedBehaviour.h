#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

// Base of the configurable core components. At creation it links required sibling components into
// AutoLink fields, checks the designer-set fields against their markers (problems go to the error log,
// never stop the game), passes the initialisation on to the components it holds, then calls OnAwake.
class CheckedBehaviour : public Component {
    COMPONENT_TYPE(CheckedBehaviour)
public:
    // Creation. Classes with their own creation step (Doll, EquippableItem, TouchScreen) override it and
    // are then initialised only through the broadcast and the cascade.
    void Awake() override;

    // Safe to call repeatedly: the linking repeats, the rest runs once.
    void InitCheckedBehaviour();
    Component* GetRequiredComponent(const TypeInfo& type);
    std::vector<Component*> GetRequiredComponents(const TypeInfo& type);
    std::string PrintScriptLocation() const;
    bool IsInitialized() const { return isInitialized; }

protected:
    CheckedBehaviour() = default;
    CheckedBehaviour(const CheckedBehaviour& o) : Component(o) {}
    virtual void OnAwake() {}

private:
    void LinkRequiredComponents();
    void ValidateConfiguration();
    bool isInitialized = false;
};
