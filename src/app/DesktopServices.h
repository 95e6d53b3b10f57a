#pragma once
// The platform's services on a Linux desktop: the XDG folders of AppPaths, the designer data read from its
// folder, addresses opened by the system's browser (a headless run only logs them), and no permission prompts.
#include <string>

#include "platform/core/PlatformServices.h"

class DesktopServices : public PlatformServices {
public:
    explicit DesktopServices(bool headless) : headless_(headless) {}

    std::string DataDir() const override;
    std::string CacheDir() const override;
    std::string PicturesDir(const std::string& album) const override;
    std::string AssetsDir() const override;
    const AssetFiles& Assets() const override { return files_; }
    bool OpenURL(const std::string& url) override;
    bool PermissionGranted(const std::string&) const override { return true; }

private:
    bool headless_;
    FolderAssetFiles files_;
};
