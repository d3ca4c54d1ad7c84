/*
 * Turns an image's fill settings into triangles in its unit square, three points each. The
 * overload taking an image unpacks it for the other, which settles the whole and empty cases
 * first, so the code past them sees an amount strictly between 0 and 1. Straight fills become one
 * rectangle through Quad; radial ones go to Radial, which fans triangles out from a pivot to
 * points that Boundary finds on the square's edge.
 */
#include "platform/desktop/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Fenwold {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

void Quad(std::vector<glm::vec2>& out, glm::vec2 min, glm::vec2 max) {
    out.insert(out.end(), {min, {max.x, min.y}, max, min, max, {min.x, max.y}});
}

// Where the ray from `pivot` (inside the unit square) at `angle` leaves the square.
glm::vec2 Boundary(glm::vec2 pivot, float angle) {
    // The direction has unit length, so one component is at least 0.7 in size and brings t below
    // its starting 4. Near-zero components are skipped, as dividing by them would give huge
    // distances. A ray pointing out from a pivot on an edge gives t = 0.
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    float t = 4.0f;
    if (dir.x > 1e-6f)
        t = std::min(t, (1.0f - pivot.x) / dir.x);
    if (dir.x < -1e-6f)
        t = std::min(t, -pivot.x / dir.x);
    if (dir.y > 1e-6f)
        t = std::min(t, (1.0f - pivot.y) / dir.y);
    if (dir.y < -1e-6f)
        t = std::min(t, -pivot.y / dir.y);
    return glm::clamp(pivot + dir * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

void Radial(std::vector<glm::vec2>& out, Image::FillMethod method, int origin, bool clockwise, float amount) {
    // Wraps negative origins too (-1 becomes 3), so that the result can index the pivot tables.
    origin = ((origin % 4) + 4) % 4;
    const float quarter = 0.5f * Pi;
    glm::vec2 pivot(0.5f);
    float total = 2.0f * Pi;
    float start = 0.0f; // the clockwise sweep's first direction
    if (method == Image::FillMethod::Radial360) {
        start = -quarter - quarter * float(origin);
    } else if (method == Image::FillMethod::Radial180) {
        static constexpr glm::vec2 Pivots[] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        pivot = Pivots[origin];
        total = Pi;
        start = Pi - quarter * float(origin);
    } else {
        static constexpr glm::vec2 Pivots[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        pivot = Pivots[origin];
        total = quarter;
        start = quarter - quarter * float(origin);
    }
    // Counter-clockwise runs the same arc the other way, from its far end.
    const float sweep = (clockwise ? -1.0f : 1.0f) * total * amount;
    const float from = clockwise ? start : start - total;
    // Steps of at most 3 degrees, plus every corner inside the sweep, so the cut edge is
    // straight and no corner is cut off.
    std::vector<float> angles;
    // At least one step, as the loop below divides by the count.
    const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (Pi / 60.0f))));
    for (int i = 0; i <= steps; ++i) {
        angles.push_back(from + sweep * float(i) / float(steps));
    }
    const float lo = std::min(from, from + sweep);
    const float hi = std::max(from, from + sweep);
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        const glm::vec2 d = corner - pivot;
        if (glm::length(d) < 1e-6f) {
            continue;
        }
        float a = std::atan2(d.y, d.x);
        // Brings the corner's angle to its first value at or above lo. For half a Radial360
        // clockwise from the bottom the arc is -270 to -90 degrees: the upper-left corner, at 135,
        // ends at -225 and is kept; the upper-right, at 45, ends at 45 again and is dropped.
        while (a > lo)
            a -= 2.0f * Pi;
        while (a < lo)
            a += 2.0f * Pi;
        if (a < hi) {
            angles.push_back(a);
        }
    }
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // A corner that falls on a step would give a triangle without area.
        if (angles[i + 1] - angles[i] < 1e-6f) {
            continue;
        }
        out.insert(out.end(), {pivot, Boundary(pivot, angles[i]), Boundary(pivot, angles[i + 1])});
    }
}

} // namespace

std::vector<glm::vec2> FillGeometry::Triangles(const Image& image) {
    return Triangles(image.type, image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount());
}

std::vector<glm::vec2> FillGeometry::Triangles(Image::Type type, Image::FillMethod method, int origin,
                                               bool clockwise, float amount) {
    std::vector<glm::vec2> out;
    if (type == Image::Type::Simple || amount >= 1.0f) {
        Quad(out, glm::vec2(0.0f), glm::vec2(1.0f));
        return out;
    }
    // Written as a negation so that a NaN amount gives nothing as well.
    if (!(amount > 0.0f)) {
        return out;
    }
    switch (method) {
    case Image::FillMethod::Horizontal:
        if (origin == 1) {
            Quad(out, {1.0f - amount, 0.0f}, glm::vec2(1.0f));
        } else {
            Quad(out, glm::vec2(0.0f), {amount, 1.0f});
        }
        break;
    case Image::FillMethod::Vertical:
        if (origin == 1) {
            Quad(out, {0.0f, 1.0f - amount}, glm::vec2(1.0f));
        } else {
            Quad(out, glm::vec2(0.0f), {1.0f, amount});
        }
        break;
    default:
        Radial(out, method, origin, clockwise, amount);
        break;
    }
    return out;
}

} // namespace Fenwold
