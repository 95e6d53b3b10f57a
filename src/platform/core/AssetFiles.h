#pragma once
// The designer data as the game reads it: scenes, templates, animations, term tables, settings, art, sound and
// the font. A desktop reads them from a folder; a phone's build reads them from its package and a browser's from
// the files preloaded with the page, so nothing that reads designer data opens a file by itself.
//
// Paths are as the game builds them: the assets folder it was given joined with a relative path
// ("<assets>/scenes/Start.json"). A reader over an archive maps that folder onto the archive's root.
// Every reader may be called from loading threads at once.
#include <string>
#include <vector>

class AssetFiles {
public:
    virtual ~AssetFiles() = default;
    // The whole file; false with `error` saying why when there is no such file or it cannot be read.
    virtual bool Read(const std::string& path, std::string& bytes, std::string& error) const = 0;
    // A file that Read would find (folders are not files).
    virtual bool Exists(const std::string& path) const = 0;
    // The names of the files in a folder, sorted; empty when there is no such folder.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;
};

// The desktop's reader: the paths are files on disk.
class FolderAssetFiles : public AssetFiles {
public:
    bool Read(const std::string& path, std::string& bytes, std::string& error) const override;
    bool Exists(const std::string& path) const override;
    std::vector<std::string> List(const std::string& folder) const override;
};
