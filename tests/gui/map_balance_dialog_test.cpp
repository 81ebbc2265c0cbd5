// Map > Balance...: the report's rows for small maps drawn as text, under the document's
// symmetry, and the dialog's ways out.
#include "ui/map_balance_dialog.h"

#include "edit/map_document.h"
#include "map_picture.h"
#include "model/editor_config.h"
#include "ui/command_table.h"
#include "ui/main_frame.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows ListRows(const wxListCtrl* list)
{
    Rows rows;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < list->GetColumnCount(); ++column)
            rows.back().push_back(ListText(list, row, column).ToStdString());
    }
    return rows;
}

// Corvala's HQ and foot soldier on the left, Nerith's on the right, neutral cities: one nearer
// Corvala, one halfway between, one on an island no foot reaches. Mirrored left to right it
// breaks at the first city and the plain across from it; with a city there too it holds.
Map Duel(bool mirroredCity)
{
    TheEditorConfig() = EditorConfig{};
    Map map = MapFromPicture({".......", "~~~~~~~", "~~~.~~~"});
    map.SetTerrain(0, 0, Tiles::Property(0, PropertyColumn::HQ), false);
    map.SetTerrain(6, 0, Tiles::Property(1, PropertyColumn::HQ), false);
    for (const Cell city : {Cell{2, 0}, Cell{3, 0}, Cell{3, 2}})
        map.SetTerrain(city.x, city.y, Tiles::Property(Owner::Neutral, PropertyColumn::City),
                       false);
    if (mirroredCity)
        map.SetTerrain(4, 0, Tiles::Property(Owner::Neutral, PropertyColumn::City), false);
    EXPECT_TRUE(map.SetUnit(1, 0, Tiles::FirstUnit));
    EXPECT_TRUE(map.SetUnit(5, 0, Tiles::FirstUnit + 40));
    return map;
}

class MapBalanceDialogTest : public FrameInFolderTest
{
protected:
    // The report as the dialog shows it, left to deferred destruction.
    MapBalanceDialog* Report(const Map& map, SymmetryMode mode)
    {
        DrawingSymmetry symmetry;
        symmetry.mode = mode;
        auto* dialog = new MapBalanceDialog(frame, map, symmetry);
        dialogs.push_back(dialog);
        return dialog;
    }

    void TearDown() override
    {
        for (wxDialog* dialog : dialogs)
            if (!wxTheApp->IsScheduledForDestruction(dialog))
                dialog->Destroy();
        FrameInFolderTest::TearDown();
    }

    std::vector<wxDialog*> dialogs;
};

TEST_F(MapBalanceDialogTest, ShowsHoldingsReachAndTheVerdictOfTheMode)
{
    const MapBalanceDialog* dialog = Report(Duel(false), SymmetryMode::LeftRight);
    // Cells count from 1, as the status bar's do.
    EXPECT_EQ(ListRows(dialog->GetArmyList()),
              (Rows{{"Corvala", "1, 1", "HQ 1", "Foot 1"}, {"Nerith", "7, 1", "HQ 1", "Foot 1"}}));
    EXPECT_EQ(ListRows(dialog->GetNeutralList()),
              (Rows{{"City", "3, 1", "Corvala", "2"},
                    {"City", "4, 1", "contested: Corvala and Nerith", "3"},
                    {"City", "4, 3", "unreachable", ""}}));
    EXPECT_EQ(dialog->GetSymmetryLine()->GetLabel(),
              "Symmetry: mirrored left to right (Corvala with Nerith, Veldane with Austrel).");
    EXPECT_EQ(dialog->GetVerdictLine()->GetLabel(), "2 cells break the symmetry.");
    ASSERT_NE(dialog->GetBreakList(), nullptr);
    EXPECT_EQ(ListRows(dialog->GetBreakList()),
              (Rows{{"3, 1", "5, 1", "terrain"}, {"5, 1", "3, 1", "terrain"}}));

    const struct
    {
        bool mirroredCity;
        SymmetryMode mode;
        const char* verdict; // null: none shown
    } cases[] = {
        {true, SymmetryMode::LeftRight, "The map is symmetric."},
        {true, SymmetryMode::None, nullptr},
        // Quarter turns need a square map: the 7 x 3 map is not checked.
        {true, SymmetryMode::QuarterTurn, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SymmetryModeName(c.mode));
        dialog = Report(Duel(c.mirroredCity), c.mode);
        EXPECT_EQ(dialog->GetBreakList(), nullptr);
        if (!c.verdict) {
            EXPECT_EQ(dialog->GetVerdictLine(), nullptr);
            EXPECT_EQ(dialog->GetSymmetryLine()->GetLabel(),
                      "Symmetry: none chosen, so the map is not checked for one.");
        } else {
            ASSERT_NE(dialog->GetVerdictLine(), nullptr);
            EXPECT_EQ(dialog->GetVerdictLine()->GetLabel(), c.verdict);
        }
    }
}

// The menu command reports the document's map under the document's symmetry; Escape and the
// Close button end the dialog.
TEST_F(MapBalanceDialogTest, TheMenuShowsTheDocumentsMapUnderItsSymmetry)
{
    frame->GetDocument().TakeOver(Duel(false));
    DrawingSymmetry symmetry;
    symmetry.mode = SymmetryMode::LeftRight;
    frame->GetDocument().SetSymmetry(symmetry);
    wxString verdict;
    class ReadVerdict : public wxExpectModalBase<MapBalanceDialog, ReadVerdict>
    {
    public:
        explicit ReadVerdict(wxString& verdict) : verdict(verdict) {}

    protected:
        int OnInvoked(MapBalanceDialog* dialog) const override
        {
            verdict = dialog->GetVerdictLine() ? dialog->GetVerdictLine()->GetLabel() : "";
            return wxID_CANCEL;
        }

    private:
        wxString& verdict;
    };
    wxTEST_DIALOG(Command(CommandId::MapBalance), ReadVerdict(verdict));
    EXPECT_EQ(verdict, "2 cells break the symmetry.");

    for (const bool escape : {true, false}) {
        MapBalanceDialog* dialog = Report(Duel(false), SymmetryMode::None);
        dialog->Show();
        if (escape) {
            wxKeyEvent key(wxEVT_CHAR_HOOK);
            key.m_keyCode = WXK_ESCAPE;
            key.SetEventObject(dialog);
            dialog->HandleWindowEvent(key);
        } else {
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(dialog->FindWindow(wxID_CANCEL));
            dialog->FindWindow(wxID_CANCEL)->HandleWindowEvent(click);
        }
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(dialog)) << escape;
    }
}

} // namespace
