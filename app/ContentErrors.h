#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace Fenwold {

// How `fenwold sim` and `fenwold validate-content` print the faults of a content folder: one
// a line, the first MaxPrinted of them, then "... and N more", so that a file with thousands
// of faults gives a report a designer can read (and fix from the top).
class ContentErrors {
public:
    static constexpr std::size_t MaxPrinted = 200;

    static void Print(const std::vector<std::string>& errors, std::ostream& out);
};

} // namespace Fenwold
