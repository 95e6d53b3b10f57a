#include "app/DesktopServices.h"

#include "app/AppPaths.h"
#include "platform/sdl/SdlPlatform.h"

std::string DesktopServices::DataDir() const { return AppPaths::DefaultDataDir(); }
std::string DesktopServices::CacheDir() const { return AppPaths::DefaultCacheDir(); }
std::string DesktopServices::PicturesDir(const std::string& album) const { return AppPaths::DefaultPicturesDir(album); }
std::string DesktopServices::AssetsDir() const { return AppPaths::DefaultAssetsDir(); }

// Application::OpenURL has logged the address already: that is all a headless run does with it.
bool DesktopServices::OpenURL(const std::string& url) { return headless_ || SdlPlatform::OpenURL(url); }
