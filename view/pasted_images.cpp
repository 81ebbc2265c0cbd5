/*
 * Works out where a pasted part's symmetric images fall and draws them as a preview. Each image
 * comes from one of the mode's transforms. Its rectangle is found by transforming two opposite
 * corners. Each drawn cell is traced back through the inverse transform to the paste buffer, so
 * the preview shows the floating part's tiles rather than the map beneath.
 */
#include "view/pasted_images.h"

#include "edit/cell_shapes.h"
#include "edit/selection.h"
#include "model/cell_size.h"
#include "model/map.h"
#include "render/map_painter.h"

#include <algorithm>
#include <cstddef>

namespace {

// The transform that takes an image back to its cell.
CellTransform Inverse(CellTransform transform)
{
    // The two quarter turns undo each other, and every other transform is taken back by itself.
    if (transform == CellTransform::QuarterTurn)
        return CellTransform::ThreeQuarterTurn;
    if (transform == CellTransform::ThreeQuarterTurn)
        return CellTransform::QuarterTurn;
    return transform;
}

// A transform can flip the axes, so the corners' images are sorted: corners landing at x 7 and x 2
// give a rectangle from x 2 that is 6 cells wide.
CellRect ImageRect(CellTransform transform, const CellRect& cells, int width, int height)
{
    const Cell a = TransformCell(transform, {cells.x, cells.y}, width, height);
    const Cell b = TransformCell(transform, {cells.x + cells.width - 1, cells.y + cells.height - 1},
                                 width, height);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1,
            std::abs(a.y - b.y) + 1};
}

} // namespace

std::vector<CellRect> ImageRects(SymmetryMode mode, const CellRect& cells, int width, int height)
{
    std::vector<CellRect> rects;
    if (cells.IsEmpty() || !SymmetryModeFits(mode, width, height))
        return rects;
    const std::vector<CellTransform> transforms = ModeTransforms(mode);
    // The loop starts at 1, which leaves the mode's first transform out of the result.
    for (std::size_t i = 1; i < transforms.size(); ++i)
        rects.push_back(ImageRect(transforms[i], cells, width, height));
    return rects;
}

void DrawPastedImages(TileTarget& target, const wxRect& mapArea, const Map& map,
                      const Selection& selection, const DrawingSymmetry& symmetry)
{
    if (!selection.IsActive() || !selection.IsPasted() || symmetry.mode == SymmetryMode::None)
        return;
    const int width = map.GetWidth(), height = map.GetHeight();
    if (!SymmetryModeFits(symmetry.mode, width, height))
        return;
    const CellRect part{selection.GetX(), selection.GetY(), selection.GetWidth(),
                        selection.GetHeight()};
    const Map& buffer = selection.GetBuffer();
    // A tall sprite reaches a cell up, into the area from the cell below it.
    const int firstX = std::max(0, CellOfPixel(mapArea.x) - 1);
    const int firstY = std::max(0, CellOfPixel(mapArea.y) - 1);
    const int endX = std::min(width, CellOfPixel(mapArea.x + mapArea.width) + 2);
    const int endY = std::min(height, CellOfPixel(mapArea.y + mapArea.height) + 2);
    const std::vector<CellTransform> transforms = ModeTransforms(symmetry.mode);
    for (std::size_t image = 1; image < transforms.size(); ++image) {
        const CellRect rect = ImageRect(transforms[image], part, width, height);
        for (int x = std::max(firstX, rect.x); x < std::min(endX, rect.x + rect.width); ++x) {
            for (int y = std::max(firstY, rect.y); y < std::min(endY, rect.y + rect.height); ++y) {
                // Traces this image cell back to the cell of the part it comes from.
                const Cell from = TransformCell(Inverse(transforms[image]), {x, y}, width, height);
                // Cells under the floating part show it already, and a source outside the map has
                // no image.
                if (selection.Contains(x, y) || !map.Inside(from.x, from.y))
                    continue;
                // A cell that an earlier image reached already.
                bool earlier = false;
                // Where an earlier image already maps the same source cell here, as on an axis,
                // the cell is drawn only once.
                for (std::size_t before = 1; before < image && !earlier; ++before)
                    earlier = TransformCell(transforms[before], from, width, height) == Cell{x, y};
                if (earlier)
                    continue;
                // These are offsets into the paste buffer, counted from the part's top-left cell.
                const int i = from.x - part.x, j = from.y - part.y;
                // The display layer is drawn first and the unit layer over it, each tile as it
                // appears under this image's transform.
                for (const TileId tile : {buffer.GetDisplay(i, j), buffer.GetUnit(i, j)})
                    DrawMapTile(target, x * CellSize, y * CellSize, map.GetTileset(),
                                ImageTile(tile, symmetry.mode, transforms[image], symmetry.pairs),
                                false, map);
            }
        }
    }
}
