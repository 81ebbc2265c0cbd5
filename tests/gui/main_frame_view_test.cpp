// What the map view shows after each command that changes the map from the
// main window rather than through the view: the picture the view keeps must be
// the painter's picture of the resulting map.
#include "ui/main_frame.h"

#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/command_table.h"
#include "ui/map_information_dialog.h"
#include "ui/map_settings_dialog.h"
#include "ui/map_status_dialog.h"
#include "ui/preferences_dialog.h"
#include "view/draw_panel.h"

#include "demo_map.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/time.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <functional>
#include <unistd.h>

namespace {

class MainFrameViewTest : public FrameInFolderTest
{
protected:
    // Whether the view's kept picture becomes the map's once the pending paints
    // are done; waits for them with a deadline.
    bool ViewShowsTheMap(uint32_t background = 0)
    {
        DrawPanel* view = frame->GetView();
        const wxLongLong deadline = wxGetLocalTimeMillis() + 3000;
        for (;;) {
            Yield();
            view->Update();
            const PixelBuffer expected = MapPictureInView(view, frame->GetMap(), background);
            const PixelBuffer& shown = view->GetComposed();
            if (shown.originX == expected.originX && shown.originY == expected.originY &&
                shown.width == expected.width && shown.height == expected.height &&
                shown.rgb == expected.rgb)
                return true;
            if (wxGetLocalTimeMillis() > deadline)
                return false;
            wxMilliSleep(10);
        }
    }
};

// A screen scaled twice shows the toolbar's and the window's icons in their
// double form: every pixel a 2 x 2 block of the drawn icon, never blended.
TEST_F(MainFrameViewTest, IconsHaveADoubleFormInWholePixels)
{
    auto doubles = [](const wxImage& small, const wxImage& large) {
        if (large.GetSize() != small.GetSize() * 2)
            return false;
        for (int y = 0; y < large.GetHeight(); ++y)
            for (int x = 0; x < large.GetWidth(); ++x)
                for (int channel = 0; channel < 3; ++channel)
                    if (large.GetData()[3 * (y * large.GetWidth() + x) + channel] !=
                        small.GetData()[3 * (y / 2 * small.GetWidth() + x / 2) + channel])
                        return false;
        return true;
    };
    wxToolBar* toolBar = frame->GetToolBar();
    ASSERT_GT(toolBar->GetToolsCount(), 10u);
    for (size_t i = 0; i < toolBar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = toolBar->GetToolByPos(static_cast<int>(i));
        if (tool->IsSeparator())
            continue;
        const wxBitmapBundle& icon = tool->GetNormalBitmapBundle();
        const wxSize size = icon.GetDefaultSize();
        EXPECT_EQ(size, wxSize(16, 15)) << tool->GetLabel();
        EXPECT_TRUE(doubles(icon.GetBitmap(size).ConvertToImage(),
                            icon.GetBitmap(size * 2).ConvertToImage()))
            << tool->GetLabel();
    }
    const wxIconBundle icons = frame->GetIcons();
    for (const int side : {16, 32, 48}) {
        SCOPED_TRACE(side);
        const wxIcon drawn = icons.GetIconOfExactSize(side);
        const wxIcon doubled = icons.GetIconOfExactSize(2 * side);
        ASSERT_TRUE(drawn.IsOk());
        ASSERT_TRUE(doubled.IsOk());
        if (side != 16) { // the drawn 32 stands for the doubled 16
            EXPECT_TRUE(
                doubles(wxBitmap(drawn).ConvertToImage(), wxBitmap(doubled).ConvertToImage()));
        }
    }
}

TEST_F(MainFrameViewTest, EveryMapWideCommandShowsTheResultingMap)
{
    // A map with units and varied terrain that fits the window, and another one to open.
    const std::string other = folder + "/other.tss";
    SilentPrompt prompt;
    ASSERT_TRUE(WriteMapFile(other, MakeDemoMap(24, 14), prompt));
    frame->GetMap() = MakeDemoMap(30, 20);
    frame->FitToMap();
    frame->GetView()->Refresh(false);
    ASSERT_TRUE(ViewShowsTheMap());

    struct Step
    {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"Delete All Units", [&] { Command(CommandId::DeleteAllUnits); }},
        {"Fill Sea", [&] { Command(CommandId::FillSea); }},
        {"Fill Plains", [&] { Command(CommandId::FillPlains); }},
        {"Fill Woods", [&] { Command(CommandId::FillWoods); }},
        {"Fill Mountains", [&] { Command(CommandId::FillMountains); }},
        {"Fill Roads", [&] { Command(CommandId::FillRoads); }},
        {"Undo", [&] { Command(wxID_UNDO); }},
        {"Undo again", [&] { Command(wxID_UNDO); }},
        {"Redo", [&] { Command(wxID_REDO); }},
        {"Redo again", [&] { Command(wxID_REDO); }},
        {"Map Information, OK",
         [&] {
             wxTEST_DIALOG(Command(CommandId::MapInformation),
                           Press<MapInformationDialog>(wxID_OK));
         }},
        {"Map Settings, OK with the snow tileset",
         [&] {
             wxTEST_DIALOG(Command(CommandId::MapSettings),
                           Press<MapSettingsDialog>(wxID_OK, [](MapSettingsDialog* d) {
                               for (wxWindow* child : d->GetChildren())
                                   if (auto* radio = wxDynamicCast(child, wxRadioButton))
                                       radio->SetValue(radio->GetLabel() == "Snow");
                           }));
         }},
        {"Map Status, OK",
         [&] {
             wxTEST_DIALOG(Command(CommandId::MapStatus),
                           wxExpectDismissableModal<MapStatusDialog>(wxID_OK));
         }},
        {"Preferences, OK over roads drawn unconnected", // all roads by now
         [&] {
             Map& map = frame->GetMap();
             for (int x = 0; x < map.GetWidth(); ++x)
                 for (int y = 0; y < map.GetHeight(); ++y)
                     map.SetDisplay(x, y, map.GetTerrain(x, y));
             frame->GetView()->Refresh(false);
             ASSERT_TRUE(ViewShowsTheMap()) << "before Preferences";
             wxTEST_DIALOG(Command(wxID_PREFERENCES), Press<PreferencesDialog>(wxID_OK));
         }},
        {"New, discarding the changes",
         [&] { wxTEST_DIALOG(Command(wxID_NEW), wxExpectModal<wxMessageDialog>(wxID_NO)); }},
        {"Open", [&] {
             chooser->answers.push_back(other);
             Command(wxID_OPEN);
         }}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_TRUE(ViewShowsTheMap());
    }
    EXPECT_EQ(frame->GetFileName().GetFullPath(), wxString::FromUTF8(other));
}

TEST_F(MainFrameViewTest, WhatNoCellCoversShowsTheOutsideColourAfterAnEdit)
{
    // A map smaller than the window.
    frame->GetMap() = MakeDemoMap(6, 4);
    DrawPanel* view = frame->GetView();
    view->Refresh(false);
    ASSERT_TRUE(ViewShowsTheMap(OutsideMapColour));

    // A value whose sprite has holes, over a cell drawn before: nothing of
    // the old cell may show through.
    Map& map = frame->GetMap();
    map.SetDisplay(2, 1, 120);
    view->CellsChanged({2, 1, 1, 1});
    EXPECT_TRUE(ViewShowsTheMap(OutsideMapColour)) << "a sprite with holes";

    // The map shrinks under cells drawn before.
    ASSERT_TRUE(map.Resize(3, 2));
    view->CellsChanged({0, 0, 6, 4});
    EXPECT_TRUE(ViewShowsTheMap(OutsideMapColour)) << "beyond the map";
}

} // namespace
