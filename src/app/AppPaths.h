#pragma once
#include <string>

// Where the game keeps its files on a desktop.
class AppPaths {
public:
    // The player's home folder: $HOME, else the password database's entry for this user; empty when neither
    // knows one (never the working folder, where the game would scatter its files).
    static std::string HomeDir();
    // $XDG_DATA_HOME/atelier-duo, else ~/.local/share/atelier-duo; empty with no XDG_DATA_HOME and no home.
    static std::string DefaultDataDir();
    // $XDG_CACHE_HOME/atelier-duo, else ~/.cache/atelier-duo: files the game can always make again. Empty as above.
    static std::string DefaultCacheDir();
    // $XDG_PICTURES_DIR, else `xdg-user-dir PICTURES` (when that tool is installed and configured), else
    // ~/Pictures; then + "/" + album. Empty with none of them and no home.
    static std::string DefaultPicturesDir(const std::string& album);
    // Whether a window can be shown: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER names a driver
    // explicitly. False with `error` saying what to do otherwise.
    static bool HasDisplay(std::string& error);
    // Empties a data folder for --fresh. Refuses (false, error set, nothing removed) when the folder holds anything
    // but regular files named exactly as the game names its own, so a mistyped path never wipes somebody's documents.
    static bool EmptyDataDir(const std::string& dir, std::string& error);
    // Removes the temporary files of portrait writes that a kill or a power cut interrupted.
    static void RemoveStaleTempFiles(const std::string& dir);
    static std::string MakeTempDataDir();
    // The designer data when --assets is not given: the share folder beside an installed binary
    // (<prefix>/bin/../share/atelier-duo); else, for a binary in its build folder, the source tree named by the
    // build's marker file beside it (kSourceDataMarker, never installed); else the configured install prefix's.
    static std::string DefaultAssetsDir();
    static constexpr const char* kSourceDataMarker = "atelier-duo.source-data";
};
