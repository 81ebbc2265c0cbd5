#pragma once

#include "edit/map_balance.h"
#include "ui/fixed_dialog.h"

class wxListCtrl;
class wxStaticText;

// Reports how fair the map is under the document's symmetry mode and army
// pairs: each army's HQ, properties by kind and units by movement class; each
// neutral property with the army that reaches it first on foot; and whether
// the map is its own image, with the first cells that break it. It changes
// nothing; its one button (and Escape) closes it.
class MapBalanceDialog : public FixedDialog
{
public:
    MapBalanceDialog(wxWindow* parent, const Map& map, const DrawingSymmetry& symmetry);

    wxListCtrl* GetArmyList() const { return armyList; }
    wxListCtrl* GetNeutralList() const { return neutralList; }
    // Null where the map is symmetric.
    wxListCtrl* GetBreakList() const { return breakList; }
    wxStaticText* GetSymmetryLine() const { return symmetryLine; }
    wxStaticText* GetVerdictLine() const { return verdictLine; }

private:
    // A bold heading and a list of the columns named under it, rows tall at
    // most; the list's bottom.
    wxListCtrl* AddList(int& y, const wxString& heading, const std::vector<wxString>& columns,
                        int rows);
    void FillArmies(const BalanceReport& report);
    void FillNeutral(const BalanceReport& report);
    // The symmetry's lines and its breaking cells under them, from y; the
    // dialog's height.
    int AddSymmetry(const BalanceReport& report, const DrawingSymmetry& symmetry, int y);
    // Widens the dialog and its lists to show every column whole; the dialog's width.
    int FitWidth();

    wxListCtrl* armyList = nullptr;
    wxListCtrl* neutralList = nullptr;
    wxListCtrl* breakList = nullptr;
    wxStaticText* symmetryLine = nullptr;
    wxStaticText* verdictLine = nullptr;
};

// The text of a row's column in a list, for whoever reads the report back.
wxString ListText(const wxListCtrl* list, long row, int column);
