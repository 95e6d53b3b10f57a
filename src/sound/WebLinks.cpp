/*
 * Picks a store address from the settings by platform and opens it. Each opening method asks its
 * address method first, so both give the same address on a given platform.
 */
#include "sound/WebLinks.h"

#include "platform/core/Application.h"

std::string WebLinks::RateGameAddress() {
    switch (Application::platform()) {
    case RuntimePlatform::Android: return Settings::GetString("gameStoreAndroid");
    case RuntimePlatform::IPhone: return Settings::GetString("gameStoreIPhone");
    // Leaves the switch for the web address below, the fallback for platforms without a case of
    // their own.
    case RuntimePlatform::Other: break;
    }
    return Settings::GetString("gameStoreWeb");
}

std::string WebLinks::MoreGamesAddress() {
    switch (Application::platform()) {
    case RuntimePlatform::Android: return Settings::GetString("makerStoreAndroid");
    case RuntimePlatform::IPhone: return Settings::GetString("makerStoreIPhone");
    case RuntimePlatform::Other: break;
    }
    return Settings::GetString("makerStoreWeb");
}

void WebLinks::RateGame() { Application::OpenURL(RateGameAddress()); }
void WebLinks::OpenMoreGames() { Application::OpenURL(MoreGamesAddress()); }
