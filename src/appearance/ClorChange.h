#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class EquippableItem;
class SceneObject;
class Slider;
class SpriteRenderer;

// The hue slider of the dress-up scene. It tints the worn copy of a recolourable item with the hue the
// player picks and remembers it per couple under the copy's name.
class ClorChange : public Component {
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

    void Awake() override;
    void Update() override;

    // Makes the worn copy `coloredItem` the tint target and shows its stored hue.
    void ChooseColoredGroup(EquippableItem* coloredItem);
    void HideColor();
    void BtnChangeColor() {}

    // The first range holding `hue`, or nullptr (the gaps between ranges and 1.0 hold none).
    const ColorDiap* FindDiap(float hue) const;
    // Code of the range the last tint change fell in; -1 when it fell in none. Kept for the colour ranges'
    // users to come: nothing reads it yet.
    int LastDiapCode() const { return lastDiapCode_; }

private:
    void LoadColor();
    void ApplyColor(const Color& color);
    int lastDiapCode_ = -1;
};
