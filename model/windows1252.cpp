/*
 * Converts map texts between Windows-1252 bytes and UTF-8. Decoding uses a 32-entry table for
 * 0x80..0x9F and each other byte's own number. Encoding inverts exactly that decoding through a
 * map built once from all 256 bytes, so a byte string that is decoded and then encoded comes back
 * unchanged.
 */
#include "model/windows1252.h"

#include <map>

namespace {

// Unicode of 0x80..0x9F; the undefined bytes keep their own number.
constexpr unsigned short High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, unsigned code)
{
    // At most three bytes are written, since the code points come from a single byte or an
    // unsigned short and so never exceed 0xFFFF. For example, 0xE9 gives 0xC3 0xA9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Each character's UTF-8 bytes to its Windows-1252 byte.
const std::map<std::string, char>& ByteOfCharacter()
{
    // Built on first use from every byte's decoding; a later byte with the same decoding would
    // replace an earlier byte's entry.
    static const std::map<std::string, char> table = [] {
        std::map<std::string, char> bytes;
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            bytes[Windows1252ToUtf8(std::string(1, c))] = c;
        }
        return bytes;
    }();
    return table;
}

int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // Continuation bytes and leads from 0xF8 upward give 0, which the caller treats as failure;
    // four-byte sequences pass here but never match the table, whose keys have at most three
    // bytes.
    return 0;
}

} // namespace

std::string Windows1252ToUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned byte = static_cast<unsigned char>(c);
        AppendUtf8(out, byte >= 0x80 && byte <= 0x9F ? High[byte - 0x80] : byte);
    }
    return out;
}

bool Utf8ToWindows1252(const std::string& utf8, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(utf8.size());
    const std::map<std::string, char>& table = ByteOfCharacter();
    for (std::size_t i = 0; i < utf8.size();) {
        const int length = SequenceLength(static_cast<unsigned char>(utf8[i]));
        // A sequence cut off by the end of the text fails too, leaving in bytes whatever was
        // converted before it.
        if (length == 0 || i + length > utf8.size())
            return false;
        // Every character Windows-1252 holds is in the table in its shortest
        // form, so malformed and overlong sequences are not found either.
        const auto found = table.find(utf8.substr(i, length));
        if (found == table.end())
            return false;
        bytes += found->second;
        i += length;
    }
    return true;
}
