// What the main window offers beyond editing: tool keys, tile names, recent
// maps, dropped files, zoom, grid and the overview.
#include "ui/main_frame.h"

#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "view/draw_panel.h"
#include "view/tile_palette.h"

#include "gui/gui_test_support.h"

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
#include <wx/toolbar.h>

#include <string>

#include <unistd.h>

namespace {

class SilentPrompt : public UserPrompt
{
public:
    void ShowError(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return true; }
};

// Each test runs in a fresh working folder, where the editor keeps its INI file.
class MapViewingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitAppIdentity();
        TheEditorConfig() = EditorConfig{};
        char pattern[] = "/tmp/tss-viewing-XXXXXX";
        folder = mkdtemp(pattern);
        previous = wxGetCwd();
        wxSetWorkingDirectory(wxString::FromUTF8(folder));
        OpenFrame();
    }

    void TearDown() override
    {
        CloseFrame();
        wxSetWorkingDirectory(previous);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        TheEditorConfig() = EditorConfig{};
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

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
        Yield();
    }

    void Key(wxWindow* window, int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.SetEventObject(window);
        event.m_keyCode = code;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        window->GetEventHandler()->ProcessEvent(event);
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

    std::string folder;
    wxString previous;
    MainFrame* frame = nullptr;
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
        const int id = static_cast<int>(c.tool);
        EXPECT_EQ(view->GetTool(), c.tool) << c.tip;
        EXPECT_TRUE(tools->GetToolState(id)) << c.tip;
        EXPECT_EQ(tools->GetToolShortHelp(id), c.tip);
    }
    // With a modifier a letter is left to the menus' accelerators.
    Key(view, 'L', wxMOD_CONTROL);
    Key(view, 'X');
    EXPECT_EQ(view->GetTool(), EditTool::Pencil);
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

TEST_F(MapViewingTest, ADroppedMapOpensAfterTheQuestion)
{
    const std::string path = WriteMap("dropped.tss", 150);
    auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString files;
    files.push_back(path);

    frame->PushUndo();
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

} // namespace
