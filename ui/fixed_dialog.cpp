/*
 * Holds the shared work of the editor's fixed-layout dialogs: placing the OK and Cancel buttons
 * and map-size spin controls, stacking rows, and centring labels. A modal run is followed by
 * deferred destruction, and Finish ends the dialog whether or not its modal loop is running. The
 * static confirmations show message boxes before a large map or unsupported map texts are
 * accepted. The Cancel button is routed through Finish by the event table.
 */
#include "ui/fixed_dialog.h"

#include "model/app_identity.h"
#include "model/editor_config.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/translation.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(FixedDialog, wxDialog)
    EVT_BUTTON(wxID_CANCEL, FixedDialog::OnCancel)
wxEND_EVENT_TABLE()
// clang-format on

FixedDialog::FixedDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxString& title,
                         const wxSize& clientSize)
    : wxDialog(parent, id, wxString(), pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    SetClientSize(clientSize);
    SetTitle(title);
}

void FixedDialog::CreateOkCancel(int y, int clientWidth)
{
    // Each button is 70 wide with 10 pixels after it, so for clientWidth 300 OK spans x 140 to 210
    // and Cancel 220 to 290.
    new wxButton(this, wxID_OK, _("&OK"), wxPoint(clientWidth - 160, y), wxSize(70, 25));
    new wxButton(this, wxID_CANCEL, _("&Cancel"), wxPoint(clientWidth - 80, y), wxSize(70, 25));
}

wxSpinCtrl* FixedDialog::CreateSizeSpin(wxWindowID id, const wxPoint& position, int value)
{
    auto* spin = new wxSpinCtrl(this, id, wxString(), position, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                                MaxMapSide, value);
    // A height of -1 keeps the toolkit's own height; only the width is raised to 60 where it is
    // narrower.
    spin->SetSize(std::max(60, spin->GetSize().x), -1);
    return spin;
}

int FixedDialog::Below(int y, int distance, const wxWindow* control, int gap)
{
    // For example, y 10, distance 25 and a 34-pixel control with gap 3 give 10 + max(25, 37) = 47.
    return y + std::max(distance, control->GetSize().y + gap);
}

void FixedDialog::CentreLabel(wxWindow* label, const wxWindow* control)
{
    const wxRect rect = control->GetRect();
    // A control at y 40 and 30 high with a 14-pixel label puts the label at 40 + (30 - 14) / 2 =
    // 48.
    label->Move(label->GetPosition().x, rect.y + (rect.height - label->GetSize().y) / 2);
}

int FixedDialog::TextWidth(const wxString& text, const wxFont* font) const
{
    int width = 0;
    int height = 0;
    GetTextExtent(text, &width, &height, nullptr, nullptr, font);
    return width;
}

int FixedDialog::ShowModal()
{
    const int result = wxDialog::ShowModal();
    Destroy();
    return result;
}

void FixedDialog::Finish(int returnCode)
{
    // Inside the loop only EndModal ends it, so ShowModal can destroy the dialog afterwards.
    if (IsModal()) {
        EndModal(returnCode);
        return;
    }
    SetReturnCode(returnCode);
    Hide();
    Destroy();
}

bool FixedDialog::ConfirmMapSize(int width, int height)
{
    struct Warning
    {
        long area;
        const char* text;
        long icon;
    };
    static const Warning warnings[] = {
        {10000,
         wxTRANSLATE("The selected values for width and height may cause slowness and excessive "
                     "memory usage."),
         wxICON_INFORMATION},
        {250000,
         wxTRANSLATE("The selected values for width and height will cause slowness and excessive "
                     "memory usage, and should not be used in old computers."),
         wxICON_INFORMATION},
        {1000000,
         wxTRANSLATE("The selected values for width and height WILL cause slowness and excessive "
                     "memory usage, and must not be used in old computers.\nThe program may "
                     "crash and display slow reactions.\n\nPlease make sure you know what you "
                     "are doing before continuing."),
         wxICON_ERROR},
    };
    const long area = static_cast<long>(width) * height;
    const wxString caption = wxString::FromUTF8(TheAppIdentity().displayName);
    // Every threshold the area reaches shows its own box in rising order: 600 x 600 = 360000 shows
    // the first two. Cancelling any box returns false before the later ones.
    for (const Warning& warning : warnings) {
        if (area >= warning.area && wxMessageBox(wxGetTranslation(warning.text), caption,
                                                 wxOK | wxCANCEL | warning.icon) != wxOK)
            return false;
    }
    return true;
}

bool FixedDialog::ConfirmMapTexts(const std::vector<MapTextField>& fields)
{
    const wxString warning = OutsideMapTextWarning(fields);
    // An empty warning means every field fits, so no box is shown.
    return warning.empty() ||
           wxMessageBox(warning, wxString::FromUTF8(TheAppIdentity().displayName),
                        wxOK | wxCANCEL | wxICON_WARNING) == wxOK;
}

void FixedDialog::OnCancel(wxCommandEvent&)
{
    Finish(wxID_CANCEL);
}
