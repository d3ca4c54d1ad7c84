#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Fenwold {

// The desktop settings reader: the input is desktop.json. Whatever it holds, the settings
// read are inside their bounds, every value taken from the file is the file's own (not a
// wrapped or cut number), and the settings saved and read again are the same, without a
// warning and without a temporary file left.
class DesktopSettingsFuzz {
public:
    static std::optional<std::string> Check(std::string_view bytes);
};

} // namespace Fenwold
