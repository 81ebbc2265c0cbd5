#include "edit/gesture_driver.h"

#include "core/edit/recording_target.h"
#include "edit/selection.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

// The driver as the map view feeds it, without a view: events in map pixels.
class GestureDriverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        TheEditorConfig().defaultTerrain = Tiles::Plain;
    }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }

    struct Step
    {
        enum Kind
        {
            Press,
            Move,
            Release,
            Leave,    // the pointer leaves the view, the button down
            MoveUp,   // a move with the button up: it came up outside the view
            FocusLost // the view loses the focus
        } kind;
        int x = 0, y = 0;
        bool ctrl = false;
    };

    void Run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (step.kind == Step::FocusLost) {
                driver.FocusLost();
                continue;
            }
            PointerEvent event;
            event.x = step.x;
            event.y = step.y;
            event.lastX = lastX;
            event.lastY = lastY;
            event.pressed = step.kind == Step::Press;
            event.released = step.kind == Step::Release;
            event.leftDown = step.kind != Step::Release && step.kind != Step::MoveUp;
            event.leaving = step.kind == Step::Leave;
            event.ctrl = step.ctrl;
            event.tile = Tiles::Wood;
            driver.Pointer(event);
            lastX = step.x;
            lastY = step.y;
        }
    }

    RecordingTarget target{MapFromPicture({"......", "......", "......", "......"})};
    Selection selection;
    GestureDriver driver{target, selection, &target};
    int lastX = 0, lastY = 0;
};

// A gesture cut short by the pointer leaving, the button coming up outside
// the view or the focus going changes nothing in the map and leaves no
// preview; only the cuts the user could not have meant ring the bell. The
// Pencil keeps drawing where the pointer goes back in.
TEST_F(GestureDriverTest, GesturesCutShortLeaveTheMapAsItWas)
{
    using S = Step;
    const Picture untouched{"......", "......", "......", "......"};
    const struct Case
    {
        const char* name;
        EditTool tool;
        std::vector<Step> steps;
        Picture after;
        int bells;
    } cases[] = {
        {"a line leaving",
         EditTool::Line,
         {{S::Press, 8, 8}, {S::Move, 56, 8}, {S::Leave, 200, 8}, {S::Release, 200, 8}},
         untouched,
         1},
        {"a rectangle losing the button",
         EditTool::FilledSquare,
         {{S::Press, 8, 8}, {S::Move, 40, 40}, {S::MoveUp, 40, 40}, {S::Release, 40, 40}},
         untouched,
         1},
        {"a square losing the focus",
         EditTool::Square,
         {{S::Press, 8, 8}, {S::Move, 40, 40}, {S::FocusLost}, {S::Release, 40, 40}},
         untouched,
         0},
        {"a marquee leaving",
         EditTool::SelectionTool,
         {{S::Press, 8, 8}, {S::Move, 40, 40}, {S::Leave, 200, 40}, {S::Release, 200, 40}},
         untouched,
         1},
        {"the pencil leaving and coming back",
         EditTool::Pencil,
         {{S::Press, 8, 8}, {S::Leave, 200, 8}, {S::Move, 24, 24}, {S::Release, 24, 24}},
         {"w.....", ".w....", "......", "......"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target = RecordingTarget(MapFromPicture(untouched));
        driver.SelectTool(c.tool);
        Run(c.steps);
        EXPECT_EQ(TerrainPicture(target.map), c.after);
        EXPECT_EQ(target.bells, c.bells);
        EXPECT_FALSE(driver.IsDragging());
        EXPECT_TRUE(driver.GetGesture().affectedCells.empty());
        EXPECT_FALSE(selection.IsActive());
    }
}

// A pointer less than a cell left of or above the map (dragged out of the
// view) acts on the map's first column or row.
TEST_F(GestureDriverTest, PointersJustOutsideTheMapActOnItsEdgeCells)
{
    using S = Step;
    const struct Case
    {
        const char* name;
        EditTool tool;
        std::vector<Step> steps;
        Picture after;
    } cases[] = {
        {"a pencil stroke",
         EditTool::Pencil,
         {{S::Press, 40, 24}, {S::Move, 56, -7}, {S::Move, -7, 56}, {S::Release, -7, 56}},
         {"...w..", "..w...", "......", "w....."}},
        {"a line",
         EditTool::Line,
         {{S::Press, 8, 8}, {S::Move, 56, -7}, {S::Release, 56, -7}},
         {"wwww..", "......", "......", "......"}},
        {"a fill",
         EditTool::PaintBucket,
         {{S::Press, -15, -1}, {S::Release, -15, -1}},
         {"wwwwww", "wwwwww", "wwwwww", "wwwwww"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target = RecordingTarget(MapFromPicture({"......", "......", "......", "......"}));
        driver.SelectTool(c.tool);
        Run(c.steps);
        EXPECT_EQ(TerrainPicture(target.map), c.after);
    }
}

// What a shape or a marquee shows is dropped when the gesture is cut short,
// and the map is told of no cell: nothing in it changed.
TEST_F(GestureDriverTest, ACutShortGestureDropsWhatItShowedWithoutMapNotices)
{
    const struct
    {
        const char* name;
        EditTool tool;
        Step cut;
        int bells;
    } cases[] = {
        {"a line losing the focus", EditTool::Line, {Step::FocusLost}, 0},
        {"a line losing the button", EditTool::Line, {Step::MoveUp, 40, 8}, 1},
        {"a marquee leaving", EditTool::SelectionTool, {Step::Leave, 200, 8}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target = RecordingTarget(MapFromPicture({"......", "......", "......", "......"}));
        driver.SelectTool(c.tool);
        Run({{Step::Press, 8, 8}, {Step::Move, 40, 24}});
        EXPECT_FALSE(driver.GetGesture().affectedCells.empty());
        EXPECT_EQ(driver.GetGesture().marquee, c.tool == EditTool::SelectionTool);
        Run({c.cut});
        EXPECT_FALSE(driver.IsDragging());
        EXPECT_TRUE(driver.GetGesture().affectedCells.empty());
        EXPECT_TRUE(target.cells.empty());
        EXPECT_EQ(target.bells, c.bells);
        EXPECT_GE(target.repaints, 1);
    }
}

// Dragging a selection with Ctrl held on the press leaves a copy behind; a
// move without it takes the content along.
TEST_F(GestureDriverTest, TheSelectionToolCopiesWithCtrl)
{
    for (const bool ctrl : {true, false}) {
        SCOPED_TRACE(ctrl ? "with Ctrl" : "without Ctrl");
        target = RecordingTarget(MapFromPicture({"ww....", "mw....", "......"}));
        driver.SelectTool(EditTool::SelectionTool);
        // A marquee around the top-left two by two.
        Run({{Step::Press, 4, 4}, {Step::Move, 20, 20}, {Step::Release, 20, 20}});
        ASSERT_TRUE(selection.IsActive());
        EXPECT_EQ(selection.GetWidth(), 2);
        EXPECT_EQ(selection.GetHeight(), 2);

        // Pressed inside, dragged two cells east, dropped by a press outside.
        Run({{Step::Press, 8, 8, ctrl}, {Step::Move, 40, 8, ctrl}, {Step::Release, 40, 8, ctrl}});
        EXPECT_EQ(selection.GetX(), 2);
        Run({{Step::Press, 88, 40}, {Step::Release, 88, 40}});
        EXPECT_FALSE(selection.IsActive());
        EXPECT_EQ(TerrainPicture(target.map), ctrl ? Picture({"wwww..", "mwmw..", "......"})
                                                   : Picture({"..ww..", "..mw..", "......"}));
    }
}

} // namespace
