#pragma once

// A screenshot of the real front end read back as RGB, looked at in the interface's pixel
// rectangles (origin lower-left, as the canvas maps them), and the contrast arithmetic the
// readability checks use.

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace Fenwold::Testing {

// Relative luminance of an sRGB pixel (0 black .. 1 white).
inline double Luminance(const unsigned char* p) {
    auto channel = [](unsigned char v) {
        const double c = double(v) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]);
}

// The contrast ratio of two luminances (1 .. 21).
inline double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // rows from the top

    bool Load(const std::filesystem::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        if (!data) {
            return false;
        }
        rgb.assign(data, data + std::size_t(width) * std::size_t(height) * 3);
        stbi_image_free(data);
        return true;
    }
    // The pixel at interface pixel (x, y), origin lower-left; inside the picture.
    const unsigned char* At(int x, int y) const {
        return &rgb[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 3];
    }
    // Each pixel whose square lies in the rectangle, cut to the picture.
    template <class Visit> void EachPixel(const Rect& r, Visit visit) const {
        for (int y = std::max(0, int(std::ceil(r.min().y))); y < std::min(height, int(r.max().y)); ++y) {
            for (int x = std::max(0, int(std::ceil(r.min().x))); x < std::min(width, int(r.max().x)); ++x) {
                visit(At(x, y));
            }
        }
    }
    // A node's rectangle in interface pixels.
    static Rect PixelsOf(const Node& node) {
        const Canvas* canvas = RectTransform::CanvasOf(node);
        const Rect r = RectTransform::CanvasRectOf(node);
        return Rect::FromMinMax(canvas->CanvasToScreen(r.min()), canvas->CanvasToScreen(r.max()));
    }
};

} // namespace Fenwold::Testing
