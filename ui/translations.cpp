#include "ui/translations.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

const char* const CatalogDomain = "tssmapeditor";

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
    if (chosen.empty() || chosen.StartsWith("en"))
        return;
    translations->SetLanguage(chosen);
    translations->AddStdCatalog();
    translations->AddCatalog(CatalogDomain, wxLANGUAGE_ENGLISH_US);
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
