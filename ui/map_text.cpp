/*
 * Converts map texts between the Windows-1252 bytes of the files and wxString, and finds the
 * characters a text would lose when it is written back. Reading tries Windows-1252 and falls back
 * to Latin-1. Writing encodes one character at a time, so each character gives exactly one byte,
 * and '?' where it has none. The warning builds on CharactersOutsideMapText field by field.
 */
#include "ui/map_text.h"

#include <wx/strconv.h>
#include <wx/translation.h>

#include <algorithm>

wxString MapTextToWx(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    const wxString converted(bytes.data(), wxCSConv(wxFONTENCODING_CP1252), bytes.size());
    // A failed Windows-1252 conversion yields an empty string. Since the input was not empty, the
    // whole text is then read as Latin-1, where every byte has a character.
    if (!converted.empty())
        return converted;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

namespace {

// The character's Windows-1252 byte; false when it has none.
bool MapTextByte(const wxCSConv& cp1252, wxUniChar ch, char& byte)
{
    const wxCharBuffer encoded = wxString(ch).mb_str(cp1252);
    // A character that encodes to no byte, or to more than one, counts as outside.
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
        // The return value is ignored: on failure the byte keeps its '?'.
        MapTextByte(cp1252, ch, byte);
        bytes += byte;
    }
    return bytes;
}

std::vector<wxUniChar> CharactersOutsideMapText(const wxString& text)
{
    const wxCSConv cp1252(wxFONTENCODING_CP1252);
    std::vector<wxUniChar> found;
    char byte = 0;
    for (wxUniChar ch : text) {
        if (!MapTextByte(cp1252, ch, byte) &&
            std::find(found.begin(), found.end(), ch) == found.end())
            found.push_back(ch);
    }
    return found;
}

wxString OutsideMapTextWarning(const std::vector<MapTextField>& fields)
{
    wxString lines;
    for (const MapTextField& field : fields) {
        const std::vector<wxUniChar> outside = CharactersOutsideMapText(field.text);
        if (outside.empty())
            continue;
        lines += "\n" + field.label + ":";
        // Fields named Name holding Ω and Ж add the line Name: "Ω" (U+03A9), "Ж" (U+0416); the
        // first item gets no comma.
        for (std::size_t i = 0; i < outside.size(); ++i)
            lines += wxString::Format("%s \"%s\" (U+%04X)", i == 0 ? "" : ",", wxString(outside[i]),
                                      static_cast<unsigned>(outside[i].GetValue()));
    }
    if (lines.empty())
        return lines;
    return _("These characters cannot be stored in a map file and will be saved as \"?\":") + lines;
}
