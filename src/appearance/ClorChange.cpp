/*
 * Recolours the worn item from a hue slider. A worn copy arrives through Doll::OnItemWorn, and
 * ChooseColoredGroup makes its renderer the target and loads the stored hue. From then on Update
 * polls the slider, and a value that differs from startValue is applied and saved. Letting go of
 * the slider announces a dressing step. SetHueOf sets a hue without the slider and brings
 * startValue and the handle into line with it.
 */
#include "appearance/ClorChange.h"

#include <sstream>

#include "core/Doll.h"
#include "core/DressingStep.h"
#include "core/EquippableItem.h"
#include "core/GameDressUp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Slider.h"
#include "saves/RestoringDollState.h"

DEFINE_TYPE(ClorChange, TypeBuilder<ClorChange>("ClorChange")
                            .Base<RecolourPanel>()
                            .Field("m_SliderHue", &ClorChange::m_SliderHue)
                            .Field("panel_sliders", &ClorChange::panel_sliders)
                            .Field("noTintEnd", &ClorChange::noTintEnd, CanBeZero)
                            .Method("HideColor", &ClorChange::HideColor)
                            .Method("BtnChangeColor", &ClorChange::BtnChangeColor))

void ClorChange::Awake() {
    // Each range includes its begin and excludes its end. A hue of 0.05 gives code 0, 0.055 gives
    // code 9, and 0.0545 lies between the two and gives none.
    diaps = {{0.0f, 0.054f, 0},  {0.055f, 0.12f, 9},  {0.121f, 0.177f, 13}, {0.178f, 0.44f, 3},
             {0.441f, 0.73f, 2}, {0.731f, 0.76f, 11}, {0.761f, 0.93f, 8},   {0.931f, 1.0f, 4}};
    if (!m_SliderHue) Log::Error("ClorChange on object " + Name() + ": m_SliderHue is not set, items can't be recoloured");
    if (!panel_sliders) Log::Error("ClorChange on object " + Name() + ": panel_sliders is not set");
    // The listener captures this, so it must be removed before the component goes. Without a
    // slider the id stays 0, which OnDestroy reads as nothing to remove.
    if (Slider* slider = m_SliderHue.Get()) releaseSubscription_ = slider->AddReleaseListener([this](float) { OnSliderReleased(); });
    // The slider serves the copy a doll has just put on, when this is the scene controller's slider.
    Ref<ClorChange> self(this);
    wornSubscription_ = Doll::OnItemWorn().Subscribe([self](EquippableItem* copy) {
        if (!self) return;
        SceneObject* controller = Engine::Current().FindWithTag("GameController");
        if (controller && controller->GetComponent<ClorChange>() == self.Get()) self->ChooseColoredGroup(copy);
    });
}

void ClorChange::OnDestroy() {
    if (Slider* slider = m_SliderHue.Get(); slider && releaseSubscription_) slider->RemoveReleaseListener(releaseSubscription_);
    releaseSubscription_ = 0;
    Doll::OnItemWorn().Unsubscribe(wornSubscription_);
    wornSubscription_ = 0;
}

// With no target the release is ignored, so no step is announced for a slider that colours
// nothing.
void ClorChange::OnSliderReleased() {
    if (!m_Renderer) return;
    // The last drag position is read now, so the step announced holds the hue the player let go at.
    ApplySliderHue();
    if (GameDressUp::Instance()) GameDressUp::Instance()->RaiseDressingStep(DressingStep::Recolour);
}

// The ranges must not overlap, since the first match wins. The pointer leads into diaps and holds
// only while that vector is unchanged.
const ClorChange::ColorDiap* ClorChange::FindDiap(float hue) const {
    for (const ColorDiap& d : diaps)
        if (d.InDiap(hue)) return &d;
    return nullptr;
}

void ClorChange::Update() { ApplySliderHue(); }

void ClorChange::ApplySliderHue() {
    if (!m_SliderHue) return;
    // The player's hand in the untinted stretch at the left end gives 0.0, and the handle goes to the end.
    // A hue set by code (a stored one) is shown as it is.
    if (m_SliderHue->IsPressed() && m_SliderHue->value > 0.0f && m_SliderHue->value <= noTintEnd) m_SliderHue->SetValue(0.0f);
    // Read after the snap above: with noTintEnd at 0.08, a drag to 0.05 arrives here as 0.0, while
    // 0.09 passes unchanged.
    m_Hue = m_SliderHue->value;
    m_Saturation = 1.0f;
    m_Value = 1.0f;
    // startValue is the hue last applied. Without this test the picture would be turned and the
    // hue saved again on every frame.
    if (!m_Renderer || m_Hue == startValue) return;

    ApplyHue(m_Hue);
    const ColorDiap* diap = FindDiap(m_Hue);
    lastDiapCode_ = diap ? diap->code : -1;
    startValue = m_Hue;
    // The key is the renderer's name plus the couple, the same pair LoadColor reads with.
    RestoringDollState::Inst().SaveItemColorCount(m_Renderer->Name(), m_Hue, coupleId);
}

void ClorChange::ChooseColoredGroup(EquippableItem* coloredItem) {
    if (!coloredItem || !coloredItem->Owner()) {
        Log::Error("ClorChange.ChooseColoredGroup: no worn copy to colour");
        return;
    }
    // Must be set before LoadColor, which looks the hue up under this couple.
    if (GameDressUp::Instance()) coupleId = GameDressUp::Instance()->current_couple_id;
    SceneObject* copy = coloredItem->Owner();

    childRenderers.clear();
    havechild = false;
    // Only direct children with a SpriteRenderer are collected; deeper ones keep their colours.
    if (coloredItem->colorizideChild) {
        for (size_t i = 0; i < copy->ChildCount(); ++i)
            if (auto* r = copy->Child(i)->GetComponent<SpriteRenderer>()) childRenderers.emplace_back(r);
        havechild = true;
    }
    // An item not marked colorizide leaves this null, which clears the target, so the slider no
    // longer changes the item chosen before.
    SpriteRenderer* renderer = nullptr;
    if (coloredItem->colorizide) renderer = copy->GetComponent<SpriteRenderer>();
    else HideColor();

    m_Renderer = Ref<SpriteRenderer>(renderer);
    if (!renderer) return;

    if (panel_sliders) panel_sliders->SetActive(true);
    if (m_SliderHue) m_SliderHue->SetValue(0.0f);
    LoadColor();
}

void ClorChange::LoadColor() {
    if (!m_Renderer) return;
    const std::string& name = m_Renderer->Name();
    float hue = RestoringDollState::Inst().GetItemColorCount(name, coupleId);
    std::ostringstream line;
    line << name << " have color count is " << hue;
    Log::Info(line.str());
    // Applied directly, not left to Update, which skips a hue equal to startValue. If the previous
    // item was left at 0.3 and this one has 0.3 stored, Update would see no change.
    if (hue > 0.0f) ApplyHue(hue);
    if (m_SliderHue) m_SliderHue->SetValue(hue);
}

void ClorChange::TurnHueOf(SpriteRenderer* renderer, float hue) {
    if (!renderer || !renderer->sprite) return;
    // The picture's own colours with their hue turned, so every position keeps the art's soft tones; 0.0 is
    // the picture as drawn. A tint over it would only darken it towards a bright primary.
    std::string error;
    // The sprite passed in may already be the result of an earlier turn, so hue has to count from
    // the art as drawn, not from the present picture. On failure the present sprite stays.
    if (auto turned = Engine::Current().GetResources().HueTurned(*renderer->sprite, hue, error)) renderer->sprite = turned;
    else Log::Error("ClorChange: the colour of " + renderer->Name() + " could not be turned: " + error);
    renderer->color = Color::White();
}

void ClorChange::ApplyHue(float hue) {
    TurnHueOf(m_Renderer.Get(), hue);
    if (!havechild) return;
    for (auto& child : childRenderers) TurnHueOf(child.Get(), hue);
}

// Works from the copy itself, so the item need not be the slider's target. The copy needs its own
// renderer even when only its children are coloured, because the hue is saved under that
// renderer's name. No dressing step is raised, so undo and redo do not announce themselves as new
// changes.
void ClorChange::SetHueOf(EquippableItem* coloredItem, float hue) {
    if (!coloredItem || !coloredItem->Owner()) return;
    SceneObject* copy = coloredItem->Owner();
    auto* own = copy->GetComponent<SpriteRenderer>();
    if (!own) return;
    if (GameDressUp::Instance()) coupleId = GameDressUp::Instance()->current_couple_id;
    if (coloredItem->colorizide) TurnHueOf(own, hue);
    if (coloredItem->colorizideChild)
        for (size_t i = 0; i < copy->ChildCount(); ++i) TurnHueOf(copy->Child(i)->GetComponent<SpriteRenderer>(), hue);
    RestoringDollState::Inst().SaveItemColorCount(own->Name(), hue, coupleId);
    // For example, setting 0.2 on the target leaves both startValue and the slider at 0.2, and
    // ApplySliderHue returns early.
    if (m_Renderer.Get() == own) {
        // Already applied and stored: the next frame must not see a change.
        startValue = hue;
        if (m_SliderHue) m_SliderHue->SetValueWithoutNotify(hue);
    }
}

// Hides the panel only; m_Renderer stays as it is.
void ClorChange::HideColor() {
    if (panel_sliders) panel_sliders->SetActive(false);
}
