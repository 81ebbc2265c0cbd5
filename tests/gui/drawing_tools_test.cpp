// Drawing on the map view with synthetic mouse events, through the main window.
#include "ui/main_frame.h"

#include "model/app_identity.h"
#include "model/editor_config.h"
#include "render/map_painter.h"
#include "view/draw_panel.h"
#include "view/tile_palette.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace {

class DrawingToolsGuiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitAppIdentity();
        TheEditorConfig() = EditorConfig{};
        frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
        frame->Show();
        Yield();
        view = frame->GetView();
        frame->GetNotebook()->SetSelection(0);
        frame->GetPalette(0)->SelectTile(Tiles::Wood);
        before = Terrain();
        // Under a loaded X server the view may be mapped late: wait (with a
        // deadline) until it has painted once, so that its kept picture exists.
        const wxLongLong deadline = wxGetLocalTimeMillis() + 5000;
        do {
            view->Refresh(false);
            view->Update();
            Yield();
        } while (view->GetComposed().width == 0 && wxGetLocalTimeMillis() < deadline);
    }

    void TearDown() override
    {
        frame->GetMap().SetModified(false);
        frame->Destroy();
        Yield();
        TheEditorConfig() = EditorConfig{};
    }

    // A mouse event on the view at a window position.
    void Mouse(wxEventType type, int x, int y, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetEventObject(view);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = leftDown;
        view->GetEventHandler()->ProcessEvent(event);
    }
    void Press(int x, int y) { Mouse(wxEVT_LEFT_DOWN, x, y, true); }
    void Drag(int x, int y) { Mouse(wxEVT_MOTION, x, y, true); }
    void Release(int x, int y) { Mouse(wxEVT_LEFT_UP, x, y, false); }

    // The terrain, column by column.
    std::vector<std::vector<int>> Terrain()
    {
        const Map& map = frame->GetMap();
        std::vector<std::vector<int>> cells(map.GetWidth(), std::vector<int>(map.GetHeight()));
        for (int x = 0; x < map.GetWidth(); ++x)
            for (int y = 0; y < map.GetHeight(); ++y)
                cells[x][y] = map.GetTerrain(x, y).GetValue();
        return cells;
    }
    std::vector<std::vector<int>> With(std::initializer_list<Cell> cells, int tile)
    {
        std::vector<std::vector<int>> expected = before;
        for (const Cell c : cells)
            expected[c.x][c.y] = tile;
        return expected;
    }
    // Whether the picture the view keeps, once the pending redraws are done,
    // is the map's: the edits refreshed every area they changed.
    bool ViewShowsTheMap()
    {
        view->Update();
        return view->GetComposed().rgb == MapPictureInView(view, frame->GetMap()).rgb;
    }
    size_t UndoSteps() { return frame->GetHistory().GetUndoStack().size(); }

    MainFrame* frame = nullptr;
    DrawPanel* view = nullptr;
    std::vector<std::vector<int>> before;
};

TEST_F(DrawingToolsGuiTest, APencilStrokeDrawsUnderThePointerAsOneUndoStep)
{
    ASSERT_EQ(view->GetTool(), EditTool::Pencil);
    Mouse(wxEVT_MOTION, 5, 5, false);
    Press(5, 5);
    Drag(21, 6);
    Drag(37, 20);
    Release(37, 20);
    Mouse(wxEVT_MOTION, 60, 60, false); // after the stroke: nothing
    EXPECT_EQ(Terrain(), With({{0, 0}, {1, 0}, {2, 1}}, Tiles::Wood));
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_FALSE(view->IsDragging());
    EXPECT_TRUE(frame->GetMap().IsModified());
    EXPECT_TRUE(ViewShowsTheMap());
}

TEST_F(DrawingToolsGuiTest, ALineChangesTheMapOnlyOnTheRelease)
{
    frame->SelectTool(EditTool::Line);
    Mouse(wxEVT_MOTION, 8, 40, false);
    Press(8, 40);
    Drag(40, 40);
    Drag(72, 42);
    EXPECT_EQ(Terrain(), before); // only the preview on the window
    EXPECT_EQ(view->GetAffectedCells().size(), 5u);
    EXPECT_EQ(UndoSteps(), 0u);
    Release(72, 42);
    EXPECT_EQ(Terrain(), With({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}, Tiles::Wood));
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_TRUE(view->GetAffectedCells().empty());
    EXPECT_TRUE(ViewShowsTheMap());
}

// A Line's preview and the drawn cursor go over the kept picture on the
// window and leave it as it was: neither the pointer's moves nor the preview
// have a map cell composed anew, not even when the gesture is cut short.
TEST_F(DrawingToolsGuiTest, PreviewsAndTheCursorComposeNoMapCells)
{
    ASSERT_TRUE(TheEditorConfig().drawCursor);
    frame->SelectTool(EditTool::Line);
    Mouse(wxEVT_MOTION, 8, 40, false);
    view->Update();
    view->ResetPaintCounts();
    for (int x = 8; x <= 72; x += 16)
        Mouse(wxEVT_MOTION, x, 40 + x / 8, false);
    view->Update();
    EXPECT_GT(view->GetPaintedArea(), 0) << "the cursor was erased";
    EXPECT_EQ(view->GetComposedArea(), 0) << "hovering";

    Press(8, 40);
    Drag(40, 40);
    Drag(72, 42);
    view->Update();
    EXPECT_EQ(view->GetComposedArea(), 0) << "dragging a preview";
    ASSERT_EQ(view->GetAffectedCells().size(), 5u);

    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    lost.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(lost);
    view->Update();
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(view->GetComposedArea(), 0);
    EXPECT_EQ(Terrain(), before);
}

TEST_F(DrawingToolsGuiTest, GesturesThatLoseTheWindowTheButtonOrTheFocusEndCleanly)
{
    // A line dragged out of the view is dropped.
    frame->SelectTool(EditTool::Line);
    Press(8, 8);
    Drag(60, 8);
    Mouse(wxEVT_LEAVE_WINDOW, 600, 8, true);
    EXPECT_FALSE(view->IsDragging());
    Release(600, 8);
    EXPECT_EQ(Terrain(), before);

    // A square whose view loses the focus is dropped too.
    frame->SelectTool(EditTool::Square);
    Press(8, 8);
    Drag(60, 60);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, view->GetId());
    view->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(view->IsDragging());
    Release(60, 60);
    EXPECT_EQ(Terrain(), before);
    EXPECT_EQ(UndoSteps(), 0u);

    // A pencil stroke whose button came up outside the view ends at the next
    // event inside it, keeping what it drew.
    frame->SelectTool(EditTool::Pencil);
    Press(8, 8);
    Mouse(wxEVT_LEAVE_WINDOW, 600, 8, true);
    EXPECT_TRUE(view->IsDragging());
    Mouse(wxEVT_ENTER_WINDOW, 40, 40, false);
    EXPECT_FALSE(view->IsDragging());
    Mouse(wxEVT_MOTION, 40, 40, false);
    EXPECT_EQ(Terrain(), With({{0, 0}}, Tiles::Wood));
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(DrawingToolsGuiTest, ThePaintBucketFillsOnThePress)
{
    frame->SelectTool(EditTool::PaintBucket);
    Press(8, 8);
    Release(8, 8);
    std::vector<std::vector<int>> filled = before;
    for (auto& column : filled)
        for (int& cell : column)
            cell = Tiles::Wood;
    EXPECT_EQ(Terrain(), filled); // the new map is all one terrain
    EXPECT_EQ(UndoSteps(), 1u);
}

} // namespace
