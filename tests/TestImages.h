#pragma once
// Pictures of known colours for tests, and reading their pixels back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/core/RenderBackend.h"

using Rgba = std::array<int, 4>;

// A w x h picture whose left half is `left` and right half `right`.
inline DecodedImage Halves(int w, int h, Rgba left, Rgba right) {
    DecodedImage img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c : (x < w / 2 ? left : right)) img.rgba.push_back(static_cast<uint8_t>(c));
    return img;
}

inline DecodedImage Solid(int w, int h, Rgba c) { return Halves(w, h, c, c); }

// The pixel at (x, y) from the top-left corner.
inline Rgba PixelAt(const DecodedImage& img, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

// Each channel within `tolerance` of the wanted one.
inline ::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 0) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[static_cast<size_t>(i)] - want[static_cast<size_t>(i)]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << got[0] << "," << got[1] << "," << got[2] << "," << got[3] << ") want ("
                                                 << want[0] << "," << want[1] << "," << want[2] << "," << want[3] << ")";
    return ::testing::AssertionSuccess();
}
