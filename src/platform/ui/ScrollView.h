#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/ui/EventSystem.h"

enum class ScrollMovement { Clamped, Elastic };
template <>
const EnumInfo& EnumOf<ScrollMovement>();

// A viewport (usually with a RectMask) over a larger `content` rectangle that the player drags. The content
// follows the finger, keeps its speed when let go and slows down (`decelerationRate` is the share of the speed
// left after one second), and never leaves the viewport: Clamped stops at the edge, Elastic lets it stretch
// past while dragged and springs back within about `elasticity` seconds. Only the enabled axes are held in;
// content smaller than the viewport rests at the side its pivot names.
//
// Units: the viewport's own rectangle units (canvas units for an unscaled viewport). `velocity` is the
// content's speed in those units per second, unscaled time, and may be set by code at any time.
class ScrollView : public Component, public PointerHandler {
    COMPONENT_TYPE(ScrollView)
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Called whenever the content moved; bindings with their own argument, listeners with the normalised position.
    std::vector<Binding> onValueChanged;

    Vec2 velocity;

    // 0 = content's left edge at the viewport's left edge, 1 = right edges together.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    // 0 = bottom edges together, 1 = top edges together.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return rt_.dragging; }

    int AddListener(std::function<void(Vec2)> fn);
    void RemoveListener(int id);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A finger on the list stops its glide.
    void OnPointerDown(PointerEventData&) override { StopMovement(); }
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;

private:
    struct Box {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    RectTransform* View() const;
    Box ViewBounds() const;
    // The content's rectangle in the viewport's frame, stretched to the viewport's size around the content's
    // pivot when smaller.
    Box ContentBounds(bool stretched = true) const;
    // What must be added to the content's position to bring it back inside, were it moved by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    // Moves the content by a distance in the viewport's frame, on the draggable axes unless `anyAxis`.
    void MoveContent(Vec2 viewDelta, bool anyAxis = false);
    bool ScreenToView(Vec2 screen, Vec2& out) const;
    void SetNormalized(int axis, float value);
    float Normalized(int axis) const;
    void RelayoutContent() const;
    void NotifyIfMoved();

    // Runtime state: a copy (Instantiate) starts afresh, without the original's listeners.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        bool dragging = false;
        int dragPointer = 0;
        Vec2 pointerStart;
        Vec2 contentStart;  // the content bounds' minimum corner when the drag began
        Vec2 prevPosition;
        Vec2 prevViewSize;
        bool havePrev = false;
        std::vector<std::pair<int, std::function<void(Vec2)>>> listeners;
        int nextListener = 1;
    };
    Runtime rt_;
};
