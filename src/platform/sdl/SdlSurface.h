#pragma once
// Copies between SDL surfaces and the engine's RGBA32 images, for the image codec and the font renderer.
#include <string>

#include "platform/core/RenderBackend.h"

struct SDL_Surface;

// Converts any surface to straight-alpha RGBA32 rows. Does not free `surface`.
bool SdlSurfaceToImage(SDL_Surface* surface, DecodedImage& out, std::string& error);
