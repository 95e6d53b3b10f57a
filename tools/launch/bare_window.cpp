// The reference for the launch figure: a bare SDL window with a renderer and one presented frame, timed the
// way the game times itself (from static initialisation to the first present).
#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace {
const auto kLaunched = std::chrono::steady_clock::now();
}

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    SDL_SetRenderDrawColor(renderer, 247, 230, 239, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunched).count();
    std::printf("%d\n", static_cast<int>(ms));
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
