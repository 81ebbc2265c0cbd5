#include "edit/map_document.h"

#include "formats/map_file.h"

#include "core/edit/recording_target.h"
#include "core/formats/recording_prompt.h"
#include "core/formats/scratch_folder.h"
#include "model/editor_config.h"
#include "model/map_text_limits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records what a document tells its observers.
struct RecordingObserver : MapDocumentObserver
{
    void CellsChanged(int x, int y, int width, int height) override
    {
        cells.push_back({x, y, width, height});
    }
    void MapReplaced() override { ++replaced; }
    void HistoryChanged() override { ++history; }

    std::vector<RecordingTarget::Rect> cells;
    int replaced = 0;
    int history = 0;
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

// Every whole-map operation is one undo step that undo takes back, and each
// tells the observers that the whole map changed.
TEST_F(MapDocumentTest, WholeMapOperationsAreOneStepAndTellTheObservers)
{
    ASSERT_TRUE(document.GetMap().SetUnit(0, 0, 500));
    const Map before = document.GetMap();
    const struct
    {
        const char* name;
        std::function<void(MapDocument&)> apply;
        std::function<bool(const Map&)> done;
    } cases[] = {
        {"fill", [](MapDocument& d) { d.Fill(Tiles::Wood); },
         [](const Map& m) { return m.GetTerrain(2, 2) == Tiles::Wood; }},
        {"delete all units", [](MapDocument& d) { d.DeleteAllUnits(); },
         [](const Map& m) { return m.GetUnit(0, 0) == NoUnit; }},
        {"resize", [](MapDocument& d) { d.Resize(5, 4); },
         [](const Map& m) { return m.GetWidth() == 5 && m.GetHeight() == 4; }},
        {"tileset", [](MapDocument& d) { d.SetTileset(3); },
         [](const Map& m) { return m.GetTileset() == 3; }},
        {"name", [](MapDocument& d) { d.SetName("North"); },
         [](const Map& m) { return m.GetName() == "North"; }},
        {"a dialog's copy",
         [](MapDocument& d) {
             Map copy = d.GetMap();
             copy.SetAuthor("Someone");
             d.TakeOver(copy);
         },
         [](const Map& m) { return m.GetAuthor() == "Someone"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        observer = RecordingObserver{};
        c.apply(document);
        EXPECT_TRUE(c.done(document.GetMap()));
        EXPECT_EQ(observer.replaced, 1);
        EXPECT_GE(observer.history, 1);
        ASSERT_TRUE(document.Undo());
        EXPECT_FALSE(c.done(document.GetMap()));
        EXPECT_EQ(document.GetMap().GetWidth(), before.GetWidth());
        EXPECT_EQ(document.GetMap().GetUnit(0, 0), 500);
        EXPECT_EQ(observer.replaced, 2);
    }
    EXPECT_FALSE(document.Undo()); // nothing left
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

// Edits through the document as an edit target reach the observers in cells:
// the area a placement repaints, rounded out to whole cells.
TEST_F(MapDocumentTest, RefreshedAreasReachTheObserversAsCells)
{
    EditTarget& target = document;
    const struct
    {
        int x, y, width, height;
        RecordingTarget::Rect cells;
    } cases[] = {
        {0, 0, 16, 16, {0, 0, 1, 1}},
        {-32, -32, 80, 80, {-2, -2, 5, 5}},
        {8, 8, 16, 16, {0, 0, 2, 2}},
        {16, -16, 16, 32, {1, -1, 1, 2}},
    };
    for (const auto& c : cases) {
        observer.cells.clear();
        target.RefreshMapArea(c.x, c.y, c.width, c.height);
        EXPECT_EQ(observer.cells, std::vector<RecordingTarget::Rect>{c.cells}) << c.x << "," << c.y;
    }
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

} // namespace
