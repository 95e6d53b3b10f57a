#pragma once
#include <string>
#include <vector>

#include "core/RecolourPanel.h"
#include "platform/core/Math.h"

class EquippableItem;
class SceneObject;
class Slider;
class SpriteRenderer;

// The hue slider of the dress-up scene. It turns the hue of the worn copy of a recolourable item by the slider's
// value (a fraction of the colour circle; saturation and lightness stay the art's) and remembers it per couple
// under the copy's name. 0.0, the left end, is the item as drawn.
class ClorChange : public RecolourPanel {
    COMPONENT_TYPE(ClorChange)
public:
    // A hue range and its colour code.
    struct ColorDiap {
        float begin = 0;
        float end = 0;
        int code = 0;
        ColorDiap() = default;
        ColorDiap(float b, float e, int c) : begin(b), end(e), code(c) {}
        bool InDiap(float count) const { return begin <= count && count < end; }
    };

    float m_Hue = 0;
    float m_Saturation = 1;
    float m_Value = 1;
    Ref<Slider> m_SliderHue;
    Ref<SpriteRenderer> m_Renderer;
    std::vector<Ref<SpriteRenderer>> childRenderers;
    Ref<SceneObject> panel_sliders;
    float startValue = 1.0f;
    bool havechild = false;
    int coupleId = 0;
    std::vector<ColorDiap> diaps;
    // The left end of the slider, up to this value, is the item's own colour: a value there is stored as 0.0,
    // "no tint", so what the player sees at the left end is what comes back after a restart. The track's
    // picture shows that stretch untinted.
    float noTintEnd = 0.08f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Makes the worn copy `coloredItem` the tint target and shows its stored hue.
    void ChooseColoredGroup(EquippableItem* coloredItem) override;
    void HideColor() override;
    void BtnChangeColor() {}
    // Sets the stored hue of the worn copy `coloredItem` and tints it, as the slider would; the slider follows
    // when the copy is the tint target. For undo and redo.
    void SetHueOf(EquippableItem* coloredItem, float hue) override;

    // The first range holding `hue`, or nullptr (the gaps between ranges and 1.0 hold none).
    const ColorDiap* FindDiap(float hue) const;
    // Code of the range the last tint change fell in; -1 when it fell in none. Kept for the colour ranges'
    // users to come: nothing reads it yet.
    int LastDiapCode() const { return lastDiapCode_; }

private:
    // Reads the slider, tints the target and stores the hue when it changed.
    void ApplySliderHue();
    void OnSliderReleased();
    void LoadColor();
    void ApplyHue(float hue);
    static void TurnHueOf(SpriteRenderer* renderer, float hue);
    int lastDiapCode_ = -1;
    int releaseSubscription_ = 0;
    int wornSubscription_ = 0;
};
