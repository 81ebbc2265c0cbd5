#include "ui/map_text.h"

#include <wx/strconv.h>

wxString MapTextToWx(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    const wxString converted(bytes.data(), wxCSConv(wxFONTENCODING_CP1252), bytes.size());
    if (!converted.empty())
        return converted;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

namespace {

// The character's Windows-1252 byte; false when it has none.
bool MapTextByte(const wxCSConv& cp1252, wxUniChar ch, char& byte)
{
    const wxCharBuffer encoded = wxString(ch).mb_str(cp1252);
    if (encoded.length() != 1)
        return false;
    byte = encoded.data()[0];
    return true;
}

} // namespace

std::string WxToMapText(const wxString& text)
{
    const wxCSConv cp1252(wxFONTENCODING_CP1252);
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar ch : text) {
        char byte = '?';
        MapTextByte(cp1252, ch, byte);
        bytes += byte;
    }
    return bytes;
}

bool FindCharacterOutsideMapText(const wxString& text, wxUniChar& found)
{
    const wxCSConv cp1252(wxFONTENCODING_CP1252);
    char byte = 0;
    for (wxUniChar ch : text) {
        if (!MapTextByte(cp1252, ch, byte)) {
            found = ch;
            return true;
        }
    }
    return false;
}
