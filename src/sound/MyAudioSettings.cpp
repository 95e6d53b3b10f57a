#include "sound/MyAudioSettings.h"

#include "platform/core/Application.h"
#include "saves/PrefKeys.h"

bool MyAudioSettings::areSettingsLoaded = false;
bool MyAudioSettings::isMusicOn = true;
bool MyAudioSettings::isSoundOn = true;

void MyAudioSettings::Load() {
    if (areSettingsLoaded) return;
    isMusicOn = Preferences::GetInt(PrefKeys::music, 1) != 0;
    isSoundOn = Preferences::GetInt(PrefKeys::sound, 1) != 0;
    areSettingsLoaded = true;
}

bool MyAudioSettings::IsMusicOn() {
    Load();
    return isMusicOn;
}

void MyAudioSettings::IsMusicOn(bool value) {
    Load();
    isMusicOn = value;
    Preferences::SetInt(PrefKeys::music, value ? 1 : 0);
}

bool MyAudioSettings::IsSoundOn() {
    Load();
    return isSoundOn;
}

void MyAudioSettings::IsSoundOn(bool value) {
    Load();
    isSoundOn = value;
    Preferences::SetInt(PrefKeys::sound, value ? 1 : 0);
}
