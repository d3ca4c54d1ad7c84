#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Fenwold {

// Bytes to a save record: the reader takes any bytes without a crash, and a record it
// returns, written out and read back, is the same record, read without a change and
// written to the same bytes again.
class SaveReaderFuzz {
public:
    static std::optional<std::string> Check(std::string_view bytes);
};

} // namespace Fenwold
