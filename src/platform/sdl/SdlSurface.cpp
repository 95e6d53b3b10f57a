/*
 * Copies an SDL surface into a tightly packed RGBA image, going through a temporary converted
 * surface when the pixel format differs.
 */
#include "platform/sdl/SdlSurface.h"

#include <SDL.h>

#include <cstring>

bool SdlSurfaceToImage(SDL_Surface* surface, DecodedImage& out, std::string& error) {
    out = DecodedImage{};
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = "empty picture";
        return false;
    }
    SDL_Surface* rgba =
        surface->format->format == SDL_PIXELFORMAT_RGBA32 ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = std::string("cannot convert to RGBA: ") + SDL_GetError();
        return false;
    }
    bool locked = SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) == 0;
    size_t row = static_cast<size_t>(rgba->w) * 4;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(row * static_cast<size_t>(rgba->h));
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Pitch can exceed width * 4 through row padding, so rows are copied singly: a 3-pixel row
    // takes 12 bytes in the output whatever the pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + row * static_cast<size_t>(y), src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
    if (locked) SDL_UnlockSurface(rgba);
    // Equal pointers mean no conversion took place, so there is no temporary to free.
    if (rgba != surface) SDL_FreeSurface(rgba);
    return true;
}
