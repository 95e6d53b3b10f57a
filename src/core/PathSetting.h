#pragma once
#include <string>

// The rule that turns a picture's project path into the path it is loaded by.
class PathSetting {
public:
    PathSetting() = delete;

    // The project folder of loadable pictures.
    static const std::string dirGeneralResources;  // "Assets/Resources/"

    // Keeps what follows the first "Assets/Resources/" and drops every ".png", then every ".jpg":
    // Assets/Resources/ItemSprites/Hat3.png becomes ItemSprites/Hat3. A path without the folder only loses
    // its extensions.
    static void MakeImageResourcePath(std::string& path);
};
