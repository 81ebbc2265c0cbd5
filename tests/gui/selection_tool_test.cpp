// The Selection Tool driven with synthetic mouse events, and the clipboard.
#include "ui/main_frame.h"

#include "edit/map_part_block.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/command_table.h"
#include "view/draw_panel.h"

#include "demo_map.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/time.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

namespace {

// Each test gets a fresh, shown MainFrame with a reset config whose default terrain is Plain. It
// has a few known cells: Wood carrying unit 500 at (1, 1), Mountain at (2, 1) and Road at (1, 2).
// The map is unmodified and the Selection Tool is chosen. Tests then drive the frame only through
// events sent to the view and the frame.
class SelectionToolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitAppIdentity();
        // The config is reset first and then given Plain as its default terrain, which is why
        // cells emptied by a move or a remove read as Plain in the tests below.
        TheEditorConfig() = EditorConfig{};
        TheEditorConfig().defaultTerrain = Tiles::Plain;
        frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
        frame->Show();
        Yield();
        view = frame->GetView();
        Map& map = frame->GetMap();
        map.SetTerrain(1, 1, Tiles::Wood, false);
        map.SetTerrain(2, 1, Tiles::Mountain, false);
        map.SetTerrain(1, 2, Tiles::Road, false);
        ASSERT_TRUE(map.SetUnit(1, 1, 500));
        // The tests start from an unmodified map with an empty undo stack, as the checks that
        // UndoSteps() is 0 assume.
        map.SetModified(false);
        frame->SelectTool(EditTool::SelectionTool);
    }

    void TearDown() override
    {
        // The config is reset only after the frame has been destroyed, so the next test starts
        // from defaults.
        frame->GetMap().SetModified(false);
        frame->Destroy();
        Yield();
        TheEditorConfig() = EditorConfig{};
    }

    // Builds a mouse event at a view pixel, setting the left-button and Ctrl state directly on the
    // event's fields. It sends the event through the view's own handler synchronously, so the tool
    // receives it without any real input.
    void Mouse(wxEventType type, int x, int y, bool leftDown, bool ctrl = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(view);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = leftDown;
        event.m_controlDown = ctrl;
        view->GetEventHandler()->ProcessEvent(event);
    }
    // A left-button drag from one cell to another (centres of the cells).
    void DragCells(int x1, int y1, int x2, int y2, bool ctrl = false)
    {
        // Cells are 16 pixels wide, so cell (x, y) has its centre at (16x + 8, 16y + 8); for
        // example, cell (2, 2) is pixel (40, 40). The motion event carries leftDown true, so it
        // counts as dragging.
        Mouse(wxEVT_LEFT_DOWN, x1 * 16 + 8, y1 * 16 + 8, true, ctrl);
        Mouse(wxEVT_MOTION, x2 * 16 + 8, y2 * 16 + 8, true, ctrl);
        Mouse(wxEVT_LEFT_UP, x2 * 16 + 8, y2 * 16 + 8, false, ctrl);
    }
    // Sends a menu command by id to the frame's handler, the same path a chosen menu item takes.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    // Tests compare this count before and after an action to tell how many undoable steps the
    // action made.
    std::size_t UndoSteps() const { return frame->GetHistory().GetUndoStack().size(); }

    MainFrame* frame = nullptr;
    DrawPanel* view = nullptr;
};

TEST_F(SelectionToolTest, MarqueeMoveAndDrop)
{
    // A marquee from (1, 1) to (2, 2) selects those four cells.
    DragCells(1, 1, 2, 2);
    const Selection& selection = frame->GetDocument().GetSelection();
    ASSERT_TRUE(selection.IsActive());
    EXPECT_EQ(selection.GetX(), 1);
    EXPECT_EQ(selection.GetY(), 1);
    EXPECT_EQ(selection.GetWidth(), 2);
    EXPECT_EQ(selection.GetHeight(), 2);
    EXPECT_EQ(UndoSteps(), 0u);

    // Dragged two cells right: the source becomes default terrain (one step).
    DragCells(1, 1, 3, 1);
    EXPECT_EQ(selection.GetX(), 3);
    const Map& map = frame->GetMap();
    // The source cell loses both its terrain and its unit, because unit 500 travels with the
    // floating part.
    EXPECT_EQ(map.GetTerrain(1, 1), Tiles::Plain);
    EXPECT_EQ(map.GetUnit(1, 1), NoUnit);
    EXPECT_EQ(UndoSteps(), 1u);

    // Cancel Selection drops it where it floats (second step).
    Command(CommandId::CancelSelection);
    EXPECT_FALSE(frame->GetDocument().GetSelection().IsActive());
    // Dropped at x = 3, each cell of the 2 x 2 part from (1, 1) shifts two cells right: (1, 1)
    // goes to (3, 1), (2, 1) to (4, 1) and (1, 2) to (3, 2).
    EXPECT_EQ(map.GetTerrain(3, 1), Tiles::Wood);
    EXPECT_EQ(map.GetTerrain(4, 1), Tiles::Mountain);
    EXPECT_EQ(map.GetTerrain(3, 2), Tiles::Road);
    EXPECT_EQ(map.GetUnit(3, 1), 500);
    EXPECT_EQ(UndoSteps(), 2u);
}

TEST_F(SelectionToolTest, CtrlDragCopiesAndOnePixelSelectsNothing)
{
    // A press and release on the same pixel (20, 20), inside cell (1, 1), make no marquee, because
    // the pointer never moves.
    Mouse(wxEVT_LEFT_DOWN, 20, 20, true);
    Mouse(wxEVT_LEFT_UP, 20, 20, false);
    EXPECT_FALSE(frame->GetDocument().GetSelection().IsActive());

    // Selects (1, 1)-(2, 1) and then Ctrl-drags it three cells down. Wood stays behind at (1, 1),
    // and the part lands with Wood at (1, 4) and Mountain at (2, 4).
    DragCells(1, 1, 2, 1);
    DragCells(1, 1, 1, 4, true); // Ctrl: a copy stays behind
    Command(CommandId::CancelSelection);
    const Map& map = frame->GetMap();
    EXPECT_EQ(map.GetTerrain(1, 1), Tiles::Wood);
    EXPECT_EQ(map.GetTerrain(1, 4), Tiles::Wood);
    EXPECT_EQ(map.GetTerrain(2, 4), Tiles::Mountain);
}

TEST_F(SelectionToolTest, SelectAllCancelAndRemove)
{
    // Select All followed by Cancel adds no undo step and leaves (1, 1) as it was, since nothing
    // moved.
    Command(wxID_SELECTALL);
    EXPECT_TRUE(frame->GetDocument().GetSelection().IsActive());
    Command(CommandId::CancelSelection);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_EQ(frame->GetMap().GetTerrain(1, 1), Tiles::Wood);

    DragCells(1, 1, 2, 1);
    // The selected cells (1, 1) and (2, 1) become the default Plain, while (1, 2), which is
    // outside the selection, keeps its Road.
    Command(CommandId::RemoveSelection); // Remove Selection
    EXPECT_EQ(frame->GetMap().GetTerrain(1, 1), Tiles::Plain);
    EXPECT_EQ(frame->GetMap().GetTerrain(2, 1), Tiles::Plain);
    EXPECT_EQ(frame->GetMap().GetTerrain(1, 2), Tiles::Road);
}

TEST_F(SelectionToolTest, CutAndPasteThroughTheClipboard)
{
    DragCells(1, 1, 2, 2);
    Command(wxID_CUT);
    EXPECT_FALSE(frame->GetDocument().GetSelection().IsActive());
    EXPECT_EQ(frame->GetMap().GetTerrain(1, 1), Tiles::Plain);

    // The clipboard is read back in the format named by the app identity, the same format Paste
    // looks for.
    ASSERT_TRUE(wxTheClipboard->Open());
    const wxDataFormat format(TheAppIdentity().mapPartFormat);
    ASSERT_TRUE(wxTheClipboard->IsSupported(format));
    wxCustomDataObject data(format);
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    // The exact byte count of the 2 x 2 block is fixed here, so any change to the block layout
    // fails this check.
    EXPECT_EQ(data.GetSize(), 12u * 4 + 10008);

    // Paste lands at the first visible cell, with the Selection Tool on.
    frame->SelectTool(EditTool::Pencil);
    Command(wxID_PASTE);
    ASSERT_TRUE(frame->GetDocument().GetSelection().IsActive());
    EXPECT_EQ(frame->GetDocument().GetSelection().GetX(), 0);
    EXPECT_EQ(view->GetTool(), EditTool::SelectionTool);
    EXPECT_TRUE(frame->GetToolBar()->GetToolState(CommandId::SelectionTool));
    Command(CommandId::CancelSelection);
    // With the part dropped at (0, 0), every cut cell shifts by (-1, -1): the Wood and the unit
    // move from (1, 1) to (0, 0).
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), Tiles::Wood);
    EXPECT_EQ(frame->GetMap().GetUnit(0, 0), 500);
    EXPECT_EQ(frame->GetMap().GetTerrain(1, 0), Tiles::Mountain);
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 1), Tiles::Road);
}

TEST_F(SelectionToolTest, ABrokenBlockOnTheClipboardPastesNothing)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // wxTheClipboard takes ownership of the object passed to SetData, so this test does not delete
    // it.
    auto* data = new wxCustomDataObject(wxDataFormat(TheAppIdentity().mapPartFormat));
    // Only three bytes follow the header, far fewer than the cells the header promises, so Paste
    // must refuse the block: no selection and no undo step.
    const unsigned char block[] = {50, 0, 0, 0, 50, 0, 0, 0, 1, 2, 3}; // promises 2500 cells
    data->SetData(sizeof block, block);
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
    Command(wxID_PASTE);
    EXPECT_FALSE(frame->GetDocument().GetSelection().IsActive());
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(SelectionToolTest, AMarqueeOutsideTheMapHoldsSeaAndDropsNothingOutside)
{
    Map& map = frame->GetMap();
    // Replaces the map with a 6 x 4 map of Plain, then fits the view and chooses the tool again so
    // the drags below act on the new map.
    map = Map(6, 4);
    map.Fill(Tiles::Plain);
    frame->FitToMap();
    frame->SelectTool(EditTool::SelectionTool);
    // Selects the 2 x 2 block at (4, 2)-(5, 3) in the bottom-right corner. Rotating it leaves its
    // shape and place unchanged but lifts it into a floating part.
    DragCells(4, 2, 5, 3);
    frame->RunSelectionOperation(
        SelectionOperation::RotateClockwise); // rotate: lifts, stays inside
    // After this drag the part spans x = 6 and 7, past the 6-wide map. After the drop the map is
    // still 6 wide, and (5, 2), emptied by the move, holds the default Plain.
    DragCells(4, 2, 6, 2);                    // now reaches past the east edge
    Command(CommandId::CancelSelection);
    EXPECT_EQ(map.GetWidth(), 6);
    EXPECT_EQ(map.GetTerrain(5, 2), Tiles::Plain);
}

} // namespace

namespace {

// Copy in one editor, Paste in another: the same cells arrive.
TEST_F(SelectionToolTest, TwoEditorsShareMapParts)
{
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder. The test waits for
    // the file at ready to appear before pasting, and creates the file at stop once its checks are
    // done.
    char pattern[] = "/tmp/tss-peer-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string ready = folder + "/ready", stop = folder + "/stop";
    // The clipboard is cleared first, so the Paste can only find what the other process puts
    // there.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    const wxString command = wxString::Format("%s %s %s", CLIPBOARD_PEER, ready, stop);
    // With wxEXEC_ASYNC, wxExecute returns the new process id, or 0 if the process could not be
    // started.
    const long peer = wxExecute(command, wxEXEC_ASYNC);
    ASSERT_NE(peer, 0);
    // Polls for up to 20 seconds, calling Yield between 10 ms sleeps so this frame keeps handling
    // events while it waits.
    const wxLongLong deadline = wxGetLocalTimeMillis() + 20000;
    while (!wxFileName::FileExists(ready) && wxGetLocalTimeMillis() < deadline) {
        Yield();
        wxMilliSleep(10);
    }
    ASSERT_TRUE(wxFileName::FileExists(ready)) << "the other editor did not start";

    Command(wxID_PASTE);
    ASSERT_TRUE(frame->GetDocument().GetSelection().IsActive());
    // The pasted buffer must match the 12 x 8 demo map cell by cell, in both the terrain and the
    // unit layer.
    const Map expected = MakeDemoMap(12, 8);
    const Map& pasted = frame->GetDocument().GetSelection().GetBuffer();
    ASSERT_EQ(pasted.GetWidth(), 12);
    ASSERT_EQ(pasted.GetHeight(), 8);
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(pasted.GetTerrain(x, y), expected.GetTerrain(x, y)) << x << "," << y;
            EXPECT_EQ(pasted.GetUnit(x, y), expected.GetUnit(x, y)) << x << "," << y;
        }
    }
    // Opening the file for writing and closing it straight away creates the empty stop file.
    std::fclose(std::fopen(stop.c_str(), "w"));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

namespace {

// Closing the editor asks a clipboard manager, where one runs, to keep the map
// part the editor put on the clipboard; the stand-in manager notes the request.
TEST_F(SelectionToolTest, ClosingHandsTheClipboardToAClipboardManager)
{
    DragCells(1, 1, 2, 2);
    // The Copy happens before the manager starts, so the map part can only reach the manager
    // through the frame's close.
    Command(wxID_COPY); // before any manager runs, so only the close can reach it

    char pattern[] = "/tmp/tss-manager-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string ready = folder + "/ready", saved = folder + "/saved";
    const wxString command = wxString::Format("%s %s %s", CLIPBOARD_MANAGER, ready, saved);
    ASSERT_NE(wxExecute(command, wxEXEC_ASYNC), 0);
    // The same 20-second poll as in the test above, returning whether the file appeared in time.
    auto waitFor = [](const std::string& file) {
        const wxLongLong deadline = wxGetLocalTimeMillis() + 20000;
        while (!wxFileName::FileExists(file) && wxGetLocalTimeMillis() < deadline) {
            Yield();
            wxMilliSleep(10);
        }
        return wxFileName::FileExists(file);
    };
    ASSERT_TRUE(waitFor(ready)) << "the clipboard manager did not start";

    EXPECT_TRUE(frame->Close(false));
    EXPECT_TRUE(waitFor(saved)) << "the clipboard manager was never asked";
    Yield();
    // The closed frame no longer exists, so a new one is created for TearDown to destroy.
    frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition); // for TearDown
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace
