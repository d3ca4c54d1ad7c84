#include "app/ContentErrors.h"

#include "app/TerminalText.h"

#include <ostream>

namespace Fenwold {

void ContentErrors::Print(const std::vector<std::string>& errors, std::ostream& out) {
    for (std::size_t i = 0; i < errors.size() && i < MaxPrinted; ++i) {
        // A message quotes the file: its bytes must not reach the terminal raw.
        out << TerminalText::Escape(errors[i]) << '\n';
    }
    if (errors.size() > MaxPrinted) {
        out << "... and " << errors.size() - MaxPrinted << " more\n";
    }
}

} // namespace Fenwold
