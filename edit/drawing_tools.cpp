#include "edit/drawing_tools.h"

#include "edit/cell_shapes.h"
#include "edit/edit_target.h"
#include "edit/flood_fill.h"
#include "edit/place_tile.h"
#include "model/map.h"

#include <utility>
#include <vector>

namespace {

bool IsShapeTool(EditTool tool)
{
    return tool == EditTool::Line || tool == EditTool::Square || tool == EditTool::FilledSquare;
}

bool IsNearPointer(Cell c, int pointerX, int pointerY)
{
    const int x = c.x * 16, y = c.y * 16;
    return (x >= pointerX - 32 && x <= pointerX + 64) || (y >= pointerY - 32 && y <= pointerY + 64);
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
            // A tall tile reaches into the cell above.
            target.RefreshMapArea(c.x * 16, c.y * 16 - 16, 16, 32);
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

void FillArea(EditTarget& target, int x, int y, TileId tile)
{
    const Map& map = target.GetMap();
    const FloodArea area = CollectFloodArea(map, x, y, map.GetTerrain(x, y));
    TilePlacer placer(target, true);
    area.ForEachCell([&](int u, int v) { placer.Place(u, v, tile, false, false); });
}

void PressTool(EditTool tool, EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    if (tool == EditTool::Pencil) {
        target.PushUndo();
        return;
    }
    if (!IsShapeTool(tool) && tool != EditTool::PaintBucket)
        return;
    if (event.tile.GetStructureSize() > 1) {
        // Structures go down one at a time, with the Pencil.
        target.Bell();
        gesture.dragging = false;
        return;
    }
    if (tool == EditTool::PaintBucket) {
        target.PushUndo();
        FillArea(target, CellOfPixel(event.x), CellOfPixel(event.y), event.tile);
        target.RepaintNow();
    }
}

void DragTool(EditTool tool, EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    if (tool == EditTool::Pencil) {
        if (event.leftDown)
            PlaceTile(target, CellOfPixel(event.x), CellOfPixel(event.y), event.tile, event.ctrl,
                      event.shift);
    } else if (IsShapeTool(tool)) {
        DragPreview(tool, target, gesture, event);
    }
}

void ReleaseTool(EditTool tool, EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    if (!IsShapeTool(tool))
        return;
    target.PushUndo();
    const CellSet cells = std::move(gesture.affectedCells);
    gesture.affectedCells.clear();
    for (const Cell c : cells)
        PlaceTile(target, c.x, c.y, event.tile, event.ctrl, event.shift);
}
