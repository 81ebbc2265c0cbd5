#include "ui/file_chooser.h"

#include <wx/filedlg.h>

bool DialogFileChooser::Choose(wxWindow* parent, const FileRequest& request, wxString& path,
                               int& typeIndex)
{
    wxFileDialog dialog(parent, request.title, wxString(), request.defaultName, request.wildcard,
                        request.style, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    typeIndex = dialog.GetFilterIndex();
    return true;
}
