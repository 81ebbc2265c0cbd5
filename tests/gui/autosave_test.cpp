// Recovery copies in the editor: written while the map has unsaved changes,
// removed once it has none, and offered back after an editor was killed.
#include "ui/autosave.h"

#include "core/formats/same_map.h"
#include "formats/map_file.h"
#include "formats/recovery_store.h"
#include "formats/user_prompt.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "peer/recovery_edits.h"
#include "ui/main_frame.h"

#include "demo_map.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers the recovery question after checking it names the map.
class ExpectRecoveryQuestion : public wxExpectModalBase<wxMessageDialog, ExpectRecoveryQuestion>
{
public:
    ExpectRecoveryQuestion(const char* mapName, int answer) : mapName(mapName), answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        const wxString text = box->GetMessage();
        EXPECT_TRUE(text.StartsWith(wxString(mapName) + " has unsaved changes from ")) << text;
        EXPECT_TRUE(text.EndsWith(". Recover them?")) << text;
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL), wxYES_NO);
        return answer;
    }

private:
    const char* mapName;
    int answer;
};

// Each test has a state folder of its own and a map file to start from.
class AutosaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitAppIdentity();
        TheEditorConfig() = EditorConfig{};
        char pattern[] = "/tmp/tss-autosave-XXXXXX";
        folder = mkdtemp(pattern);
        if (const char* state = std::getenv("XDG_STATE_HOME"))
            previousState = state;
        setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
        recovery = RecoveryFolder(TheAppIdentity().appName);
        original = folder + "/isle.tss";
        SilentPrompt prompt;
        ASSERT_TRUE(WriteMapFile(original, MakeDemoMap(20, 12), prompt));
        originalBytes = ReadBytes(original);
    }

    void TearDown() override
    {
        if (frame) {
            frame->GetMap().SetModified(false);
            frame->Destroy();
            Yield();
        }
        setenv("XDG_STATE_HOME", previousState.c_str(), 1);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        TheEditorConfig() = EditorConfig{};
    }

    void MakeFrame()
    {
        frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
        frame->Show();
        Yield();
    }

    // The copies in the recovery folder.
    std::vector<std::string> Copies() const
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(recovery.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name.size() > 12 && name.substr(name.size() - 12) == ".tssrecovery")
                    names.push_back(name);
            }
            closedir(dir);
        }
        return names;
    }

    // Polls, with a deadline, until the condition holds.
    template <typename Condition> bool WaitUntil(Condition condition, int milliseconds = 20000)
    {
        const wxLongLong deadline = wxGetLocalTimeMillis() + milliseconds;
        while (!condition()) {
            if (wxGetLocalTimeMillis() > deadline)
                return false;
            Yield();
            wxMilliSleep(10);
        }
        return true;
    }

    // Starts an editor that opens the map file and changes it, waits for its
    // recovery copy, and kills it.
    void LeaveACopyBehind()
    {
        const long pid =
            wxExecute(wxString::Format("%s %s", AUTOSAVE_PEER, original), wxEXEC_ASYNC);
        ASSERT_NE(pid, 0);
        const bool copied = WaitUntil([&] { return !Copies().empty(); });
        wxKill(pid, wxSIGKILL);
        ASSERT_TRUE(copied) << "the editor wrote no recovery copy";
        // Its lock goes with the process.
        ASSERT_TRUE(WaitUntil([&] { return !ClaimLeftCopies(recovery).empty(); }));
        EXPECT_EQ(ReadBytes(original), originalBytes);
    }

    std::string folder;
    std::string previousState;
    std::string recovery;
    std::string original;
    std::string originalBytes;
    MainFrame* frame = nullptr;
};

TEST_F(AutosaveTest, AKilledEditorsWorkComesBackOnYes)
{
    LeaveACopyBehind();
    MakeFrame();
    wxTEST_DIALOG(OfferLeftCopies(*frame, recovery), ExpectRecoveryQuestion("Long Isle", wxID_YES));

    Map expected(1, 1);
    SilentPrompt prompt;
    ASSERT_EQ(ReadMapFile(original, expected, prompt), 0);
    ApplyRecoveryEdits(expected);
    EXPECT_EQ(MapDifference(frame->GetMap(), expected), "");
    EXPECT_TRUE(frame->GetMap().IsModified());
    EXPECT_EQ(frame->GetFileName().GetFullPath(), wxString::FromUTF8(original));
    // The old copy made way for this editor's own; the original is as it was.
    const std::vector<std::string> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(recovery + "/" + copies[0], frame->GetAutosave().GetCopyPath());
    EXPECT_EQ(ReadBytes(original), originalBytes);

    // Save goes to the original file, which refuses a map 300 wide: the copy stays.
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    wxTEST_DIALOG(frame->GetEventHandler()->ProcessEvent(save),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("too large for the file"));
    frame->GetAutosave().Flush();
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_EQ(ReadBytes(original), originalBytes);
}

TEST_F(AutosaveTest, NoDeletesTheCopyAndNothingIsAskedWhenNoneIsLeft)
{
    LeaveACopyBehind();
    MakeFrame();
    wxTEST_DIALOG(OfferLeftCopies(*frame, recovery), ExpectRecoveryQuestion("Long Isle", wxID_NO));
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(frame->GetMap().GetWidth(), 30);
    EXPECT_FALSE(frame->GetMap().IsModified());
    // Nothing left: no question (an unexpected dialog fails the test).
    OfferLeftCopies(*frame, recovery);
    EXPECT_EQ(ReadBytes(original), originalBytes);
}

// A copy follows the unsaved changes: written after a change, rewritten only
// after another, and gone after Save, after Undo back to the saved map, and
// after closing with No.
TEST_F(AutosaveTest, TheCopyExistsWhileTheMapHasUnsavedChanges)
{
    TheEditorConfig().autosaveSeconds = 1;
    MakeFrame();
    ASSERT_TRUE(frame->LoadMap(wxFileName(original)));
    auto hasCopy = [&] { return !Copies().empty(); };
    auto noCopy = [&] { return Copies().empty(); };

    frame->GetDocument().PushUndo();
    frame->GetMap().SetTerrain(3, 3, Tiles::Mountain, false);
    ASSERT_TRUE(WaitUntil(hasCopy));
    RecoveryCopy copy;
    frame->GetAutosave().Flush();
    ASSERT_TRUE(ReadRecoveryFile(frame->GetAutosave().GetCopyPath(), copy));
    EXPECT_EQ(MapDifference(copy.map, frame->GetMap()), "");
    EXPECT_EQ(copy.originalFile, original);

    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    frame->GetEventHandler()->ProcessEvent(undo);
    EXPECT_FALSE(frame->GetMap().IsModified());
    ASSERT_TRUE(WaitUntil(noCopy));

    wxCommandEvent redo(wxEVT_MENU, wxID_REDO);
    frame->GetEventHandler()->ProcessEvent(redo);
    ASSERT_TRUE(WaitUntil(hasCopy));
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    frame->GetEventHandler()->ProcessEvent(save);
    frame->GetAutosave().Flush();
    EXPECT_TRUE(Copies().empty());
    EXPECT_NE(ReadBytes(original), originalBytes); // saved

    frame->GetDocument().PushUndo();
    frame->GetMap().SetTerrain(4, 4, Tiles::Wood, false);
    ASSERT_TRUE(WaitUntil(hasCopy));
    bool closed = false;
    wxTEST_DIALOG(closed = frame->Close(false),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("save the changes?"));
    EXPECT_TRUE(closed);
    frame = nullptr;
    Yield();
    EXPECT_TRUE(Copies().empty());
    EXPECT_TRUE(ClaimLeftCopies(recovery).empty());
}

} // namespace
