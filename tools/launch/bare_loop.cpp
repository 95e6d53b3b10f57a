// The reference for the idle figure: a bare SDL loop that draws one full-screen texture and presents it every
// frame at the display's pace (or 60 a second where the driver does not wait), as a game that always draws
// would on a screen where nothing changes.
#include <SDL.h>

#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 1;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 540, 960);
    std::vector<Uint32> pixels(540 * 960);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFFF7E6EF ^ static_cast<Uint32>((i / 540) & 0x3F);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 540 * 4);
    const Uint64 start = SDL_GetTicks64();
    bool quit = false;
    while (!quit && static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000) {
        const Uint64 t0 = SDL_GetTicks64();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const Uint64 spent = SDL_GetTicks64() - t0;
        if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
