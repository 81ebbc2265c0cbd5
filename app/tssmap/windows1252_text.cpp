#include "windows1252_text.h"

#include "model/windows1252.h"

#include <map>

namespace {

// Each character's UTF-8 bytes to its Windows-1252 byte.
const std::map<std::string, char>& ByteOfCharacter()
{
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
    return 0;
}

} // namespace

bool Utf8ToWindows1252(const std::string& utf8, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(utf8.size());
    const std::map<std::string, char>& table = ByteOfCharacter();
    for (std::size_t i = 0; i < utf8.size();) {
        const int length = SequenceLength(static_cast<unsigned char>(utf8[i]));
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
