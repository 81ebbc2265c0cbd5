#include "edit/map_document.h"

#include "edit/place_tile.h"
#include "formats/map_file.h"

#include "core/edit/recording_target.h"
#include "core/formats/recording_prompt.h"
#include "core/formats/scratch_folder.h"
#include "model/editor_config.h"
#include "model/map_text_limits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Records what a document tells its observers.
struct RecordingObserver : MapDocumentObserver
{
    void CellsChanged(const CellRect& changed) override { cells.push_back(changed); }
    void MapReplaced() override { ++replaced; }
    void TextsChanged() override { ++texts; }
    void HistoryChanged() override { ++history; }
    void OlderStepsDropped() override { ++dropped; }

    std::vector<CellRect> cells;
    int replaced = 0;
    int texts = 0;
    int history = 0;
    int dropped = 0;
};

class MapDocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        document.AddObserver(&observer);
    }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }

    MapDocument document{MapFromPicture({"..~", ".w~", "~~~"})};
    RecordingObserver observer;
};

// Every whole-map operation is one undo step that undo takes back. Each tells
// the observers what it changed: the map replaced only where its size or
// tileset may differ, else every cell, or the texts.
TEST_F(MapDocumentTest, WholeMapOperationsAreOneStepAndTellTheObservers)
{
    ASSERT_TRUE(document.GetMap().SetUnit(0, 0, 500));
    const Map before = document.GetMap();
    const std::vector<CellRect> allCells{{0, 0, 3, 3}};
    enum Notice
    {
        Replaced,
        AllCells,
        Texts
    };
    const struct
    {
        const char* name;
        std::function<void(MapDocument&)> apply;
        std::function<bool(const Map&)> done;
        Notice notice;
    } cases[] = {
        {"fill", [](MapDocument& d) { d.Fill(Tiles::Wood); },
         [](const Map& m) { return m.GetTerrain(2, 2) == Tiles::Wood; }, AllCells},
        {"delete all units", [](MapDocument& d) { d.DeleteAllUnits(); },
         [](const Map& m) { return m.GetUnit(0, 0) == NoUnit; }, AllCells},
        {"resize", [](MapDocument& d) { d.Resize(5, 4); },
         [](const Map& m) { return m.GetWidth() == 5 && m.GetHeight() == 4; }, Replaced},
        {"tileset", [](MapDocument& d) { d.SetTileset(3); },
         [](const Map& m) { return m.GetTileset() == 3; }, Replaced},
        {"name", [](MapDocument& d) { d.SetName("North"); },
         [](const Map& m) { return m.GetName() == "North"; }, Texts},
        {"a dialog's copy",
         [](MapDocument& d) {
             Map copy = d.GetMap();
             copy.SetAuthor("Someone");
             d.TakeOver(copy);
         },
         [](const Map& m) { return m.GetAuthor() == "Someone"; }, Replaced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        observer = RecordingObserver{};
        c.apply(document);
        EXPECT_TRUE(c.done(document.GetMap()));
        EXPECT_EQ(observer.replaced, c.notice == Replaced ? 1 : 0);
        EXPECT_EQ(observer.cells, c.notice == AllCells ? allCells : std::vector<CellRect>());
        EXPECT_EQ(observer.texts, c.notice == Texts ? 1 : 0);
        EXPECT_GE(observer.history, 1);
        const int replacedBefore = observer.replaced;
        ASSERT_TRUE(document.Undo());
        EXPECT_FALSE(c.done(document.GetMap()));
        EXPECT_EQ(document.GetMap().GetWidth(), before.GetWidth());
        EXPECT_EQ(document.GetMap().GetUnit(0, 0), 500);
        EXPECT_EQ(observer.replaced, replacedBefore + 1);
    }
    EXPECT_FALSE(document.Undo()); // nothing left
}

// Steps dropped to save memory are told once, however many go.
TEST_F(MapDocumentTest, DroppedUndoStepsAreToldOnce)
{
    document.SetUndoMemoryBudget(1);
    document.Fill(Tiles::Wood);
    EXPECT_EQ(observer.dropped, 0);
    document.Fill(Tiles::Sea);
    EXPECT_EQ(observer.dropped, 1);
    document.Fill(Tiles::Road);
    document.Fill(Tiles::Plain);
    EXPECT_EQ(observer.dropped, 1);
    EXPECT_EQ(document.GetHistory().GetUndoStack().size(), 1u);
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.GetMap().GetTerrain(1, 1), Tiles::Road);
}

TEST_F(MapDocumentTest, TextsLongerThanAMapKeepsAreRefused)
{
    EXPECT_FALSE(document.SetName(std::string(MaxNameLength + 1, 'a')));
    EXPECT_FALSE(document.SetAuthor(std::string(MaxAuthorLength + 1, 'a')));
    EXPECT_FALSE(document.SetDescription(std::string(MaxDescriptionLength + 1, 'a')));
    EXPECT_FALSE(document.GetHistory().CanUndo());
    EXPECT_TRUE(document.SetName(std::string(MaxNameLength, 'a')));
    EXPECT_EQ(document.GetMap().GetName().size(), MaxNameLength);
}

// A placement through the document as an edit target reaches the observers as
// the cells it changed, its neighbours included.
TEST_F(MapDocumentTest, PlacementsReachTheObserversAsCells)
{
    EditTarget& target = document;
    ASSERT_TRUE(PlaceTile(target, 0, 0, Tiles::Wood, false, false));
    EXPECT_EQ(observer.cells, (std::vector<CellRect>{{-2, -2, 5, 5}}));
    EXPECT_EQ(observer.replaced, 0);
}

TEST_F(MapDocumentTest, UndoForgetsTheSelection)
{
    document.SelectAll();
    document.RotateSelection(true); // lifts: one step
    ASSERT_TRUE(document.GetSelection().IsActive());
    ASSERT_TRUE(document.Undo());
    EXPECT_FALSE(document.GetSelection().IsActive());
    EXPECT_EQ(TerrainPicture(document.GetMap()), (std::vector<std::string>{"..~", ".w~", "~~~"}));
}

// A load that fails part-way leaves a new map; one that cannot open the file
// changes nothing; a good one takes the file's name and clears the history.
TEST_F(MapDocumentTest, LoadingKeepsTheDocumentWholeOnFailure)
{
    ScratchFolder folder;
    RecordingPrompt prompt;
    const std::string good = folder / "good.tss";
    ASSERT_TRUE(document.Save(good, prompt));
    EXPECT_EQ(document.GetFileName(), good);
    document.Fill(Tiles::Sea);

    EXPECT_EQ(document.Load(folder / "missing.tss", prompt), MapNotOpened);
    EXPECT_EQ(document.GetMap().GetTerrain(0, 0), Tiles::Sea);
    EXPECT_TRUE(document.GetHistory().CanUndo());

    EXPECT_EQ(document.Load(good, prompt), MapReadOk);
    EXPECT_EQ(TerrainPicture(document.GetMap()), (std::vector<std::string>{"..~", ".w~", "~~~"}));
    EXPECT_FALSE(document.GetHistory().CanUndo());
    EXPECT_FALSE(document.GetMap().IsModified());
    EXPECT_EQ(document.GetFileName(), good);
}

// A save keeps the work as saved only when the file holds all of it: after a
// crop or changed tiles the map stays modified, also when it was not before,
// and the file written becomes the document's, so that Save asks the same
// questions again. Undo cannot reach a state the file holds either.
TEST_F(MapDocumentTest, ASaveThatLosesPartOfTheMapLeavesItModified)
{
    ScratchFolder folder;
    Map large(40, 24);
    Map withPipe(30, 20);
    withPipe.SetTerrain(3, 3, Tiles::Pipe, false);
    const struct
    {
        const char* name;
        Map map;
        const char* file;
        std::deque<bool> answers;
        bool saved;
        bool modified;
    } cases[] = {
        {"cropped", large, "m.tsm", {true}, true, true},
        {"tiles changed", withPipe, "m.tsm", {true}, true, true},
        {"kept whole as TSS", large, "m.tss", {}, true, false},
        {"the edition keeps it all", withPipe, "m.ts2", {}, true, false},
        {"crop cancelled", large, "m.tsr", {false}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapDocument saving(c.map);
        saving.SetName("North"); // a step to undo to
        saving.GetMap().SetModified(false);
        RecordingPrompt prompt;
        prompt.answers = c.answers;
        EXPECT_EQ(saving.Save(folder / c.file, prompt), c.saved);
        EXPECT_EQ(saving.GetMap().IsModified(), c.modified);
        EXPECT_EQ(saving.GetFileName(), c.saved ? folder / c.file : "");
        if (!c.saved)
            continue;
        const std::size_t questions = prompt.calls.size();
        EXPECT_TRUE(saving.Save(saving.GetFileName(), prompt));
        EXPECT_EQ(prompt.calls.size(), 2 * questions); // the same again
        EXPECT_EQ(saving.GetMap().IsModified(), c.modified);
        ASSERT_TRUE(saving.Undo());
        EXPECT_TRUE(saving.GetMap().IsModified());
    }
}

// Saving over the document's own file asks first when another program changed
// it since it was opened, saved or recovered: any of its inode, size or
// modification time (to the nanosecond) differing tells. Cancel writes
// nothing; OK writes, and the file as written is what the next save compares
// with.
TEST_F(MapDocumentTest, SavingOverAnotherProgramsChangeAsksFirst)
{
    ScratchFolder folder;
    const std::string name = folder / "shared.tss";
    const std::string question =
        "ask: " + name +
        " has been changed by another program since it was opened. Save it anyway?";
    auto modifiedTime = [&] {
        struct stat info;
        EXPECT_EQ(stat(name.c_str(), &info), 0);
        return info.st_mtim;
    };
    auto setModifiedTime = [&](const std::string& file, timespec time) {
        const timespec times[2] = {time, time};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    const struct
    {
        const char* what;
        std::function<void(const std::string& bytes, timespec time)> change;
    } changes[] = {
        {"rewritten in place a nanosecond later",
         [&](const std::string& bytes, timespec time) {
             WriteBytes(name, std::string(bytes.size(), 'x'));
             time.tv_nsec = (time.tv_nsec + 1) % 1000000000;
             setModifiedTime(name, time);
         }},
        {"grown in place, the time put back",
         [&](const std::string& bytes, timespec time) {
             WriteBytes(name, bytes + "x");
             setModifiedTime(name, time);
         }},
        {"replaced by a file of the same size and time",
         [&](const std::string& bytes, timespec time) {
             const std::string other = folder / "other";
             WriteBytes(other, std::string(bytes.size(), 'x'));
             setModifiedTime(other, time);
             ASSERT_EQ(std::rename(other.c_str(), name.c_str()), 0);
         }},
    };
    RecordingPrompt prompt;
    // How the file became the document's; each is what the next save compares with.
    const struct
    {
        const char* what;
        std::function<void()> take;
    } origins[] = {
        {"opened", [&] { ASSERT_EQ(document.Load(name, prompt), MapReadOk); }},
        {"saved over",
         [&] {
             ASSERT_EQ(document.Load(name, prompt), MapReadOk);
             ASSERT_TRUE(document.Save(name, prompt));
         }},
        {"saved as",
         [&] {
             document.Reset();
             ASSERT_TRUE(document.Save(name, prompt));
         }},
        {"recovered",
         [&] {
             document.Recover(MapFromPicture({"..", ".."}), name);
         }},
    };
    for (const auto& origin : origins) {
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(origin.what) + ", then " + c.what);
            MapDocument writer(MapFromPicture({".w", "w."}));
            ASSERT_TRUE(writer.Save(name, prompt));
            origin.take();
            document.Fill(Tiles::Wood);
            prompt.calls.clear();

            c.change(ReadBytesOf(name), modifiedTime());
            const std::string theirs = ReadBytesOf(name);
            prompt.answers = {false};
            EXPECT_FALSE(document.Save(name, prompt));
            EXPECT_EQ(prompt.calls, std::vector<std::string>{question});
            EXPECT_EQ(ReadBytesOf(name), theirs);

            prompt.calls.clear();
            EXPECT_TRUE(document.Save(name, prompt));
            EXPECT_EQ(prompt.calls, std::vector<std::string>{question});
            Map back(1, 1);
            ASSERT_EQ(ReadMapFile(name, back, prompt), MapReadOk);
            EXPECT_EQ(TerrainPicture(back), TerrainPicture(document.GetMap()));
            EXPECT_EQ(back.GetTerrain(0, 0), Tiles::Wood);
            prompt.calls.clear();
            EXPECT_TRUE(document.Save(name, prompt)); // unchanged since: nothing asked
            EXPECT_EQ(prompt.calls, std::vector<std::string>{});
        }
    }
}

// Only the document's own file is compared: Save As writes another file
// without asking and takes that file's state after writing, and a file that
// has gone since it was read is simply written again.
TEST_F(MapDocumentTest, OnlyTheDocumentsOwnFileIsCompared)
{
    ScratchFolder folder;
    RecordingPrompt prompt;
    const std::string own = folder / "own.tss";
    const std::string other = folder / "other.tss";
    ASSERT_TRUE(document.Save(own, prompt));
    WriteBytes(other, "an older file");
    WriteBytes(own, "changed by someone else");
    ASSERT_TRUE(document.Save(other, prompt));
    EXPECT_TRUE(document.Save(other, prompt));
    EXPECT_EQ(ReadBytesOf(own), "changed by someone else");

    ASSERT_EQ(std::remove(other.c_str()), 0);
    EXPECT_TRUE(document.Save(other, prompt));
    EXPECT_TRUE(Exists(other));
    EXPECT_EQ(prompt.calls, std::vector<std::string>{});
}

} // namespace
