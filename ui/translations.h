#pragma once

#include <wx/string.h>

#include <vector>

// The editor's message catalog: its domain, and the set-up that makes every text of the
// window layer come from it. English is both the source and the fallback: a language without
// a catalog, an unknown LANG or LANG=C shows the texts as written.
extern const char* const CatalogDomain;

// Installs a fresh wxTranslations for `language` (a code such as "de" or "fr"; empty means
// the user's preferred languages from LANGUAGE, LC_ALL, LC_MESSAGES and LANG), looking for
// catalogs under each of `folders` (each holding <language>/LC_MESSAGES/<domain>.mo) before
// the toolkit's own places. No system locale needs to be generated for this.
void SetUpTranslations(const wxString& language, const std::vector<wxString>& folders);

// The folders an installed or freshly built editor keeps its catalogs in, found from the
// program's own place: <prefix>/share/locale beside <prefix>/bin, and locale/ in the build tree.
std::vector<wxString> CatalogFoldersOfProgram();
