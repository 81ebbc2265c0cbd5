/*
 * Shows the toolkit's file dialog for a FileRequest, and builds the dialogs' wildcard strings in
 * the user's language from the file-type table.
 */
#include "ui/file_chooser.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

bool DialogFileChooser::Choose(wxWindow* parent, const FileRequest& request, wxString& path,
                               int& typeIndex)
{
    wxFileDialog dialog(parent, request.title, request.defaultDir, request.defaultName,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    // Any answer but OK counts as cancel and leaves path and typeIndex untouched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    // The index counts the wildcard's description and pattern pairs from 0.
    typeIndex = dialog.GetFilterIndex();
    return true;
}

// wxTRANSLATE only marks the texts; they are translated when FileTypeWildcard looks each one up.
const std::vector<const char*>& FileTypeCatalogTexts()
{
    // Named here so that the catalogs' template takes them up.
    static const std::vector<const char*> texts = {
        wxTRANSLATE("All Supported Map Files|*.tsm;*.ts2;*.tsr;*.tss|"
                    "Tessarch Maps (*.tsm)|*.tsm|Tessarch 2 Maps (*.ts2)|*.ts2|"
                    "Tessarch Rally v1 Maps (*.tsr)|*.tsr|"
                    "Tessarch Series Maps (*.tss)|*.tss"),
        wxTRANSLATE("Tessarch Series Maps (*.tss)|*.tss|Tessarch Maps (*.tsm)|*.tsm|"
                    "Tessarch 2 Maps (*.ts2)|*.ts2|Tessarch Rally Maps (*.tsr)|*.tsr"),
        wxTRANSLATE("Portable Network Graphics (*.png)|*.png|"
                    "Half-Sized PNG (*.png)|*.png|"
                    "Windows Bitmap (*.bmp)|*.bmp|"
                    "Joint Photographic Experts Group (*.jpg)|*.jpg|"
                    "X PixMap (*.xpm)|*.xpm|"
                    "Miniature-Sized Windows Icon (*.ico)|*.ico"),
        wxTRANSLATE("TMX map (*.tmx)|*.tmx"),
    };
    return texts;
}

wxString FileTypeWildcard(FileTypeList list)
{
    wxString wildcard;
    // A text from FileTypeTexts that is not exactly one of these catalog texts finds no
    // translation and shows as it is.
    for (const std::string& text : FileTypeTexts(list)) {
        // The lists are joined with '|', the same separator the toolkit uses inside each one.
        if (!wildcard.empty())
            wildcard += '|';
        wildcard += wxGetTranslation(wxString::FromUTF8(text));
    }
    return wildcard;
}
