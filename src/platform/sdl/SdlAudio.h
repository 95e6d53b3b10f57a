#pragma once
// The sound device through SDL2_mixer: one mixer channel per playing voice.

class SdlAudio {
public:
    // Installs the running engine's output: the sound device, or the null output when `headless`, when the device
    // can't open, or when SDL only offers its dummy driver (which would play in wall-clock time, not game
    // time). Returns whether a real device is in use. Never fails the run. Tests of the mixer path pass
    // `allowDummyDriver`.
    static bool Open(bool headless, bool allowDummyDriver = false);
    // Opens the sound device on a thread of its own, since that can take a tenth of a second (longer where
    // there is none): the null output plays meanwhile. InstallIfReady, called between frames, puts the device
    // in once it is open and returns true then (sources that play on must move to it).
    static void OpenInBackground();
    static bool InstallIfReady();
    // Closes the running engine's device (before SDL shuts down); the null output plays on.
    static void Close();
};
