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
#include "ui/recovery_offer.h"

#include "demo_map.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers the recovery question after checking what it names and the three
// ways out it offers.
class ExpectRecoveryQuestion : public wxExpectModalBase<wxMessageDialog, ExpectRecoveryQuestion>
{
public:
    ExpectRecoveryQuestion(wxString subject, int answer)
        : subject(std::move(subject)), answer(answer)
    {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        const wxString text = box->GetMessage();
        EXPECT_TRUE(text.StartsWith(subject + " has unsaved changes from ")) << text;
        EXPECT_TRUE(text.EndsWith(". Recover them?")) << text;
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
        EXPECT_EQ(box->GetYesLabel(), "Recover");
        EXPECT_EQ(box->GetNoLabel(), "Delete");
        EXPECT_EQ(box->GetCancelLabel(), "Keep for Later");
        return answer;
    }

private:
    wxString subject;
    int answer;
};

// Answers OK to a message after checking its text.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    explicit ExpectMessage(wxString text) : text(std::move(text)) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_EQ(box->GetMessage(), text);
        return wxID_OK;
    }

private:
    wxString text;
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

    // Puts a copy that no editor holds into the recovery folder.
    void LeaveCopy(const std::string& name, const RecoveryCopy& copy)
    {
        ASSERT_TRUE(wxFileName::Mkdir(recovery, 0700, wxPATH_MKDIR_FULL));
        std::ofstream(recovery + "/" + name, std::ios::binary) << EncodeRecovery(copy);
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
    wxTEST_DIALOG(OfferLeftCopies(*frame, recovery),
                  ExpectRecoveryQuestion("Long Isle in " + original, wxID_YES));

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
    wxTEST_DIALOG(OfferLeftCopies(*frame, recovery),
                  ExpectRecoveryQuestion("Long Isle in " + original, wxID_NO));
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

// The copy is the map as it was when the copy was taken, whatever the window
// does to the map while the writer encodes it: on a map wider than any map
// file holds, edited cell by cell and then filled whole at once after the copy
// was asked for.
TEST_F(AutosaveTest, TheCopyIsTheMapAsItWasWhenTaken)
{
    Map map = MakeDemoMap(600, 300);
    map.SetModified(true);
    Autosave autosave([&]() -> const Map& { return map; }, [] { return std::string("wide.tmx"); },
                      0, recovery);
    const Map taken = map;
    autosave.WriteNow();
    for (int x = 0; x < map.GetWidth(); x += 7)
        map.SetTerrain(x, x % map.GetHeight(), Tiles::Mountain, true);
    map.SetName("changed");
    map.Fill(Tiles::Plain);
    autosave.Flush();

    RecoveryCopy copy;
    std::string reason;
    ASSERT_TRUE(ReadRecoveryFile(autosave.GetCopyPath(), copy, &reason)) << reason;
    EXPECT_EQ(MapDifference(copy.map, taken), "");
    EXPECT_EQ(copy.originalFile, "wide.tmx");
}

RecoveryCopy CopyOf(const char* name, const char* file, std::int64_t savedAt)
{
    RecoveryCopy copy;
    copy.map.SetName(name);
    copy.originalFile = file;
    copy.savedAt = savedAt;
    return copy;
}

// The question names what the copy belongs to, the file or an untitled map,
// and its time to the second, so that two untitled copies differ.
TEST_F(AutosaveTest, TheQuestionNamesTheFileOrAnUntitledMapAndTheTime)
{
    const std::string zone = std::getenv("TZ") ? std::getenv("TZ") : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const struct
    {
        RecoveryCopy copy;
        const char* question;
    } cases[] = {
        {CopyOf("Dune", "/maps/dune.tss", 1765800000),
         "Dune in /maps/dune.tss has unsaved changes from 2025-12-15 12:00:00. Recover them?"},
        {CopyOf("", "/maps/dune.tss", 1765800000),
         "/maps/dune.tss has unsaved changes from 2025-12-15 12:00:00. Recover them?"},
        {CopyOf("Dune", "", 1765800061),
         "Dune, an untitled map, has unsaved changes from 2025-12-15 12:01:01. Recover them?"},
        {CopyOf("", "", 1765800061),
         "An untitled map has unsaved changes from 2025-12-15 12:01:01. Recover them?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeftCopyQuestion(c.copy), c.question);
    if (zone.empty())
        unsetenv("TZ");
    else
        setenv("TZ", zone.c_str(), 1);
    tzset();
}

// Keep for Later leaves a copy for the next start, where it is asked about
// again; Delete then deletes it.
TEST_F(AutosaveTest, KeepForLaterAsksAgainAtTheNextStart)
{
    LeaveCopy("100-1-0.tssrecovery", CopyOf("", "", 1765800000));
    LeaveCopy("200-1-0.tssrecovery", CopyOf("", "", 1765800061));
    MakeFrame();
    for (const int answer : {wxID_CANCEL, wxID_NO}) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(Copies().size(), 2u);
        wxTEST_DIALOG(OfferLeftCopies(*frame, recovery),
                      ExpectRecoveryQuestion("An untitled map", answer),
                      ExpectRecoveryQuestion("An untitled map", answer));
        EXPECT_FALSE(frame->GetMap().IsModified());
    }
    EXPECT_TRUE(Copies().empty());
    OfferLeftCopies(*frame, recovery); // nothing left: nothing asked
}

// The real question, in a program of its own (here every dialog is answered
// by the test), left with Escape and with the close box: both keep the copy.
TEST(RecoveryQuestionTest, EscapeAndTheCloseBoxMeanKeepForLater)
{
    for (const char* way : {"escape", "close"})
        EXPECT_EQ(wxExecute(wxString::Format("%s %s", RECOVERY_QUESTION_PEER, way), wxEXEC_SYNC), 0)
            << way;
}

// Collects what the editor logs.
class LogLines : public wxLog
{
public:
    LogLines() : previous(wxLog::SetActiveTarget(this)) {}
    ~LogLines() override { wxLog::SetActiveTarget(previous); }
    std::vector<std::string> lines;

protected:
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override
    {
        lines.push_back(text.utf8_string());
    }

private:
    wxLog* previous;
};

// What lies in the folder under a copy's name but cannot be read (a folder, a
// pipe, a link to a device, a broken copy) is moved aside with a one-line
// warning naming it and why; the start-up goes on to the copies that can be
// read, and the next start neither reads nor offers the others.
TEST_F(AutosaveTest, WhatCannotBeReadIsSetAsideWithAWarning)
{
    LeaveCopy("500-1-0.tssrecovery", CopyOf("Dune", "", 1765800000));
    const std::string bad[] = {"100-1-0", "200-1-0", "300-1-0", "400-1-0"};
    ASSERT_EQ(mkdir((recovery + "/100-1-0.tssrecovery").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((recovery + "/200-1-0.tssrecovery").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (recovery + "/300-1-0.tssrecovery").c_str()), 0);
    std::ofstream(recovery + "/400-1-0.tssrecovery") << "TSSRecov01 and then nothing";
    MakeFrame();
    const char* reasons[] = {"is a folder", "is not a regular file", "is a symbolic link",
                             "is not a recovery copy"};
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        LogLines log;
        wxTEST_DIALOG(OfferLeftCopies(*frame, recovery),
                      ExpectRecoveryQuestion("Dune, an untitled map,", wxID_CANCEL));
        EXPECT_EQ(Copies(), std::vector<std::string>{"500-1-0.tssrecovery"});
        if (start > 0) {
            EXPECT_TRUE(log.lines.empty());
            break;
        }
        ASSERT_EQ(log.lines.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const std::string path = recovery + "/" + bad[i] + ".tssrecovery";
            EXPECT_EQ(log.lines[i], "The recovery copy " + path + " " + reasons[i] +
                                        "; it is kept as " + bad[i] +
                                        ".tssrecovery.unreadable and not offered again.");
            struct stat info;
            EXPECT_EQ(lstat((path + ".unreadable").c_str(), &info), 0) << path;
        }
    }
}

// A folder that others may write is not used: the editor says so once, at
// start-up, offers nothing from it and keeps no copies.
TEST_F(AutosaveTest, AFolderOthersMayWriteTurnsCopiesOffAndSaysSo)
{
    LeaveCopy("100-1-0.tssrecovery", CopyOf("Dune", "", 1765800000));
    ASSERT_EQ(chmod(recovery.c_str(), 0777), 0);
    MakeFrame();
    wxTEST_DIALOG(OfferLeftCopies(*frame, recovery),
                  ExpectMessage("Unsaved work is not kept: the recovery folder " + recovery +
                                " can be written by other users."));
    ASSERT_TRUE(frame->LoadMap(wxFileName(original)));
    frame->GetDocument().PushUndo();
    frame->GetMap().SetTerrain(3, 3, Tiles::Mountain, false);
    frame->GetAutosave().WriteNow();
    frame->GetAutosave().Flush();
    EXPECT_EQ(frame->GetAutosave().GetCopyPath(), "");
    EXPECT_EQ(Copies(), std::vector<std::string>{"100-1-0.tssrecovery"});
}

} // namespace
