/*
 * Keeps the music and sound flags in engine state, reading the preferences at first use and
 * writing each change through to them. Getters and setters call Load themselves, so callers need
 * no set-up call.
 */
#include "sound/MyAudioSettings.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "saves/PrefKeys.h"

MyAudioSettings::Flags& MyAudioSettings::State() { return Engine::Current().State<Flags>(); }

void MyAudioSettings::Load() {
    Flags& flags = State();
    // Once loaded, a preference changed elsewhere isn't picked up here.
    if (flags.areSettingsLoaded) return;
    flags.isMusicOn = Preferences::GetInt(PrefKeys::music, 1) != 0;
    flags.isSoundOn = Preferences::GetInt(PrefKeys::sound, 1) != 0;
    flags.areSettingsLoaded = true;
}

bool MyAudioSettings::IsMusicOn() {
    Load();
    return State().isMusicOn;
}

void MyAudioSettings::IsMusicOn(bool value) {
    // Loading first means no later first read replaces the value set below.
    Load();
    State().isMusicOn = value;
    Preferences::SetInt(PrefKeys::music, value ? 1 : 0);
}

bool MyAudioSettings::IsSoundOn() {
    Load();
    return State().isSoundOn;
}

void MyAudioSettings::IsSoundOn(bool value) {
    Load();
    State().isSoundOn = value;
    Preferences::SetInt(PrefKeys::sound, value ? 1 : 0);
}
