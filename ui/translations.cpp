#include "ui/translations.h"

#include "ui/notebook_tabs.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

const char* const CatalogDomain = "tssmapeditor";
const char* const SystemCatalogDomain = "libc";

namespace {

// A whole text's translation from the editor's catalog, else from the system's; nullptr when
// neither holds it, as always under English, where no catalog is loaded.
const wxString* TranslationOf(const wxString& text)
{
    const wxTranslations* translations = wxTranslations::Get();
    if (!translations || text.empty())
        return nullptr;
    const wxString* found = translations->GetTranslatedString(text, CatalogDomain);
    return found ? found : translations->GetTranslatedString(text, SystemCatalogDomain);
}

} // namespace

void SetUpTranslations(const wxString& language, const std::vector<wxString>& folders)
{
    for (const wxString& folder : folders)
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations); // deletes the one before
    if (!language.empty())
        translations->SetLanguage(language);
    // One language for everything: the toolkit's own texts (buttons, its dialogs) follow the
    // editor's catalog, so a language the editor has no catalog for stays English throughout
    // instead of mixing in the toolkit's translation of "&File" and the like.
    const wxString chosen = translations->GetBestTranslation(CatalogDomain, wxLANGUAGE_ENGLISH_US);
    const bool english = chosen.empty() || chosen.StartsWith("en");
    UseNarrowNotebookTabs(!english);
    if (english)
        return;
    translations->SetLanguage(chosen);
    translations->AddStdCatalog();
    translations->AddCatalog(CatalogDomain, wxLANGUAGE_ENGLISH_US);
    translations->AddCatalog(SystemCatalogDomain, wxLANGUAGE_ENGLISH_US);
}

std::vector<wxString> CatalogFoldersOfProgram()
{
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    wxFileName installed(program.GetPath(), wxString());
    installed.RemoveLastDir();
    installed.AppendDir("share");
    installed.AppendDir("locale");
    wxFileName built(program.GetPath(), wxString());
    built.AppendDir("locale");
    return {installed.GetPath(), built.GetPath()};
}

wxString CoreTextAsIs(const std::string& text)
{
    const wxString utf8 = wxString::FromUTF8(text);
    if (!utf8.empty() || text.empty())
        return utf8;
    return wxString(text.data(), wxConvISO8859_1, text.size());
}

wxString TranslatedCoreText(const std::string& text)
{
    const wxString whole = CoreTextAsIs(text);
    if (const wxString* translated = TranslationOf(whole))
        return *translated;
    // The marked sentence after a name begins with a space; the longest such tail that the
    // catalog holds wins, so that a name with spaces in it stays whole.
    for (size_t at = whole.find(' '); at != wxString::npos && at > 0;
         at = whole.find(' ', at + 1)) {
        if (const wxString* translated = TranslationOf(whole.substr(at)))
            return whole.substr(0, at) + *translated;
    }
    return whole;
}
