#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventSystem.h"

// A clickable control. The designer binds methods in `onClick`; code adds listeners.
class Button : public Component, public PointerHandler {
    COMPONENT_TYPE(Button)
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Calls the bindings and the listeners, as a click does.
    void Click();
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
    void OnDisable() override { pressed_ = false; }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};
