#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.h"

class Image;
struct Sprite;

// The yes/no question before a couple is deleted, on the dialog's own object.
class DialogDeleteCouple : public Component {
    COMPONENT_TYPE(DialogDeleteCouple)
public:
    using PlayerChoice = std::function<void(bool need_delete)>;

    PlayerChoice playerChoice;
    // Where the dialog shows which couple it asks about; may be unset.
    Ref<Image> portrait;

    void Show(PlayerChoice choice);
    // The same, with the couple's picture on `portrait` (nothing shown there when `picture` is empty).
    void Show(PlayerChoice choice, std::shared_ptr<Sprite> picture, Color tint);
    void Hide();
    void OnBtnYes();
    void OnBtnNo();

private:
    void Answer(bool need_delete);
};
