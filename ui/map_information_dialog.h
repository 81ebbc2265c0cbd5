#pragma once

#include "model/map_text_limits.h"
#include "ui/fixed_dialog.h"

class Map;
class wxTextCtrl;

// Edits the map's name, author and description. OK writes the three texts into the map it
// was given (the caller's working copy).
class MapInformationDialog : public FixedDialog
{
public:
    MapInformationDialog(wxWindow* parent, Map* map, wxWindowID id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition);

private:
    void OnOk(wxCommandEvent& event);

    Map* map;
    wxTextCtrl* nameText;
    wxTextCtrl* authorText;
    wxTextCtrl* descriptionText;

    wxDECLARE_EVENT_TABLE();
};
