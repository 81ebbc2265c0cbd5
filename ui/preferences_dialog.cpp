/*
 * Lays out the preferences dialog at fixed pixel positions, loads the running configuration into
 * it and, on OK, checks the values and writes them back. The constructor places the music box,
 * then AddOtherRows places the remaining rows beneath it. Only after every control exists are the
 * boxes, separator lines, buttons and client area sized to the widest control. Combo boxes show
 * translated labels, which LabelOf and ValueOf map to and from the stored numbers through the
 * entry tables.
 */
#include "ui/preferences_dialog.h"

#include "model/editor_config.h"
#include "model/map_text_limits.h"
#include "model/tile_id.h"
#include "model/tileset.h"
#include "ui/config_file.h"
#include "ui/map_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <algorithm>
#include <vector>

namespace {

// Ids that the event table routes to handlers. The other controls use the literal ids 2 to 8 and
// have no handlers.
enum
{
    VolumeSliderId = 0,
    MusicCheckId = 1,
};

// A combo entry. The label is the untranslated text, marked for extraction with wxTRANSLATE, and
// the value is the number kept in the configuration.
struct Entry
{
    const char* label;
    int value;
};

// In list order. A value that no entry names shows as the fallback entry, and a text that no
// entry has is stored as the fallback's value.
const Entry Terrains[] = {{wxTRANSLATE("Plains"), Tiles::Plain},
                          {wxTRANSLATE("Woods"), Tiles::Wood},
                          {wxTRANSLATE("Mountains"), Tiles::Mountain},
                          {wxTRANSLATE("Roads"), Tiles::Road},
                          {wxTRANSLATE("Sea"), Tiles::Sea}};
// Each value equals its position, so tileset n is listed at index n.
const Entry Tilesets[] = {{TilesetNames[0], 0}, {TilesetNames[1], 1}, {TilesetNames[2], 2},
                          {TilesetNames[3], 3}, {TilesetNames[4], 4}, {TilesetNames[5], 5}};
const Entry& TerrainFallback = Terrains[4]; // Sea
const Entry& TilesetFallback = Tilesets[0]; // Normal
const wxString UndoLimits[] = {"10", "20", "30", "40", "50", "100"};

// Read-only, so the user can pick only one of the entries' translated labels.
template <std::size_t N>
wxComboBox* MakeCombo(wxWindow* parent, int id, const wxPoint& position, const Entry (&entries)[N])
{
    wxArrayString labels;
    for (const Entry& entry : entries)
        labels.Add(wxGetTranslation(entry.label));
    return new wxComboBox(parent, id, wxString(), position, wxDefaultSize, labels,
                          wxCB_DROPDOWN | wxCB_READONLY);
}

// Matches by value and returns the translated label. A stored terrain that no entry names shows as
// the translated Sea.
template <std::size_t N>
wxString LabelOf(const Entry (&entries)[N], int value, const Entry& fallback)
{
    for (const Entry& entry : entries)
        if (entry.value == value)
            return wxGetTranslation(entry.label);
    return wxGetTranslation(fallback.label);
}

// Compares against translated labels, since those are what the combo holds. Woods in the current
// language gives back Tiles::Wood.
template <std::size_t N>
int ValueOf(const Entry (&entries)[N], const wxString& label, const Entry& fallback)
{
    for (const Entry& entry : entries)
        if (label == wxGetTranslation(entry.label))
            return entry.value;
    return fallback.value;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(PreferencesDialog, FixedDialog)
    EVT_BUTTON(wxID_OK, PreferencesDialog::OnOk)
    EVT_CHECKBOX(MusicCheckId, PreferencesDialog::OnMusicCheck)
    EVT_COMMAND_SCROLL(VolumeSliderId, PreferencesDialog::OnVolumeScroll)
wxEND_EVENT_TABLE()
// clang-format on

PreferencesDialog::PreferencesDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : FixedDialog(parent, id, pos, _("Editor Preferences"), wxSize(300, 390))
{
    const EditorConfig& config = TheEditorConfig();

    auto* musicBox =
        new wxStaticBox(this, wxID_ANY, _("Background Music"), wxPoint(10, 10), wxSize(280, 80));
    musicCheck = new wxCheckBox(this, MusicCheckId, _("Enable background music"), wxPoint(20, 35));
    const int sliderY = Below(35, 20, musicCheck);
    volumeSlider = new wxSlider(this, VolumeSliderId, 0, 0, 100, wxPoint(20, sliderY),
                                wxSize(235, 25), wxSL_HORIZONTAL);
    // The slider is at least 25 pixels tall, and taller if its best size asks for it.
    volumeSlider->SetSize(235, std::max(25, volumeSlider->GetBestSize().y));
    // Wide enough for the widest reading, 100%, and at least 30 pixels. ShowVolume sets its real
    // text.
    volumeLabel = new wxStaticText(this, wxID_ANY, "%", wxPoint(255, sliderY + 3),
                                   wxSize(std::max(30, TextWidth("100%") + 2), 20),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    CentreLabel(volumeLabel, volumeSlider);
    const int musicBottom = Below(sliderY, 35, volumeSlider, 10);

    const int otherTop = musicBottom + 10;
    wxStaticBox* otherBox = nullptr;
    std::vector<wxStaticLine*> lines;
    // AddOtherRows creates the box and the lines and hands them back through these out-parameters,
    // so they can be resized below.
    const int otherBottom = AddOtherRows(otherTop, otherBox, lines);

    // The boxes end 10 pixels right of the widest control they hold.
    int right = 290;
    // Boxes and lines are skipped because their sizes come from this result. A control whose last
    // pixel column is 299 gives a right of 310 and a width of 320, and the music box, starting at
    // x 10, becomes 300 wide.
    for (wxWindow* child : GetChildren()) {
        if (!wxDynamicCast(child, wxStaticBox) && !wxDynamicCast(child, wxStaticLine))
            right = std::max(right, child->GetRect().GetRight() + 11);
    }
    const int width = right + 10;
    musicBox->SetSize(right - 10, musicBottom - 10);
    otherBox->SetSize(right - 10, otherBottom - otherTop);
    // Lines start at x 15, so each one ends 5 pixels short of right.
    for (wxStaticLine* line : lines)
        line->SetSize(right - 20, 1);
    const int buttonY = otherBottom + 10;
    CreateOkCancel(buttonY, width);
    SetClientSize(width, buttonY + 35);

    // The values are loaded only after layout. ShowVolume and EnableVolume then bring the
    // percentage label and the enabled state in line with them.
    musicCheck->SetValue(config.volumeEnable);
    volumeSlider->SetValue(config.volume);
    terrainCombo->SetStringSelection(LabelOf(Terrains, config.defaultTerrain, TerrainFallback));
    tilesetCombo->SetStringSelection(LabelOf(Tilesets, config.defaultTileset, TilesetFallback));
    // Selected by its text in UndoLimits; a limit of 30 selects the third entry.
    undoLimitCombo->SetStringSelection(wxString::Format("%d", config.undoLimit));
    authorText->ChangeValue(MapTextToWx(config.defaultAuthor));
    cursorCheck->SetValue(ReadSavedDrawCursor(config.drawCursor));
    ShowVolume();
    EnableVolume();
}

int PreferencesDialog::AddOtherRows(int otherTop, wxStaticBox*& otherBox,
                                    std::vector<wxStaticLine*>& lines)
{
    const EditorConfig& config = TheEditorConfig();
    // The second column starts where the longest label leaves room.
    int fieldX = 130;
    for (const wxString& text :
         {_("Default width:"), _("Default height:"), _("Default terrain:"), _("Default tileset:"),
          _("Undo/redo limit:"), _("Default author name:")})
        fieldX = std::max(fieldX, 20 + TextWidth(text) + 8);

    // Created 280 by 245 pixels. The constructor resizes it once the widest control is known.
    otherBox = new wxStaticBox(this, wxID_ANY, _("Other Preferences"), wxPoint(10, otherTop),
                               wxSize(280, 245));
    int y = otherTop + 22;
    // The helpers share y by reference, so each row starts where the previous one ended. Labels
    // sit 3 pixels below their field's top until endRow centres them on it.
    auto label = [&](const wxString& text) {
        return new wxStaticText(this, wxID_ANY, text, wxPoint(20, y + 3));
    };
    auto endRow = [&](wxStaticText* rowLabel, wxWindow* field, int distance) {
        CentreLabel(rowLabel, field);
        y = Below(y, distance, field);
    };
    auto addLine = [&](int distance) {
        lines.push_back(
            new wxStaticLine(this, wxID_ANY, wxPoint(15, y), wxSize(270, 1), wxLI_HORIZONTAL));
        y = Below(y, distance, lines.back());
    };
    wxStaticText* rowLabel = label(_("Default width:"));
    widthSpin = CreateSizeSpin(2, wxPoint(fieldX, y), config.defaultWidth);
    endRow(rowLabel, widthSpin, 25);
    rowLabel = label(_("Default height:"));
    heightSpin = CreateSizeSpin(3, wxPoint(fieldX, y), config.defaultHeight);
    endRow(rowLabel, heightSpin, 28);
    addLine(7);
    rowLabel = label(_("Default terrain:"));
    terrainCombo = MakeCombo(this, 4, wxPoint(fieldX, y), Terrains);
    endRow(rowLabel, terrainCombo, 25);
    rowLabel = label(_("Default tileset:"));
    tilesetCombo = MakeCombo(this, 5, wxPoint(fieldX, y), Tilesets);
    endRow(rowLabel, tilesetCombo, 28);
    addLine(7);
    rowLabel = label(_("Undo/redo limit:"));
    // Not made with MakeCombo: its entries are plain numbers with no translation or value table.
    undoLimitCombo =
        new wxComboBox(this, 7, wxString(), wxPoint(fieldX, y), wxDefaultSize, WXSIZEOF(UndoLimits),
                       UndoLimits, wxCB_DROPDOWN | wxCB_READONLY);
    endRow(rowLabel, undoLimitCombo, 28);
    addLine(7);
    rowLabel = label(_("Default author name:"));
    authorText = new wxTextCtrl(this, 6, wxString(), wxPoint(fieldX, y), wxSize(150, -1));
    authorText->SetMaxLength(MaxAuthorLength);
    endRow(rowLabel, authorText, 28);
    addLine(10);
    cursorCheck =
        new wxCheckBox(this, 8, _("Draw TS-style cursors (requires restart)"), wxPoint(20, y));
    // The bottom of the Other Preferences box, taken from the cursor check box.
    return Below(y, 30, cursorCheck, 8);
}

void PreferencesDialog::ShowVolume()
{
    volumeLabel->SetLabel(wxString::Format("%d%%", volumeSlider->GetValue()));
}

void PreferencesDialog::EnableVolume()
{
    const bool enable = musicCheck->GetValue();
    volumeSlider->Enable(enable);
    volumeLabel->Enable(enable);
}

void PreferencesDialog::OnMusicCheck(wxCommandEvent&)
{
    EnableVolume();
}

void PreferencesDialog::OnVolumeScroll(wxScrollEvent&)
{
    ShowVolume();
}

void PreferencesDialog::OnOk(wxCommandEvent&)
{
    // Either check can keep the dialog open with nothing stored.
    if (!ConfirmMapSize(widthSpin->GetValue(), heightSpin->GetValue()))
        return;
    // The author goes into new maps, which keep it in Windows-1252 as the file does.
    if (!ConfirmMapTexts({{_("Default author name"), authorText->GetValue()}}))
        return;
    EditorConfig& config = TheEditorConfig();
    config.volumeEnable = musicCheck->GetValue();
    config.volume = volumeSlider->GetValue();
    config.defaultWidth = widthSpin->GetValue();
    config.defaultHeight = heightSpin->GetValue();
    config.defaultTerrain = ValueOf(Terrains, terrainCombo->GetValue(), TerrainFallback);
    config.defaultTileset = ValueOf(Tilesets, tilesetCombo->GetValue(), TilesetFallback);
    long undoLimit = 0;
    // An undo limit that does not parse, or is not accepted, leaves the stored one as it was.
    if (undoLimitCombo->GetValue().ToLong(&undoLimit) && IsAcceptedUndoLimit(undoLimit))
        config.undoLimit = static_cast<int>(undoLimit);
    // Characters that Windows-1252 lacks become '?' here, once ConfirmMapTexts has let the user go
    // on.
    config.defaultAuthor = WxToMapText(authorText->GetValue());
    // The cursor choice goes only to SaveConfig and never to the running configuration.
    SaveConfig(cursorCheck->GetValue());
    Finish(wxID_OK);
}
