#include "ui/map_settings_dialog.h"

#include "formats/map_file.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "model/tileset.h"

#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(MapSettingsDialog, FixedDialog)
    EVT_BUTTON(wxID_OK, MapSettingsDialog::OnOk)
wxEND_EVENT_TABLE()
// clang-format on

MapSettingsDialog::MapSettingsDialog(wxWindow* parent, Map* map, wxWindowID id, const wxPoint& pos)
    : FixedDialog(parent, id, pos, _("Map Settings"), wxSize(200, 200)), map(map)
{
    auto* widthLabel = new wxStaticText(this, wxID_ANY, _("Width:"), wxPoint(10, 10));
    widthSpin = CreateSizeSpin(0, wxPoint(70, 7), map->GetWidth());
    CentreLabel(widthLabel, widthSpin);
    const int heightY = Below(7, 25, widthSpin);
    auto* heightLabel = new wxStaticText(this, wxID_ANY, _("Height:"), wxPoint(10, heightY + 3));
    heightSpin = CreateSizeSpin(1, wxPoint(70, heightY), map->GetHeight());
    CentreLabel(heightLabel, heightSpin);
    const int lineY = Below(heightY, 33, heightSpin);
    auto* line =
        new wxStaticLine(this, wxID_ANY, wxPoint(5, lineY), wxSize(190, 1), wxLI_HORIZONTAL);
    const int labelY = Below(lineY, 15, line);
    auto* tilesetLabel = new wxStaticText(this, wxID_ANY, _("Tileset:"), wxPoint(10, labelY));
    // One group: consecutive siblings, none starting a new one.
    int y = Below(labelY, 20, tilesetLabel);
    for (int tileset = 0; tileset < Tilesets; ++tileset) {
        tilesetRadios[tileset] = new wxRadioButton(this, 2, wxGetTranslation(TilesetNames[tileset]),
                                                   wxPoint(tileset % 2 == 0 ? 30 : 100, y));
        if (tileset % 2 == 1)
            y = Below(y, 20, tilesetRadios[tileset], 1);
    }
    // The right column moves over where a label on the left needs the room.
    int rightColumn = 100;
    for (int tileset = 0; tileset < Tilesets; tileset += 2)
        rightColumn = std::max(rightColumn, tilesetRadios[tileset]->GetRect().GetRight() + 5);
    for (int tileset = 1; tileset < Tilesets; tileset += 2)
        tilesetRadios[tileset]->Move(rightColumn, tilesetRadios[tileset]->GetPosition().y);

    int width = 200;
    for (wxWindow* child : GetChildren()) {
        if (child != line)
            width = std::max(width, child->GetRect().GetRight() + 11);
    }
    line->SetSize(width - 10, 1);
    CreateOkCancel(y + 5, width);
    SetClientSize(width, y + 40);

    // A tileset no button names is drawn as Normal, so that is what shows.
    const int tileset = map->GetTileset();
    tilesetRadios[tileset >= 0 && tileset < Tilesets ? tileset : 0]->SetValue(true);
}

void MapSettingsDialog::OnOk(wxCommandEvent&)
{
    const int width = widthSpin->GetValue();
    const int height = heightSpin->GetValue();
    // Above the largest size of the editor's own format only a TMX map holds the map. That matters
    // more than slowness, so it comes before the size warnings, while the user still reads them.
    if ((width > MaxTssSide || height > MaxTssSide) &&
        wxMessageBox(wxString::Format(_("A map wider or higher than %d tiles can be saved only "
                                        "as a TMX map (*.tmx)."),
                                      MaxTssSide),
                     wxString::FromUTF8(TheAppIdentity().displayName),
                     wxOK | wxCANCEL | wxICON_INFORMATION) != wxOK)
        return;
    if (!ConfirmMapSize(width, height))
        return;
    map->SetWidth(width);
    map->SetHeight(height);
    for (int tileset = 0; tileset < Tilesets; ++tileset) {
        if (tilesetRadios[tileset]->GetValue())
            map->SetTileset(tileset);
    }
    Finish(wxID_OK);
}
