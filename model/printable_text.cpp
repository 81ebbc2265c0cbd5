/*
 * Copies the text through, keeping each well-formed UTF-8 sequence whole and turning invalid bytes
 * and control characters into backslash escapes.
 */
#include "model/printable_text.h"

#include <cstdio>

std::string Printable(const std::string& text)
{
    std::string out;
    char escape[8];
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length; a continuation byte, 0xC0, 0xC1, or 0xF5 and up
        // gives 0, meaning invalid.
        std::size_t length = byte < 0x80                    ? 1
                             : byte >= 0xC2 && byte <= 0xDF ? 2
                             : byte >= 0xE0 && byte <= 0xEF ? 3
                             : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                            : 0;
        // A missing or non-continuation follower voids the sequence: only the lead byte is
        // escaped, and scanning resumes at the next byte.
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                length = 0;
        // U+0080 to U+009F, the second set of control characters.
        const bool c1 =
            length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
            ++i;
        } else if (byte == '\n' || byte == '\r' || byte == '\t') {
            out += byte == '\n' ? "\\n" : byte == '\r' ? "\\r" : "\\t";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F || c1) {
            const unsigned code = c1 ? static_cast<unsigned char>(text[i + 1]) : byte;
            std::snprintf(escape, sizeof escape, "\\u%04x", code);
            out += escape;
            i += length;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}
