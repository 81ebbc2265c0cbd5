#pragma once

#include <wx/string.h>

#include <string>

// A tile name as the core composes it ("Foot unit, Corvala", "Structure, 2 by 2"), in the
// user's language, translated piece by piece; the core itself knows no translation.
wxString TranslatedTileName(const std::string& name);
