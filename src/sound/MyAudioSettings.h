#pragma once

// The "music" and "sound" flags, read once and kept by the running engine.
class MyAudioSettings {
public:
    MyAudioSettings() = delete;

    struct Flags {
        bool areSettingsLoaded = false;
        bool isMusicOn = true;
        bool isSoundOn = true;
    };
    // The running engine's.
    static Flags& State();

    static bool IsMusicOn();
    static void IsMusicOn(bool value);
    static bool IsSoundOn();
    static void IsSoundOn(bool value);
    static void Load();
};
