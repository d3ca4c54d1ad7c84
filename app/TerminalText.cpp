/*
 * Copies text in one pass from left to right, keeping printable ASCII and whole UTF-8 characters
 * and writing the other bytes as escapes. Escape asks Utf8Length about each byte from 0x80 up; a
 * length of 0 means that byte has to be escaped.
 */
#include "app/TerminalText.h"

namespace Fenwold {

namespace {

// Length of the UTF-8 character starting at `text[i]`, or 0 when the bytes there are not
// one (a stray continuation byte, a cut-off or over-long sequence, a C1 control).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned int min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0xA0; // below U+00A0 are the C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For C3 A9
    // this gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9, which is accepted.
    unsigned int code = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

std::string TerminalText::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            escaped += char(c);
            ++i;
            continue;
        }
        // On a failed sequence only this one byte is escaped and the scan resumes at the next, so
        // E2 followed by 'A' gives \xe2A and the letter survives.
        if (const std::size_t length = c >= 0x80 ? Utf8Length(text, i) : 0; length > 0) {
            escaped.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default: {
            constexpr char Hex[] = "0123456789abcdef";
            escaped += "\\x";
            escaped += Hex[c >> 4];
            escaped += Hex[c & 0xF];
        }
        }
        ++i;
    }
    return escaped;
}

} // namespace Fenwold
