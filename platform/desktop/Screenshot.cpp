/*
 * Reads the framebuffer back into memory and writes it as a PNG, and picks unused, time-stamped
 * names for such files. Save needs a current GL context.
 */
#include "platform/desktop/Screenshot.h"

#include <epoxy/gl.h>
// libstb's shared library holds the implementation.
#include <stb_image_write.h>

#include <ctime>
#include <system_error>
#include <vector>

namespace Fenwold {

bool Screenshot::Save(const std::filesystem::path& file, int widthPx, int heightPx, std::string& error) {
    if (widthPx <= 0 || heightPx <= 0) {
        error = file.string() + ": the window has no pixels to take";
        return false;
    }
    std::vector<unsigned char> rgb(std::size_t(widthPx) * std::size_t(heightPx) * 3);
    // Rows are packed without padding. The default alignment of 4 would pad a row of 5 pixels from
    // 15 bytes to 16 and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, widthPx, heightPx, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // GL's rows start at the bottom, a PNG's at the top.
    stbi_flip_vertically_on_write(1);
    const bool written =
        stbi_write_png(file.string().c_str(), widthPx, heightPx, 3, rgb.data(), widthPx * 3) != 0;
    // The flip is a setting of the whole library, so it is put back for other users.
    stbi_flip_vertically_on_write(0);
    if (!written) {
        error = file.string() + ": cannot write the picture";
        return false;
    }
    return true;
}

std::filesystem::path Screenshot::NewFileIn(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / (std::string("fenwold-") + stamp + ".png");
    std::error_code ec;
    // With an error code given, exists doesn't throw; a failed check counts as a free name.
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n) {
        file = folder / (std::string("fenwold-") + stamp + "-" + std::to_string(n) + ".png");
    }
    return file;
}

} // namespace Fenwold
