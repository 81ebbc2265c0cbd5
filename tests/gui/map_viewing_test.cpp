// What the main window offers beyond editing: tool keys, tile names, recent
// maps, dropped files, zoom, grid and the overview.
#include "ui/main_frame.h"

#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "render/territory_tint.h"
#include "ui/command_table.h"
#include "view/draw_panel.h"
#include "view/overview_window.h"
#include "view/tile_palette.h"
#include "view/view_zoom.h"

#include "demo_map.h"

#include "gui/gui_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test runs in a fresh working folder, where the editor keeps its INI file,
// and opens and closes its windows as the user does.
class MapViewingTest : public FrameInFolderTest
{
protected:
    void SetUp() override
    {
        EnterFreshFolder();
        OpenFrame();
    }

    void TearDown() override
    {
        CloseFrame();
        LeaveFolder();
    }

    void OpenFrame()
    {
        frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
        frame->Show();
        Yield();
    }

    // Closes the window as the user does, which keeps the settings.
    void CloseFrame()
    {
        if (!frame)
            return;
        frame->GetMap().SetModified(false);
        frame->Close(false);
        Yield();
        frame = nullptr;
    }

    void Key(wxWindow* window, int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.SetEventObject(window);
        event.m_keyCode = code;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        window->GetEventHandler()->ProcessEvent(event);
    }

    // A key as the toolkit first offers it, to the window with the focus; true
    // when a handler took it, so that the window never sees it.
    bool CharHook(wxWindow* window, int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.SetEventObject(window);
        event.m_keyCode = code;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        return window->HandleWindowEvent(event);
    }

    void CtrlWheel(wxWindow* window, const wxPoint& pointer, int rotation)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(window);
        wheel.SetPosition(pointer);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_controlDown = true;
        window->GetEventHandler()->ProcessEvent(wheel);
    }

    void Mouse(wxWindow* window, wxEventType type, int x, int y)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        window->GetEventHandler()->ProcessEvent(event);
    }

    // A small map file in the working folder, its first cell the given terrain.
    std::string WriteMap(const char* name, int terrain)
    {
        Map map(6, 4);
        map.SetTerrain(0, 0, terrain, false);
        map.SetName(name);
        SilentPrompt prompt;
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(WriteMapFile(path, map, prompt));
        return path;
    }

    // A window opened on a 100 x 80 demo map with the [Editor] group given, so
    // that it has its final size from the start (without a window manager a
    // resize reaches the screen only later).
    void OpenLargeMap(const std::string& editorGroup)
    {
        CloseFrame();
        std::ofstream(folder + "/TSSMapEditor.ini") << "[Editor]\n" << editorGroup;
        TheEditorConfig().defaultWidth = 100;
        TheEditorConfig().defaultHeight = 80;
        OpenFrame();
        frame->GetMap() = MakeDemoMap(100, 80);
        frame->GetView()->Refresh(false);
        Settle();
    }

    static void Settle()
    {
        for (int i = 0; i < 20; ++i) {
            Yield();
            wxMilliSleep(10);
        }
    }

    // What the view's paint puts on the window, as an image.
    wxImage Painted()
    {
        DrawPanel* view = frame->GetView();
        int viewX = 0, viewY = 0;
        view->CalcUnscrolledPosition(0, 0, &viewX, &viewY);
        PixelBuffer out;
        view->ComposeView(wxRect(wxPoint(viewX, viewY), view->GetClientSize()), out);
        wxImage image(out.width, out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                const uint32_t rgb = out.rgb[y * out.width + x];
                image.SetRGB(x, y, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
            }
        return image;
    }

    // The painter's picture of the map pixels the view shows at a zoom.
    PixelBuffer PainterPicture()
    {
        DrawPanel* view = frame->GetView();
        const wxRect area = view->GetVisibleMapRect();
        PixelBuffer picture;
        picture.Reset(area.x, area.y, area.width, area.height);
        PixelTileTarget target(picture, view->GetBank().GetPixels());
        DrawMapCells(target, frame->GetMap());
        return picture;
    }

    static uint32_t Rgb(const wxImage& image, int x, int y)
    {
        return static_cast<uint32_t>(image.GetRed(x, y)) << 16 | image.GetGreen(x, y) << 8 |
               image.GetBlue(x, y);
    }

    // The channels in which what the view paints at its zoom (50 to 400 %) differs from a
    // picture of the map pixels in view (PainterPicture) shown at that zoom: whole pixels made
    // larger, or each 2 x 2 block averaged; and then, given a reach, tinted as TintTerritory
    // tints cells of that zoom. The last cell of each side is left out.
    int DifferencesFromPainter(const PixelBuffer& picture, const FootReach* reach = nullptr)
    {
        DrawPanel* view = frame->GetView();
        const int zoom = view->GetZoom();
        const wxImage seen = Painted();
        int viewX = 0, viewY = 0;
        view->CalcUnscrolledPosition(0, 0, &viewX, &viewY);
        auto at = [&](int x, int y, int shift) {
            return (picture.rgb[(y - picture.originY) * picture.width + (x - picture.originX)] >>
                    shift) &
                   0xFF;
        };
        // At 50 % the map leaves part of the view, which shows the outside colour.
        const Map& map = frame->GetMap();
        const wxSize mapInView(ViewOfMap(map.GetWidth() * 16, zoom),
                               ViewOfMap(map.GetHeight() * 16, zoom));
        const int scale = zoom / 100;
        PixelBuffer want;
        want.Reset(viewX, viewY, seen.GetWidth(), seen.GetHeight());
        for (int y = 0; y < seen.GetHeight() - 16; ++y) {
            for (int x = 0; x < seen.GetWidth() - 16; ++x) {
                const int u = viewX + x, v = viewY + y;
                uint32_t& pixel = want.rgb[y * want.width + x];
                for (int shift = 0; shift <= 16; shift += 8)
                    pixel |=
                        (u >= mapInView.x || v >= mapInView.y ? (OutsideMapColour >> shift) & 0xFF
                         : zoom >= 100
                             ? at(u / scale, v / scale, shift)
                             : (at(2 * u, 2 * v, shift) + at(2 * u + 1, 2 * v, shift) +
                                at(2 * u, 2 * v + 1, shift) + at(2 * u + 1, 2 * v + 1, shift) + 2) /
                                   4)
                        << shift;
            }
        }
        if (reach)
            TintTerritory(want, *reach, ViewOfMap(16, zoom));
        int differences = 0;
        for (int y = 0; y < seen.GetHeight() - 16; ++y)
            for (int x = 0; x < seen.GetWidth() - 16; ++x)
                for (int shift = 0; shift <= 16; shift += 8)
                    differences += ((Rgb(seen, x, y) >> shift) & 0xFF) !=
                                   ((want.rgb[y * want.width + x] >> shift) & 0xFF);
        return differences;
    }

    // Lets the view take in the territory it asked for after the last change.
    void WaitForTerritory()
    {
        DrawPanel* view = frame->GetView();
        for (int i = 0; i < 500 && (view->IsTerritoryPending() || !view->GetTerritory()); ++i) {
            wxTheApp->ProcessIdle();
            Yield();
            wxMilliSleep(5);
        }
        ASSERT_FALSE(view->IsTerritoryPending());
        ASSERT_NE(view->GetTerritory(), nullptr);
    }
};

TEST_F(MapViewingTest, ToolKeysChooseTheToolsTheToolbarTipsName)
{
    const struct
    {
        int key;
        EditTool tool;
        const char* tip;
    } cases[] = {
        {'L', EditTool::Line, "Line (L)"},
        {'R', EditTool::Square, "Square (R)"},
        {'F', EditTool::FilledSquare, "Filled Square (F)"},
        {'B', EditTool::PaintBucket, "Paint Bucket (B)"},
        {'S', EditTool::SelectionTool, "Selection Tool (S)"},
        {'P', EditTool::Pencil, "Pencil (P)"},
    };
    DrawPanel* view = frame->GetView();
    wxToolBar* tools = frame->GetToolBar();
    for (const auto& c : cases) {
        Key(view, c.key);
        const int id = CommandOfTool(c.tool);
        EXPECT_EQ(view->GetTool(), c.tool) << c.tip;
        EXPECT_TRUE(tools->GetToolState(id)) << c.tip;
        EXPECT_EQ(tools->GetToolShortHelp(id), c.tip);
    }
    // With a modifier a letter is left to the menus' accelerators.
    Key(view, 'L', wxMOD_CONTROL);
    Key(view, 'X');
    EXPECT_EQ(view->GetTool(), EditTool::Pencil);
}

TEST_F(MapViewingTest, ToolKeysWorkWhereverTheFocusIsInTheWindowButInATextField)
{
    DrawPanel* view = frame->GetView();
    // A right-click pick shows the picked tile's palette page, which may take the focus.
    frame->GetMap().SetTerrain(1, 1, Tiles::Wood, false);
    frame->GetNotebook()->SetSelection(2);
    Mouse(view, wxEVT_RIGHT_DOWN, 16 + 5, 16 + 5);
    ASSERT_EQ(frame->GetNotebook()->GetSelection(), 0);
    auto* text = new wxTextCtrl(frame->GetView()->GetParent(), wxID_ANY);
    const struct
    {
        const char* name;
        wxWindow* focus;
    } focused[] = {
        {"palette", frame->GetPalette(0)},
        {"notebook", frame->GetNotebook()},
        {"toolbar", frame->GetToolBar()},
        {"frame", frame},
        {"view", view},
        {"other palette", frame->GetPalette(2)},
    };
    const struct
    {
        int key;
        EditTool tool;
    } keys[] = {{'L', EditTool::Line},          {'R', EditTool::Square},
                {'F', EditTool::FilledSquare},  {'B', EditTool::PaintBucket},
                {'S', EditTool::SelectionTool}, {'p', EditTool::Pencil}};
    for (const auto& f : focused) {
        for (const auto& k : keys) {
            EXPECT_TRUE(CharHook(f.focus, k.key)) << f.name << " " << char(k.key);
            EXPECT_EQ(view->GetTool(), k.tool) << f.name << " " << char(k.key);
            EXPECT_TRUE(frame->GetToolBar()->GetToolState(CommandOfTool(k.tool))) << f.name;
        }
    }
    // A text field keeps its letters, the menus their Ctrl keys.
    EXPECT_FALSE(CharHook(text, 'L'));
    EXPECT_FALSE(CharHook(frame->GetPalette(0), 'L', wxMOD_CONTROL));
    EXPECT_EQ(view->GetTool(), EditTool::Pencil);
    text->Destroy();
}

TEST_F(MapViewingTest, TilesAreNamedInThePaletteTipsAndTheStatusBar)
{
    TilePalette* terrain = frame->GetPalette(0);
    Mouse(terrain, wxEVT_MOTION, 5 + 31 * 1 + 3, 12 + 31 * 4 + 3);
    EXPECT_EQ(terrain->GetToolTipText(), "City, Nerith (311)");
    Mouse(terrain, wxEVT_MOTION, 5 + 31 * 6 + 3, 12 + 3); // an empty cell
    EXPECT_EQ(terrain->GetToolTipText(), "");

    TilePalette* units = frame->GetPalette(1);
    Mouse(units, wxEVT_LEFT_DOWN, 5 + 31 * 2 + 3, 12 + 3); // Veldane's button
    Mouse(units, wxEVT_MOTION, 5 + 3, 12 + 31 * 2 + 3);
    EXPECT_EQ(units->GetToolTipText(), "Foot unit, Veldane (580)");

    Map& map = frame->GetMap();
    map.SetTerrain(2, 1, 90, false);
    map.SetUnit(2, 1, 501);
    Mouse(frame->GetView(), wxEVT_MOTION, 2 * 16 + 5, 16 + 5);
    wxStatusBar* status = frame->GetStatusBar();
    EXPECT_EQ(status->GetStatusText(1), "X: 3, Y: 2");
    EXPECT_EQ(status->GetStatusText(2), "Wood / Vehicle unit, Corvala");
    wxRect field;
    ASSERT_TRUE(status->GetFieldRect(2, field));
    EXPECT_GE(field.width, status->GetTextExtent(status->GetStatusText(2)).x);
    Mouse(frame->GetView(), wxEVT_LEAVE_WINDOW, 600, 5);
    EXPECT_EQ(status->GetStatusText(2), "");
}

TEST_F(MapViewingTest, TheActiveArmysButtonIsUnderlined)
{
    TilePalette* units = frame->GetPalette(1);
    auto underlined = [&](int army) {
        wxBitmap bitmap(222, 310, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            units->Draw(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        const int x = 5 + 31 * army + 8, y = 12 + 16 + 3;
        return image.GetRed(x, y) < 64 && image.GetGreen(x, y) < 64 && image.GetBlue(x, y) < 64;
    };
    EXPECT_EQ(units->GetArmy(), 0);
    EXPECT_TRUE(underlined(0));
    EXPECT_FALSE(underlined(3));
    units->SetArmy(3);
    EXPECT_FALSE(underlined(0));
    EXPECT_TRUE(underlined(3));
}

TEST_F(MapViewingTest, RecentMapsOutliveARestartAndLoseMissingFiles)
{
    const std::string first = WriteMap("first.tss", 90);
    const std::string second = WriteMap("second.tss", 150);
    ASSERT_TRUE(frame->LoadMap(wxFileName(first)));
    ASSERT_TRUE(frame->LoadMap(wxFileName(second)));
    CloseFrame();

    OpenFrame();
    wxFileHistory* recent = frame->GetRecentMaps();
    ASSERT_EQ(recent->GetCount(), 2u);
    EXPECT_EQ(recent->GetHistoryFile(0), second);
    EXPECT_EQ(recent->GetHistoryFile(1), first);
    EXPECT_NE(frame->GetMenuBar()->FindItem(wxID_FILE1), nullptr);

    Command(wxID_FILE1 + 1);
    EXPECT_EQ(frame->GetFileName().GetFullPath(), first);
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), 90);
    EXPECT_EQ(recent->GetHistoryFile(0), first);

    // A file gone since: the open fails as usual and the entry goes.
    wxRemoveFile(second);
    wxTEST_DIALOG(Command(wxID_FILE1 + 1),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the open failure"));
    ASSERT_EQ(recent->GetCount(), 1u);
    EXPECT_EQ(recent->GetHistoryFile(0), first);
    CloseFrame();
    OpenFrame();
    EXPECT_EQ(frame->GetRecentMaps()->GetCount(), 1u);
}

// Closing the window keeps what changed in the user's folders, never in TSSMapEditor.ini, which
// only the Preferences dialog writes; what did not change is not written again.
TEST_F(MapViewingTest, ClosingKeepsTheSettingsInTheUsersFoldersOnly)
{
    const std::string recent = folder + "/state/TSSMapEditor/recent-maps.ini";
    const std::string view = folder + "/config/TSSMapEditor/editor.ini";
    auto inode = [](const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    ASSERT_TRUE(frame->LoadMap(wxFileName(WriteMap("first.tss", 90))));
    CloseFrame();
    EXPECT_FALSE(wxFileName::FileExists("TSSMapEditor.ini"));
    EXPECT_TRUE(wxFileName::FileExists(recent));
    EXPECT_FALSE(wxFileName::FileExists(view));

    // Nothing changed: the file stays the one written before (a write replaces it).
    const ino_t written = inode(recent);
    OpenFrame();
    CloseFrame();
    EXPECT_EQ(inode(recent), written);

    OpenFrame();
    frame->SetZoom(200, wxPoint(0, 0));
    frame->ShowGrid(true);
    CloseFrame();
    EXPECT_FALSE(wxFileName::FileExists("TSSMapEditor.ini"));
    EXPECT_EQ(inode(recent), written);
    OpenFrame();
    EXPECT_EQ(frame->GetView()->GetZoom(), 200);
    EXPECT_TRUE(frame->GetView()->IsGridShown());
}

TEST_F(MapViewingTest, ADroppedMapOpensAfterTheQuestion)
{
    const std::string path = WriteMap("dropped.tss", 150);
    auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString files;
    files.push_back(path);

    frame->GetDocument().PushUndo();
    frame->GetMap().SetTerrain(0, 0, 90, true);
    bool opened = true;
    wxTEST_DIALOG(opened = target->OnDropFiles(10, 10, files),
                  wxExpectModal<wxMessageDialog>(wxID_CANCEL).Describe("the question, Cancel"));
    EXPECT_FALSE(opened);
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), 90);

    wxTEST_DIALOG(opened = target->OnDropFiles(10, 10, files),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("the question, No"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), 150);
    EXPECT_EQ(frame->GetFileName().GetFullPath(), path);
}

TEST_F(MapViewingTest, TheZoomedViewIsThePaintersPictureInWholePixels)
{
    // What the paint puts on the window (the screen itself is left alone: without
    // a window manager a resized window reaches it only later).
    OpenLargeMap("Zoom=200\n");
    DrawPanel* view = frame->GetView();
    ASSERT_EQ(view->GetZoom(), 200);
    view->Scroll(41, 23);
    for (const int zoom : {200, 50}) {
        SCOPED_TRACE(zoom);
        frame->SetZoom(zoom, wxPoint(0, 0));
        EXPECT_EQ(DifferencesFromPainter(PainterPicture()), 0);
    }
}

// View > Territory tints the picture as TintTerritory tints the painter's at every zoom, follows
// an edit that moves an HQ, and is kept for the next start; off, the picture is the plain one.
TEST_F(MapViewingTest, TheTerritoryOverlayIsThePaintersPictureTintedAndFollowsEdits)
{
    OpenLargeMap("");
    DrawPanel* view = frame->GetView();
    view->Scroll(3, 2);
    EXPECT_FALSE(view->IsTerritoryShown());
    Command(CommandId::Territory);
    ASSERT_TRUE(view->IsTerritoryShown());
    WaitForTerritory();
    for (const int zoom : {100, 300, 50}) {
        SCOPED_TRACE(zoom);
        frame->SetZoom(zoom, wxPoint(0, 0));
        const FootReach reach = ReachOnFoot(frame->GetMap());
        EXPECT_EQ(DifferencesFromPainter(PainterPicture(), &reach), 0);
    }

    // Corvala's HQ moves from (8, 4) to (33, 11), beyond Veldane's: the cells around it change
    // hands once the window is idle again.
    frame->SetZoom(100, wxPoint(0, 0));
    Painted(); // the kept picture composed with the old reach
    const std::vector<std::uint8_t> before = view->GetTerritory()->armies;
    MapDocument& document = frame->GetDocument();
    ASSERT_TRUE(document.PlaceAt(8, 4, Tiles::Plain, false, false));
    ASSERT_TRUE(document.PlaceAt(33, 11, Tiles::Property(0, PropertyColumn::HQ), false, false));
    WaitForTerritory();
    EXPECT_EQ(view->GetTerritory()->armies, ReachOnFoot(frame->GetMap()).armies);
    EXPECT_NE(view->GetTerritory()->armies, before);
    EXPECT_EQ(DifferencesFromPainter(PainterPicture(), view->GetTerritory()), 0);

    CloseFrame();
    OpenFrame();
    view = frame->GetView();
    EXPECT_TRUE(view->IsTerritoryShown());
    Command(CommandId::Territory);
    EXPECT_FALSE(view->IsTerritoryShown());
    frame->GetMap() = MakeDemoMap(100, 80);
    view->Refresh(false);
    EXPECT_EQ(DifferencesFromPainter(PainterPicture()), 0);
}

TEST_F(MapViewingTest, AtFiftyPercentAPastedPartAndItsDottedFrameAreTheFullSizeViewAveraged)
{
    OpenLargeMap("");
    DrawPanel* view = frame->GetView();
    view->Scroll(48, 32);
    Yield();
    // Cells (5, 3) to (12, 14) copied; the paste lands at the first whole cell
    // in view, (3, 2), so that all four sides of its frame are in view.
    frame->SelectTool(EditTool::SelectionTool);
    Mouse(view, wxEVT_LEFT_DOWN, 2 * 16 + 8, 16 + 8);
    wxMouseEvent drag(wxEVT_MOTION);
    drag.SetEventObject(view);
    drag.SetPosition(wxPoint(9 * 16 + 8, 12 * 16 + 8));
    drag.m_leftDown = true;
    view->GetEventHandler()->ProcessEvent(drag);
    Mouse(view, wxEVT_LEFT_UP, 9 * 16 + 8, 12 * 16 + 8);
    Command(wxID_COPY);
    Command(CommandId::CancelSelection);
    Command(wxID_PASTE);
    const Selection& selection = frame->GetDocument().GetSelection();
    ASSERT_TRUE(selection.IsActive());
    ASSERT_EQ(
        wxRect(selection.GetX(), selection.GetY(), selection.GetWidth(), selection.GetHeight()),
        wxRect(3, 2, 8, 12));

    const wxRect area = view->GetVisibleMapRect();
    PixelBuffer full;
    view->ComposeView(area, full);
    frame->SetZoom(50, wxPoint(0, 0));
    // Half-size pixels from the first whole 2 x 2 block in the full picture.
    const wxRect half((area.x + 1) / 2, (area.y + 1) / 2, (area.width - 1) / 2,
                      (area.height - 1) / 2);
    PixelBuffer shown;
    view->ComposeView(half, shown);
    ASSERT_EQ(shown.width * shown.height, half.width * half.height);
    auto at = [&](int x, int y, int shift) {
        return (full.rgb[(y - full.originY) * full.width + (x - full.originX)] >> shift) & 0xFF;
    };
    int differences = 0;
    for (int v = half.y; v < half.y + half.height; ++v) {
        for (int u = half.x; u < half.x + half.width; ++u) {
            for (int shift = 0; shift <= 16; shift += 8) {
                const uint32_t expected =
                    (at(2 * u, 2 * v, shift) + at(2 * u + 1, 2 * v, shift) +
                     at(2 * u, 2 * v + 1, shift) + at(2 * u + 1, 2 * v + 1, shift) + 2) /
                    4;
                differences += ((shown.rgb[(v - half.y) * shown.width + (u - half.x)] >> shift) &
                                0xFF) != expected;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(MapViewingTest, APencilClickAtThreeHundredPercentLandsOnTheCellUnderIt)
{
    OpenLargeMap("Zoom=300\n");
    DrawPanel* view = frame->GetView();
    view->Scroll(100, 60);
    Yield();
    Map& map = frame->GetMap();
    map.Fill(Tiles::Wood);
    // View pixel (100 + 250, 60 + 200) shows map pixel (116, 86): cell (7, 5).
    Mouse(view, wxEVT_LEFT_DOWN, 250, 200);
    Mouse(view, wxEVT_LEFT_UP, 250, 200);
    for (int x = 5; x <= 9; ++x)
        for (int y = 3; y <= 7; ++y)
            EXPECT_EQ(map.GetTerrain(x, y), x == 7 && y == 5 ? Tiles::Plain : Tiles::Wood)
                << x << "," << y;
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "X: 8, Y: 6");
}

TEST_F(MapViewingTest, TheGridLiesBetweenTheCellsAtAnyZoom)
{
    OpenLargeMap("Zoom=200\nShowGrid=1\n");
    DrawPanel* view = frame->GetView();
    ASSERT_TRUE(view->IsGridShown());
    view->Scroll(7, 3);
    for (const int zoom : {200, 100, 300}) {
        SCOPED_TRACE(zoom);
        frame->SetZoom(zoom, wxPoint(0, 0));
        const wxImage seen = Painted();
        const PixelBuffer picture = PainterPicture();
        int viewX = 0, viewY = 0;
        view->CalcUnscrolledPosition(0, 0, &viewX, &viewY);
        const int cell = 16 * zoom / 100, factor = zoom / 100;
        int wrong = 0;
        for (int y = 0; y < seen.GetHeight() - 16; ++y) {
            for (int x = 0; x < seen.GetWidth() - 16; ++x) {
                const int u = viewX + x, v = viewY + y;
                const bool line = u % cell == 0 || v % cell == 0;
                const uint32_t under = picture.rgb[(v / factor - picture.originY) * picture.width +
                                                   (u / factor - picture.originX)];
                wrong += Rgb(seen, x, y) != (line ? GridPixel(under) : under);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // The menu item turns it off.
    Command(CommandId::ShowGrid);
    EXPECT_FALSE(frame->GetView()->IsGridShown());
}

TEST_F(MapViewingTest, TheSelectionsDottedFrameStaysOverTheGrid)
{
    OpenLargeMap("ShowGrid=1\n");
    DrawPanel* view = frame->GetView();
    // Its top row and left column run along grid lines at every zoom.
    Command(wxID_SELECTALL);
    for (const int zoom : {50, 100, 200, 400}) {
        SCOPED_TRACE(zoom);
        frame->SetZoom(zoom, wxPoint(0, 0));
        view->Scroll(0, 0);
        const wxImage seen = Painted();
        // A view pixel is black where it shows a dot of the frame: map pixels
        // (x, 0) and (0, y) with x and y even.
        auto showsDot = [zoom](int u) {
            const wxRect map = MapRectOfView(wxRect(u, 0, 1, 1), zoom);
            return map.x % 2 == 0 || map.width > 1;
        };
        // At 50 % the map ends inside the view; the frame ends with it.
        const int across = std::min(seen.GetWidth() - 16, ViewOfMap(100 * 16, zoom));
        const int down = std::min(seen.GetHeight() - 16, ViewOfMap(80 * 16, zoom));
        int wrong = 0;
        for (int u = 0; u < across; ++u)
            wrong += (Rgb(seen, u, 0) == 0) != showsDot(u);
        for (int v = 0; v < down; ++v)
            wrong += (Rgb(seen, 0, v) == 0) != showsDot(v);
        EXPECT_EQ(wrong, 0);
    }
}

// On a screen scaled twice the window's pixels are 2 x 2 screen pixels: the
// view draws in screen pixels, each map pixel a block of whole ones.
TEST_F(MapViewingTest, AtDeviceScaleTwoTheViewIsThePaintersPictureInWholeBlocks)
{
    OpenLargeMap("");
    DrawPanel* view = frame->GetView();
    view->SetDeviceScale(2);
    for (const int zoom : {100, 50, 200, 300}) {
        SCOPED_TRACE(zoom);
        frame->SetZoom(zoom, wxPoint(0, 0));
        view->Scroll(13, 7);
        const wxImage seen = Painted();
        ASSERT_EQ(seen.GetSize(), view->GetClientSize() * 2);
        const PixelBuffer picture = PainterPicture();
        int viewX = 0, viewY = 0;
        view->CalcUnscrolledPosition(0, 0, &viewX, &viewY);
        // Screen pixels to a map pixel: 1 at 50 %, 2 at 100 %, 4 at 200 %.
        const int block = zoom * 2 / 100;
        int wrong = 0;
        for (int y = 0; y < seen.GetHeight(); ++y) {
            for (int x = 0; x < seen.GetWidth(); ++x) {
                const int mapX = (2 * viewX + x) / block, mapY = (2 * viewY + y) / block;
                // A map smaller than the view has the outside colour beyond it.
                const bool beyond = mapX >= 100 * 16 || mapY >= 80 * 16;
                wrong += Rgb(seen, x, y) !=
                         (beyond ? OutsideMapColour
                                 : picture.rgb[(mapY - picture.originY) * picture.width +
                                               (mapX - picture.originX)]);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The View menu marks the zoom level, the grid and the overview as the view has them, however
// they changed.
TEST_F(MapViewingTest, TheViewMenuMarksTheZoomTheGridAndTheOverview)
{
    auto checked = [&](int id) {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return frame->GetMenuBar()->IsChecked(id);
    };
    const struct
    {
        int percent;
        int command;
    } levels[] = {{200, CommandId::Zoom200},
                  {50, CommandId::Zoom50},
                  {400, CommandId::Zoom400},
                  {300, CommandId::Zoom300},
                  {100, CommandId::Zoom100}};
    for (const auto& level : levels) {
        ASSERT_TRUE(frame->SetZoom(level.percent, wxPoint(0, 0)));
        for (const auto& other : levels)
            EXPECT_EQ(checked(other.command), other.command == level.command) << level.percent;
    }
    for (bool show : {true, false}) {
        frame->ShowGrid(show);
        EXPECT_EQ(checked(CommandId::ShowGrid), show);
        frame->ShowOverview(show);
        EXPECT_EQ(checked(CommandId::Overview), show);
    }
}

TEST_F(MapViewingTest, ZoomKeepsThePointedPixelAndOutlivesARestart)
{
    OpenLargeMap("");
    DrawPanel* view = frame->GetView();
    EXPECT_EQ(view->GetZoom(), 100);
    view->Scroll(300, 200);
    const wxPoint pointer(120, 90);
    const wxPoint before = view->WindowToMap(pointer);

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(view);
    wheel.SetPosition(pointer);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.m_controlDown = true;
    const TileId unit = frame->GetPalette(1)->GetCurrentTile();
    view->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(view->GetZoom(), 200);
    EXPECT_EQ(view->WindowToMap(pointer), before);
    EXPECT_EQ(frame->GetPalette(1)->GetCurrentTile(), unit); // no change of owner

    const struct
    {
        int command;
        int zoom;
    } steps[] = {
        {CommandId::ZoomIn, 300},     {CommandId::ZoomIn, 400},  {CommandId::ZoomIn, 400},
        {CommandId::ZoomOut, 300},    {CommandId::Zoom50, 50},   {CommandId::ZoomOut, 50},
        {CommandId::ActualSize, 100}, {CommandId::Zoom400, 400},
    };
    for (const auto& step : steps) {
        Command(step.command);
        EXPECT_EQ(view->GetZoom(), step.zoom) << step.command;
    }
    // The window fits the zoomed map: a map that fits whole at 100 % scrolls at 400 %.
    CloseFrame();
    OpenFrame();
    EXPECT_EQ(frame->GetView()->GetZoom(), 400);
    int width = 0, height = 0;
    frame->GetView()->GetVirtualSize(&width, &height);
    EXPECT_EQ(width, frame->GetMap().GetWidth() * 64);
}

TEST_F(MapViewingTest, TheOverviewOutlinesTheViewScrollsItAndFollowsEdits)
{
    OpenLargeMap("");
    Command(CommandId::Overview);
    OverviewWindow* overview = frame->GetOverview();
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(overview->IsShown());
    EXPECT_EQ(overview->GetMiniatureSize(), wxSize(256, 204)); // 1600 x 1280 map pixels

    DrawPanel* view = frame->GetView();
    view->Scroll(500, 300);
    view->Update();
    const wxSize client = view->GetClientSize();
    const wxRect expected(500 * 256 / 1600, 300 * 204 / 1280,
                          (500 + client.x) * 256 / 1600 - 500 * 256 / 1600,
                          (300 + client.y) * 204 / 1280 - 300 * 204 / 1280);
    EXPECT_EQ(overview->GetOutline(), expected);
    PixelBuffer shown;
    overview->Compose(shown);
    auto at = [&](int x, int y) { return shown.rgb[y * shown.width + x]; };
    const uint32_t outline = at(expected.x, expected.y);
    EXPECT_EQ(at(expected.GetRight(), expected.GetBottom()), outline);
    EXPECT_EQ(at(expected.x + 5, expected.GetBottom()), outline);
    EXPECT_NE(at(expected.x + 5, expected.y + 5), outline);

    // A press in the overview brings that place to the middle of the view.
    wxWindow* canvas = overview->GetChildren().front();
    Mouse(canvas, wxEVT_LEFT_DOWN, 128, 102);
    const wxRect area = view->GetVisibleMapRect();
    EXPECT_NEAR(area.x + area.width / 2, 800, 8);
    EXPECT_NEAR(area.y + area.height / 2, 640, 8);

    // An edit shows once the document gives notice of its cells, without a new picture
    // of the whole.
    Map& map = frame->GetMap();
    map.SetTerrain(50, 40, Tiles::Wood, false);
    const wxPoint mini(50 * 16 * 256 / 1600 + 1, 40 * 16 * 204 / 1280 + 1);
    for (int x = 49; x <= 51; ++x)
        for (int y = 39; y <= 41; ++y)
            map.SetTerrain(x, y, Tiles::Sea, false);
    overview->Compose(shown);
    const uint32_t before = at(mini.x, mini.y);
    frame->GetDocument().CellsChanged({49, 39, 3, 3});
    overview->Compose(shown);
    EXPECT_NE(at(mini.x, mini.y), before);

    // Closing it hides it; the menu shows it again.
    overview->Close();
    EXPECT_FALSE(overview->IsShown());
    Command(CommandId::Overview);
    EXPECT_TRUE(overview->IsShown());
}

TEST_F(MapViewingTest, ZoomKeepsTheWindowAndThePixelUnderThePointerOrTheCentre)
{
    // The 30 x 20 map fits whole at 100 %; zoomed in, the view scrolls over it
    // and the window stays as it is.
    DrawPanel* view = frame->GetView();
    Settle();
    const wxRect window = frame->GetScreenRect();
    const wxRect viewArea = view->GetRect();
    auto windowStays = [&](const char* step) {
        Settle();
        EXPECT_EQ(frame->GetScreenRect(), window) << step;
        EXPECT_EQ(view->GetRect(), viewArea) << step;
    };

    const wxPoint pointer(150, 100);
    const wxPoint pointed = view->WindowToMap(pointer);
    for (const int rotation : {120, 120, 120, -120, -120, 120, -120, -120}) {
        CtrlWheel(view, pointer, rotation);
        windowStays("wheel");
        EXPECT_EQ(view->WindowToMap(pointer), pointed) << view->GetZoom();
    }
    ASSERT_EQ(view->GetZoom(), 100);

    // Keys and the menu keep the pixel in the middle of the view.
    const wxSize client = view->GetClientSize();
    const wxPoint centre(client.x / 2, client.y / 2);
    const wxPoint middle = view->WindowToMap(centre);
    for (const int command :
         {CommandId::Zoom300, CommandId::ZoomOut, CommandId::Zoom400, CommandId::ActualSize}) {
        Command(command);
        windowStays("command");
        EXPECT_EQ(view->WindowToMap(centre), middle) << view->GetZoom();
    }

    // At 50 % the map sits at the view's top-left with the outside colour beyond it.
    Command(CommandId::Zoom50);
    windowStays("50 %");
    EXPECT_EQ(view->WindowToMap(wxPoint(0, 0)), wxPoint(0, 0));
    const wxImage seen = Painted();
    ASSERT_GT(seen.GetWidth(), 30 * 8 + 1);
    ASSERT_GT(seen.GetHeight(), 20 * 8 + 1);
    EXPECT_EQ(Rgb(seen, 30 * 8, 5), OutsideMapColour);
    EXPECT_EQ(Rgb(seen, 5, 20 * 8), OutsideMapColour);
    EXPECT_EQ(Rgb(seen, seen.GetWidth() - 1, seen.GetHeight() - 1), OutsideMapColour);
    EXPECT_NE(Rgb(seen, 30 * 8 - 1, 20 * 8 - 1), OutsideMapColour);
}

TEST_F(MapViewingTest, TheOverviewFollowsEditsBeyondTheView)
{
    OpenLargeMap("");
    Map& map = frame->GetMap();
    map.Fill(Tiles::Plain);
    constexpr int Hq = Tiles::Property(Owner::Corvala, PropertyColumn::HQ);
    map.SetTerrain(90, 70, Hq, false);
    frame->GetDocument().CellsChanged({0, 0, 100, 80});
    Command(CommandId::Overview);
    OverviewWindow* overview = frame->GetOverview();
    ASSERT_NE(overview, nullptr);
    DrawPanel* view = frame->GetView();
    view->Scroll(0, 0);
    Yield();
    ASSERT_LT(view->GetVisibleMapRect().GetRight(), 90 * 16);

    const struct
    {
        const char* edit;
        EditTool tool;
        TileId tile;
        Cell cell;
    } edits[] = {
        // A second HQ of the army: the one far out of view goes.
        {"HQ", EditTool::Pencil, Hq, {2, 2}},
        // The plain all over the map becomes wood.
        {"bucket", EditTool::PaintBucket, Tiles::Wood, {5, 3}},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        PixelBuffer shown;
        overview->Compose(shown);
        frame->SelectTool(e.tool);
        frame->ChooseTile(PalettePage::Terrain, e.tile, true);
        Mouse(view, wxEVT_LEFT_DOWN, e.cell.x * 16 + 5, e.cell.y * 16 + 5);
        Mouse(view, wxEVT_LEFT_UP, e.cell.x * 16 + 5, e.cell.y * 16 + 5);
        overview->Compose(shown);
        // What an overview opened afresh shows of the map as it is now.
        PixelBuffer fresh;
        auto* afresh = new OverviewWindow(frame, frame->GetDocument(), *view);
        afresh->Compose(fresh);
        afresh->Destroy();
        ASSERT_EQ(shown.rgb.size(), fresh.rgb.size());
        int differences = 0;
        for (std::size_t i = 0; i < shown.rgb.size(); ++i)
            differences += shown.rgb[i] != fresh.rgb[i];
        EXPECT_EQ(differences, 0);
    }
    EXPECT_EQ(map.GetTerrain(2, 2), Hq);
    EXPECT_EQ(map.GetTerrain(90, 70), Tiles::Wood);
}

TEST_F(MapViewingTest, TheOverviewOfALargeMapCatchesUpOverSeveralPaints)
{
    // 300 x 300 cells are more than one paint of the overview composes.
    frame->GetMap() = MakeDemoMap(300, 300);
    frame->GetDocument().CellsChanged({0, 0, 300, 300});
    Command(CommandId::Overview);
    OverviewWindow* overview = frame->GetOverview();
    wxWindow* canvas = overview->GetChildren().front();
    auto catchUp = [&] {
        for (int i = 0; i < 200 && !overview->IsUpToDate(); ++i) {
            Yield();
            wxMilliSleep(5);
        }
    };
    catchUp();
    ASSERT_TRUE(overview->IsUpToDate());

    frame->GetDocument().Fill(Tiles::Plain);
    canvas->Update();
    EXPECT_FALSE(overview->IsUpToDate());
    catchUp();
    ASSERT_TRUE(overview->IsUpToDate());
    PixelBuffer shown, fresh;
    overview->Compose(shown);
    auto* afresh = new OverviewWindow(frame, frame->GetDocument(), *frame->GetView());
    afresh->Compose(fresh);
    afresh->Destroy();
    EXPECT_TRUE(shown.rgb == fresh.rgb);
}

// Over 1024 cells a side the miniature samples cells: each of its pixels
// shows the cells within it, and none of its neighbours'; edits far from the
// view show as they would in an overview opened afresh.
TEST_F(MapViewingTest, TheOverviewOfAHugeMapShowsEachPixelsOwnCells)
{
    // 2048 x 64 cells: each miniature pixel is 8 x 8 cells.
    Map huge(2048, 64);
    huge.Fill(Tiles::Plain);
    frame->GetMap() = huge;
    frame->GetDocument().CellsChanged({0, 0, 2048, 64});
    Command(CommandId::Overview);
    OverviewWindow* overview = frame->GetOverview();
    ASSERT_EQ(overview->GetMiniatureSize(), wxSize(256, 8));
    PixelBuffer shown;
    overview->Compose(shown);
    // The outline of the area in view lies over the miniature's first pixels.
    const wxRect outline = overview->GetOutline();
    auto onOutline = [&](int x, int y) {
        return outline.Contains(x, y) && (x == outline.x || x == outline.GetRight() ||
                                          y == outline.y || y == outline.GetBottom());
    };
    auto at = [&](int x, int y) { return shown.rgb[y * shown.width + x]; };
    const uint32_t plain = at(outline.GetRight() + 1, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (!onOutline(x, y)) {
                EXPECT_EQ(at(x, y), plain) << x << ", " << y;
            }
        }
    }

    // A sea of exactly miniature pixel (100, 2), and a wood and a mountain
    // covering (60, 5) but for its last row and column of cells.
    Map& map = frame->GetMap();
    for (int x = 800; x < 808; ++x)
        for (int y = 16; y < 24; ++y)
            map.SetTerrain(x, y, Tiles::Sea, false);
    for (int x = 480; x < 487; ++x)
        for (int y = 40; y < 47; ++y)
            map.SetTerrain(x, y, (x + y) % 2 ? Tiles::Wood : Tiles::Mountain, false);
    map.ConnectAll();
    frame->GetDocument().CellsChanged({0, 0, 2048, 64});
    overview->Compose(shown);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (!onOutline(x, y) && (x != 100 || y != 2) && (x != 60 || y != 5)) {
                EXPECT_EQ(at(x, y), plain) << x << ", " << y;
            }
        }
    }
    EXPECT_NE(at(100, 2), plain);
    EXPECT_NE(at(60, 5), plain);
    EXPECT_NE(at(60, 5), at(100, 2));

    PixelBuffer fresh;
    auto* afresh = new OverviewWindow(frame, frame->GetDocument(), *frame->GetView());
    afresh->Compose(fresh);
    afresh->Destroy();
    EXPECT_TRUE(shown.rgb == fresh.rgb);
}

} // namespace
