/*
 * Show stores the callback and activates the dialog; both buttons go through Answer, which passes
 * the choice on and hides the dialog. Hide alone gives no answer and leaves the callback stored.
 */
#include "couples/DialogDeleteCouple.h"

#include "platform/SceneObject.h"

DEFINE_TYPE(DialogDeleteCouple, TypeBuilder<DialogDeleteCouple>("DialogDeleteCouple")
                                    .Base<Component>()
                                    .Method("Hide", &DialogDeleteCouple::Hide)
                                    .Method("OnBtnYes", &DialogDeleteCouple::OnBtnYes)
                                    .Method("OnBtnNo", &DialogDeleteCouple::OnBtnNo))

void DialogDeleteCouple::Show(PlayerChoice choice) {
    // Replaces a question still waiting, whose callback is then not called.
    playerChoice = std::move(choice);
    if (Owner()) Owner()->SetActive(true);
}

void DialogDeleteCouple::Hide() {
    if (Owner()) Owner()->SetActive(false);
}

void DialogDeleteCouple::OnBtnYes() { Answer(true); }
void DialogDeleteCouple::OnBtnNo() { Answer(false); }

void DialogDeleteCouple::Answer(bool need_delete) {
    // Each question gets one answer: a second tap on the hiding dialog must not delete a second time.
    PlayerChoice choice = std::move(playerChoice);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    playerChoice = nullptr;
    if (choice) choice(need_delete);
    Hide();
}
