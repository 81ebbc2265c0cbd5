/*
 * Tests the main window by sending it synthetic menu, toolbar, mouse and focus events and reading
 * back its menus, toolbar, status bar, view, palettes and map. Each test gets a shown frame in a
 * fresh working folder from FrameInFolderTest, with default editor settings, and MainFrameTest
 * adds helpers for view mouse events, menu enable state and status text. Modal dialogs are
 * answered with wxTEST_DIALOG; any other dialog fails the test through the runner's hook. The
 * later tests compare what the view shows, on screen or in its kept picture, with a software
 * composition of the same map, and load map files written into a temporary folder.
 */
#include "ui/main_frame.h"

#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "render/map_painter.h"
#include "ui/command_table.h"
#include "ui/editor_status_bar.h"
#include "view/draw_panel.h"
#include "view/tile_palette.h"

#include "demo_map.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

namespace {

// Helpers shared by the tests below; the frame itself, its folder and its scripted file chooser
// come from FrameInFolderTest.
class MainFrameTest : public FrameInFolderTest
{
protected:
    // A mouse event on the view at a window position.
    void Mouse(wxEventType type, int x, int y, int wheel = 0, bool leftDown = false)
    {
        // The event goes straight to the view's handler, so no real pointer or window focus is
        // needed and the result is known as soon as ProcessEvent returns.
        wxMouseEvent event(type);
        event.SetEventObject(frame->GetView());
        event.SetPosition(wxPoint(x, y));
        event.m_wheelRotation = wheel;
        // With a delta of 120, a rotation of -120 or 120 counts as exactly one notch in either
        // direction, which the wheel cases below rely on.
        event.m_wheelDelta = 120;
        event.m_leftDown = leftDown;
        frame->GetView()->GetEventHandler()->ProcessEvent(event);
    }

    // Menu enable state is set by update-UI handlers, which the toolkit runs only from time to
    // time, so reading it directly could give a stale answer.
    bool Enabled(int id)
    {
        // Runs every update-UI handler of the frame and its children now, so the menu reflects the
        // current map, history and clipboard before it is read.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return frame->GetMenuBar()->IsEnabled(id);
    }

    // Field 0 holds the map title or a notice, field 1 the pointer's cell, field 2 the field the
    // dropped-undo test shrinks.
    wxString Status(int field) { return frame->GetStatusBar()->GetStatusText(field); }
};

// Each menu command is checked for its label, including its accelerator after the tab, and for its
// help text, which shows in the status bar.
TEST_F(MainFrameTest, MenusCarryTheirLabelsAndHelpTexts)
{
    // The menu index tells which top-level menu to search; FindItem also looks inside submenus
    // such as Fill.
    struct Item
    {
        int menu;
        int id;
        const char* label;
        const char* help;
    };
    const Item items[] = {
        {0, wxID_NEW, "&New\tCtrl+N", "Create a new map."},
        {0, wxID_OPEN, "&Open...\tCtrl+O", "Open a saved map."},
        {0, wxID_SAVE, "&Save\tCtrl+S", "Save the current map."},
        {0, wxID_SAVEAS, "Save &As...", "Save the current map with a new file name."},
        {0, CommandId::Screenshot, "S&creenshot\tF12", "Save a screenshot of the current map."},
        {0, wxID_PREFERENCES, "&Preferences...",
         "Choose the editor preferences such as background music volume and default map size."},
        {0, wxID_EXIT, "E&xit\tAlt+F4", "Close the map editor."},
        {1, CommandId::Fill, "&Fill", ""},
        {1, CommandId::FillSea, "&Sea", "Fill the whole map with sea tiles."},
        {1, CommandId::FillPlains, "&Plains", "Fill the whole map with plain tiles."},
        {1, CommandId::FillWoods, "&Woods", "Fill the whole map with wood tiles."},
        {1, CommandId::FillMountains, "&Mountains", "Fill the whole map with mountain tiles."},
        {1, CommandId::FillRoads, "&Roads", "Fill the whole map with road tiles."},
        {1, CommandId::MapInformation, "&Information...\tCtrl+I",
         "View and edit map information, such as name and description."},
        {1, CommandId::MapSettings, "&Settings...\tF10",
         "View and edit map settings, such as tileset and size."},
        {1, CommandId::MapStatus, "S&tatus...\tF8",
         "View the map status, such as number of buildings and units."},
        {1, CommandId::MapBalance, "&Balance...",
         "See how fair the map is: what each army holds, which army reaches each neutral "
         "property first and whether the map is symmetric."},
        {3, CommandId::Territory, "&Territory",
         "Tint each cell with the colour of the army whose HQ reaches it first on foot."},
        {2, wxID_UNDO, "&Undo\tCtrl+Z", "Undo the latest action."},
        {2, wxID_REDO, "&Redo\tCtrl+Y", "Redo the latest undone action."},
        {2, wxID_CUT, "&Cu&t\tCtrl+X",
         "Cut the selected map area to the clipboard. The empty area will be filled with the "
         "currently selected tile."},
        {2, wxID_COPY, "&Copy\tCtrl+C", "Copy the selected map area to the clipboard."},
        {2, wxID_PASTE, "&Paste\tCtrl+V",
         "Paste the map area from the clipboard to the current map."},
        {2, CommandId::PasteTerrain, "Paste T&errain",
         "Paste only the terrain from the clipboard to the current map."},
        {2, CommandId::PasteUnits, "Paste Un&its",
         "Paste only the units from the clipboard to the current map."},
        {2, wxID_SELECTALL, "Select &All\tCtrl+A", "Select the entire map."},
        {2, CommandId::CancelSelection, "Cancel &Selection\tEsc", "Cancel the current selection."},
        {2, CommandId::RemoveSelection, "Re&move Selection\tDelete",
         "Remove the current selection."},
        {2, CommandId::FlipHorizontally, "Flip &Horizontally",
         "Flip the selected area horizontally."},
        {2, CommandId::FlipVertically, "Flip &Vertically", "Flip the selected area vertically."},
        {2, CommandId::RotateClockwise, "R&otate 90. Clockwise",
         "Rotate the selected area 90 degrees clockwise."},
        {2, CommandId::RotateCounterClockwise, "Rotate 90. Cou&nter-clockwise",
         "Rotate the selected area 90 degrees counter-clockwise."},
        {2, CommandId::DeleteUnits, "&Delete Units",
         "Delete all units from the selected map area."},
        {2, CommandId::DeleteAllUnits, "De&lete All Units", "Delete all units from the map."},
        {4, wxID_ABOUT, "&About...\tF1", "Show information about the map editor."},
    };
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    // The mnemonics are part of the labels, so a changed access key fails here as well.
    const char* titles[] = {"&File", "&Map", "&Edit", "&View", "&Help"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    for (const Item& item : items) {
        wxMenu* owner = nullptr;
        wxMenuItem* found = bar->GetMenu(item.menu)->FindItem(item.id, &owner);
        // A missing item stops the test, since the two checks after it would dereference null.
        ASSERT_NE(found, nullptr) << item.label;
        EXPECT_EQ(found->GetItemLabel(), wxString::FromUTF8(item.label));
        EXPECT_EQ(found->GetHelp(), wxString::FromUTF8(item.help)) << item.label;
    }
    // Separators stand where the menus group their commands.
    auto kinds = [&](int menu) {
        std::string shape;
        for (wxMenuItem* item : bar->GetMenu(menu)->GetMenuItems())
            shape += item->IsSeparator() ? '-' : item->IsSubMenu() ? '>' : 'i';
        return shape;
    };
    // For example, the File menu has an item, a separator, an item, a submenu, three items and
    // then two groups of one item each.
    EXPECT_EQ(kinds(0), "i-i>iii-i-i");
    EXPECT_EQ(kinds(1), ">-ii-ii");
    // The Edit menu ends with the Symmetry submenu.
    EXPECT_EQ(kinds(2), "ii-iiiii-iii-iiii-ii->");
    EXPECT_EQ(kinds(3), "iii-iiiii-iii");
    EXPECT_EQ(kinds(4), "i");
}

// Checks the toolbar's order, the kinds of its tools and their help, then that the radio state and
// the view's tool stay in step both ways.
TEST_F(MainFrameTest, ToolbarRadioToolsFollowTheView)
{
    wxToolBar* tools = frame->GetToolBar();
    // wxID_SEPARATOR marks the places where only a separator is checked, not an id.
    const int expected[] = {wxID_NEW,
                            wxID_OPEN,
                            wxID_SAVE,
                            wxID_SEPARATOR,
                            wxID_CUT,
                            wxID_COPY,
                            wxID_PASTE,
                            wxID_SEPARATOR,
                            wxID_UNDO,
                            wxID_REDO,
                            wxID_SEPARATOR,
                            CommandId::Pencil,
                            CommandId::Line,
                            CommandId::Square,
                            CommandId::FilledSquare,
                            CommandId::PaintBucket,
                            CommandId::SelectionTool};
    ASSERT_EQ(tools->GetToolsCount(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
        if (expected[i] == wxID_SEPARATOR) {
            EXPECT_TRUE(tool->IsSeparator()) << i;
            continue;
        }
        EXPECT_EQ(tool->GetId(), expected[i]) << i;
        // Takes every id from Pencil to SelectionTool as a radio tool, so it depends on those
        // command ids being ordered with no other toolbar id between them.
        const bool radio =
            expected[i] >= CommandId::Pencil && expected[i] <= CommandId::SelectionTool;
        EXPECT_EQ(tool->GetKind(), radio ? wxITEM_RADIO : wxITEM_NORMAL) << i;
    }
    EXPECT_EQ(tools->GetToolShortHelp(CommandId::PaintBucket), "Paint Bucket (B)");
    EXPECT_EQ(tools->GetToolLongHelp(CommandId::Pencil),
              "Allows you to draw tiles individually while holding down the mouse button.");
    // The Cut tool's long help must be the same text as the Cut menu item's help.
    EXPECT_EQ(tools->GetToolLongHelp(wxID_CUT), frame->GetMenuBar()->GetHelpString(wxID_CUT));

    EXPECT_TRUE(tools->GetToolState(CommandId::Pencil));
    // Selecting a tool in code must move the radio button too, not just change the view's tool.
    frame->SelectTool(EditTool::PaintBucket);
    EXPECT_TRUE(tools->GetToolState(CommandId::PaintBucket));
    EXPECT_FALSE(tools->GetToolState(CommandId::Pencil));

    // The reverse direction: a toolbar click reaches the frame as a tool event and must set the
    // view's tool.
    wxCommandEvent press(wxEVT_TOOL, CommandId::Square);
    frame->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(frame->GetView()->GetTool(), EditTool::Square);
}

// The title field shows the map name and author; the pointer field shows one-based cell
// coordinates while the pointer is over the view.
TEST_F(MainFrameTest, StatusBarShowsTitleAndPointer)
{
    EXPECT_EQ(frame->GetTitle(), "Tessarch Series Map Editor");
    EXPECT_EQ(Status(0), "[untitled] (by [unknown])");
    EXPECT_EQ(Status(1), "");
    Mouse(wxEVT_MOTION, 3, 5);
    // Cells are 16 pixels wide, so pixel (3, 5) is in zero-based cell (0, 0), shown as X: 1, Y: 1.
    EXPECT_EQ(Status(1), "X: 1, Y: 1");
    // 16 * 12 + 15 = 207 is the last pixel of zero-based column 12, and 112 is the first pixel of
    // row 7, giving X: 13, Y: 8.
    Mouse(wxEVT_MOTION, 16 * 12 + 15, 16 * 7);
    EXPECT_EQ(Status(1), "X: 13, Y: 8");
    // Leaving the window clears the pointer field, even though the coordinates given are outside
    // the view.
    Mouse(wxEVT_LEAVE_WINDOW, 600, 5);
    EXPECT_EQ(Status(1), "");

    // Leaving the toolbar's tools brings the title back.
    frame->GetStatusBar()->SetStatusText("help text", 0);
    // A tool-enter event with an int of -1 is how the toolkit reports that the pointer left every
    // tool, which must replace any help text with the title again.
    wxCommandEvent enter(wxEVT_TOOL_ENTER, CommandId::ToolBar);
    enter.SetInt(-1);
    frame->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(Status(0), "[untitled] (by [unknown])");
}

// The pointer field must have room for four-digit coordinates and at least 80 pixels however
// narrow the font's digits are.
TEST_F(MainFrameTest, ThePointerFieldHoldsTheWidestPosition)
{
    wxStatusBar* bar = frame->GetStatusBar();
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(1, field));
    EXPECT_GE(field.width, 80);
    EXPECT_GE(field.width, bar->GetTextExtent("X: 9999, Y: 9999").x);
}

// The title is read from the map, so it has to follow the map through undo, redo and a new map,
// not just through explicit renames.
TEST_F(MainFrameTest, TheTitleFollowsTheMapThroughNewUndoAndRedo)
{
    auto command = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    };
    // The undo step is pushed before the rename, so undoing it gets back the untitled map.
    frame->GetDocument().PushUndo();
    frame->GetMap().SetName("Isle");
    frame->ShowMapTitle();
    EXPECT_EQ(Status(0), "Isle (by [unknown])");
    command(wxID_UNDO);
    EXPECT_EQ(Status(0), "[untitled] (by [unknown])");
    command(wxID_REDO);
    EXPECT_EQ(Status(0), "Isle (by [unknown])");
    // Clearing the modified flag first keeps New from asking about unsaved changes, a dialog the
    // runner's hook would count as a failure.
    frame->GetMap().SetModified(false);
    command(wxID_NEW);
    EXPECT_EQ(Status(0), "[untitled] (by [unknown])");
}

// Fits the window to three map sizes: a default map shown whole, a single cell, and a map larger
// than the screen.
TEST_F(MainFrameTest, WindowFitsTheMapAndTheScreen)
{
    const wxRect screen = wxDisplay(frame).GetClientArea();
    DrawPanel* view = frame->GetView();
    wxNotebook* notebook = frame->GetNotebook();

    // 30 x 20: the whole map, no scroll bars, the notebook 10 pixels to its right.
    EXPECT_EQ(view->GetClientSize(), wxSize(480, 320));
    EXPECT_FALSE(view->HasScrollbar(wxHORIZONTAL) && view->GetScrollRange(wxHORIZONTAL) > 0);
    EXPECT_EQ(notebook->GetPosition().x, 4 + 480 + 10);
    // The frame leaves five pixels to the right of the notebook.
    EXPECT_EQ(frame->GetClientSize().x, notebook->GetPosition().x + notebook->GetSize().x + 5);

    // 1 x 1: a single cell; the notebook at least reaches the toolbar's end.
    frame->GetMap() = Map(1, 1);
    // Replacing the map does not resize anything by itself; FitToMap must be called.
    frame->FitToMap();
    EXPECT_EQ(view->GetClientSize(), wxSize(16, 16));
    EXPECT_GE(notebook->GetPosition().x + notebook->GetSize().x,
              frame->GetToolBar()->GetBestSize().x);
    // With a one-cell view, the notebook sets the height: it plus 10 pixels of margin.
    EXPECT_EQ(frame->GetClientSize().y, notebook->GetSize().y + 10);

    // 200 x 200: limited by the screen, whole cells, scroll bars, still on the screen.
    frame->GetMap() = Map(200, 200);
    frame->FitToMap();
    const wxSize client = view->GetClientSize();
    // 200 cells times 16 is 3200 pixels, more than the client area may take, so the view is
    // clipped to whole cells and scrolls.
    EXPECT_LT(client.x, 3200);
    EXPECT_LT(client.y, 3200);
    EXPECT_EQ(client.x % 16, 0);
    EXPECT_EQ(client.y % 16, 0);
    EXPECT_EQ(view->GetVirtualSize(), wxSize(3200, 3200));
    int unitX = 0, unitY = 0;
    view->GetScrollPixelsPerUnit(&unitX, &unitY);
    // One pixel per scroll unit means positions given to Scroll are in pixels, as the scrolling
    // test below uses.
    EXPECT_EQ(unitX, 1);
    EXPECT_EQ(unitY, 1);
    EXPECT_LE(frame->GetSize().x, screen.width);
    EXPECT_LE(frame->GetSize().y, screen.height);
}

// Choosing a tile while the selection tool is active switches to the pencil; a press that chooses
// nothing leaves the tool alone.
TEST_F(MainFrameTest, ChoosingATileLeavesTheSelectionToolForThePencil)
{
    const auto press = [](TilePalette* palette, int x, int y) {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(palette);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = true;
        palette->GetEventHandler()->ProcessEvent(event);
    };
    // Each press gives a palette page, a position on it and the tool expected afterwards.
    const struct
    {
        int page;
        int x, y;
        EditTool after;
    } presses[] = {
        {2, 36, 43, EditTool::Pencil},         // a cell
        {0, 67, 105, EditTool::Pencil},        // a property on the terrain page
        {1, 129, 12, EditTool::Pencil},        // an army button
        {0, 21, 12, EditTool::SelectionTool},  // a gap chooses nothing
        {0, 222, 12, EditTool::SelectionTool}, // nor does a press beyond the grid
    };
    wxToolBar* tools = frame->GetToolBar();
    for (const auto& p : presses) {
        SCOPED_TRACE(testing::Message() << "press at " << p.x << "," << p.y);
        // Each press starts from the selection tool, so the result depends on that press only.
        frame->SelectTool(EditTool::SelectionTool);
        press(frame->GetPalette(p.page), p.x, p.y);
        EXPECT_EQ(frame->GetView()->GetTool(), p.after);
        // The toolbar radio must follow the switch as well as the view.
        EXPECT_TRUE(tools->GetToolState(p.after == EditTool::Pencil ? CommandId::Pencil
                                                                    : CommandId::SelectionTool));
    }

    // With any tool but the selection tool, choosing a tile keeps that tool.
    frame->SelectTool(EditTool::Line);
    press(frame->GetPalette(2), 36, 43);
    EXPECT_EQ(frame->GetView()->GetTool(), EditTool::Line);
}

// The right button picks what is under the pointer into the palette of the layer held, the middle
// button turns palette pages, and the wheel changes the owner of the held tile.
TEST_F(MainFrameTest, RightClickMiddleButtonAndWheel)
{
    Map& map = frame->GetMap();
    map.SetTerrain(2, 1, 151, false);
    map.SetTerrain(3, 1, 981, false);
    map.SetTerrain(4, 1, 323, false);
    // The unit at cell (5, 1) is what the right button picks once the unit page is shown.
    ASSERT_TRUE(map.SetUnit(5, 1, 547));
    wxNotebook* notebook = frame->GetNotebook();
    TilePalette* terrain = frame->GetPalette(0);
    TilePalette* units = frame->GetPalette(1);

    // With a terrain tile held, the right button picks the cell's terrain layer.
    Mouse(wxEVT_RIGHT_DOWN, 2 * 16 + 3, 16 + 3);
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(terrain->GetCurrentTile(), Tiles::Road);
    Mouse(wxEVT_RIGHT_DOWN, 3 * 16 + 3, 16 + 3);
    // A picked tile can move the notebook to the page that holds it, here page 2.
    EXPECT_EQ(notebook->GetSelection(), 2);
    EXPECT_EQ(frame->GetPalette(2)->GetCurrentTile(), 904);
    Mouse(wxEVT_RIGHT_DOWN, 4 * 16 + 3, 16 + 3); // the extra page holds an extra: terrain layer
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(terrain->GetCurrentTile(), 323);

    // The middle button turns the pages, wrapping round.
    Mouse(wxEVT_MIDDLE_DOWN, 5, 5);
    EXPECT_EQ(notebook->GetSelection(), 1);
    // With a unit held, the right button picks the unit, or the eraser on an empty cell.
    Mouse(wxEVT_RIGHT_DOWN, 5 * 16 + 3, 16 + 3);
    EXPECT_EQ(units->GetCurrentTile(), 547);
    // Cell (0, 0) has no unit, so the pick turns into the eraser, NoUnit.
    Mouse(wxEVT_RIGHT_DOWN, 0, 0);
    EXPECT_EQ(units->GetCurrentTile(), NoUnit);
    Mouse(wxEVT_MIDDLE_DOWN, 5, 5);
    Mouse(wxEVT_MIDDLE_DOWN, 5, 5);
    EXPECT_EQ(notebook->GetSelection(), 0);

    // The wheel re-owns: toward the user the next owner, HQs skip the neutrals (so an
    // HQ turned back from the first army wraps to the neutral row and on to the first again).
    struct Case
    {
        int held;
        int wheel;
        int expected;
    };
    // Each case gives the tile held, the wheel rotation and the tile expected after one notch; a
    // tile that has no other owner stays as it is.
    const Case cases[] = {
        {350, -120, 350}, {340, -120, 300}, {351, -120, 301}, {301, 120, 351},
        {300, 120, 300},  {323, -120, 333}, {0, -120, 0},     {356, 120, 346},
    };
    for (const Case& c : cases) {
        // SelectTile must accept the held tile, or the wheel would act on whatever tile was held
        // before.
        ASSERT_TRUE(terrain->SelectTile(c.held)) << c.held;
        Mouse(wxEVT_MOUSEWHEEL, 5, 5, c.wheel);
        EXPECT_EQ(terrain->GetCurrentTile(), c.expected) << c.held;
    }
    notebook->SetSelection(1);
    // Units are re-owned the same way; one notch each way must return the starting unit.
    ASSERT_TRUE(units->SelectTile(660)); // army 4 foot soldier
    Mouse(wxEVT_MOUSEWHEEL, 5, 5, -120);
    EXPECT_EQ(units->GetCurrentTile(), 500);
    Mouse(wxEVT_MOUSEWHEEL, 5, 5, 120);
    EXPECT_EQ(units->GetCurrentTile(), 660);
}

// A fresh map has nothing to undo, redo, cut or paste, and the first undo step enables Undo
// without an update-UI pass.
TEST_F(MainFrameTest, UndoAndPasteStartDisabled)
{
    EXPECT_FALSE(Enabled(wxID_UNDO));
    EXPECT_FALSE(Enabled(wxID_REDO));
    EXPECT_FALSE(Enabled(wxID_CUT));
    // Emptying the clipboard makes the paste checks independent of what other programs left on it;
    // if it cannot be opened the checks rely on it being empty already.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    EXPECT_FALSE(Enabled(wxID_PASTE));
    EXPECT_FALSE(Enabled(CommandId::PasteTerrain));
    EXPECT_FALSE(Enabled(CommandId::PasteUnits));

    // An undo step turns Undo on in the toolbar at once.
    frame->GetDocument().PushUndo();
    // Read from the toolbar without calling Enabled, so the tool must be enabled at once.
    EXPECT_TRUE(frame->GetToolBar()->GetToolEnabled(wxID_UNDO));
    EXPECT_TRUE(Enabled(wxID_UNDO));

    // Fill is one step; Undo takes it back.
    wxCommandEvent fill(wxEVT_MENU, CommandId::FillRoads);
    frame->GetEventHandler()->ProcessEvent(fill);
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), Tiles::Road);
    // The two steps are the pushed one and the fill.
    EXPECT_EQ(frame->GetHistory().GetUndoStack().size(), 2u);
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    frame->GetEventHandler()->ProcessEvent(undo);
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), Tiles::Sea);
    EXPECT_TRUE(Enabled(wxID_REDO));
}

// When the undo history drops old steps to stay within its memory budget, the status bar says so
// once per document, in place of the title, until the notice ends.
TEST_F(MainFrameTest, DroppedUndoStepsAreToldOnceInTheStatusBar)
{
    const wxString notice = "Older undo steps were dropped to save memory.";
    const wxString title = "[untitled] (by [unknown])";
    auto fill = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    };
    auto* statusBar = dynamic_cast<EditorStatusBar*>(frame->GetStatusBar());
    ASSERT_NE(statusBar, nullptr);
    // A budget smaller than one whole-map step: each Fill after the first drops one.
    frame->GetDocument().SetUndoMemoryBudget(1);
    fill(CommandId::FillRoads);
    EXPECT_EQ(Status(0), title);
    fill(CommandId::FillWoods);
    // In the wide field, whole, in place of the title; the fills' own notices leave it be.
    EXPECT_EQ(Status(0), notice);
    // The notice takes the wide field only; field 2 stays empty.
    EXPECT_EQ(Status(2), "");
    EXPECT_EQ(frame->GetHistory().GetUndoStack().size(), 1u);
    // The other fields give it their room while it shows, and have it back after.
    wxRect names;
    ASSERT_TRUE(statusBar->GetFieldRect(2, names));
    // While the notice shows, field 2 shrinks to at most 2 pixels to give it room.
    EXPECT_LE(names.width, 2);
    // A new title waits for the notice's time to end.
    frame->GetMap().SetName("Isle");
    frame->ShowMapTitle();
    EXPECT_EQ(Status(0), notice);
    // Ends the notice by hand instead of waiting for its time, after which the title waiting
    // behind it shows.
    statusBar->EndNotice();
    EXPECT_EQ(Status(0), "Isle (by [unknown])");
    ASSERT_TRUE(statusBar->GetFieldRect(2, names));
    EXPECT_GT(names.width, 100);

    // Once for the document.
    fill(CommandId::FillPlains);
    fill(CommandId::FillSea);
    // Further drops in the same document show no notice, so the title stays.
    EXPECT_EQ(Status(0), "Isle (by [unknown])");
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), Tiles::Sea);
}

// Closing with unsaved changes asks first, and Cancel keeps the window, the map and its modified
// flag.
TEST_F(MainFrameTest, ClosingAModifiedMapAsksFirst)
{
    // The last argument marks the map as modified, which is what makes Close ask.
    frame->GetMap().SetTerrain(0, 0, Tiles::Plain, true);
    bool closed = true;
    wxTEST_DIALOG(
        closed = frame->Close(false),
        wxExpectModal<wxMessageDialog>(wxID_CANCEL).Describe("the unsaved-changes question"));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->GetMap().IsModified());
}

} // namespace

namespace {

// Pixels of the view on the screen that differ from the map composed in
// software. The right and bottom edges are left out: the toolkit may draw its
// scroll bars over them.
int DifferencesOnScreen(DrawPanel* view, const Map& map)
{
    const wxSize size = view->GetClientSize();
    // The screen is copied through a memory bitmap so its pixels can be read as an image.
    wxBitmap shot(size.x, size.y, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        const wxPoint origin = view->ClientToScreen(wxPoint(0, 0));
        memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    const wxImage seen = shot.ConvertToImage();
    const PixelBuffer expected = MapPictureInView(view, map);
    int differences = 0;
    // Skipping the last 16 rows and columns leaves out the edges a scroll bar may cover.
    for (int y = 0; y < size.y - 16; ++y) {
        for (int x = 0; x < size.x - 16; ++x) {
            // Reset was given the client size, so rows of the expected buffer are size.x pixels
            // long.
            const uint32_t rgb = expected.rgb[y * size.x + x];
            differences += seen.GetRed(x, y) != ((rgb >> 16) & 0xFF) ||
                           seen.GetGreen(x, y) != ((rgb >> 8) & 0xFF) ||
                           seen.GetBlue(x, y) != (rgb & 0xFF);
        }
    }
    return differences;
}

// Waits, with a deadline, until the view has painted something.
void WaitForPaint(DrawPanel* view)
{
    // Update first paints what is already pending, which often ends the wait at once.
    view->Update();
    const wxLongLong deadline = wxGetLocalTimeMillis() + 2000;
    while (view->GetPaintedArea() == 0 && wxGetLocalTimeMillis() < deadline) {
        Yield();
        wxMilliSleep(5);
    }
}

// Checks the view against the map on screen, then that a scroll and a map change compose only the
// cells that need it.
TEST_F(MainFrameTest, TheViewShowsTheMapAndScrollsByComposingTheNewStripOnly)
{
    // The window is made at the map's size from the start: without a window
    // manager a resize reaches the screen only some time later.
    TheEditorConfig().defaultWidth = 100;
    TheEditorConfig().defaultHeight = 80;
    // Destroys the fixture's window and makes one with the new default size; TearDown destroys
    // this new frame through the same pointer.
    frame->Destroy();
    frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
    frame->Show();
    frame->GetMap() = MakeDemoMap(100, 80);
    // Waits about 200 milliseconds for the window to appear and be sized.
    for (int i = 0; i < 20; ++i) {
        Yield();
        wxMilliSleep(10);
    }
    DrawPanel* view = frame->GetView();
    const wxSize size = view->GetClientSize();
    // With one pixel per unit this scrolls to pixel (48, 32), three cells across and two down.
    view->Scroll(48, 32);
    view->ResetPaintCounts();
    view->Refresh(false);
    WaitForPaint(view);
    EXPECT_EQ(DifferencesOnScreen(view, frame->GetMap()), 0);

    // One cell down: only the strip that came into view is composed, and the
    // picture kept is the map's at the new place. (Reading the screen back is
    // not reliable after a scroll, so the kept picture is compared.)
    view->ResetPaintCounts();
    view->Scroll(48, 48);
    WaitForPaint(view);
    // From y = 32 to y = 48 is 16 pixels, so one strip 16 pixels high across the full width is
    // composed.
    EXPECT_EQ(view->GetComposedArea(), 16L * size.x);
    EXPECT_EQ(view->GetComposed().originY, 48);
    EXPECT_EQ(view->GetComposed().rgb, MapPictureInView(view, frame->GetMap()).rgb);

    // A change of the map shows once its cells are refreshed; only they are
    // composed again.
    Map& map = frame->GetMap();
    map.SetTerrain(10, 10, Tiles::Mountain, false);
    // Both changed cells lie inside the refreshed square: with the view at pixel (48, 48), cell
    // (10, 10) is at (112, 112) and cell (12, 5) at (144, 32), both under 256.
    map.SetTerrain(12, 5, 300, false);
    view->ResetPaintCounts();
    // Map changes do not repaint by themselves, so the area holding them is refreshed by hand.
    view->RefreshRect(wxRect(0, 0, 16 * 16, 16 * 16), false);
    WaitForPaint(view);
    // The refreshed square is 16 by 16 cells of 16 by 16 pixels each, 65536 pixels in all.
    EXPECT_EQ(view->GetComposedArea(), 16L * 16 * 16 * 16);
    EXPECT_EQ(view->GetComposed().rgb, MapPictureInView(view, map).rgb);
}

} // namespace

namespace {

// A temporary folder that lives as long as the object and is removed with all its contents when it
// goes.
class TempFolder
{
public:
    TempFolder()
    {
        char pattern[] = "/tmp/tss-frame-XXXXXX";
        // mkdtemp replaces the Xs in the pattern with a new folder's name and returns the pattern.
        path = mkdtemp(pattern);
    }
    ~TempFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    std::string File(const char* name) const { return path + "/" + name; }

private:
    std::string path;
};

// A good file replaces the map and resets the window for it; a missing file keeps the open map; a
// file that breaks off while being read leaves a blank map and no file name.
TEST_F(MainFrameTest, OpeningAMapShowsItAndABrokenOneLeavesABlankMap)
{
    TempFolder folder;
    Map saved = MakeDemoMap(33, 21);
    SilentPrompt prompt;
    // The good file is written by the same code the editor saves with, so loading it must give
    // back the same map.
    ASSERT_TRUE(WriteMapFile(folder.File("good.tss"), saved, prompt));
    {
        // The length is given so the terminating zero byte is part of the file.
        std::string bytes("TSSMap001\0", 10);
        bytes += std::string("\x21\x15", 2); // a header cut short
        FILE* file = std::fopen(folder.File("cut.tss").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    // A step is pushed first so the check below shows that loading clears the undo history.
    frame->GetDocument().PushUndo();
    ASSERT_TRUE(frame->LoadMap(wxFileName(folder.File("good.tss"))));
    EXPECT_EQ(frame->GetMap().GetWidth(), 33);
    EXPECT_EQ(frame->GetMap().GetTerrain(12, 9), saved.GetTerrain(12, 9));
    EXPECT_FALSE(frame->GetMap().IsModified());
    EXPECT_FALSE(frame->GetHistory().CanUndo());
    // The window is fitted to the loaded map: 33 by 21 cells of 16 pixels.
    EXPECT_EQ(frame->GetView()->GetClientSize(), wxSize(33 * 16, 21 * 16));
    EXPECT_EQ(Status(0), "Demo Isle (by Tessarch Series Map Editor)");

    // A file that is not a map: the message, and the open map stays.
    bool loaded = true;
    // Opening fails before anything is read, so only the message shows and the 33-cell map stays.
    wxTEST_DIALOG(loaded = frame->LoadMap(wxFileName(folder.File("missing.tss"))),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the open error"));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(frame->GetMap().GetWidth(), 33);

    // A map that breaks off while it is read: the message, then a blank map.
    wxTEST_DIALOG(loaded = frame->LoadMap(wxFileName(folder.File("cut.tss"))),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the read error"));
    EXPECT_FALSE(loaded);
    // The blank map is 30 cells wide, the default width from the settings reset in SetUp.
    EXPECT_EQ(frame->GetMap().GetWidth(), 30);
    EXPECT_EQ(frame->GetMap().GetName(), "[untitled]");
    // No file name is kept, so a later Save has to ask where to save.
    EXPECT_FALSE(frame->GetFileName().IsOk());
}

} // namespace
