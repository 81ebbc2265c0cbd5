#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// Map texts are Windows-1252 bytes, as the files store them; these convert
// them at the edge of the toolkit. A byte that Windows-1252 leaves undefined
// is shown as the Latin-1 character of the same number, so no text ever
// turns up empty.
wxString MapTextToWx(const std::string& bytes);
// Characters with no Windows-1252 byte become '?'.
std::string WxToMapText(const wxString& text);
// The characters of the text that Windows-1252 cannot hold, each once, in the
// order they first appear; empty when it holds them all.
std::vector<wxUniChar> CharactersOutsideMapText(const wxString& text);

// One field of a dialog whose text goes to a map file: its label and text.
struct MapTextField
{
    wxString label;
    wxString text;
};

// The warning that names each field and each character of it that a map file
// cannot hold and that will become '?'; empty when every text fits.
wxString OutsideMapTextWarning(const std::vector<MapTextField>& fields);
