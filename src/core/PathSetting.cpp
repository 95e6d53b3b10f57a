/*
 * Cuts a picture's project path down in place, first the folder, then the extensions.
 */
#include "core/PathSetting.h"

const std::string PathSetting::dirGeneralResources = "Assets/Resources/";

namespace {
void EraseAll(std::string& s, const std::string& what) {
    // The search resumes at the cut, so "a.png.png" loses both endings.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}
}  // namespace

void PathSetting::MakeImageResourcePath(std::string& path) {
    if (size_t at = path.find(dirGeneralResources); at != std::string::npos) path = path.substr(at + dirGeneralResources.size());
    EraseAll(path, ".png");
    EraseAll(path, ".jpg");
}
