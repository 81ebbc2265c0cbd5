#include "view/tile_palette.h"

#include "model/editor_config.h"
#include "model/map.h"
#include "view/sprite_bank.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/notebook.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int Absent = -1;
using PageTable = std::array<std::array<int, TilePalette::Columns>, TilePalette::Rows>;

// The pages as the user sees them, row by row.
const PageTable TerrainPage = {{
    {0, 167, 90, 150, 1, 2, Absent},
    {60, 30, 39, 3, 16, 226, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
    {300, 301, 302, 303, 304, 305, 306},
    {310, 311, 312, 313, 314, 315, 316},
    {320, 321, 322, 323, 324, 325, 326},
    {330, 331, 332, 333, 334, 335, 336},
    {340, 341, 342, 343, 344, 345, 346},
    {350, 351, 352, 353, 354, 355, 356},
}};

constexpr int Eraser = UnitEraser.GetValue();
const PageTable UnitPage = {{
    {301, 311, 321, 331, 341, Absent, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
    {500, 520, 522, 512, Eraser, Absent, Absent},
    {502, 521, 501, 509, 510, Absent, Absent},
    {503, 523, 511, 524, 504, Absent, Absent},
    {526, 506, 505, 525, 531, 532, Absent},
    {529, 508, 527, 528, 507, 530, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
}};

const PageTable ExtraPage = {{
    {901, 900, 920, 921, 902, Absent, Absent},
    {924, 904, 925, 923, 926, Absent, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
    {946, 986, 1046, 966, 1026, Absent, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
    {Absent, Absent, Absent, Absent, Absent, Absent, Absent},
}};

// The unit page recoloured: every unit moved to the army, everything else kept.
PageTable UnitPageOfArmy(int army)
{
    PageTable page = UnitPage;
    for (auto& row : page)
        for (int& tile : row)
            if (TileId(tile).IsUnit())
                tile += 40 * army;
    return page;
}

// A frame holding the notebook with the three filled pages, drawn with the
// editor's sprites.
class PaletteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        frame = new wxFrame(nullptr, wxID_ANY, "palettes", wxDefaultPosition, wxSize(700, 400));
        notebook = new wxNotebook(frame, 28, wxPoint(340, 0), wxDefaultSize, 0, "notebook");
        palettes[0] =
            new TilePalette(notebook, bank, 29, wxPoint(0, 0), wxSize(222, 310), 0, "panel");
        palettes[1] =
            new TilePalette(notebook, bank, 30, wxDefaultPosition, wxDefaultSize, 0, "panel");
        palettes[2] =
            new TilePalette(notebook, bank, 31, wxDefaultPosition, wxDefaultSize, 0, "panel");
        notebook->AddPage(palettes[0], "Terrain", false);
        notebook->AddPage(palettes[1], "Unit", false);
        notebook->AddPage(palettes[2], "Extra", false);
        notebook->SetSize(palettes[0]->GetSize());
        FillTerrainPalette(*palettes[0]);
        FillUnitPalette(*palettes[1]);
        FillExtraPalette(*palettes[2]);
        frame->Show();
        wxYield();
    }

    void TearDown() override { delete frame; }

    // Presses the left button at a window pixel; true when the palette passed
    // the event on.
    static bool Press(TilePalette* palette, int x, int y)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(palette);
        event.SetId(palette->GetId());
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = true;
        palette->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }

    static void ExpectPage(const TilePalette& palette, const PageTable& expected)
    {
        for (int row = 0; row < TilePalette::Rows; ++row) {
            for (int column = 0; column < TilePalette::Columns; ++column) {
                SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
                const int tile = expected[row][column];
                EXPECT_EQ(palette.IsPresent(column, row), tile != Absent);
                if (tile != Absent) {
                    EXPECT_EQ(palette.GetCell(column, row).GetValue(), tile);
                }
            }
        }
    }

    static void ExpectChosen(const TilePalette& palette, int column, int row)
    {
        EXPECT_EQ(palette.GetChosenColumn(), column);
        EXPECT_EQ(palette.GetChosenRow(), row);
    }

    SpriteBank bank;
    wxFrame* frame = nullptr;
    wxNotebook* notebook = nullptr;
    TilePalette* palettes[3] = {};
};

TEST_F(PaletteTest, PagesOfferTheirTilesAndStartOnTheFirstFilled)
{
    const struct
    {
        int page;
        const PageTable& table;
        int column, row;
        int current;
    } pages[] = {
        {0, TerrainPage, 0, 0, Tiles::Plain},
        {1, UnitPage, 4, 2, NoUnit.GetValue()}, // the eraser is reported as no unit
        {2, ExtraPage, 0, 0, 901},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(testing::Message() << "page " << page.page);
        ExpectPage(*palettes[page.page], page.table);
        ExpectChosen(*palettes[page.page], page.column, page.row);
        EXPECT_EQ(palettes[page.page]->GetCurrentTile().GetValue(), page.current);
    }
}

TEST_F(PaletteTest, SetCellKeepsToTheGridAndFirstFilledCellIsChosen)
{
    TilePalette* fresh =
        new TilePalette(frame, bank, wxID_ANY, wxDefaultPosition, wxSize(222, 310), 0, "panel");
    const struct
    {
        int column, row;
        bool stored;
    } cells[] = {{-1, 0, false}, {7, 0, false}, {0, -1, false}, {0, 9, false},
                 {3, 5, true},   {6, 8, true},  {0, 0, true}};
    for (const auto& cell : cells)
        EXPECT_EQ(fresh->SetCell(cell.column, cell.row, 520), cell.stored)
            << cell.column << "," << cell.row;
    ExpectChosen(*fresh, 3, 5);
    EXPECT_FALSE(fresh->SelectCell(1, 1)); // absent
    EXPECT_FALSE(fresh->SelectCell(7, 0));
    ExpectChosen(*fresh, 3, 5);
}

// Cell (c, r)'s sprite covers window pixels (5 + 31c .. 20 + 31c, 12 + 31r .. 27 + 31r);
// the margins left of and above the grid belong to column 0 and row 0.
TEST_F(PaletteTest, PressesChooseTheCellUnderThePointer)
{
    const struct
    {
        int page;
        int x, y;
        int column, row; // Absent: the chosen cell stays (1, 3)
    } presses[] = {
        {0, 2, 3, 0, 0}, // margins
        {0, 0, 0, 0, 0},
        {0, 5, 12, 0, 0},
        {0, 20, 27, 0, 0},
        {0, 36, 12, 1, 0},
        {0, 191, 260, 6, 8},
        {0, 206, 275, 6, 8},
        {0, 67, 105, 2, 3},          // a property on the terrain page is simply chosen
        {0, 21, 12, Absent, Absent}, // the gaps between sprites
        {0, 35, 20, Absent, Absent},
        {0, 10, 28, Absent, Absent},
        {0, 10, 42, Absent, Absent},
        {0, 191, 12, Absent, Absent}, // absent cells
        {0, 10, 74, Absent, Absent},
        {0, 222, 12, Absent, Absent}, // beyond the grid
        {0, 10, 291, Absent, Absent},
        {0, 5000, 5000, Absent, Absent},
        {0, -1, -1, Absent, Absent}, // outside the window
        {0, -20, 20, Absent, Absent},
        {0, 10, -5, Absent, Absent},
        {0, -40, 12, Absent, Absent},
        {0, -100000, -100000, Absent, Absent},
        {2, 36, 43, 1, 1},
        {2, 129, 105, 4, 3},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(testing::Message() << "press at " << press.x << "," << press.y);
        TilePalette* palette = palettes[press.page];
        ASSERT_TRUE(palette->SelectCell(1, 3));
        EXPECT_TRUE(Press(palette, press.x, press.y));
        if (press.column == Absent)
            ExpectChosen(*palette, 1, 3);
        else
            ExpectChosen(*palette, press.column, press.row);
    }
}

TEST_F(PaletteTest, ArmyButtonsRecolourTheUnitsAndKeepTheChosenCell)
{
    TilePalette* units = palettes[1];
    EXPECT_TRUE(Press(units, 36, 74)); // 520
    ExpectChosen(*units, 1, 2);
    EXPECT_EQ(units->GetCurrentTile().GetValue(), 520);

    const struct
    {
        int button;
        int army;
    } buttons[] = {{4, 4}, {1, 1}, {3, 3}, {0, 0}, {2, 2}};
    for (const auto& press : buttons) {
        SCOPED_TRACE(testing::Message() << "army " << press.army);
        EXPECT_TRUE(Press(units, 5 + 31 * press.button, 12));
        ExpectPage(*units, UnitPageOfArmy(press.army));
        ExpectChosen(*units, 1, 2);
        EXPECT_EQ(units->GetCurrentTile().GetValue(), 520 + 40 * press.army);
    }

    // With the eraser chosen the buttons still recolour, and the eraser stays.
    EXPECT_TRUE(Press(units, 129, 74));
    EXPECT_TRUE(Press(units, 129, 12));
    ExpectPage(*units, UnitPageOfArmy(4));
    ExpectChosen(*units, 4, 2);
    EXPECT_EQ(units->GetCurrentTile(), NoUnit);

    // Armies that units cannot have change nothing.
    for (int army : {5, -1, 100}) {
        units->SetArmy(army);
        ExpectPage(*units, UnitPageOfArmy(4));
    }
}

TEST_F(PaletteTest, SelectTileFindsTheCellOfferingTheTile)
{
    const struct
    {
        int page;
        int tile;
        bool found;
        int column, row; // Absent: the chosen cell stays (1, 3)
    } cases[] = {
        {0, 211, true, 4, 0}, // a Road variant finds Road
        {0, 1, true, 4, 0},
        {0, 356, true, 6, 8},
        {0, 350, true, 0, 8},
        {0, 226, true, 5, 1},
        {0, NoTerrain.GetValue(), false, Absent, Absent},
        {0, 520, false, Absent, Absent},
        {0, -1, false, Absent, Absent},
        {2, 981, true, 1, 1}, // a piece of structure 904 finds its anchor
        {2, 1026, true, 4, 3},
        {2, 923, true, 3, 1},
        {2, 1200, false, Absent, Absent},
        {1, NoUnit.GetValue(), true, 4, 2}, // looked for as the eraser
        {1, 331, true, 3, 0},
        {1, 351, false, Absent, Absent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", tile " << c.tile);
        TilePalette* palette = palettes[c.page];
        ASSERT_TRUE(palette->SelectCell(1, 3));
        EXPECT_EQ(palette->SelectTile(c.tile), c.found);
        if (c.found)
            ExpectChosen(*palette, c.column, c.row);
        else
            ExpectChosen(*palette, 1, 3);
    }
}

TEST_F(PaletteTest, SelectTileOfAUnitRecoloursThePageFirst)
{
    TilePalette* units = palettes[1];
    EXPECT_TRUE(units->SelectTile(547)); // 507 of army 1
    ExpectPage(*units, UnitPageOfArmy(1));
    ExpectChosen(*units, 4, 6);
    EXPECT_EQ(units->GetCurrentTile().GetValue(), 547);

    // A unit the page does not offer still recolours it; nothing else changes.
    EXPECT_FALSE(units->SelectTile(513 + 40 * 3));
    ExpectPage(*units, UnitPageOfArmy(3));
    ExpectChosen(*units, 4, 6);
    EXPECT_EQ(units->GetCurrentTile().GetValue(), 627);
}

TEST_F(PaletteTest, PressesOnCellsReportAChoice)
{
    const struct
    {
        int page;
        int x, y;
        bool chosen;
    } presses[] = {
        {2, 36, 43, true},   // a cell
        {0, 67, 105, true},  // a property on the terrain page
        {1, 129, 12, true},  // an army button
        {0, 21, 12, false},  // a gap chooses nothing
        {0, 222, 12, false}, // nor does a press beyond the grid
    };
    int chosen = 0;
    for (TilePalette* palette : palettes)
        palette->SetOnChosen([&chosen] { ++chosen; });
    for (const auto& press : presses) {
        SCOPED_TRACE(testing::Message() << "press at " << press.x << "," << press.y);
        chosen = 0;
        EXPECT_TRUE(Press(palettes[press.page], press.x, press.y));
        EXPECT_EQ(chosen, press.chosen ? 1 : 0);
    }
}

} // namespace

namespace {

// How far apart two colours are, in the largest of their channel differences.
int Contrast(const wxImage& image, int x, int y, const wxColour& other)
{
    return std::max({std::abs(image.GetRed(x, y) - other.Red()),
                     std::abs(image.GetGreen(x, y) - other.Green()),
                     std::abs(image.GetBlue(x, y) - other.Blue())});
}

// Every tile of every page stands out from the page's background in every
// tileset: the pixels around its sprite (left, right and below; tall sprites
// cover the top, and a few reach sideways over some of them) are clearly not
// the background.
TEST_F(PaletteTest, TilesStandOutFromThePageInEveryTileset)
{
    const wxColour background = palettes[0]->GetBackgroundColour();
    for (int tileset = 0; tileset < 6; ++tileset) {
        for (int page = 0; page < 3; ++page) {
            TilePalette* palette = palettes[page];
            palette->SetTileset(tileset);
            wxBitmap bitmap(222, 310, 24); // the page as the main window sizes it
            {
                wxMemoryDC dc(bitmap);
                dc.SetBackground(wxBrush(background));
                dc.Clear();
                palette->Draw(dc);
            }
            const wxImage image = bitmap.ConvertToImage();
            for (int column = 0; column < TilePalette::Columns; ++column) {
                for (int row = 0; row < TilePalette::Rows; ++row) {
                    if (!palette->IsPresent(column, row))
                        continue;
                    SCOPED_TRACE(testing::Message() << "tileset " << tileset << ", page " << page
                                                    << ", cell " << column << "," << row);
                    const int x = 5 + 31 * column, y = 12 + 31 * row;
                    int faint = 0;
                    for (int i = 0; i < 16; ++i) {
                        faint += Contrast(image, x - 1, y + i, background) < 64;
                        faint += Contrast(image, x + 16, y + i, background) < 64;
                        faint += Contrast(image, x + i, y + 16, background) < 64;
                    }
                    EXPECT_LT(faint, 8);
                }
            }
        }
    }
}

} // namespace
