#pragma once

#include "edit/symmetry.h"
#include "ui/fixed_dialog.h"

class wxTextCtrl;

// Sets which army's tiles become which army's in the images that symmetric
// drawing places: the pairs of the two-image modes and the order in which the
// armies take the quarters in the four-image modes, as one text ("0:1,2:3",
// with a group of four such as "0:2:1:3" for the quarters). OK refuses a text
// that does not read, with its reason, and keeps the dialog open; otherwise it
// writes the pairs it was given.
class ArmyPairsDialog : public FixedDialog
{
public:
    ArmyPairsDialog(wxWindow* parent, ArmyPairs* pairs, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition);

    wxTextCtrl* GetPairsText() const { return pairsText; }

private:
    void OnOk(wxCommandEvent& event);

    ArmyPairs* pairs;
    wxTextCtrl* pairsText;

    wxDECLARE_EVENT_TABLE();
};
