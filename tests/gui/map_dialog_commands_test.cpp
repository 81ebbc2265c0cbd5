// The Map menu's dialogs and Preferences as commands of the main window: the
// working copy taken over as one undo step, and what happens around them.
#include "ui/main_frame.h"

#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/command_table.h"
#include "ui/map_information_dialog.h"
#include "ui/map_settings_dialog.h"
#include "ui/map_status_dialog.h"
#include "ui/preferences_dialog.h"
#include "view/draw_panel.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <unistd.h>

namespace {

// Builds on FrameInFolderTest's frame and working folder and adds only a count of undo steps. Each
// test reads that count after a command to see how many steps the command recorded.
class MapDialogCommandsTest : public FrameInFolderTest
{
protected:
    // Reads the size of the undo stack in the frame's history, so a command that records one step
    // raises it by exactly one.
    std::size_t UndoSteps() const { return frame->GetHistory().GetUndoStack().size(); }
};

TEST_F(MapDialogCommandsTest, InformationTakesTheCopyOverAsOneStep)
{
    // Turning the dialog down must record no step at all.
    wxTEST_DIALOG(Command(CommandId::MapInformation), Press<MapInformationDialog>(wxID_CANCEL));
    EXPECT_EQ(UndoSteps(), 0u);

    wxTEST_DIALOG(
        Command(CommandId::MapInformation),
        Press<MapInformationDialog>(wxID_OK, [](MapInformationDialog* d) {
            // Control id 0 is the map name field; the é typed here must reach the map as the
            // single byte checked below.
            wxStaticCast(d->FindWindow(0), wxTextCtrl)->SetValue(wxString::FromUTF8("Isl\u00e9"));
        }));
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(frame->GetMap().GetName(), "Isl\xe9"); // stored in Windows-1252
    // The status bar's first field shows the stored name converted back, followed by the author,
    // which is "[unknown]" on a new map.
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              wxString::FromUTF8("Isl\u00e9 (by [unknown])"));

    // OK without a change is still a step.
    wxTEST_DIALOG(Command(CommandId::MapInformation), Press<MapInformationDialog>(wxID_OK));
    EXPECT_EQ(UndoSteps(), 2u);
}

TEST_F(MapDialogCommandsTest, SettingsKeepTheScrollPosition)
{
    // 99 x 101 = 9999 cells, so OK raises no size warning and the dialog needs no extra answers.
    frame->GetMap() = Map(99, 101); // just below the first size warning
    frame->FitToMap();
    DrawPanel* view = frame->GetView();
    // The view is scrolled before the dialogs open; after OK its view start must still be (160,
    // 96).
    view->Scroll(160, 96);
    wxTEST_DIALOG(Command(CommandId::MapSettings), Press<MapSettingsDialog>(wxID_CANCEL));
    EXPECT_EQ(UndoSteps(), 0u);
    wxTEST_DIALOG(Command(CommandId::MapSettings), Press<MapSettingsDialog>(wxID_OK));
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(view->GetViewStart(), wxPoint(160, 96));
}

TEST_F(MapDialogCommandsTest, StatusTakesNothingBack)
{
    // Cleared first so the check below shows that Status itself left the flag alone.
    frame->GetMap().SetModified(false);
    wxTEST_DIALOG(Command(CommandId::MapStatus),
                  wxExpectDismissableModal<MapStatusDialog>(wxID_CANCEL));
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(frame->GetMap().IsModified());
}

TEST_F(MapDialogCommandsTest, PreferencesReconnectTheMapAndSaveTheFile)
{
    Map& map = frame->GetMap();
    map.SetTerrain(3, 3, Tiles::Road, false);
    map.SetModified(false);
    // A stale display value under a road cell; Preferences OK must reconnect it to the road's own
    // value.
    map.SetDisplay(3, 3, 61); // stale
    wxTEST_DIALOG(Command(wxID_PREFERENCES), Press<PreferencesDialog>(wxID_OK));
    // Reconnecting sets the display without marking the map modified or recording an undo step,
    // and OK writes the preferences file into the working folder.
    EXPECT_EQ(frame->GetMap().GetDisplay(3, 3), Tiles::Road);
    EXPECT_FALSE(frame->GetMap().IsModified());
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_TRUE(wxFileName::FileExists("TSSMapEditor.ini"));

    // Cancel writes nothing and reconnects nothing.
    wxRemoveFile("TSSMapEditor.ini");
    // Made stale again after the file is removed, so Cancel can be seen to leave both the cell and
    // the folder untouched.
    frame->GetMap().SetDisplay(3, 3, 61);
    wxTEST_DIALOG(Command(wxID_PREFERENCES), Press<PreferencesDialog>(wxID_CANCEL));
    EXPECT_EQ(frame->GetMap().GetDisplay(3, 3), 61);
    EXPECT_FALSE(wxFileName::FileExists("TSSMapEditor.ini"));
}

} // namespace
