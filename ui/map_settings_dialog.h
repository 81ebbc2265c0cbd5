#pragma once

#include "model/tileset.h"

#include "ui/fixed_dialog.h"

class Map;
class wxRadioButton;
class wxSpinCtrl;

// Sets the map's width, height and tileset. OK warns before a large map and then writes the
// size and tileset into the map it was given (the caller's working copy).
class MapSettingsDialog : public FixedDialog
{
public:
    MapSettingsDialog(wxWindow* parent, Map* map, wxWindowID id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition);

    static constexpr int Tilesets = TilesetCount;

private:
    void OnOk(wxCommandEvent& event);

    Map* map;
    wxSpinCtrl* widthSpin;
    wxSpinCtrl* heightSpin;
    wxRadioButton* tilesetRadios[Tilesets];

    wxDECLARE_EVENT_TABLE();
};
