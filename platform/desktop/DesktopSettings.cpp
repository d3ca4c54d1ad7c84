/*
 * Reads and writes the desktop settings as a JSON object, and finds the file's usual place. Load
 * starts from the defaults and overwrites only what passes the field helpers, which return nothing
 * for an absent or unusable value. Save leaves out a size or position that is not set, so the next
 * Load falls back to the default for it.
 */
#include "platform/desktop/DesktopSettings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace Fenwold {

namespace {

using nlohmann::json;

// An integer field from lo to hi, or a warning naming it.
std::optional<int> IntField(const json& record, const char* key, int lo, int hi, const std::string& where,
                            std::vector<std::string>& warnings) {
    // An absent field is silent, while a present but unusable one warns. For a range of 64 to
    // 16384, both 20000 and 540.5 are refused.
    const auto it = record.find(key);
    if (it == record.end()) {
        return std::nullopt;
    }
    // A number past the largest signed one is held unsigned; read as signed it would wrap into
    // the range (18446744073709551615 as -1).
    const bool inRange =
        it->is_number_unsigned()
            ? hi >= 0 && it->get<unsigned long long>() <= static_cast<unsigned long long>(hi) &&
                  static_cast<long long>(it->get<unsigned long long>()) >= lo
            : it->is_number_integer() && it->get<long long>() >= lo && it->get<long long>() <= hi;
    if (!inRange) {
        warnings.push_back(where + ": " + key + ": expected an integer from " + std::to_string(lo) + " to " +
                           std::to_string(hi) + "; the default is used");
        return std::nullopt;
    }
    // Fits an int, because both bounds are ints.
    return int(it->get<long long>());
}

// Accepts only JSON true or false: a 0, a 1 or a quoted "true" warns and gives nothing.
std::optional<bool> BoolField(const json& record, const char* key, const std::string& where,
                              std::vector<std::string>& warnings) {
    const auto it = record.find(key);
    if (it == record.end()) {
        return std::nullopt;
    }
    if (!it->is_boolean()) {
        warnings.push_back(where + ": " + key + ": expected true or false; the default is used");
        return std::nullopt;
    }
    return it->get<bool>();
}

} // namespace

std::filesystem::path DesktopSettings::DefaultFile() {
    std::filesystem::path base;
    // A relative XDG_CONFIG_HOME is passed over: with "conf" there and HOME=/home/player, the base
    // is /home/player/.config. With neither usable, the path is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = ".";
    }
    return base / "fenwold" / "desktop.json";
}

DesktopSettings DesktopSettings::Load(const std::filesystem::path& file, std::vector<std::string>& warnings) {
    DesktopSettings settings;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives the defaults without a warning, as on a first run.
    if (!in) {
        return settings;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string where = file.string();
    // With exceptions off, malformed text yields a discarded value, which is not an object, so it
    // shares the branch below with a valid array or number.
    const json record = json::parse(bytes.str(), nullptr, false);
    if (!record.is_object()) {
        warnings.push_back(where + ": not a settings record; the defaults are used");
        return settings;
    }
    const auto w = IntField(record, "width", MinSize, MaxSize, where, warnings);
    const auto h = IntField(record, "height", MinSize, MaxSize, where, warnings);
    // A size is only taken whole: half of one would give a window of the wrong shape.
    if (w && h) {
        settings.width = *w;
        settings.height = *h;
    } else if ((w || h) && !(record.contains("width") && record.contains("height"))) {
        warnings.push_back(where + ": width and height go together; the default size is used");
    }
    // Positions may be negative, since a display can lie left of or above the main one.
    constexpr int Far = 1 << 20;
    settings.x = IntField(record, "x", -Far, Far, where, warnings);
    settings.y = IntField(record, "y", -Far, Far, where, warnings);
    // Half a position is dropped too, leaving the window centred.
    if (settings.x.has_value() != settings.y.has_value()) {
        settings.x.reset();
        settings.y.reset();
    }
    // The condition tests whether a value was read, not the value itself, so a stored false is
    // applied.
    if (auto v = BoolField(record, "fullscreen", where, warnings)) {
        settings.fullscreen = *v;
    }
    if (auto v = BoolField(record, "vsync", where, warnings)) {
        settings.vsync = *v;
    }
    if (auto v = BoolField(record, "sounds", where, warnings)) {
        settings.sounds = *v;
    }
    if (auto v = BoolField(record, "vibration", where, warnings)) {
        settings.vibration = *v;
    }
    if (auto v = IntField(record, "frameCap", MinFrameCap, MaxFrameCap, where, warnings)) {
        settings.frameCap = *v;
    }
    return settings;
}

bool DesktopSettings::Save(const std::filesystem::path& file, std::string& error) const {
    json record = json::object();
    // Zero means fit to the screen and lies below MinSize; written out, it would draw a warning at
    // the next Load.
    if (width > 0 && height > 0) {
        record["width"] = width;
        record["height"] = height;
    }
    if (x && y) {
        record["x"] = *x;
        record["y"] = *y;
    }
    record["fullscreen"] = fullscreen;
    record["vsync"] = vsync;
    record["sounds"] = sounds;
    record["vibration"] = vibration;
    record["frameCap"] = frameCap;

    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": cannot create the folder (" + ec.message() + ")";
        return false;
    }
    // Written beside the file and renamed over it, so a crash never leaves half a record.
    const std::filesystem::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
    {
        // The process id in the name keeps two running games off each other's temporary file. The
        // inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << record.dump(2) << '\n';
        // Flushed before the check, so a write that fails late, as on a full disk, still shows in
        // the stream's state.
        out.flush();
        if (!out) {
            error = temporary.string() + ": cannot write the settings";
            out.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is built before the clean-up, which overwrites ec.
        error = file.string() + ": cannot replace the settings (" + ec.message() + ")";
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// Both halves must be consumed whole, and the outputs are written only on success. "540x960"
// splits at index 3 into 540 and 960; "540x960x2" fails because the second number stops short of
// the end, and "540x" fails because its second half is empty.
bool DesktopSettings::ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [wEnd, wEc] = std::from_chars(begin, begin + x, w);
    auto [hEnd, hEc] = std::from_chars(begin + x + 1, end, h);
    // A number too large for an int comes back as an error code, so it is refused here along with
    // those outside MinSize to MaxSize.
    if (wEc != std::errc() || hEc != std::errc() || wEnd != begin + x || hEnd != end || w < MinSize ||
        h < MinSize || w > MaxSize || h > MaxSize) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace Fenwold
