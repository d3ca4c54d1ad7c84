/*
 * Runs arbitrary bytes through the desktop settings loader and returns a sentence about the first
 * property that fails, or nothing. The bytes are written to a folder of their own and loaded, and
 * the result is held against the limits and against a separate JSON parse of the same bytes. The
 * settings are then saved under a second name and loaded again to compare. The folder is counted
 * last, when both files are in it.
 */
#include "fuzz/DesktopSettingsFuzz.h"

#include "fuzz/FuzzFolder.h"
#include "platform/desktop/DesktopSettings.h"

#include <nlohmann/json.hpp>

namespace Fenwold {

namespace {

// Compares field by field, so a setting added to the struct is covered by the round trip only once
// it is added here. Two absent positions compare equal.
bool Same(const DesktopSettings& a, const DesktopSettings& b) {
    return a.width == b.width && a.height == b.height && a.x == b.x && a.y == b.y &&
           a.fullscreen == b.fullscreen && a.vsync == b.vsync && a.frameCap == b.frameCap;
}

std::string Shown(const DesktopSettings& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " at " +
           (s.x ? std::to_string(*s.x) : "-") + "," + (s.y ? std::to_string(*s.y) : "-") +
           (s.fullscreen ? " fullscreen" : "") + (s.vsync ? " vsync" : "") + " cap " +
           std::to_string(s.frameCap);
}

// Whether a value read from the file is the file's own number.
bool Taken(const nlohmann::json& record, const char* key, int value) {
    const auto it = record.find(key);
    // Compares the number as JSON text, not after a conversion. 1280.5 or "1280" in quotes does
    // not match an int 1280, and 4294967297 does not match the 1 it would wrap to.
    return it != record.end() && it->dump() == std::to_string(value);
}

} // namespace

std::optional<std::string> DesktopSettingsFuzz::Check(std::string_view bytes) {
    const FuzzFolder folder;
    folder.Write("desktop.json", bytes);
    std::vector<std::string> warnings;
    const DesktopSettings read = DesktopSettings::Load(folder.Path() / "desktop.json", warnings);

    const bool sized = read.width >= DesktopSettings::MinSize && read.width <= DesktopSettings::MaxSize &&
                       read.height >= DesktopSettings::MinSize && read.height <= DesktopSettings::MaxSize;
    // A pair of zeros is accepted beside the bounded sizes; one zero alone has to meet the bounds.
    if (!(sized || (read.width == 0 && read.height == 0))) {
        return "a size out of bounds: " + Shown(read);
    }
    if (read.x.has_value() != read.y.has_value()) {
        return "half a window position: " + Shown(read);
    }
    if (read.frameCap < DesktopSettings::MinFrameCap || read.frameCap > DesktopSettings::MaxFrameCap) {
        return "a frame cap out of bounds: " + Shown(read);
    }

    const DesktopSettings defaults;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so falls to the comparison with the defaults.
    const nlohmann::json record = nlohmann::json::parse(bytes, nullptr, false);
    if (record.is_object()) {
        if (sized && !(Taken(record, "width", read.width) && Taken(record, "height", read.height))) {
            return "a size the file does not hold: " + Shown(read);
        }
        if (read.x && !(Taken(record, "x", *read.x) && Taken(record, "y", *read.y))) {
            return "a position the file does not hold: " + Shown(read);
        }
        // A cap equal to the default passes without a look at the file, since it may be a
        // fallback.
        if (read.frameCap != defaults.frameCap && !Taken(record, "frameCap", read.frameCap)) {
            return "a frame cap the file does not hold: " + Shown(read);
        }
    } else if (!Same(read, defaults)) {
        return "settings from a file that is not a record: " + Shown(read);
    }

    std::string error;
    if (!read.Save(folder.Path() / "saved.json", error)) {
        return "the settings could not be saved: " + error;
    }
    std::vector<std::string> again;
    const DesktopSettings reread = DesktopSettings::Load(folder.Path() / "saved.json", again);
    if (!again.empty()) {
        return "the saved settings read with a warning: " + again.front();
    }
    if (!Same(read, reread)) {
        return "the saved settings read back as others: " + Shown(read) + " then " + Shown(reread);
    }
    if (folder.Files().size() != 2) {
        return "a file besides the settings is left in the folder";
    }
    return std::nullopt;
}

} // namespace Fenwold
