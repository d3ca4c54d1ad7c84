#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Fenwold {

// What a player sets for the desktop window, kept apart from the save record (whose format
// is fixed) in `desktop.json` of $XDG_CONFIG_HOME/fenwold (else ~/.config/fenwold):
//
//   {"width": 540, "height": 960, "x": 100, "y": 40, "fullscreen": false, "vsync": true, "frameCap": 60,
//    "sounds": true, "vibration": true}
//
// Load never fails: a missing file gives the defaults; a file that is not a record, or a
// field of the wrong type or out of range, keeps the default for what it could not use and
// says so, naming the file and the field. Save writes the whole record atomically
// (temporary file, then rename) and reports a failure instead of throwing.
struct DesktopSettings {
    // Window size in screen points; 0 = fit the portrait reference size to the screen.
    int width = 0;
    int height = 0;
    // Window position; unset = centred.
    std::optional<int> x;
    std::optional<int> y;
    bool fullscreen = false;
    // Wait for the display's refresh; without it (or where the driver refuses it) frames are
    // paced to `frameCap` per second.
    bool vsync = true;
    int frameCap = 60;
    // The settings window's SOUNDS and VIBRATION switches.
    bool sounds = true;
    bool vibration = true;

    static constexpr int MinSize = 64;
    static constexpr int MaxSize = 16384;
    static constexpr int MinFrameCap = 15;
    static constexpr int MaxFrameCap = 1000;

    // $XDG_CONFIG_HOME/fenwold/desktop.json, else $HOME/.config/fenwold/desktop.json.
    static std::filesystem::path DefaultFile();

    // The settings in `file`; `warnings` gets one line per value it could not use.
    static DesktopSettings Load(const std::filesystem::path& file, std::vector<std::string>& warnings);
    // False, with `error` set, when the file could not be written.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    // "WxH" (each from MinSize to MaxSize) into width and height; false when malformed.
    static bool ParseSize(const std::string& text, int& width, int& height);
};

} // namespace Fenwold
