/*
 * Runs the Army Pairs dialog. An explanation sits above a single text field that starts with the
 * current pairs as text, and OK and Cancel sit below it. OK parses the field and writes the result
 * back only when it reads.
 */
#include "ui/army_pairs_dialog.h"

#include "model/app_identity.h"

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(ArmyPairsDialog, FixedDialog)
    EVT_BUTTON(wxID_OK, ArmyPairsDialog::OnOk)
wxEND_EVENT_TABLE()
// clang-format on

ArmyPairsDialog::ArmyPairsDialog(wxWindow* parent, ArmyPairs* pairs, wxWindowID id,
                                 const wxPoint& pos)
    : FixedDialog(parent, id, pos, _("Army Pairs"), wxSize(420, 200)), pairs(pairs)
{
    // The explanation wraps at width - 20, which leaves a 10-pixel margin on each side.
    const int width = 420;
    auto* explanation = new wxStaticText(
        this, wxID_ANY,
        _("Armies by number, 0 to 4. Pairs such as 0:1,2:3 trade places in the mirror and "
          "half-turn modes; an army in no pair keeps its tiles. A group of four such as 0:1:2:3 "
          "gives the armies that take the quarters, from the top left clockwise."),
        wxPoint(10, 10));
    explanation->Wrap(width - 20);
    const int fieldY = Below(10, explanation->GetSize().y + 10, explanation);
    auto* label = new wxStaticText(this, wxID_ANY, _("Pairs:"), wxPoint(10, fieldY));
    // The field starts at least 80 pixels in, or further when the label plus its 8-pixel gap is
    // wider.
    const int fieldX = std::max(80, 10 + TextWidth(label->GetLabel()) + 8);
    pairsText = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(pairs->ToText()),
                               wxPoint(fieldX, fieldY), wxSize(width - fieldX - 10, -1));
    CentreLabel(label, pairsText);
    const int buttonY = Below(fieldY, 35, pairsText, 12);
    CreateOkCancel(buttonY, width);
    SetClientSize(width, buttonY + 35);
}

void ArmyPairsDialog::OnOk(wxCommandEvent&)
{
    const char* reason = nullptr;
    // Parsing into a local leaves *pairs untouched when the text is refused.
    ArmyPairs read;
    // Blanks at either end are stripped first, so " 0:1 " reads like "0:1".
    if (!ParsePairs(pairsText->GetValue().Strip(wxString::both).ToStdString(), read, &reason)) {
        wxMessageBox(
            wxString::Format(_("These pairs cannot be used: %s"), wxGetTranslation(reason)),
            wxString::FromUTF8(TheAppIdentity().displayName), wxOK | wxICON_ERROR, this);
        // Returning without Finish keeps the dialog open so the text can be corrected.
        return;
    }
    *pairs = read;
    Finish(wxID_OK);
}
