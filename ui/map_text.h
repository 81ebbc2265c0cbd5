#pragma once

#include <wx/string.h>

#include <string>

// Map texts are Windows-1252 bytes, as the files store them; these convert
// them at the edge of the toolkit. A byte that Windows-1252 leaves undefined
// is shown as the Latin-1 character of the same number, so no text ever
// turns up empty.
wxString MapTextToWx(const std::string& bytes);
// Characters with no Windows-1252 byte become '?'.
std::string WxToMapText(const wxString& text);
// The first character of the text that Windows-1252 cannot hold; false when it holds them all.
bool FindCharacterOutsideMapText(const wxString& text, wxUniChar& found);
