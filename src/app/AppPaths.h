#pragma once
#include <string>

// Where the game keeps its files on a desktop.
class AppPaths {
public:
    // $XDG_DATA_HOME/atelier-duo, else ~/.local/share/atelier-duo.
    static std::string DefaultDataDir();
    // $XDG_CACHE_HOME/atelier-duo, else ~/.cache/atelier-duo: files the game can always make again.
    static std::string DefaultCacheDir();
    // $XDG_PICTURES_DIR (or `xdg-user-dir PICTURES`, else ~/Pictures) + "/Atelier Duo".
    static std::string DefaultPicturesDir(const std::string& album);
    // Empties a data folder for --fresh. Refuses (false, error set, nothing removed) when the folder holds anything
    // but regular files named exactly as the game names its own, so a mistyped path never wipes somebody's documents.
    static bool EmptyDataDir(const std::string& dir, std::string& error);
    // Removes the temporary files of portrait writes that a kill or a power cut interrupted.
    static void RemoveStaleTempFiles(const std::string& dir);
    static std::string MakeTempDataDir();
    // The designer data when --assets is not given: the share folder beside an installed binary
    // (<prefix>/bin/../share/atelier-duo), else the source tree a build-tree binary came from, else the
    // install prefix the build was configured for.
    static std::string DefaultAssetsDir();
};
