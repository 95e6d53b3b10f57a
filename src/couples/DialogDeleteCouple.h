#pragma once
#include <functional>

#include "platform/Component.h"

// The yes/no question before a couple is deleted, on the dialog's own object.
class DialogDeleteCouple : public Component {
    COMPONENT_TYPE(DialogDeleteCouple)
public:
    using PlayerChoice = std::function<void(bool need_delete)>;

    PlayerChoice playerChoice;

    void Show(PlayerChoice choice);
    void Hide();
    void OnBtnYes();
    void OnBtnNo();

private:
    void Answer(bool need_delete);
};
