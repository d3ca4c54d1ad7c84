#pragma once

#include "platform/ui/Image.h"

#include <glm/glm.hpp>

#include <vector>

namespace Fenwold {

// The part of an image a filled image shows, as triangles in the image's own unit square
// ((0, 0) lower-left, (1, 1) upper-right): three points per triangle. Simple images and a
// fill of 1 give the whole square; a fill of 0 gives nothing. The methods and origins are
// those of Image: Horizontal (origin 0 left, 1 right), Vertical (0 bottom, 1 top), and the
// radial sweeps about the centre (Radial360), an edge's midpoint (Radial180) or a corner
// (Radial90), origin 0 at the bottom (bottom-left for Radial90) and on clockwise.
struct FillGeometry {
    static std::vector<glm::vec2> Triangles(const Image& image);
    static std::vector<glm::vec2> Triangles(Image::Type type, Image::FillMethod method, int origin,
                                            bool clockwise, float amount);
};

} // namespace Fenwold
