/*
 * Asks a yes/no question and passes the answer to the callback given with it. Show stores the
 * callback and activates the dialog's object, either button leads to Answer, and Answer calls back
 * and then hides the dialog. Hide alone gives no answer and leaves the callback stored until the
 * next Show replaces it.
 */
#include "selection/DialogDeleteCouple.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

DEFINE_TYPE(DialogDeleteCouple, TypeBuilder<DialogDeleteCouple>("DialogDeleteCouple")
                                    .Base<Component>()
                                    .Field("portrait", &DialogDeleteCouple::portrait, CanBeNull)
                                    .Method("Hide", &DialogDeleteCouple::Hide)
                                    .Method("OnBtnYes", &DialogDeleteCouple::OnBtnYes)
                                    .Method("OnBtnNo", &DialogDeleteCouple::OnBtnNo))

void DialogDeleteCouple::Show(PlayerChoice choice) {
    playerChoice = std::move(choice);
    if (Owner()) Owner()->SetActive(true);
}

void DialogDeleteCouple::Show(PlayerChoice choice, std::shared_ptr<Sprite> picture, Color tint) {
    if (Image* img = portrait.Get()) {
        img->sprite = picture;
        img->color = tint;
        img->Owner()->SetActive(picture != nullptr);
    }
    Show(std::move(choice));
}

void DialogDeleteCouple::Hide() {
    if (Owner()) Owner()->SetActive(false);
}

void DialogDeleteCouple::OnBtnYes() { Answer(true); }
void DialogDeleteCouple::OnBtnNo() { Answer(false); }

void DialogDeleteCouple::Answer(bool need_delete) {
    // Each question gets one answer: a second tap on the hiding dialog must not delete a second time.
    PlayerChoice choice = std::move(playerChoice);
    // A moved-from std::function is in an unspecified state, so this assignment is what makes the
    // test below fail on a second tap.
    playerChoice = nullptr;
    if (choice) choice(need_delete);
    Hide();
}
