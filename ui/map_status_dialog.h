#pragma once

#include "edit/map_status.h"
#include "ui/fixed_dialog.h"

class wxFont;
class wxStaticText;
class wxString;

// Reports what the map holds and whether the games can use it: properties and units per army,
// pipe seams, missile silos, the property total and the warnings. It changes nothing; its one
// button closes it.
class MapStatusDialog : public FixedDialog
{
public:
    MapStatusDialog(wxWindow* parent, Map* map, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition);

    // Null where the report has no such line.
    wxStaticText* GetArmyLabel(int row) const { return armyLabels[row]; }
    wxStaticText* GetColumnHeader(int column) const { return columnHeaders[column]; }
    wxStaticText* GetCountCell(int column, int row) const { return countCells[column][row]; }
    wxStaticText* GetFootnote() const { return footnote; }
    wxStaticText* GetPipeSeamLine() const { return pipeSeamLine; }
    wxStaticText* GetMissileSiloLine() const { return missileSiloLine; }
    wxStaticText* GetTotalLine() const { return totalLine; }
    wxStaticText* GetWarningsText() const { return warningsText; }

private:
    // The army labels, column headers and counts, columns pitch pixels apart.
    void AddTable(const MapStatus& status, int pitch, const wxFont& bold);
    // The lines under the table, up to the warnings; the dialog's height.
    int AddLines(const MapStatus& status, const wxString& warnings, int width, const wxFont& bold);

    wxStaticText* armyLabels[StatusRows] = {};
    wxStaticText* columnHeaders[StatusColumns] = {};
    wxStaticText* countCells[StatusColumns][StatusRows] = {};
    wxStaticText* footnote = nullptr;
    wxStaticText* pipeSeamLine = nullptr;
    wxStaticText* missileSiloLine = nullptr;
    wxStaticText* totalLine = nullptr;
    wxStaticText* warningsText = nullptr;
};
