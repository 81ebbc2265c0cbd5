/*
 * Builds a read-only report window from the balance report computed for the map. It shows three
 * tables: the armies' holdings, the neutral properties with the army that reaches each first, and,
 * when a symmetry mode fits the map, the cells that break the symmetry. The constructor stacks
 * each part below the last by passing a running y through AddList and AddSymmetry. Every table is
 * filled and its columns fitted before FitWidth reads their widths, and the Close button is placed
 * only after the width and height are known.
 */
#include "ui/map_balance_dialog.h"

#include "edit/map_status.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>

namespace {

constexpr int DialogWidth = 600;

wxString ArmyText(int army)
{
    // army indexes StatusArmyNames directly, so it must be a valid army index.
    return wxGetTranslation(StatusArmyNames[army]);
}

// "Corvala", or "Corvala and Nerith" for a tie.
wxString ArmiesText(std::uint8_t armies)
{
    wxString text;
    // Each set bit names an army and adds to the text from the lowest bit up. For example, 0b101
    // gives the army 0 name, then "and" with the army 2 name; zero gives an empty string.
    for (int army = 0; army < BalanceArmies; ++army)
        if (armies & 1u << army)
            text = text.empty() ? ArmyText(army)
                                : wxString::Format(_("%s and %s"), text, ArmyText(army));
    return text;
}

// Cells count from 1, as the status bar shows them.
wxString CellText(int x, int y)
{
    // The report's coordinates start at 0, so cell (0, 0) reads "1, 1".
    return wxString::Format("%d, %d", x + 1, y + 1);
}

// "City 2, Base 1" from counts by column, the columns in the order given.
wxString CountsText(const std::array<int, 7>& counts, const char* const names[7],
                    const int (&order)[7])
{
    wxString text;
    // Walking the order array rather than the counts lets the caller choose the display order
    // while the counts stay indexed by kind.
    for (const int i : order)
        if (counts[static_cast<std::size_t>(i)] > 0)
            text += wxString(text.empty() ? "" : ", ") + wxGetTranslation(names[i]) +
                    wxString::Format(" %d", counts[static_cast<std::size_t>(i)]);
    // When every count is zero the cell still shows a word instead of staying blank.
    return text.empty() ? wxString(_("none")) : text;
}

wxString ModeText(SymmetryMode mode)
{
    switch (mode) {
    case SymmetryMode::None:
        // None falls out of the switch to the empty string, as does any value the cases do not
        // list.
        break;
    case SymmetryMode::LeftRight:
        return _("mirrored left to right");
    case SymmetryMode::TopBottom:
        return _("mirrored top to bottom");
    case SymmetryMode::Both:
        return _("mirrored both ways");
    case SymmetryMode::HalfTurn:
        return _("turned half way round the centre");
    case SymmetryMode::QuarterTurn:
        return _("turned by quarters");
    }
    return wxString();
}

// The armies' pairs, or the quarters' armies clockwise from the top left.
wxString PairingText(const DrawingSymmetry& symmetry)
{
    wxString text;
    // In four-image modes the pairing is the four quarters' armies; every other mode uses the
    // partner table instead.
    if (IsFourImageMode(symmetry.mode)) {
        for (int army : symmetry.pairs.quarters)
            text += wxString(text.empty() ? "" : ", ") + ArmyText(army);
        return wxString::Format(_("quarters from the top left, clockwise: %s"), text);
    }
    for (int army = 0; army < BalanceArmies; ++army) {
        const int partner = symmetry.pairs.partner[static_cast<std::size_t>(army)];
        // Listing only partners above the army itself names each pair once. It also skips armies
        // paired with themselves or with a lower index, so an army 1 with 3 pairing is not
        // repeated as 3 with 1.
        if (partner > army)
            text += wxString(text.empty() ? "" : ", ") +
                    wxString::Format(_("%s with %s"), ArmyText(army), ArmyText(partner));
    }
    return text.empty() ? wxString(_("no armies paired")) : text;
}

void AddRow(wxListCtrl* list, const std::vector<wxString>& texts)
{
    // The first text goes into the new row's first column, and the others are set column by
    // column. texts must hold at least one entry.
    const long row = list->InsertItem(list->GetItemCount(), texts[0]);
    for (size_t column = 1; column < texts.size(); ++column)
        list->SetItem(row, static_cast<int>(column), texts[column]);
}

// Each column as wide as its widest text or heading.
void FitColumns(wxListCtrl* list)
{
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        // The width is measured twice, once fitted to the heading and once to the contents,
        // because each autosize mode replaces the other.
        list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        const int header = list->GetColumnWidth(column);
        list->SetColumnWidth(column, wxLIST_AUTOSIZE);
        // The larger of the two widths is kept, plus 8 pixels. A 70-pixel heading over 50-pixel
        // contents gives 78.
        list->SetColumnWidth(column, std::max(header, list->GetColumnWidth(column)) + 8);
    }
}

} // namespace

MapBalanceDialog::MapBalanceDialog(wxWindow* parent, const Map& map,
                                   const DrawingSymmetry& symmetry)
    : FixedDialog(parent, wxID_ANY, wxDefaultPosition, _("Map Balance"), wxSize(DialogWidth, 400))
{
    // A mode the map's width and height do not fit is reported as no symmetry at all rather than
    // checked.
    const SymmetryMode mode = SymmetryModeFits(symmetry.mode, map.GetWidth(), map.GetHeight())
                                  ? symmetry.mode
                                  : SymmetryMode::None;
    const BalanceReport report = ReportBalance(map, mode, symmetry.pairs);
    int y = 10;
    // The armies' list is sized for one row per army, whether or not every army gets a row.
    armyList =
        AddList(y, _("Armies"), {_("Army"), _("HQ"), _("Properties"), _("Units")}, BalanceArmies);
    FillArmies(report);
    neutralList = AddList(y, _("Neutral properties"),
                          {_("Property"), _("Cell"), _("Reached first by"), _("Steps")}, 8);
    FillNeutral(report);
    // The symmetry part starts 10 pixels further down, and its return value is the dialog's whole
    // height.
    const int h = AddSymmetry(report, symmetry, y + 10);
    // The width is computed after all lists are filled so that their fitted columns decide it.
    const int width = FitWidth();
    // The button's right edge sits 10 pixels from the dialog's right edge and its bottom 10 pixels
    // from the bottom.
    new wxButton(this, wxID_CANCEL, _("&Close"), wxPoint(width - 80, h - 35), wxSize(70, 25));
    SetClientSize(width, h);
}

wxListCtrl* MapBalanceDialog::AddList(int& y, const wxString& heading,
                                      const std::vector<wxString>& columns, int rows)
{
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    auto* label = new wxStaticText(this, wxID_ANY, heading, wxPoint(10, y));
    label->SetFont(bold);
    // The label is resized to its bold width, plus 2, because the width it was created with is for
    // the normal font.
    label->SetSize(TextWidth(heading, &bold) + 2, -1);
    y = Below(y, 20, label);
    auto* list = new wxListCtrl(this, wxID_ANY, wxPoint(10, y), wxSize(DialogWidth - 20, 100),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    for (size_t column = 0; column < columns.size(); ++column)
        list->InsertColumn(static_cast<long>(column), columns[column]);
    // The header and the rows, as the toolkit draws them.
    const int row = std::max(list->GetCharHeight() + 10, 22);
    // The rows argument counts data rows; one more is added for the header. With a 14-pixel font,
    // 8 rows give 24 × 9 + 6 = 222 pixels.
    list->SetSize(DialogWidth - 20, row * (rows + 1) + 6);
    // Advancing the caller's y by the list's height plus a 10-pixel gap is what lets the next part
    // start below.
    y += list->GetSize().y + 10;
    return list;
}

void MapBalanceDialog::FillArmies(const BalanceReport& report)
{
    static const int propertyOrder[7] = {0, 1, 2, 3, 4, 5, 6};
    // Units of no known class last.
    static const int unitOrder[7] = {1, 2, 3, 4, 5, 6, 0};
    for (int army = 0; army < BalanceArmies; ++army) {
        const ArmyHoldings& holdings = report.armies[static_cast<std::size_t>(army)];
        const auto zero = [](int n) { return n == 0; };
        // An army with no properties and no units gets no row, even if it has an HQ.
        if (std::all_of(holdings.properties.begin(), holdings.properties.end(), zero) &&
            std::all_of(holdings.units.begin(), holdings.units.end(), zero))
            continue;
        const wxString properties =
            CountsText(holdings.properties, BalancePropertyNames, propertyOrder);
        const wxString units = CountsText(holdings.units, BalanceMovementNames, unitOrder);
        wxString hqs;
        // An army may list several HQs, joined by semicolons because each cell text already
        // contains a comma.
        for (const BalanceCell& hq : holdings.hqs)
            hqs += wxString(hqs.empty() ? "" : "; ") + CellText(hq.x, hq.y);
        AddRow(armyList,
               {ArmyText(army), hqs.empty() ? wxString(_("none")) : hqs, properties, units});
    }
    FitColumns(armyList);
}

void MapBalanceDialog::FillNeutral(const BalanceReport& report)
{
    for (const NeutralReach& property : report.neutral) {
        // The offset from the first property tile, taken modulo 10, picks the property name's
        // index.
        const int column = (property.tile.GetValue() - Tiles::FirstProperty) % 10;
        wxString nearest = _("unreachable");
        wxString steps;
        // A zero mask means no army reaches the property, so it shows "unreachable" and the steps
        // cell stays empty.
        if (property.armies != 0) {
            // Clearing the lowest set bit leaves something only if at least two bits were set.
            // 0b0100 gives 0 and is one army; 0b0101 gives 0b0100 and is contested.
            const bool contested = (property.armies & (property.armies - 1)) != 0;
            nearest = contested ? wxString::Format(_("contested: %s"), ArmiesText(property.armies))
                                : ArmiesText(property.armies);
            steps = wxString::Format("%d", property.steps);
        }
        AddRow(neutralList, {wxGetTranslation(BalancePropertyNames[column]),
                             CellText(property.x, property.y), nearest, steps});
    }
    FitColumns(neutralList);
}

int MapBalanceDialog::FitWidth()
{
    int width = DialogWidth;
    // symmetryLine is always set by AddSymmetry before this is called, but the check keeps the
    // method usable without it.
    if (symmetryLine)
        width = std::max(width, symmetryLine->GetSize().x + 20);
    // breakList is null unless the map breaks the chosen symmetry, so it is skipped then.
    for (wxListCtrl* list : {armyList, neutralList, breakList}) {
        if (!list)
            continue;
        int columns = 0;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            columns += list->GetColumnWidth(column);
        // The list's border and a vertical scroll bar.
        width = std::max(width, 20 + columns + 30);
    }
    for (wxListCtrl* list : {armyList, neutralList, breakList})
        if (list)
            list->SetSize(width - 20, list->GetSize().y);
    return width;
}

int MapBalanceDialog::AddSymmetry(const BalanceReport& report, const DrawingSymmetry& symmetry,
                                  int y)
{
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    const wxString line =
        report.mode == SymmetryMode::None
            ? wxString(_("Symmetry: none chosen, so the map is not checked for one."))
            : wxString::Format(_("Symmetry: %s (%s)."), ModeText(report.mode),
                               PairingText(symmetry));
    symmetryLine = new wxStaticText(this, wxID_ANY, line, wxPoint(10, y));
    symmetryLine->SetFont(bold);
    symmetryLine->SetSize(TextWidth(line, &bold) + 2, -1);
    // This is the line's own height below its top, at least 20 pixels.
    y = Below(y, 20, symmetryLine);
    if (report.mode == SymmetryMode::None)
        return y + 45;
    const wxString verdict =
        report.symmetric
            ? wxString(_("The map is symmetric."))
            : wxString::Format(wxPLURAL("%d cell breaks the symmetry.",
                                        "%d cells break the symmetry.", report.asymmetricCells),
                               report.asymmetricCells);
    verdictLine = new wxStaticText(this, wxID_ANY, verdict, wxPoint(10, y));
    y = Below(y, 20, verdictLine);
    if (report.symmetric)
        return y + 45;
    // The list is sized for 5 rows; the report decides how many breaking cells it holds.
    breakList = AddList(y, _("The first cells that break it"),
                        {_("Cell"), _("Its image"), _("Differs in")}, 5);
    for (const SymmetryBreak& cell : report.breaks)
        AddRow(breakList, {CellText(cell.x, cell.y), CellText(cell.imageX, cell.imageY),
                           wxGetTranslation(BalanceBreakNames[cell.what])});
    FitColumns(breakList);
    // AddList has already left 10 pixels under the list, so 35 here puts the button just below
    // that gap.
    return y + 35;
}

wxString ListText(const wxListCtrl* list, long row, int column)
{
    // row and column must exist in the list.
    return list->GetItemText(row, column);
}
