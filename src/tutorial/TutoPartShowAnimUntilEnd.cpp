#include "tutorial/TutoPartShowAnimUntilEnd.h"

#include "tutorial/TutorBrain.h"

DEFINE_TYPE(TutoPartShowAnimUntilEnd, TypeBuilder<TutoPartShowAnimUntilEnd>("TutoPartShowAnimUntilEnd")
                                          .Base<TutoPart>()
                                          .Method("EndAnimation", &TutoPartShowAnimUntilEnd::EndAnimation))

void TutoPartShowAnimUntilEnd::EndAnimation() {
    // A clip that plays on after its step has passed reports nothing.
    if (!iWork) return;
    (brain ? *brain : TutorBrain::inst()).NextStep();
}
