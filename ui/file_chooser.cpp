#include "ui/file_chooser.h"

#include <wx/arrstr.h>
#include <wx/filedlg.h>

bool DialogFileChooser::Choose(wxWindow* parent, const FileRequest& request, wxString& path,
                               int& typeIndex)
{
    wxFileDialog dialog(parent, request.title, request.defaultDir, request.defaultName,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    typeIndex = dialog.GetFilterIndex();
    return true;
}

wxString FirstExtensionOfType(const wxString& wildcard, int typeIndex)
{
    const wxArrayString parts = wxSplit(wildcard, '|', '\0');
    const std::size_t patternIndex = 2 * static_cast<std::size_t>(typeIndex) + 1;
    if (typeIndex < 0 || patternIndex >= parts.size())
        return wxString();
    const wxString first = parts[patternIndex].BeforeFirst(';').Strip(wxString::both);
    wxString extension;
    if (!first.StartsWith("*.", &extension) || extension.empty() ||
        extension.find_first_of("*?.") != wxString::npos)
        return wxString();
    return extension;
}
