#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// The editor's message catalog: its domain, and the set-up that makes every text of the
// window layer come from it. English is both the source and the fallback: a language without
// a catalog, an unknown LANG or LANG=C shows the texts as written.
extern const char* const CatalogDomain;
// The C library's catalog (Debian's libc-l10n): the system's reasons that the core passes on,
// such as "No such file or directory", come translated from it.
extern const char* const SystemCatalogDomain;

// Installs a fresh wxTranslations for `language` (a code such as "de" or "fr"; empty means
// the user's preferred languages from LANGUAGE, LC_ALL, LC_MESSAGES and LANG), looking for
// catalogs under each of `folders` (each holding <language>/LC_MESSAGES/<domain>.mo) before
// the toolkit's own places. No system locale needs to be generated for this. In a language
// other than English the notebook tabs are narrowed (ui/notebook_tabs.h).
void SetUpTranslations(const wxString& language, const std::vector<wxString>& folders);

// The folders an installed or freshly built editor keeps its catalogs in, found from the
// program's own place: <prefix>/share/locale beside <prefix>/bin, and locale/ in the build tree.
std::vector<wxString> CatalogFoldersOfProgram();

// A text that the core composed in English (a message, a reason), in the user's language: the
// catalog's translation of the whole text, or the C library's of a system reason; failing that,
// a text made of a name and a marked sentence after it ("<file> has been changed by another
// program ...") keeps the name and translates the sentence. Anything else stays as it is.
wxString TranslatedCoreText(const std::string& text);

// A text from the core shown as it is (a file name); one that is not UTF-8, as a file name may
// be any bytes, is read as Latin-1.
wxString CoreTextAsIs(const std::string& text);
