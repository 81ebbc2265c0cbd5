#pragma once

#include "ui/map_text.h"

#include <wx/dialog.h>

#include <vector>

class wxSpinCtrl;

// The base of the editor's dialogs: controls at fixed positions without sizers, and an end that
// hands the dialog to the toolkit's deferred destruction. Create them with new, call ShowModal
// once and never delete them: the pointer is dead once ShowModal has returned.
//
// The positions were drawn for controls about 21 pixels high. GTK draws entries, spin controls
// and combo boxes taller (27 to 34 pixels) and wider, so rows are stacked with Below: a row
// starts at its usual distance under the one above, or lower where the control above needs it,
// and a dialog grows to hold what it shows.
class FixedDialog : public wxDialog
{
public:
    FixedDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxString& title,
                const wxSize& clientSize);

    // Runs the dialog and hands it to deferred destruction once the loop has returned: a
    // handler may end the loop from the toolkit's idle processing, which also deletes the
    // windows scheduled for destruction, so destroying the dialog there would pull it from
    // under its own modal loop.
    int ShowModal() override;

protected:
    // The "&OK" and "&Cancel" buttons at the bottom right of a client area clientWidth wide.
    void CreateOkCancel(int y, int clientWidth);

    // Where the row under a control starts: distance below y, or lower so that gap pixels stay
    // free under the control as the toolkit draws it.
    static int Below(int y, int distance, const wxWindow* control, int gap = 3);
    // Moves a label to sit vertically centred beside the control it names.
    static void CentreLabel(wxWindow* label, const wxWindow* control);
    // The width of a text in the dialog's font, or in the font given.
    int TextWidth(const wxString& text, const wxFont* font = nullptr) const;

    // A map side in tiles, 1 to 10000, at least 60 pixels wide and as wide as GTK needs to
    // show the two buttons.
    wxSpinCtrl* CreateSizeSpin(wxWindowID id, const wxPoint& position, int value);

    // Ends the modal run with the code. A dialog driven without its loop (as tests drive it)
    // hides and is handed to deferred destruction at once.
    void Finish(int returnCode);

    // The warnings before a map of width x height cells; false when the user turned back.
    static bool ConfirmMapSize(int width, int height);
    // The warning about characters a map file cannot hold, when the fields have any; false when
    // the user turned back.
    static bool ConfirmMapTexts(const std::vector<MapTextField>& fields);

    void OnCancel(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
