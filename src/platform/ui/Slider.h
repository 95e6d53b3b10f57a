#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Transform.h"
#include "platform/ui/EventSystem.h"

// A value picked by dragging a handle along a track, left to right. The handle and the fill are placed from
// the value every frame: the handle's horizontal anchors go to the value's place in its parent, the fill's
// right anchor too (or its fill amount when it is a filled Image). A press on the track jumps there; a
// press on the handle keeps the grip point under the finger.
class Slider : public Component, public PointerHandler {
    COMPONENT_TYPE(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Called when the value changes by the player or by SetValue. A binding to a method taking a float and
    // written without an "arg" receives the new value.
    std::vector<Binding> onValueChanged;
    // The current value, minValue..maxValue. Code should set it with SetValue so listeners hear of it.
    float value = 0;

    float GetValue() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    int AddListener(std::function<void(float)> fn);
    void RemoveListener(int id);
    void RemoveAllListeners() { rt_.listeners.clear(); }
    // Called with the value when the player lets go of the slider: once per press, however long the drag.
    int AddReleaseListener(std::function<void(float)> fn) { return rt_.released.Subscribe(std::move(fn)); }
    void RemoveReleaseListener(int id) { rt_.released.Unsubscribe(id); }
    // Between a press on the slider and its release.
    bool IsPressed() const { return rt_.pressed; }

    // Places the handle and the fill for the current value.
    void UpdateVisuals();

    void OnEnable() override { UpdateVisuals(); }
    void Update() override { UpdateVisuals(); }

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(PointerEventData& e) override { OnDrag(e); }
    void OnDrag(PointerEventData&) override;
    void Awake() override { SetValueWithoutNotify(value); }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    RectTransform* TrackRect() const;
    bool IsInteractable() const;
    float PointerToNormalized(Vec2 screen) const;

    // Runtime state: a copy (Instantiate) starts afresh, without the original's listeners.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        float gripOffset = 0;  // normalised, between the handle's centre and the press
        std::vector<std::pair<int, std::function<void(float)>>> listeners;
        int nextListener = 1;
        EventList<float> released;
        bool pressed = false;
    };
    Runtime rt_;
};
