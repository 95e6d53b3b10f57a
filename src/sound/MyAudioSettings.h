#pragma once

// The "music" and "sound" flags, read once and kept.
class MyAudioSettings {
public:
    MyAudioSettings() = delete;

    static bool areSettingsLoaded;
    static bool isMusicOn;
    static bool isSoundOn;

    static bool IsMusicOn();
    static void IsMusicOn(bool value);
    static bool IsSoundOn();
    static void IsSoundOn(bool value);
    static void Load();
};
