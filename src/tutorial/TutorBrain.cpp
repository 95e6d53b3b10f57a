#include "tutorial/TutorBrain.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "tutorial/SkipTutorButton.h"
#include "tutorial/TutoPart.h"

TutorBrain& TutorBrain::inst() { return Engine::Current().State<TutorBrain>(); }

const std::vector<std::string>& TutorBrain::StepNames() {
    // Each name is also the animation flag of the step object that carries it.
    static const std::vector<std::string> names = {"SlideDolls",
                                                   "PressOK",
                                                   "PressGo",
                                                   "SelectCity",
                                                   "SelectCityOk",
                                                   "SlideGroupsGirl",
                                                   "PressItemInGroupsDress",
                                                   "SlideItems",
                                                   "PressOnItemDress",
                                                   "SlideGroups2",
                                                   "PressItemInGroupsShoes",
                                                   "PressOnItemShoes",
                                                   "PressRateBtn",
                                                   "PressEndRateBtn"};
    return names;
}

void TutorBrain::Reset() {
    tutorPause = false;
    tutorSequence.clear();
    numberStep = 0;
    allTutorPart.clear();
    skipTutorButtons.clear();
}

Sequence TutorBrain::StartTutor() {
    co_await NextFrame();
    numberStep = Prefs::TutorStep();
    Instruction();
    // Mend: a negative stored step would leave the driver waiting for a step no object carries. (One past the
    // list ends the tutorial as soon as a step object registers, as it always has.)
    if (numberStep < 0) {
        Log::Error("TutorBrain: TutorStep " + std::to_string(numberStep) + " names no step of the tutorial; it starts from the first");
        numberStep = 0;
    }
    // The preloader holds no step object: the driver pauses until the first screen's step registers.
    DoTutor();
}

void TutorBrain::Instruction() {
    for (const std::string& name : StepNames()) tutorSequence.push_back(name);
}

void TutorBrain::DoTutor() {
    bool found = false;
    // A started step may register or unregister objects: walk a copy.
    const std::vector<Ref<TutoPart>> parts = allTutorPart;
    for (const Ref<TutoPart>& ref : parts) {
        TutoPart* part = ref.Get();
        if (!part) continue;
        if (numberStep < static_cast<int>(tutorSequence.size())) {
            if (numberStep >= 0 && part->myName == tutorSequence[static_cast<size_t>(numberStep)]) {
                part->StartAnimPart();
                tutorPause = false;
                found = true;
            }
        } else {
            EndTutor();
        }
    }
    if (!found) tutorPause = true;
}

void TutorBrain::NextStep() {
    if (Prefs::IsTutor_Complete()) return;
    const std::vector<Ref<TutoPart>> parts = allTutorPart;
    for (const Ref<TutoPart>& ref : parts)
        if (TutoPart* part = ref.Get(); part && part->iWork) part->endAnimation();
    ++numberStep;
    Log::Info("Tutorial step " + std::to_string(numberStep));
    DoTutor();
}

void TutorBrain::GoBack(const std::string& step) {
    if (Prefs::IsTutor_Complete()) return;
    const auto at = std::find(tutorSequence.begin(), tutorSequence.end(), step);
    const int index = static_cast<int>(at - tutorSequence.begin());
    // Designer data: a name the list lacks, or one that is not behind the current step, changes nothing.
    if (at == tutorSequence.end() || index >= numberStep) {
        Log::Error("TutorBrain: cannot go back to \"" + step + "\" from step " + std::to_string(numberStep) + "; the step stays");
        return;
    }
    const std::vector<Ref<TutoPart>> parts = allTutorPart;
    for (const Ref<TutoPart>& ref : parts)
        if (TutoPart* part = ref.Get(); part && part->iWork) part->endAnimation();
    numberStep = index;
    Log::Info("Tutorial back to step " + std::to_string(numberStep));
    DoTutor();
}

void TutorBrain::SkipTutor() {
    const std::vector<Ref<TutoPart>> parts = allTutorPart;
    for (const Ref<TutoPart>& ref : parts)
        if (TutoPart* part = ref.Get()) part->endAnimation();
    numberStep = static_cast<int>(tutorSequence.size());
    Prefs::TutorStep(0);
}

void TutorBrain::EndTutor() {
    const std::vector<Ref<SkipTutorButton>> buttons = skipTutorButtons;
    for (const Ref<SkipTutorButton>& ref : buttons)
        if (SkipTutorButton* b = ref.Get(); b && b->Owner()) b->TutorialOver();
    Prefs::IsTutor_Complete(true);
    Prefs::TutorStep(0);
}

void TutorBrain::AddTutoPart(TutoPart* part) {
    if (!part) return;
    if (std::none_of(allTutorPart.begin(), allTutorPart.end(), [&](const Ref<TutoPart>& r) { return r.Get() == part; }))
        allTutorPart.emplace_back(part);
    if (tutorPause) DoTutor();
}

void TutorBrain::RemoveTutoPart(TutoPart* part) {
    // Mend: the working step's object going away (its scene unloaded mid-step) leaves the driver waiting for
    // that step again, so the step starts once its screen comes back instead of the tutorial stalling.
    if (part && part->iWork && numberStep < static_cast<int>(tutorSequence.size())) tutorPause = true;
    std::erase_if(allTutorPart, [&](const Ref<TutoPart>& r) { return !r || r.Get() == part; });
}

void TutorBrain::AddSkipButton(SkipTutorButton* button) {
    if (button && std::none_of(skipTutorButtons.begin(), skipTutorButtons.end(), [&](auto& r) { return r.Get() == button; }))
        skipTutorButtons.emplace_back(button);
}

void TutorBrain::RemoveSkipButton(SkipTutorButton* button) {
    std::erase_if(skipTutorButtons, [&](const Ref<SkipTutorButton>& r) { return !r || r.Get() == button; });
}
