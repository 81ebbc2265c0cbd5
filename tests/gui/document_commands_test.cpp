// The document commands of the main window: the unsaved-changes question,
// the file dialogs, saving, and the undo steps of the map-wide commands.
#include "ui/main_frame.h"

#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/autosave.h"
#include "ui/command_table.h"
#include "ui/image_handlers.h"
#include "view/draw_panel.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers a message box after checking how its text begins and its buttons.
class AnswerMessage : public wxExpectModalBase<wxMessageDialog, AnswerMessage>
{
public:
    AnswerMessage(const wxString& start, long buttons, int answer)
        : start(start), buttons(buttons), answer(answer)
    {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_TRUE(box->GetMessage().StartsWith(start)) << box->GetMessage();
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxYES_NO | wxOK | wxCANCEL), buttons);
        return answer;
    }

private:
    wxString start;
    long buttons;
    int answer;
};

class DocumentCommandsTest : public FrameInFolderTest
{
protected:
    // Without the wait: a dialog the command opens is checked around it.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    // Changes the map the way an edit does: one undo step, then the change.
    void Edit(int x, int y, TileId tile)
    {
        frame->GetDocument().PushUndo();
        frame->GetMap().SetTerrain(x, y, tile, true);
    }

    std::string File(const char* name) const { return folder + "/" + name; }

    // The next file dialog's answer; nothing for Cancel.
    void Answer(std::optional<std::string> path) { chooser->answers.push_back(std::move(path)); }
};

TEST_F(DocumentCommandsTest, NewAsksOnlyForAModifiedMap)
{
    Command(wxID_NEW); // unmodified: no question (an unexpected dialog would fail the test)
    EXPECT_FALSE(frame->GetMap().IsModified());

    Edit(0, 0, Tiles::Plain);
    wxTEST_DIALOG(Command(wxID_NEW),
                  wxExpectModal<wxMessageDialog>(wxID_CANCEL).Describe("the question, Cancel"));
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), Tiles::Plain);
    EXPECT_TRUE(frame->GetHistory().CanUndo());

    // Yes saves first; with no file yet that is Save As, and cancelling it keeps the map.
    Answer(std::nullopt);
    wxTEST_DIALOG(Command(wxID_NEW),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("the question, Yes"));
    EXPECT_EQ(chooser->asked.size(), 1u);
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), Tiles::Plain);
    EXPECT_TRUE(frame->GetMap().IsModified());

    wxTEST_DIALOG(Command(wxID_NEW),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("the question, No"));
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), Tiles::Sea);
    EXPECT_FALSE(frame->GetMap().IsModified());
    EXPECT_FALSE(frame->GetHistory().CanUndo());
}

TEST_F(DocumentCommandsTest, YesSavesAndThenGoesOn)
{
    Edit(2, 2, Tiles::Wood);
    Answer(File("kept.tss"));
    wxTEST_DIALOG(Command(wxID_NEW),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("the question, Yes"));
    Map saved(1, 1);
    class Silent : public UserPrompt
    {
        void ShowError(const std::string&) override {}
        bool AskOkCancel(const std::string&) override { return true; }
    } prompt;
    ASSERT_EQ(ReadMapFile(File("kept.tss"), saved, prompt), 0);
    EXPECT_EQ(saved.GetTerrain(2, 2), Tiles::Wood);
    EXPECT_EQ(frame->GetMap().GetTerrain(2, 2), Tiles::Sea); // and the new map is there
}

TEST_F(DocumentCommandsTest, SaveAsAddsTheExtensionAndAsksBeforeReplacing)
{
    Edit(1, 1, Tiles::Road);
    // A name without extension becomes a TSS file.
    Answer(File("first"));
    Command(wxID_SAVEAS);
    ASSERT_EQ(chooser->asked.size(), 1u);
    EXPECT_EQ(chooser->asked[0].title, "Save Map...");
    EXPECT_EQ(chooser->asked[0].wildcard,
              "Tessarch Series Maps (*.tss)|*.tss|Tessarch Maps (*.tsm)|*.tsm|"
              "Tessarch 2 Maps (*.ts2)|*.ts2|Tessarch Rally Maps (*.tsr)|*.tsr|"
              "TMX map (*.tmx)|*.tmx");
    EXPECT_EQ(chooser->asked[0].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(ReadBytes(File("first.tss")).substr(0, 9), "TSSMap001");
    EXPECT_FALSE(frame->GetMap().IsModified());
    EXPECT_EQ(frame->GetFileName().GetFullPath(), wxString::FromUTF8(File("first.tss")));

    // Save now writes to the same file without asking.
    Edit(1, 2, Tiles::Road);
    Command(wxID_SAVE);
    EXPECT_FALSE(frame->GetMap().IsModified());

    // The extension decides the format, whatever the dialog's type.
    Answer(File("old.tsm"));
    Command(wxID_SAVEAS);
    EXPECT_EQ(chooser->asked.back().defaultName, "first"); // the current file's name
    EXPECT_EQ(ReadBytes(File("old.tsm")).substr(0, 9), "TSMap 001");

    // "first" was typed again without extension: the file that would be
    // replaced was never shown to the dialog, so the editor asks itself.
    const std::string before = ReadBytes(File("first.tss"));
    Edit(5, 5, Tiles::Mountain);
    Answer(File("first"));
    wxTEST_DIALOG(Command(wxID_SAVEAS),
                  wxExpectModal<wxMessageDialog>(wxID_CANCEL).Describe("replace it?"));
    EXPECT_EQ(ReadBytes(File("first.tss")), before);
    EXPECT_TRUE(frame->GetMap().IsModified());
    Answer(File("first"));
    wxTEST_DIALOG(Command(wxID_SAVEAS),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("replace it?"));
    EXPECT_NE(ReadBytes(File("first.tss")), before);
    EXPECT_FALSE(frame->GetMap().IsModified());
}

// GTK's dialog returns a name typed without extension as it stands; the editor
// gives it the first extension of the type selected in the dialog, and the
// kind of file follows that extension. An extension typed by the user stays.
TEST_F(DocumentCommandsTest, ANameWithoutExtensionTakesTheSelectedType)
{
    RegisterImageHandlers();
    struct Case
    {
        int command;
        int typeIndex;
        const char* typed;
        const char* written;
        std::string magic;
    };
    const Case cases[] = {
        {wxID_SAVEAS, 0, "plain", "plain.tss", "TSSMap001"},
        {wxID_SAVEAS, 1, "old", "old.tsm", "TSMap 001"},
        {wxID_SAVEAS, 2, "second", "second.ts2", "TS2Map001"},
        {wxID_SAVEAS, 3, "isles_rally", "isles_rally.tsr", "TSRMap001"},
        {wxID_SAVEAS, 3, "typed.tsm", "typed.tsm", "TSMap 001"},
        {CommandId::Screenshot, 0, "full", "full.png", "\x89PNG"},
        {CommandId::Screenshot, 1, "half", "half.png", "\x89PNG"},
        {CommandId::Screenshot, 2, "shot", "shot.bmp", "BM"},
        {CommandId::Screenshot, 3, "photo", "photo.jpg", "\xFF\xD8\xFF"},
        {CommandId::Screenshot, 4, "pixmap", "pixmap.xpm", "/* XPM */"},
        {CommandId::Screenshot, 5, "mini", "mini.ico", std::string("\0\0\1\0", 4)},
        {CommandId::Screenshot, 2, "typed.png", "typed.png", "\x89PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Answer(File(c.typed));
        chooser->nextTypeIndex = c.typeIndex;
        Command(c.command);
        EXPECT_EQ(ReadBytes(File(c.written)).substr(0, c.magic.size()), c.magic);
        if (std::string(c.typed) != c.written) {
            EXPECT_FALSE(wxFileName::Exists(File(c.typed)));
        }
    }
}

TEST_F(DocumentCommandsTest, CancelledDialogsChangeNothing)
{
    Edit(3, 3, Tiles::Plain);
    const int undoSteps = static_cast<int>(frame->GetHistory().GetUndoStack().size());
    Answer(std::nullopt);
    wxTEST_DIALOG(Command(wxID_OPEN),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("the question, No"));
    ASSERT_EQ(chooser->asked.size(), 1u);
    EXPECT_EQ(chooser->asked[0].title, "Open Map...");
    EXPECT_EQ(chooser->asked[0].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(frame->GetMap().GetTerrain(3, 3), Tiles::Plain);
    EXPECT_EQ(static_cast<int>(frame->GetHistory().GetUndoStack().size()), undoSteps);
    EXPECT_FALSE(frame->GetFileName().IsOk());

    Answer(std::nullopt);
    Command(wxID_SAVEAS);
    EXPECT_TRUE(frame->GetMap().IsModified());
}

// Answers an error box after checking its whole text.
class ExpectError : public wxExpectModalBase<wxMessageDialog, ExpectError>
{
public:
    explicit ExpectError(std::string text) : text(std::move(text)) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_EQ(box->GetMessage(), wxString::FromUTF8(text));
        EXPECT_EQ(box->GetMessageDialogStyle() & wxICON_MASK, wxICON_ERROR);
        return wxID_OK;
    }

private:
    std::string text;
};

// An open or a save that fails names the file and the reason under the usual text, wherever
// the file came from: the Open dialog, the recent maps, the command line.
TEST_F(DocumentCommandsTest, FailedOpensAndSavesNameTheFileAndTheReason)
{
    ASSERT_TRUE(wxFileName::Mkdir(File("folder.tss")));
    {
        std::ofstream(File("junk.tss")) << "no map here";
    }
    const std::string openFailed = "Failed to open the selected file.\n";
    Answer(File("missing.tss"));
    wxTEST_DIALOG(Command(wxID_OPEN),
                  ExpectError(openFailed + File("missing.tss") + ": No such file or directory"));
    wxTEST_DIALOG(frame->LoadMap(wxFileName("folder.tss")),
                  ExpectError(openFailed + "folder.tss: Is a directory"));
    wxTEST_DIALOG(frame->LoadMap(wxFileName(File("junk.tss"))),
                  ExpectError("The selected file could not be identified.\n" + File("junk.tss") +
                              ": Not a map file"));
    Answer(File("folder.tss"));
    wxTEST_DIALOG(Command(wxID_SAVEAS),
                  ExpectError(openFailed + File("folder.tss") + ": Is a directory"));
    EXPECT_FALSE(frame->GetFileName().IsOk());
}

// The file dialogs start in the working folder while the map has no file, then in its file's
// folder, named in full.
TEST_F(DocumentCommandsTest, FileDialogsStartInTheMapsFolder)
{
    const int commands[] = {wxID_OPEN, wxID_SAVEAS, 0}; // 0: Save Screenshot
    auto startFolders = [&] {
        std::vector<wxString> folders;
        for (const int command : commands) {
            Answer(std::nullopt);
            Command(command);
            folders.push_back(chooser->asked.back().defaultDir);
        }
        return folders;
    };
    EXPECT_EQ(startFolders(), std::vector<wxString>(3, wxString()));

    ASSERT_TRUE(wxFileName::Mkdir(File("maps")));
    SilentPrompt prompt;
    ASSERT_TRUE(WriteMapFile(File("maps/isle.tss"), Map(4, 4), prompt));
    // Named relative to the working folder, as on the command line.
    ASSERT_TRUE(frame->LoadMap(wxFileName("maps/isle.tss")));
    const wxString maps = wxString::FromUTF8(File("maps"));
    EXPECT_EQ(startFolders(), std::vector<wxString>(3, maps));
}

TEST_F(DocumentCommandsTest, FillAndDeleteAllUnitsAreOneStepEach)
{
    Command(CommandId::FillPlains); // plains
    EXPECT_EQ(frame->GetHistory().GetUndoStack().size(), 1u);
    ASSERT_TRUE(frame->GetMap().SetUnit(4, 4, 500));
    Command(CommandId::DeleteAllUnits);
    EXPECT_EQ(frame->GetHistory().GetUndoStack().size(), 2u);
    EXPECT_EQ(frame->GetMap().GetUnit(4, 4), NoUnit);
    Command(CommandId::DeleteAllUnits); // nothing left to delete: still a step
    EXPECT_EQ(frame->GetHistory().GetUndoStack().size(), 3u);

    // Roads where the rules allow them; one step however many cells refuse.
    frame->GetMap().SetTerrain(7, 7, 1046, false);
    Command(CommandId::FillRoads);
    EXPECT_EQ(frame->GetHistory().GetUndoStack().size(), 4u);
    EXPECT_EQ(frame->GetMap().GetTerrain(0, 0), Tiles::Road);
}

TEST_F(DocumentCommandsTest, UndoAfterSaveCountsAsModified)
{
    Edit(6, 6, Tiles::Wood);
    Answer(File("saved.tss"));
    Command(wxID_SAVEAS);
    ASSERT_FALSE(frame->GetMap().IsModified());

    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame->GetToolBar()->GetToolEnabled(wxID_UNDO));
    EXPECT_FALSE(frame->GetToolBar()->GetToolEnabled(wxID_REDO));
    Command(wxID_UNDO);
    EXPECT_EQ(frame->GetMap().GetTerrain(6, 6), Tiles::Sea);
    EXPECT_TRUE(frame->GetMap().IsModified());
    EXPECT_TRUE(frame->GetToolBar()->GetToolEnabled(wxID_REDO));
    Command(wxID_REDO);
    EXPECT_EQ(frame->GetMap().GetTerrain(6, 6), Tiles::Wood);
    EXPECT_FALSE(frame->GetMap().IsModified());
    EXPECT_EQ(frame->GetView()->GetTool(), EditTool::Pencil);
}

TEST_F(DocumentCommandsTest, ScreenshotTypesPickTheScale)
{
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxICOHandler);
    struct Case
    {
        int typeIndex;
        const char* name;
        wxSize size;
    };
    const Case cases[] = {
        {0, "full.png", {480, 320}},
        {1, "half.png", {240, 160}},
        {2, "plain.bmp", {480, 320}},
        {5, "mini.ico", {190, 127}}, // fitted into 255 x 127
    };
    for (const Case& c : cases) {
        Answer(File(c.name));
        chooser->nextTypeIndex = c.typeIndex;
        Command(CommandId::Screenshot);
        EXPECT_EQ(chooser->asked.back().title, "Save Screenshot...");
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(File(c.name)))) << c.name;
        EXPECT_EQ(image.GetSize(), c.size) << c.name;
    }
    EXPECT_FALSE(frame->GetMap().IsModified());
}

// A save the file cannot keep all of leaves the work unsaved: after Save As TSM
// of a 40 x 24 map with a pipe the map is still modified, under the new file's
// name, closing asks, and the recovery copy stays. Yes to that question saves
// the same way again, and the window stays. A save that keeps the whole map
// lets the work and its copy go.
TEST_F(DocumentCommandsTest, ASaveThatCropsOrChangesTilesKeepsTheWorkUnsaved)
{
    Map large(40, 24);
    large.SetTerrain(35, 22, Tiles::Pipe, false);
    SilentPrompt silent;
    ASSERT_TRUE(WriteMapFile(File("large.tss"), large, silent));
    ASSERT_TRUE(frame->LoadMap(wxFileName(wxString::FromUTF8(File("large.tss")))));
    Edit(2, 2, Tiles::Wood);
    frame->GetAutosave().WriteNow();
    frame->GetAutosave().Flush();
    const wxString copy = wxString::FromUTF8(frame->GetAutosave().GetCopyPath());
    ASSERT_TRUE(wxFileName::FileExists(copy));

    const AnswerMessage tiles("Some tiles aren't compatible", wxOK | wxCANCEL, wxID_OK);
    const AnswerMessage crop("The map dimensions are larger than 30x20", wxOK | wxCANCEL, wxID_OK);
    Answer(File("small.tsm"));
    wxTEST_DIALOG(Command(wxID_SAVEAS), tiles, crop);
    EXPECT_EQ(ReadBytes(File("small.tsm")).substr(0, 9), "TSMap 001");
    EXPECT_TRUE(frame->GetMap().IsModified());
    EXPECT_EQ(frame->GetFileName().GetFullPath(), wxString::FromUTF8(File("small.tsm")));
    frame->GetAutosave().Flush();
    EXPECT_TRUE(wxFileName::FileExists(copy));

    const wxString modified = "The map has been modified.";
    bool closed = true;
    wxTEST_DIALOG(closed = frame->Close(false),
                  AnswerMessage(modified, wxYES_NO | wxCANCEL, wxID_CANCEL));
    EXPECT_FALSE(closed);
    closed = true;
    wxTEST_DIALOG(closed = frame->Close(false),
                  AnswerMessage(modified, wxYES_NO | wxCANCEL, wxID_YES), tiles, crop);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(frame->GetMap().IsModified());
    frame->GetAutosave().Flush();
    EXPECT_TRUE(wxFileName::FileExists(copy));

    Answer(File("whole.tss"));
    Command(wxID_SAVEAS);
    EXPECT_FALSE(frame->GetMap().IsModified());
    frame->GetAutosave().Flush();
    EXPECT_FALSE(wxFileName::FileExists(copy));
}

// Save over the map's own file asks first when another program replaced it
// since it was opened: Cancel leaves the other program's file, OK writes, and
// the next Save has nothing to ask.
TEST_F(DocumentCommandsTest, SaveAsksBeforeWritingOverAnotherProgramsChange)
{
    SilentPrompt silent;
    const std::string shared = File("shared.tss");
    ASSERT_TRUE(WriteMapFile(shared, Map(30, 20), silent));
    ASSERT_TRUE(frame->LoadMap(wxFileName(wxString::FromUTF8(shared))));
    Edit(2, 2, Tiles::Wood);
    Map theirs(30, 20);
    theirs.SetName("Theirs");
    ASSERT_TRUE(WriteMapFile(shared, theirs, silent));
    const std::string theirBytes = ReadBytes(shared);

    const wxString question = wxString::FromUTF8(shared) +
                              " has been changed by another program since it was opened. "
                              "Save it anyway?";
    wxTEST_DIALOG(Command(wxID_SAVE), AnswerMessage(question, wxOK | wxCANCEL, wxID_CANCEL));
    EXPECT_EQ(ReadBytes(shared), theirBytes);
    EXPECT_TRUE(frame->GetMap().IsModified());

    wxTEST_DIALOG(Command(wxID_SAVE), AnswerMessage(question, wxOK | wxCANCEL, wxID_OK));
    Map saved(1, 1);
    ASSERT_EQ(ReadMapFile(shared, saved, silent), MapReadOk);
    EXPECT_EQ(saved.GetTerrain(2, 2), Tiles::Wood);
    EXPECT_EQ(saved.GetName(), frame->GetMap().GetName());
    EXPECT_FALSE(frame->GetMap().IsModified());

    Edit(3, 3, Tiles::Wood);
    Command(wxID_SAVE); // an unexpected question would fail the test
    EXPECT_FALSE(frame->GetMap().IsModified());
}

// Notes whether the busy cursor was on while the map changed.
class BusyWatcher : public MapDocumentObserver
{
public:
    void CellsChanged(const CellRect&) override { Note(); }
    void MapReplaced() override { Note(); }
    void Note()
    {
        ++changes;
        quiet += !wxIsBusy();
    }
    int changes = 0;
    int quiet = 0;
};

TEST_F(DocumentCommandsTest, MapWideCommandsShowTheBusyCursorWhileTheyWork)
{
    frame->GetMap() = Map(200, 200);
    frame->GetMap().SetTerrain(4, 4, Tiles::Plain, false);
    ASSERT_TRUE(frame->GetMap().SetUnit(4, 4, 500));
    BusyWatcher watcher;
    frame->GetDocument().AddObserver(&watcher);
    const struct
    {
        const char* what;
        int id;
    } commands[] = {
        {"fill with plains", CommandId::FillPlains},
        {"delete all units", CommandId::DeleteAllUnits},
        {"undo", wxID_UNDO},
        {"redo", wxID_REDO},
        {"select all", wxID_SELECTALL},
        {"flip", CommandId::FlipHorizontally},
        {"rotate", CommandId::RotateClockwise},
    };
    for (const auto& c : commands) {
        watcher.changes = watcher.quiet = 0;
        Command(c.id);
        EXPECT_GT(watcher.changes, 0) << c.what;
        EXPECT_EQ(watcher.quiet, 0) << c.what;
        EXPECT_FALSE(wxIsBusy()) << c.what;
    }
    // The paint bucket, on the press: the chosen plains over the sea.
    frame->SelectTool(EditTool::PaintBucket);
    frame->GetMap() = Map(200, 200);
    watcher.changes = watcher.quiet = 0;
    DrawPanel* view = frame->GetView();
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(view);
    press.SetPosition(wxPoint(40, 40));
    press.m_leftDown = true;
    view->GetEventHandler()->ProcessEvent(press);
    EXPECT_GT(watcher.changes, 0);
    EXPECT_EQ(watcher.quiet, 0);
    EXPECT_FALSE(wxIsBusy());
    frame->GetDocument().RemoveObserver(&watcher);
}

// Presses Cancel on the screenshot's progress dialog as soon as it shows.
class CancelPresser : public wxTimer
{
public:
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<wxGenericProgressDialog*>(window)) {
                ++pressed;
                wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                click.SetEventObject(dialog);
                dialog->GetEventHandler()->ProcessEvent(click);
            }
        }
    }
    int pressed = 0;
};

TEST_F(DocumentCommandsTest, CancelOnTheScreenshotsProgressKeepsTheOldFile)
{
    frame->GetMap() = Map(40, 600); // many bands of rows
    frame->SetProgressDelay(0);
    const std::string path = File("shot.png");
    std::ofstream(path, std::ios::binary) << "old picture";
    CancelPresser presser;
    presser.Start(20);
    Answer(path);
    Command(CommandId::Screenshot);
    presser.Stop();
    EXPECT_GT(presser.pressed, 0);
    EXPECT_EQ(ReadBytes(path), "old picture");
    // No temporary file is left beside it.
    wxArrayString inFolder;
    wxDir::GetAllFiles(folder, &inFolder, "*shot*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(inFolder.size(), 1u);
    EXPECT_FALSE(wxIsBusy());
    // Nothing was shown but the dialog, which is gone.
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<wxGenericProgressDialog*>(window), nullptr);

    // Left alone, the same export replaces the file.
    EXPECT_TRUE(
        frame->WriteScreenshot(wxFileName(wxString::FromUTF8(path)), ScreenshotScale::Full));
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path)));
    EXPECT_EQ(image.GetSize(), wxSize(640, 9600));
}

TEST_F(DocumentCommandsTest, ClosingWithNoDiscards)
{
    Edit(0, 0, Tiles::Plain);
    bool closed = false;
    wxTEST_DIALOG(closed = frame->Close(false),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("the question, No"));
    EXPECT_TRUE(closed);
    Yield();
    frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition); // for TearDown
}

} // namespace
