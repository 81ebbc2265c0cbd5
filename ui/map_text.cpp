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

std::string WxToMapText(const wxString& text)
{
    wxCSConv cp1252(wxFONTENCODING_CP1252);
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar ch : text) {
        const wxString one(ch);
        const wxCharBuffer encoded = one.mb_str(cp1252);
        if (encoded.length() == 1)
            bytes += encoded.data()[0];
        else
            bytes += '?';
    }
    return bytes;
}
