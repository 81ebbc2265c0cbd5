// The drawn cursor's pieces and what erasing it puts back, without a window.
#include "view/drawn_cursor.h"

#include "edit/cell_shapes.h"
#include "model/cell_size.h"
#include "view/view_zoom.h"

#include <wx/region.h>

#include <gtest/gtest.h>

namespace {

// A tile of a structure of three or four cells a side.
TileId StructureOfSize(int size)
{
    for (int value = 0; value < 0x10000; ++value)
        if (TileId(value).GetStructureSize() == size)
            return TileId(value);
    ADD_FAILURE() << "no structure of size " << size;
    return TileId(Tiles::Plain);
}

// Whatever the cursor drew for a pointer (its frame zoomed with the map, its
// sign as it is) lies within what erasing it puts back, whether or not the
// view is scrolled, at every zoom and for every size of frame: a move leaves
// no trail.
TEST(DrawnCursor, ErasingCoversWhatWasDrawn)
{
    const struct
    {
        EditTool tool;
        int structureSize;
    } looks[] = {
        {EditTool::Pencil, 1}, {EditTool::Pencil, 3}, {EditTool::Pencil, 4}, {EditTool::Line, 4}};
    const wxPoint pointers[] = {{0, 0}, {15, 15}, {40, 9}, {303, 250}};
    const wxPoint scrolls[] = {{0, 0}, {37, 5}, {160, 96}};
    for (const int zoom : {50, 100, 200, 300, 400})
        for (const auto& look : looks)
            for (const wxPoint& pointer : pointers)
                for (const wxPoint& scroll : scrolls) {
                    SCOPED_TRACE(testing::Message()
                                 << "zoom " << zoom << ", size " << look.structureSize
                                 << ", pointer " << pointer.x << "," << pointer.y << ", scroll "
                                 << scroll.x << "," << scroll.y);
                    const TileId tile = look.structureSize == 1
                                            ? TileId(Tiles::Plain)
                                            : StructureOfSize(look.structureSize);
                    const Cell cell{CellOfPixel(MapOfView(pointer.x + scroll.x, zoom)),
                                    CellOfPixel(MapOfView(pointer.y + scroll.y, zoom))};
                    DrawnCursor cursor;
                    const CursorLook shown = cursor.Show(cell, pointer, look.tool, tile, false);
                    wxRect frame =
                        ViewRectOfMap(wxRect(shown.frame.at, shown.frame.source.GetSize()), zoom);
                    frame.Offset(-scroll.x, -scroll.y);
                    wxRegion drawn(frame);
                    drawn.Union(wxRect(shown.sign.at, shown.sign.source.GetSize()));
                    for (const wxRect& area : cursor.Covered(pointer, scroll, zoom))
                        drawn.Subtract(area);
                    EXPECT_TRUE(drawn.IsEmpty())
                        << "left " << drawn.GetBox().x << "," << drawn.GetBox().y;
                }
}

// The pointer's sign: the eraser's for the unit eraser and no unit, a crossed
// one where the pencil cannot place the tile or a shape or the bucket cannot
// take a structure, else the plain arrow.
TEST(DrawnCursor, TheSignSaysWhatTheToolWillDo)
{
    const wxRect eraser(3 * CellSize, 0, 2 * CellSize, CellSize);
    const wxRect cannot(CellSize, 0, 2 * CellSize, CellSize);
    const wxRect arrow(0, 0, CellSize, CellSize);
    const struct
    {
        EditTool tool;
        TileId tile;
        bool placeable;
        wxRect sign;
    } cases[] = {
        {EditTool::Pencil, UnitEraser, false, eraser},
        {EditTool::Square, NoUnit, true, eraser},
        {EditTool::Pencil, TileId(Tiles::Wood), false, cannot},
        {EditTool::Pencil, TileId(Tiles::Wood), true, arrow},
        {EditTool::Line, TileId(Tiles::Wood), false, arrow},
        {EditTool::Line, StructureOfSize(3), true, cannot},
        {EditTool::PaintBucket, StructureOfSize(4), true, cannot},
        {EditTool::Pencil, StructureOfSize(4), true, arrow},
    };
    for (const auto& c : cases) {
        const CursorPiece sign = DrawnCursor::Sign({30, 40}, c.tool, c.tile, c.placeable);
        EXPECT_EQ(sign.source, c.sign)
            << "tile " << c.tile.GetValue() << ", tool " << static_cast<int>(c.tool);
        EXPECT_EQ(sign.at, wxPoint(30, 40));
    }
}

} // namespace
