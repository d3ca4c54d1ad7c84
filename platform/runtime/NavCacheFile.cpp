#include "platform/runtime/NavCacheFile.h"

#include "platform/core/Console.h"
#include "platform/storage/Storage.h"

namespace Fenwold {

std::optional<std::string> NavCacheFile::Read() {
    Storage::ReadResult result = Storage::ReadFile(_name, ReadLimit);
    if (!result) {
        return std::nullopt;
    }
    return std::move(result.bytes);
}

void NavCacheFile::Write(std::string_view bytes) {
    // A full disk or a read-only folder costs the next start a bake, nothing more: the
    // player hears of the save's failures, not of this one's.
    Console::Capture quiet;
    Storage::Write(_name, bytes);
}

} // namespace Fenwold
