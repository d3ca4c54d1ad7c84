/*
 * Turns one "ring" JSON object into Ring::Settings. Read walks the keys one after another and goes
 * on after a bad one, so a single pass reports several mistakes. Number lists go through
 * ReadNumbers, while the gradient is gathered key by key and handed over once it is whole. Success
 * is judged by the reader's error count, which these helpers share.
 */
#include "game/content/RingJson.h"
#include "game/content/JsonKeyedList.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Fenwold {

namespace {

using FloatRange = JsonReader::FloatRange;

// Needs a list of exactly `count` numbers. On failure `out` may be half written, so the callers
// pass a scratch array and copy it when this returns true.
bool ReadNumbers(const JsonReader& list, float* out, std::size_t count, std::string_view what,
                 FloatRange range) {
    if (!list.ExpectArray()) {
        return false;
    }
    if (list.Size() != count) {
        list.Error("expected " + std::string(what));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        // Read stands before `&& ok` so that a later bad number is still read and reported after
        // an earlier one failed.
        ok = list[i].Read(out[i], range) && ok;
    }
    return ok;
}

bool ReadGradient(const JsonReader& list, Gradient& out) {
    Gradient gradient;
    const bool ok = JsonKeyedList::Read(
        list, "[time, [r, g, b, a]]", FloatRange{0.0f, 1.0f}, [&](float time, const JsonReader& colour) {
            float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            // With three numbers the alpha keeps its preset 1: [1, 0.2, 0.2] becomes (1, 0.2, 0.2,
            // 1). The description passed here is empty because the size is already known to match.
            if (colour.ExpectArray() && colour.Size() == 3) {
                if (!ReadNumbers(colour, rgba, 3, "", FloatRange{0.0f, 1.0f})) {
                    return false;
                }
            } else if (!ReadNumbers(colour, rgba, 4, "a colour [r, g, b] or [r, g, b, a], each from 0 to 1",
                                    FloatRange{0.0f, 1.0f})) {
                return false;
            }
            gradient.keys.push_back({time, glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3])});
            return true;
        });
    if (ok) {
        out = std::move(gradient);
    }
    return ok;
}

} // namespace

bool RingJson::Read(const JsonReader& ring, Ring::Settings& out) {
    // Errors reported before this call, by other parts of the same content, must not make this
    // ring fail; the count at the start is the baseline.
    const std::size_t errorsBefore = ring.ErrorCount();
    if (!ring.ExpectObject(
            {"resolution", "radiusIn", "radiusOut", "offset", "filterMode", "wrapMode", "gradient"})) {
        return false;
    }
    ring.Optional("resolution", out.resolution,
                  JsonReader::IntRange{Ring::MinResolution, Ring::MaxResolution});
    const bool inner = ring.Optional("radiusIn", out.radiusIn, FloatRange{0.0f, 10.0f});
    const bool outer = ring.Optional("radiusOut", out.radiusOut, FloatRange{0.0f, 10.0f});
    // Equal radii are refused too: 0.5 and 0.5 leave no width. The message goes to radiusOut if
    // the file gives it, otherwise to radiusIn.
    if (inner && outer && !(out.radiusIn < out.radiusOut)) {
        ring[ring["radiusOut"].Exists() ? "radiusOut" : "radiusIn"].Error(
            "expected radiusOut larger than radiusIn (the ring would be empty)");
    }
    if (ring["offset"].Exists()) {
        float offset[2] = {out.offset.x, out.offset.y};
        if (ReadNumbers(ring["offset"], offset, 2, "a list of two numbers [x, y]",
                        FloatRange{-10.0f, 10.0f})) {
            out.offset = glm::vec2(offset[0], offset[1]);
        }
    }
    JsonKeyedList::ReadName(ring["filterMode"], out.filterMode,
                            std::array<std::pair<std::string_view, Texture::FilterMode>, 3>{
                                {{"point", Texture::FilterMode::Point},
                                 {"bilinear", Texture::FilterMode::Bilinear},
                                 {"trilinear", Texture::FilterMode::Trilinear}}});
    JsonKeyedList::ReadName(ring["wrapMode"], out.textureWrapMode,
                            std::array<std::pair<std::string_view, Texture::WrapMode>, 3>{
                                {{"repeat", Texture::WrapMode::Repeat},
                                 {"clamp", Texture::WrapMode::Clamp},
                                 {"mirror", Texture::WrapMode::Mirror}}});
    if (ring["gradient"].Exists()) {
        ReadGradient(ring["gradient"], out.gradient);
    }
    return ring.ErrorCount() == errorsBefore;
}

} // namespace Fenwold
