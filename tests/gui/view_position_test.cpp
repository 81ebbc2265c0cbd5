// Which cell the map view takes the pointer to be on, and how the keys move
// the view: pixels just outside the map, the arrows and the page keys, and the
// status bar's position, which follows both.
#include "ui/main_frame.h"

#include "model/cell_size.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "model/tile_id.h"
#include "view/draw_panel.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/statusbr.h>

#include <string>

namespace {

class ViewPositionTest : public FrameInFolderTest
{
protected:
    void SetUp() override
    {
        EnterFreshFolder();
        // Larger than the screen at every zoom, so that the view scrolls both ways.
        TheEditorConfig().defaultWidth = 200;
        TheEditorConfig().defaultHeight = 150;
        frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
        frame->Show();
        Yield();
        view = frame->GetView();
    }

    // A key as the toolkit delivers it: the key-down event and, where nothing
    // took that, the character event, which the scrolled window handles.
    void PressKey(int code)
    {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.SetEventObject(view);
        down.m_keyCode = code;
        if (view->GetEventHandler()->ProcessEvent(down))
            return;
        wxKeyEvent character(wxEVT_CHAR);
        character.SetEventObject(view);
        character.m_keyCode = code;
        view->GetEventHandler()->ProcessEvent(character);
    }

    void Pointer(wxEventType type, int x, int y, bool leftDown = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(view);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = leftDown;
        view->GetEventHandler()->ProcessEvent(event);
    }

    std::string Position() { return frame->GetStatusBar()->GetStatusText(1).ToStdString(); }

    static std::string Position(int column, int row)
    {
        return "X: " + std::to_string(column + 1) + ", Y: " + std::to_string(row + 1);
    }

    DrawPanel* view = nullptr;
};

// A pixel less than a cell left of or above the map is on its first column or
// row, for the tools and the status bar alike.
TEST_F(ViewPositionTest, PixelsJustOutsideTheMapAreOnItsEdgeCells)
{
    const struct
    {
        int x, y;
        int column, row;
    } cases[] = {{136, -7, 8, 0}, {-15, 40, 0, 2}, {-1, -1, 0, 0}, {-16, 40, -1, 2}};
    for (const auto& c : cases) {
        Pointer(wxEVT_MOTION, c.x, c.y);
        EXPECT_EQ(Position(), Position(c.column, c.row)) << c.x << "," << c.y;
    }

    // A Pencil stroke dragged out over the top edge paints the cell below the pointer.
    Map& map = frame->GetMap();
    map.Fill(Tiles::Wood);
    Pointer(wxEVT_LEFT_DOWN, 136, 20, true);
    Pointer(wxEVT_MOTION, 136, -7, true);
    Pointer(wxEVT_LEFT_UP, 136, -7);
    for (int x = 7; x <= 9; ++x)
        for (int y = 0; y <= 2; ++y)
            EXPECT_EQ(map.GetTerrain(x, y), x == 8 && y < 2 ? Tiles::Plain : Tiles::Wood)
                << x << "," << y;
}

// Each arrow moves the view by one cell at the zoom and stops at the ends; the
// status bar names the cell that comes under the pointer, and stays empty once
// the pointer has left.
TEST_F(ViewPositionTest, ArrowsScrollACellAtEveryZoom)
{
    for (const int zoom : {50, 100, 200, 300, 400}) {
        SCOPED_TRACE(zoom);
        ASSERT_TRUE(frame->SetZoom(zoom, wxPoint(0, 0)));
        const int cell = CellSize * zoom / 100;
        view->Scroll(10 * cell, 10 * cell);
        Pointer(wxEVT_MOTION, cell / 2, cell / 2);
        ASSERT_EQ(Position(), Position(10, 10));
        const struct
        {
            int key;
            int column, row;
        } steps[] = {{WXK_RIGHT, 11, 10}, {WXK_DOWN, 11, 11}, {WXK_LEFT, 10, 11}, {WXK_UP, 10, 10}};
        for (const auto& step : steps) {
            PressKey(step.key);
            EXPECT_EQ(view->GetViewStart(), wxPoint(step.column * cell, step.row * cell));
            EXPECT_EQ(Position(), Position(step.column, step.row));
        }

        view->Scroll(3, 5);
        PressKey(WXK_LEFT);
        PressKey(WXK_UP);
        EXPECT_EQ(view->GetViewStart(), wxPoint(0, 0));
        const wxSize end = view->GetVirtualSize() - view->GetClientSize();
        view->Scroll(end.x - 3, end.y - 5);
        PressKey(WXK_RIGHT);
        PressKey(WXK_DOWN);
        EXPECT_EQ(view->GetViewStart(), wxPoint(end.x, end.y));
    }

    Pointer(wxEVT_LEAVE_WINDOW, 8, 8);
    PressKey(WXK_UP);
    EXPECT_EQ(Position(), "");
}

// Page Down and Page Up move the view by its height, and the status bar follows.
TEST_F(ViewPositionTest, PageKeysScrollAPage)
{
    view->Scroll(0, 0);
    Pointer(wxEVT_MOTION, 8, 8);
    ASSERT_EQ(Position(), Position(0, 0));
    const int page = view->GetClientSize().y;
    PressKey(WXK_PAGEDOWN);
    EXPECT_EQ(view->GetViewStart(), wxPoint(0, page));
    EXPECT_EQ(Position(), Position(0, (page + 8) / CellSize));
    PressKey(WXK_PAGEUP);
    EXPECT_EQ(view->GetViewStart(), wxPoint(0, 0));
    EXPECT_EQ(Position(), Position(0, 0));
}

} // namespace
