#pragma once
#include <vector>

#include "platform/core/Component.h"

class Animator;
class AudioSource;
class RectTransform;
class ScrollView;

// The scrolling list of every background reward. Won rewards show their won state; the newest win waits as
// the next to open, so that opening the panel scrolls to it and plays its opening with a sound.
class Panel_BG_Rewards : public Component {
    COMPONENT_TYPE(Panel_BG_Rewards)
public:
    Ref<ScrollView> scrollRect;
    // Entry k is background reward k; each animator has the flags "ShowReward" and "GetReaward".
    std::vector<Ref<Animator>> rewards;
    Ref<RectTransform> contentPanel;
    Ref<AudioSource> audios;
    bool isShowBgReward = false;  // a new reward is waiting to be opened

    // Marks every reward won so far, from the stored count: the panel shows what is won whenever it is shown,
    // not only after a city check has run in this visit.
    void OnEnable() override;

    void ShowNewBGReward(int number);
    void RewardAlreadyOpen(int number);
    void OpenPanelBgReward();
    void FocusOnElement(int index);
    void ClosePanelBGReward();
    bool GetShowStatus() const { return isShowBgReward; }
    void GetNewReward();
    int NextOpen() const { return nextOpen; }

private:
    Animator* Cell(int number) const;  // null outside the list
    int nextOpen = 0;
};
