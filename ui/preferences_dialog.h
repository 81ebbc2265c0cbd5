#pragma once

#include "ui/fixed_dialog.h"

#include <vector>

class wxCheckBox;
class wxComboBox;
class wxScrollEvent;
class wxSlider;
class wxSpinCtrl;
class wxStaticBox;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

// Edits the preferences. OK stores them in the running configuration, except the cursor
// style, which is only written to the file and takes effect at the next start.
class PreferencesDialog : public FixedDialog
{
public:
    PreferencesDialog(wxWindow* parent, wxWindowID id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition);

private:
    // The Other Preferences box from otherTop down, with its rows of fields and the lines
    // between them; returns the box's bottom.
    int AddOtherRows(int otherTop, wxStaticBox*& otherBox, std::vector<wxStaticLine*>& lines);
    void OnOk(wxCommandEvent& event);
    void OnMusicCheck(wxCommandEvent& event);
    void OnVolumeScroll(wxScrollEvent& event);
    void ShowVolume();
    void EnableVolume();

    wxCheckBox* musicCheck;
    wxSlider* volumeSlider;
    wxStaticText* volumeLabel;
    wxSpinCtrl* widthSpin;
    wxSpinCtrl* heightSpin;
    wxComboBox* terrainCombo;
    wxComboBox* tilesetCombo;
    wxComboBox* undoLimitCombo;
    wxTextCtrl* authorText;
    wxCheckBox* cursorCheck;

    wxDECLARE_EVENT_TABLE();
};
