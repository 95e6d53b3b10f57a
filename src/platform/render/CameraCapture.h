#pragma once
// Pictures of the world taken by a camera of their own (the couple portraits): the camera draws into its
// target texture, off the screen, and the pixels are read back. Works between frames and mid-frame alike;
// the screen is the drawing target again afterwards.
#include <string>

#include "platform/core/RenderBackend.h"

class Camera;

class CameraCapture {
public:
    // Gives `camera` a render target of width x height unless it already draws into one of that size.
    // False (with the reason) when the run has no renderer or the size is unusable.
    static bool EnsureTarget(Camera& camera, int width, int height, std::string& error);
    // Draws the world as `camera` sees it into its target texture and reads the pixels back into `out`.
    static bool Render(Camera& camera, DecodedImage& out, std::string& error);

    // Sides beyond this are refused: a picture is held in memory whole.
    static constexpr int kMaxSide = 4096;
};
