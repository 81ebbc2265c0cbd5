// Symmetric drawing in the window: the Symmetry submenu, its mark in the
// status bar and the settings, the army pairs, the axes and the previews.
#include "ui/main_frame.h"

#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/army_pairs_dialog.h"
#include "ui/command_table.h"
#include "view/draw_panel.h"
#include "view/pasted_images.h"
#include "view/symmetry_axes.h"
#include "view/tile_palette.h"
#include "view/view_zoom.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <set>
#include <utility>
#include <vector>

namespace {

Map Plains(int width, int height)
{
    Map map(width, height);
    map.Fill(Tiles::Plain);
    return map;
}

// A 6 x 6 map of plains, drawn with woods.
class SymmetricDrawingTest : public FrameInFolderTest
{
protected:
    void SetUp() override
    {
        FrameInFolderTest::SetUp();
        view = frame->GetView();
        UseMap(Plains(6, 6));
        frame->GetNotebook()->SetSelection(0);
        frame->GetPalette(0)->SelectTile(Tiles::Wood);
    }

    // A map put in place as a test's starting point, with no step of its own.
    void UseMap(const Map& map)
    {
        frame->GetMap() = map;
        view->Refresh(false);
    }

    void Mouse(wxEventType type, int cellX, int cellY, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetEventObject(view);
        event.SetPosition(wxPoint(cellX * 16 + 8, cellY * 16 + 8));
        event.m_leftDown = leftDown;
        view->GetEventHandler()->ProcessEvent(event);
    }

    // The cells whose terrain is not plain.
    std::set<Cell> Drawn() const
    {
        std::set<Cell> cells;
        const Map& map = frame->GetMap();
        for (int x = 0; x < map.GetWidth(); ++x)
            for (int y = 0; y < map.GetHeight(); ++y)
                if (map.GetTerrain(x, y) != Tiles::Plain)
                    cells.insert({x, y});
        return cells;
    }

    std::size_t UndoSteps() const { return frame->GetHistory().GetUndoStack().size(); }

    bool MenuItemEnabled(int id)
    {
        frame->GetMenuBar()->UpdateMenus();
        return frame->GetMenuBar()->FindItem(id)->IsEnabled();
    }

    DrawPanel* view = nullptr;
};

struct ModeCase
{
    int command;
    SymmetryMode mode;
    const char* statusText;
    // The images of cells (0, 0) and (1, 0) on a 6 x 6 map.
    std::set<Cell> images;
};

const ModeCase modeCases[] = {
    {CommandId::SymmetryLeftRight,
     SymmetryMode::LeftRight,
     "Symmetry: Mirror Left-Right",
     {{5, 0}, {4, 0}}},
    {CommandId::SymmetryTopBottom,
     SymmetryMode::TopBottom,
     "Symmetry: Mirror Top-Bottom",
     {{0, 5}, {1, 5}}},
    {CommandId::SymmetryBoth,
     SymmetryMode::Both,
     "Symmetry: Mirror Both Ways",
     {{5, 0}, {4, 0}, {0, 5}, {1, 5}, {5, 5}, {4, 5}}},
    {CommandId::SymmetryHalfTurn,
     SymmetryMode::HalfTurn,
     "Symmetry: Turn Half Way",
     {{5, 5}, {4, 5}}},
    {CommandId::SymmetryQuarterTurn,
     SymmetryMode::QuarterTurn,
     "Symmetry: Turn by Quarters",
     {{5, 0}, {5, 1}, {5, 5}, {4, 5}, {0, 5}, {0, 4}}},
};

std::set<Cell> WithStroke(std::set<Cell> images)
{
    images.insert({0, 0});
    images.insert({1, 0});
    return images;
}

// Each mode, chosen from its menu item, marks the item and the status bar;
// a Pencil stroke and a Paste then draw their images too, each as one step
// that one Undo takes back whole. None puts the bar back as it was.
TEST_F(SymmetricDrawingTest, APencilStrokeAndAPasteDrawTheirImagesInEachMode)
{
    ASSERT_EQ(frame->GetStatusBar()->GetFieldsCount(), 3);
    for (const ModeCase& c : modeCases) {
        SCOPED_TRACE(c.statusText);
        UseMap(Plains(6, 6));
        Command(c.command);
        EXPECT_EQ(frame->GetDocument().GetSymmetry().mode, c.mode);
        frame->GetMenuBar()->UpdateMenus();
        EXPECT_TRUE(frame->GetMenuBar()->IsChecked(c.command));
        EXPECT_FALSE(frame->GetMenuBar()->IsChecked(CommandId::SymmetryNone));
        ASSERT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(3), c.statusText);

        frame->SelectTool(EditTool::Pencil);
        const std::size_t steps = UndoSteps();
        Mouse(wxEVT_LEFT_DOWN, 0, 0, true);
        Mouse(wxEVT_MOTION, 1, 0, true);
        Mouse(wxEVT_LEFT_UP, 1, 0, false);
        EXPECT_EQ(Drawn(), WithStroke(c.images));
        EXPECT_EQ(UndoSteps(), steps + 1);
        Command(wxID_UNDO);
        EXPECT_EQ(Drawn(), std::set<Cell>());

        // The two woods copied from the middle of the map land at the view's
        // first cell and are repeated where the stroke's were.
        UseMap(Plains(6, 6));
        frame->GetMap().SetTerrain(2, 2, Tiles::Wood, true);
        frame->GetMap().SetTerrain(3, 2, Tiles::Wood, true);
        frame->SelectTool(EditTool::SelectionTool);
        Mouse(wxEVT_LEFT_DOWN, 2, 2, true);
        Mouse(wxEVT_MOTION, 3, 2, true);
        Mouse(wxEVT_LEFT_UP, 3, 2, false);
        Command(wxID_COPY);
        Command(CommandId::CancelSelection);
        const std::set<Cell> copied = Drawn();
        const std::size_t beforePaste = UndoSteps();
        Command(wxID_PASTE);
        Command(CommandId::CancelSelection);
        std::set<Cell> expected = WithStroke(c.images);
        expected.insert(copied.begin(), copied.end());
        EXPECT_EQ(Drawn(), expected);
        EXPECT_EQ(UndoSteps(), beforePaste + 1);
        Command(wxID_UNDO);
        EXPECT_EQ(Drawn(), copied);
    }
    Command(CommandId::SymmetryNone);
    EXPECT_EQ(frame->GetDocument().GetSymmetry().mode, SymmetryMode::None);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 3);
}

// Turn by Quarters needs a square map: greyed out on any other, and a map
// that stops being square while it is chosen ends it, with a word why.
TEST_F(SymmetricDrawingTest, TurnByQuartersIsForSquareMapsOnly)
{
    EXPECT_TRUE(MenuItemEnabled(CommandId::SymmetryQuarterTurn));
    Command(CommandId::SymmetryQuarterTurn);
    ASSERT_EQ(frame->GetDocument().GetSymmetry().mode, SymmetryMode::QuarterTurn);

    Map wider = frame->GetMap();
    wider.Resize(7, 6);
    frame->GetDocument().TakeOver(std::move(wider));
    EXPECT_EQ(frame->GetDocument().GetSymmetry().mode, SymmetryMode::None);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 3);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Turn by Quarters needs a square map: the drawing is no longer symmetric.");
    EXPECT_FALSE(MenuItemEnabled(CommandId::SymmetryQuarterTurn));
    EXPECT_TRUE(MenuItemEnabled(CommandId::SymmetryHalfTurn));

    // Any other mode stays with a map of any shape.
    Command(CommandId::SymmetryHalfTurn);
    frame->GetDocument().TakeOver(Map(5, 9));
    EXPECT_EQ(frame->GetDocument().GetSymmetry().mode, SymmetryMode::HalfTurn);
}

// Army Pairs sets whose the images of a property are; a text that does not
// read is refused with its reason and changes nothing.
TEST_F(SymmetricDrawingTest, ArmyPairsChooseTheImagesOwners)
{
    Command(CommandId::SymmetryLeftRight);
    auto set = [](const char* text) {
        return [text](ArmyPairsDialog* d) { d->GetPairsText()->SetValue(text); };
    };
    wxTEST_DIALOG(Command(CommandId::EditArmyPairs), Press<ArmyPairsDialog>(wxID_OK, set("0:2")));
    EXPECT_EQ(frame->GetDocument().GetSymmetry().pairs.ToText(), "0:2");
    EXPECT_EQ(frame->GetDocument().GetSymmetry().mode, SymmetryMode::LeftRight);

    wxTEST_DIALOG(Command(CommandId::EditArmyPairs),
                  Press<ArmyPairsDialog>(wxID_CANCEL, [](ArmyPairsDialog* d) {
                      EXPECT_EQ(d->GetPairsText()->GetValue(), "0:2");
                      d->GetPairsText()->SetValue("0:1,1:3");
                      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                      wxTEST_DIALOG(d->GetEventHandler()->ProcessEvent(ok),
                                    wxExpectModal<wxMessageDialog>(wxID_OK).Describe(
                                        "These pairs cannot be used: An army is in more than "
                                        "one pair."));
                      EXPECT_EQ(d->GetReturnCode(), 0); // still open for another try
                  }));
    EXPECT_EQ(frame->GetDocument().GetSymmetry().pairs.ToText(), "0:2");

    frame->GetNotebook()->SetSelection(0);
    frame->GetPalette(0)->SelectTile(Tiles::Property(0, 1));
    frame->SelectTool(EditTool::Pencil);
    Mouse(wxEVT_LEFT_DOWN, 1, 2, true);
    Mouse(wxEVT_LEFT_UP, 1, 2, false);
    EXPECT_EQ(frame->GetMap().GetTerrain(1, 2), Tiles::Property(0, 1));
    EXPECT_EQ(frame->GetMap().GetTerrain(4, 2), Tiles::Property(2, 1));
}

// The mode and the pairs chosen are there again after a restart.
TEST_F(SymmetricDrawingTest, TheSymmetryIsKeptAcrossARestart)
{
    Command(CommandId::SymmetryBoth);
    wxTEST_DIALOG(Command(CommandId::EditArmyPairs),
                  Press<ArmyPairsDialog>(wxID_OK, [](ArmyPairsDialog* d) {
                      d->GetPairsText()->SetValue("1:2,3:0:1:2");
                  }));
    frame->GetMap().SetModified(false);
    frame->Close(false);
    Yield();
    frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
    frame->Show();
    Yield();
    EXPECT_EQ(frame->GetDocument().GetSymmetry().mode, SymmetryMode::Both);
    EXPECT_EQ(frame->GetDocument().GetSymmetry().pairs.ToText(), "1:2,3:0:1:2");
    frame->GetMenuBar()->UpdateMenus();
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(CommandId::SymmetryBoth));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(3), "Symmetry: Mirror Both Ways");
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A Line's preview and a floating pasted part show their images too, before
// anything is placed; the axes stay out of the picture the view keeps.
TEST_F(SymmetricDrawingTest, PreviewsShowTheImagesAndTheAxesStayOutOfTheKeptPicture)
{
    frame->GetDocument().TakeOver(Plains(30, 20));
    Command(CommandId::SymmetryLeftRight);
    frame->SelectTool(EditTool::Line);
    Mouse(wxEVT_LEFT_DOWN, 1, 1, true);
    Mouse(wxEVT_MOTION, 3, 1, true);
    EXPECT_EQ(Drawn(), std::set<Cell>());
    std::set<Cell> previewed;
    for (const ImagePlacement& image : view->GetPreviewImages()) {
        previewed.insert(image.cell);
        EXPECT_EQ(image.tile, Tiles::Wood);
    }
    EXPECT_EQ(previewed, std::set<Cell>({{28, 1}, {27, 1}, {26, 1}}));
    Mouse(wxEVT_LEFT_UP, 3, 1, false);
    EXPECT_TRUE(view->GetPreviewImages().empty());
    EXPECT_EQ(Drawn(), std::set<Cell>({{1, 1}, {2, 1}, {3, 1}, {28, 1}, {27, 1}, {26, 1}}));

    // Three by three woods, pasted at the top left: the preview draws them
    // across the axis, and the map has them only once the part is dropped.
    frame->GetDocument().TakeOver(Plains(30, 20));
    for (int x = 4; x < 7; ++x)
        for (int y = 3; y < 6; ++y)
            frame->GetMap().SetTerrain(x, y, Tiles::Wood, true);
    frame->SelectTool(EditTool::SelectionTool);
    Mouse(wxEVT_LEFT_DOWN, 4, 3, true);
    Mouse(wxEVT_MOTION, 6, 5, true);
    Mouse(wxEVT_LEFT_UP, 6, 5, false);
    Command(wxID_COPY);
    Command(CommandId::CancelSelection);
    Command(wxID_PASTE);
    PixelBuffer preview;
    preview.Reset(0, 0, 30 * 16, 20 * 16);
    PixelTileTarget target(preview, view->GetBank().GetPixels());
    DrawPastedImages(target, wxRect(0, 0, 30 * 16, 20 * 16), frame->GetMap(),
                     frame->GetDocument().GetSelection(), frame->GetDocument().GetSymmetry());
    std::set<Cell> drawn;
    for (int y = 0; y < preview.height; ++y)
        for (int x = 0; x < preview.width; ++x)
            if (preview.rgb[y * preview.width + x] != preview.rgb[0])
                drawn.insert({x / 16, y / 16});
    std::set<Cell> images;
    for (int x = 27; x < 30; ++x)
        for (int y = 0; y < 3; ++y)
            images.insert({x, y});
    EXPECT_EQ(drawn, images);
    EXPECT_EQ(frame->GetMap().GetTerrain(28, 1), Tiles::Plain);
    Command(CommandId::CancelSelection);
    EXPECT_EQ(frame->GetMap().GetTerrain(28, 1), Tiles::Wood);

    // The axes stay out of the picture the view keeps of the map.
    Command(CommandId::SymmetryBoth);
    for (const int zoom : {100, 300, 50}) {
        SCOPED_TRACE(zoom);
        frame->SetZoom(zoom, wxPoint(0, 0));
        view->Update();
        PixelBuffer shown;
        int viewX = 0, viewY = 0;
        view->CalcUnscrolledPosition(0, 0, &viewX, &viewY);
        view->ComposeView(wxRect(wxPoint(viewX, viewY), view->GetClientSize()), shown);
        for (const wxRect& line : SymmetryAxisLines(SymmetryMode::Both, 30, 20, zoom)) {
            const wxRect inView =
                line.Intersect(wxRect(wxPoint(viewX, viewY), view->GetClientSize()));
            if (inView.IsEmpty())
                continue;
            const uint32_t pixel = shown.rgb[(inView.y - viewY) * shown.width + inView.x - viewX];
            EXPECT_NE(wxColour(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF), AxisLight);
        }
        if (zoom == 100) {
            EXPECT_EQ(view->GetComposed().rgb, MapPictureInView(view, frame->GetMap()).rgb);
        }
    }
}

// The axes as the view's paint draws them, at every zoom: a light line one
// pixel wide between two dark ones, in whole pixels, down and across the
// middle of the map (through the middle cell of an odd side), and no further
// than the map.
TEST(SymmetryAxesTest, ALightLineBetweenDarkOnesDownAndAcrossTheMiddle)
{
    const struct
    {
        SymmetryMode mode;
        int width, height, zoom;
        std::vector<wxRect> lines;
    } cases[] = {
        {SymmetryMode::None, 8, 6, 100, {}},
        {SymmetryMode::LeftRight, 8, 6, 100, {{64, 0, 1, 96}}},
        {SymmetryMode::TopBottom, 8, 5, 100, {{0, 40, 128, 1}}},
        {SymmetryMode::Both, 7, 6, 200, {{112, 0, 1, 192}, {0, 96, 224, 1}}},
        {SymmetryMode::HalfTurn, 8, 6, 50, {{32, 0, 1, 48}, {0, 24, 64, 1}}},
        {SymmetryMode::QuarterTurn, 6, 6, 400, {{192, 0, 1, 384}, {0, 192, 384, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SymmetryModeName(c.mode));
        EXPECT_EQ(SymmetryAxisLines(c.mode, c.width, c.height, c.zoom), c.lines);
        const wxSize size(ViewOfMap(c.width * 16, c.zoom) + 4,
                          ViewOfMap(c.height * 16, c.zoom) + 4);
        wxBitmap bitmap(size, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            DrawSymmetryAxes(dc, c.mode, c.width, c.height, c.zoom);
        }
        const wxImage drawn = bitmap.ConvertToImage();
        int light = 0, dark = 0, other = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const wxColour pixel = At(drawn, x, y);
                light += pixel == AxisLight;
                dark += pixel == AxisDark;
                other += pixel != AxisLight && pixel != AxisDark && pixel != *wxWHITE;
            }
        int expectedLight = 0, expectedDark = 0;
        for (const wxRect& line : c.lines) {
            expectedLight += line.width * line.height;
            expectedDark += 2 * (line.width * line.height);
            EXPECT_EQ(At(drawn, line.x + line.width / 2, line.y + line.height / 2), AxisLight);
        }
        if (c.lines.size() == 2) {
            // Where they cross, the light lines go over the dark edges.
            expectedDark -= 8;
            expectedLight -= 1;
        }
        EXPECT_EQ(light, expectedLight);
        EXPECT_EQ(dark, expectedDark);
        EXPECT_EQ(other, 0);
    }
}

} // namespace
