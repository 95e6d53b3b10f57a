#pragma once
#include <string>

// The store links: the game's listing and the maker's page, per platform. Addresses are settings.
class WebLinks {
public:
    WebLinks() = delete;
    static void RateGame();
    static void OpenMoreGames();
    // The address each would open on the current platform.
    static std::string RateGameAddress();
    static std::string MoreGamesAddress();
};
