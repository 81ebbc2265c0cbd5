/*
 * Shows the map's status report as a fixed table of counts per army and column, followed by lines
 * for the footnote, pipe seams, missile silos, the property total and any warnings. The
 * constructor first measures the bold column headers and the warning lines to decide the column
 * pitch and dialog width. It then draws the divider lines, fills the table through AddTable, and
 * lets AddLines stack the text lines and return the height where the Close button goes.
 */
#include "ui/map_status_dialog.h"

#include "ui/translations.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>

namespace {

wxColour TextColour(bool grey)
{
    // Grey is the system's disabled-text colour; otherwise the normal window text colour is used.
    return wxSystemSettings::GetColour(grey ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_WINDOWTEXT);
}

// StatusTotalLine's sentence in the user's language.
wxString TotalLine(int properties)
{
    // Up to the limit the total is a plain sentence with plural forms; above it, the limit is
    // shown as well.
    if (properties <= StatusPropertyLimit)
        return wxString::Format(
            wxPLURAL("Total: %d property.", "Total: %d properties.", properties), properties);
    return wxString::Format(_("Total: %d properties (shouldn't exceed %d)."), properties,
                            StatusPropertyLimit);
}

} // namespace

MapStatusDialog::MapStatusDialog(wxWindow* parent, Map* map, wxWindowID id, const wxPoint& pos)
    : FixedDialog(parent, id, pos, _("Map Status"), wxSize(410, 260))
{
    const MapStatus status = ReportMapStatus(*map);
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    // The warning lines end in line breaks but for the last; a break after the last line would
    // only add an empty one.
    wxString warnings;
    for (const std::string& line : status.warnings)
        warnings += TranslatedCoreText(line);
    if (warnings.EndsWith("\n"))
        warnings.RemoveLast();

    // Columns are 50 pixels apart unless a bold header needs more, and the dialog is 410 pixels
    // wide unless the columns or a warning need more.
    int pitch = 50;
    for (const char* name : StatusColumnNames)
        pitch = std::max(pitch, TextWidth(wxGetTranslation(name), &bold) + 6);
    // The table's columns start at x = 105, so the width covers them plus a 5-pixel margin.
    int width = std::max(410, 105 + StatusColumns * pitch + 5);
    // '\0' as the escape character means no character escapes the '\n' separator.
    for (const wxString& line : wxSplit(warnings, '\n', '\0'))
        width = std::max(width, 10 + TextWidth(line) + 10);

    // The horizontal line separates the headers from the counts, and the vertical line at x = 100
    // separates the army labels from the counts.
    new wxStaticLine(this, wxID_ANY, wxPoint(5, 30), wxSize(width - 10, 2), wxLI_HORIZONTAL);
    new wxStaticLine(this, wxID_ANY, wxPoint(100, 5), wxSize(2, 190), wxLI_VERTICAL);
    AddTable(status, pitch, bold);
    const int h = AddLines(status, warnings, width, bold);
    new wxButton(this, wxID_CANCEL, _("&Close"), wxPoint(width - 80, h - 35), wxSize(70, 25));
    SetClientSize(width, h);
}

void MapStatusDialog::AddTable(const MapStatus& status, int pitch, const wxFont& bold)
{
    const long cellStyle = wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE;
    for (int row = 0; row < StatusRows; ++row) {
        wxString label = wxGetTranslation(StatusArmyNames[row]);
        if (status.armyStarred[row])
            label += "*";
        // Rows are 25 pixels apart from y = 45, just under the horizontal line.
        armyLabels[row] = new wxStaticText(this, wxID_ANY, label, wxPoint(10, 45 + 25 * row));
        armyLabels[row]->SetFont(bold);
        // GTK keeps the size measured in the normal font.
        armyLabels[row]->SetSize(TextWidth(label, &bold) + 2, -1);
        armyLabels[row]->SetForegroundColour(TextColour(status.armyGrey[row]));
    }
    for (int column = 0; column < StatusColumns; ++column) {
        columnHeaders[column] =
            new wxStaticText(this, wxID_ANY, wxGetTranslation(StatusColumnNames[column]),
                             wxPoint(105 + pitch * column, 10), wxSize(pitch, -1), cellStyle);
        columnHeaders[column]->SetFont(bold);
        columnHeaders[column]->SetForegroundColour(TextColour(status.columnGrey[column]));
    }
    for (int column = 0; column < StatusColumns; ++column) {
        for (int row = 0; row < StatusRows; ++row) {
            // counts are indexed by column first, then by row.
            const int n = status.counts[column][row];
            countCells[column][row] = new wxStaticText(this, wxID_ANY, wxString::Format("%d", n),
                                                       wxPoint(105 + pitch * column, 45 + 25 * row),
                                                       wxSize(pitch, -1), cellStyle);
            // A zero count is greyed.
            countCells[column][row]->SetForegroundColour(TextColour(n == 0));
        }
    }
}

int MapStatusDialog::AddLines(const MapStatus& status, const wxString& warnings, int width,
                              const wxFont& bold)
{
    // The first optional line is placed at 200, which is 60 pixels above this base height. Each
    // optional line is placed at h − 60 and then pushes h, and with it the button, further down.
    int h = 260;
    if (status.footnote) {
        footnote =
            new wxStaticText(this, wxID_ANY, wxGetTranslation(StatusFootnote), wxPoint(10, h - 60));
        h += 30;
    }
    if (status.pipeSeams > 0) {
        pipeSeamLine = new wxStaticText(
            this, wxID_ANY,
            wxString::Format(wxGetTranslation(StatusPipeSeamsFormat), status.pipeSeams),
            wxPoint(10, h - 60));
        h += 20;
    }
    if (status.missileSilos > 0) {
        missileSiloLine = new wxStaticText(
            this, wxID_ANY,
            wxString::Format(wxGetTranslation(StatusMissileSilosFormat), status.missileSilos),
            wxPoint(10, h - 60));
        h += 20;
    }
    // The total line sits 5 pixels lower than the optional lines and spans the dialog's width
    // minus the margin.
    totalLine = new wxStaticText(this, wxID_ANY, TotalLine(status.properties), wxPoint(10, h - 55),
                                 wxSize(width - 10, -1));
    totalLine->SetFont(bold);
    // The line keeps the dialog's width and takes its height from the bold text.
    totalLine->SetSize(width - 10, totalLine->GetBestSize().y);
    if (!status.warnings.empty()) {
        h += 30;
        warningsText = new wxStaticText(this, wxID_ANY, wxString(), wxPoint(10, h - 60));
        // Starting from 260 with two warnings: h becomes 290, the text goes at 230, then h is 275
        // and ends at 305.
        h -= 15;
        warningsText->SetLabel(warnings);
        h += 15 * static_cast<int>(status.warnings.size());
        // Lines taller than 15 pixels push the button down.
        h = std::max(h, warningsText->GetRect().GetBottom() + 1 + 45);
    }
    return h;
}
