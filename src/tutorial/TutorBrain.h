#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

class SkipTutorButton;
class TutoPart;

// The first-run tutorial's driver: a fixed list of step names and the current position in it. It is not tied
// to a scene: the step objects of each screen register when they come to life, the driver starts the one named
// like the current step (waiting while that screen is not shown yet) and moves on when it reports back.
class TutorBrain {
public:
    // The running engine's driver, created on first use.
    static TutorBrain& inst();

    bool tutorPause = false;
    std::vector<std::string> tutorSequence;
    int numberStep = 0;
    std::vector<Ref<TutoPart>> allTutorPart;
    std::vector<Ref<SkipTutorButton>> skipTutorButtons;

    // Run on the preloader when the tutorial is due.
    Sequence StartTutor();
    void Instruction();
    void DoTutor();
    void NextStep();
    // The player strayed from the current step: the tutorial goes back to the earlier step named `step`.
    void GoBack(const std::string& step);
    void SkipTutor();
    void EndTutor();
    void AddTutoPart(TutoPart* part);
    void RemoveTutoPart(TutoPart* part);
    void AddSkipButton(SkipTutorButton* button);
    void RemoveSkipButton(SkipTutorButton* button);

    // The driver as it is at creation; for tests that play several runs with one engine.
    void Reset();

    static const std::vector<std::string>& StepNames();

private:
    friend class Engine;  // makes the one of each engine
    TutorBrain() = default;
};
