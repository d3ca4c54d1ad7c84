/*
 * Turns a ring's JSON object into Ring::Settings, one field at a time, over whatever values the
 * caller's settings already hold. The helpers report a problem at the field it belongs to and
 * leave their output alone or partly filled; Read carries on after a bad field, so one pass can
 * report several. Success is judged by comparing the reader's error count before and after, which
 * is why Read drops the helpers' own results.
 */
#include "game/content/RingJson.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Fenwold {

namespace {

using FloatRange = JsonReader::FloatRange;

// An absent field counts as success and leaves `out` unchanged. The match is exact, including
// case; the list of accepted names grows with each miss and is used only if none matched.
template <class E, std::size_t N>
bool ReadName(const JsonReader& field, E& out, const std::array<std::pair<std::string_view, E>, N>& names) {
    if (!field.Exists()) {
        return true;
    }
    std::string text;
    if (!field.Read(text)) {
        return false;
    }
    std::string expected;
    for (const auto& [name, value] : names) {
        if (name == text) {
            out = value;
            return true;
        }
        expected += (expected.empty() ? "" : ", ") + std::string("\"") + std::string(name) + "\"";
    }
    field.Error("expected one of " + expected + ", got \"" + text + "\"");
    return false;
}

// Writes straight into `out`, so after a failure some numbers may already be replaced; callers
// pass a scratch array and copy it on success. The read stands before `&& ok` so that later
// numbers are still checked after a bad one.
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
        ok = list[i].Read(out[i], range) && ok;
    }
    return ok;
}

// Keys are gathered in a local gradient and moved to `out` only if all of them were good, so a
// faulty list never leaves a half-read gradient behind.
bool ReadGradient(const JsonReader& list, Gradient& out) {
    if (!list.ExpectArray()) {
        return false;
    }
    if (list.Size() == 0) {
        list.Error("expected at least one key [time, [r, g, b, a]]");
        return false;
    }
    Gradient gradient;
    bool ok = true;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonReader key = list[i];
        if (!key.ExpectArray()) {
            ok = false;
            continue;
        }
        if (key.Size() != 2) {
            key.Error("expected a key [time, [r, g, b, a]]");
            ok = false;
            continue;
        }
        Gradient::Key k;
        if (!key[std::size_t(0)].Read(k.time, FloatRange{0.0f, 1.0f})) {
            ok = false;
            continue;
        }
        const JsonReader colour = key[std::size_t(1)];
        float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // With three numbers the alpha keeps its preset 1: [1, 0.2, 0.2] becomes (1, 0.2, 0.2, 1).
        // The size has already matched here, so the empty description cannot reach a message.
        if (colour.ExpectArray() && colour.Size() == 3) {
            ok = ReadNumbers(colour, rgba, 3, "", FloatRange{0.0f, 1.0f}) && ok;
        } else if (!ReadNumbers(colour, rgba, 4, "a colour [r, g, b] or [r, g, b, a], each from 0 to 1",
                                FloatRange{0.0f, 1.0f})) {
            ok = false;
            continue;
        }
        k.color = glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3]);
        // Equal times are refused too. The late key is still appended below, so the next one is
        // compared with it: times 0, 0.6, 0.4, 0.5 give one error, at 0.4.
        if (!gradient.keys.empty() && !(k.time > gradient.keys.back().time)) {
            key[std::size_t(0)].Error("expected keys in increasing time order");
            ok = false;
        }
        gradient.keys.push_back(k);
    }
    if (ok) {
        out = std::move(gradient);
    }
    return ok;
}

} // namespace

bool RingJson::Read(const JsonReader& ring, Ring::Settings& out) {
    const std::size_t errorsBefore = ring.ErrorCount();
    if (!ring.ExpectObject(
            {"resolution", "radiusIn", "radiusOut", "offset", "filterMode", "wrapMode", "gradient"})) {
        return false;
    }
    ring.Optional("resolution", out.resolution,
                  JsonReader::IntRange{Ring::MinResolution, Ring::MaxResolution});
    const bool inner = ring.Optional("radiusIn", out.radiusIn, FloatRange{0.0f, 10.0f});
    const bool outer = ring.Optional("radiusOut", out.radiusOut, FloatRange{0.0f, 10.0f});
    // Compared only when neither read failed, so a bad number does not also cause this message.
    // Equal radii fail as well. The error goes to radiusOut if the file gives it, otherwise to
    // radiusIn.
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
    ReadName(ring["filterMode"], out.filterMode,
             std::array<std::pair<std::string_view, Texture::FilterMode>, 3>{
                 {{"point", Texture::FilterMode::Point},
                  {"bilinear", Texture::FilterMode::Bilinear},
                  {"trilinear", Texture::FilterMode::Trilinear}}});
    ReadName(ring["wrapMode"], out.textureWrapMode,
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
