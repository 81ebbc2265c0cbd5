#include "edit/drawing_tools.h"

#include "edit/cell_operations.h"
#include "edit/cell_shapes.h"
#include "edit/edit_target.h"
#include "edit/place_tile.h"
#include "model/cell_size.h"

#include <utility>
#include <vector>

namespace {

bool IsNearPointer(Cell c, int pointerX, int pointerY)
{
    const int x = c.x * CellSize, y = c.y * CellSize;
    return (x >= pointerX - 2 * CellSize && x <= pointerX + 4 * CellSize) ||
           (y >= pointerY - 2 * CellSize && y <= pointerY + 4 * CellSize);
}

// Shows the shape on the window as the pointer moves: cells that leave the
// shape are redrawn from the map, cells that join it (or that the view's
// repaints may have covered) get the tile drawn over them.
void DragPreview(EditTool tool, EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    const CellSet previous = gesture.affectedCells;
    CellSet exposed;
    const Cell here{CellOfPixel(event.x), CellOfPixel(event.y)};
    const Cell last{CellOfPixel(event.lastX), CellOfPixel(event.lastY)};
    if (here != last || event.release) {
        gesture.affectedCells =
            ShapeCells(tool, gesture.startX, gesture.startY, gesture.currentX, gesture.currentY);
        for (const Cell c : previous) {
            if (!event.release && gesture.affectedCells.count(c))
                continue;
            RefreshPreviewCell(target, c);
            exposed.insert({c.x, c.y - 1});
        }
        target.RepaintNow();
    }
    if (!event.leftDown)
        return;
    std::vector<Cell> draw;
    for (const Cell c : gesture.affectedCells)
        if (!previous.count(c) || exposed.count(c) || IsNearPointer(c, event.lastX, event.lastY))
            draw.push_back(c);
    target.DrawPreviewTiles(draw, event.tile);
    target.RepaintNow();
}

} // namespace

void RefreshPreviewCell(EditTarget& target, Cell cell)
{
    target.RefreshMapArea(cell.x * CellSize, (cell.y - 1) * CellSize, CellSize, 2 * CellSize);
}

void Tool::Cancel(EditTarget& target, Gesture& gesture)
{
    for (const Cell c : gesture.affectedCells)
        RefreshPreviewCell(target, c);
    gesture.affectedCells.clear();
}

void PencilTool::Press(EditTarget& target, Gesture&, const ToolEvent&)
{
    target.PushUndo();
}

void PencilTool::Drag(EditTarget& target, Gesture&, const ToolEvent& event)
{
    if (event.leftDown)
        PlaceWithImages(target, CellOfPixel(event.x), CellOfPixel(event.y), event.tile, event.ctrl,
                        event.shift);
}

// Structures go down one at a time, with the Pencil.
static bool RefuseStructure(EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    if (event.tile.GetStructureSize() <= 1)
        return false;
    target.Bell();
    gesture.dragging = false;
    return true;
}

void ShapeTool::Press(EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    RefuseStructure(target, gesture, event);
}

void ShapeTool::Drag(EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    DragPreview(shape, target, gesture, event);
}

void ShapeTool::Release(EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    const CellSet cells = std::move(gesture.affectedCells);
    gesture.affectedCells.clear();
    PlaceCells(target, cells, event.tile, event.ctrl, event.shift);
}

void PaintBucketTool::Press(EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    if (RefuseStructure(target, gesture, event))
        return;
    BucketFill(target, CellOfPixel(event.x), CellOfPixel(event.y), event.tile);
    target.RepaintNow();
}
