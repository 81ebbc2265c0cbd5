/*
 * Implements each tool's response to a gesture's press, drag and release, on top of the shared
 * cell edits. The Pencil pushes one undo step on the press and places at every dragged cell. The
 * shape tools keep a preview in the Gesture that DragPreview refreshes and Release hands to
 * PlaceCells. The Paint Bucket fills once on the press. The shape tools and the bucket refuse
 * structures larger than one cell by setting refused and ending the gesture's dragging.
 */
#include "edit/drawing_tools.h"

#include "edit/cell_operations.h"
#include "edit/cell_shapes.h"
#include "edit/edit_target.h"
#include "edit/place_tile.h"
#include "model/cell_size.h"
#include "model/map.h"

#include <utility>
#include <vector>

namespace {

// The images that the placement of the preview's cells will place too.
void PreviewImages(EditTarget& target, Gesture& gesture)
{
    // Cleared first, so that with no symmetry no images from an earlier symmetry remain.
    gesture.previewImages.clear();
    const DrawingSymmetry symmetry = target.GetSymmetry();
    if (symmetry.mode == SymmetryMode::None)
        return;
    const Map& map = target.GetMap();
    // Images that land on a preview cell are left out, as PlaceCells leaves them out, so the
    // preview shows what the release will place.
    for (const Cell c : gesture.affectedCells)
        for (const ImagePlacement& image :
             ImagePlacements(symmetry, c, gesture.previewTile, map.GetWidth(), map.GetHeight()))
            if (!gesture.affectedCells.count(image.cell))
                gesture.previewImages.push_back(image);
}

// The preview follows the pointer as the gesture's own state; the view draws
// it over the map.
void DragPreview(EditTarget& target, EditTool tool, Gesture& gesture, const PointerEvent& event)
{
    const Cell here{CellOfPixel(event.x), CellOfPixel(event.y)};
    const Cell last{CellOfPixel(event.lastX), CellOfPixel(event.lastY)};
    // The release counts as a move, so the shape is recomputed at the final position even when the
    // pointer stayed in the same cell.
    const bool moved = here != last || event.released;
    if (moved)
        gesture.affectedCells =
            ShapeCells(tool, gesture.startX, gesture.startY, gesture.currentX, gesture.currentY);
    const bool newTile = gesture.previewTile != event.tile;
    gesture.previewTile = event.tile;
    // Images are rebuilt on a move or a new tile, or when a preview with cells has none; otherwise
    // the previous list stands.
    if (moved || newTile || (gesture.previewImages.empty() && !gesture.affectedCells.empty()))
        PreviewImages(target, gesture);
}

} // namespace

void Tool::Cancel(EditTarget&, Gesture& gesture)
{
    gesture.affectedCells.clear();
    gesture.previewImages.clear();
}

void PencilTool::Press(EditTarget& target, Gesture&, const PointerEvent&)
{
    // One undo step for the whole stroke: the drags place without pushing their own.
    target.PushUndo();
}

void PencilTool::Drag(EditTarget& target, Gesture&, const PointerEvent& event)
{
    // Drag also receives the release event; this test skips it unless leftDown is still set.
    if (event.leftDown)
        PlaceWithImages(target, CellOfPixel(event.x), CellOfPixel(event.y), event.tile, event.ctrl,
                        event.shift);
}

// Structures go down one at a time, with the Pencil.
static bool RefuseStructure(Gesture& gesture, const PointerEvent& event)
{
    // Sizes 0 and 1 pass. Clearing dragging ends the gesture, so the driver calls neither Drag nor
    // Release for it.
    if (event.tile.GetStructureSize() <= 1)
        return false;
    gesture.refused = true;
    gesture.dragging = false;
    return true;
}

void ShapeTool::Press(EditTarget&, Gesture& gesture, const PointerEvent& event)
{
    RefuseStructure(gesture, event);
}

void ShapeTool::Drag(EditTarget& target, Gesture& gesture, const PointerEvent& event)
{
    DragPreview(target, shape, gesture, event);
}

void ShapeTool::Release(EditTarget& target, Gesture& gesture, const PointerEvent& event)
{
    // Moved out, then cleared, so the gesture holds a known empty set and no preview after the
    // release.
    const CellSet cells = std::move(gesture.affectedCells);
    gesture.affectedCells.clear();
    gesture.previewImages.clear();
    PlaceCells(target, cells, event.tile, event.ctrl, event.shift);
}

void PaintBucketTool::Press(EditTarget& target, Gesture& gesture, const PointerEvent& event)
{
    if (RefuseStructure(gesture, event))
        return;
    // The whole fill happens here; the bucket's Drag and Release do nothing.
    BucketFill(target, CellOfPixel(event.x), CellOfPixel(event.y), event.tile);
}
