#include "edit/selection.h"

#include "edit/place_tile.h"
#include "model/cell_size.h"
#include "model/editor_config.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

void Selection::Refresh(EditTarget& target, int margin) const
{
    target.CellsChanged({x - margin, y - margin, width + 2 * margin, height + 2 * margin});
}

void Selection::Make(EditTarget& target, int cellX, int cellY, int w, int h)
{
    active = true;
    pasted = false;
    x = cellX;
    y = cellY;
    previousX = cellX;
    previousY = cellY;
    width = w;
    height = h;
    buffer = CopyMapArea(target.GetMap(), cellX, cellY, w, h);
    Refresh(target, 1);
    intact = true;
}

void Selection::SelectAll(EditTarget& target)
{
    const Map& map = target.GetMap();
    Make(target, 0, 0, map.GetWidth(), map.GetHeight());
}

bool Selection::End(EditTarget& target, SelectionEnd how, bool shift)
{
    if (!active)
        return false;
    if (how == SelectionEnd::Commit) {
        if (!intact)
            Drop(target, shift);
    } else if (how == SelectionEnd::Remove) {
        Lift(target);
    }
    active = false;
    intact = false;
    Refresh(target, 2);
    return true;
}

void Selection::Lift(EditTarget& target)
{
    if (intact)
        ClearSourceArea(target);
}

void Selection::ClearSourceArea(EditTarget& target)
{
    target.PushUndo();
    const TileId ground = TheEditorConfig().defaultTerrain;
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            PlaceTile(target, x + i, y + j, ground, false, false);
            PlaceTile(target, x + i, y + j, NoUnit, false, false);
        }
    }
    intact = false;
}

template <typename Place> void Selection::Stamp(Place place) const
{
    // First the ground that water tiles, seams and bridges need under them,
    // then every tile; then all again, now that each cell's neighbours are in.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < width; ++i) {
            for (int j = 0; j < height; ++j) {
                const Cell cell{x + i, y + j};
                const TileId t = buffer.GetTerrain(i, j);
                if (pass == 0) {
                    if (t.IsWater())
                        place(cell, Tiles::Sea, false);
                    if (t.GetKind() == Tiles::PipeSeam)
                        place(cell, Tiles::Pipe, false);
                    if (t.GetKind() == Tiles::Bridge)
                        place(cell, Tiles::River, false);
                }
                place(cell, t, true);
                place(cell, buffer.GetUnit(i, j), false);
            }
        }
    }
}

void Selection::Drop(EditTarget& target, bool shift)
{
    target.PushUndo();
    {
        // One batch for the whole part: its cells connect once and reach
        // the observers as one area.
        TilePlacer placer(target, true);
        Stamp([&](Cell cell, TileId tile, bool withShift) {
            placer.Place(cell.x, cell.y, tile, false, withShift && shift);
        });
    }
    Map& map = target.GetMap();
    map.ConnectArea(x - 2, y - 2, width + 4, height + 4);
    const DrawingSymmetry symmetry = target.GetSymmetry();
    if (pasted && symmetry.mode != SymmetryMode::None) {
        // The images of the cells outside the pasted area, transform by
        // transform, each stamped as the paste itself is.
        const int mapWidth = map.GetWidth(), mapHeight = map.GetHeight();
        const std::vector<CellTransform> transforms = ModeTransforms(symmetry.mode);
        for (std::size_t image = 1; image < transforms.size(); ++image) {
            if (!SymmetryModeFits(symmetry.mode, mapWidth, mapHeight))
                break;
            TilePlacer placer(target, true);
            Stamp([&](Cell cell, TileId tile, bool withShift) {
                if (!map.Inside(cell.x, cell.y))
                    return;
                const Cell at = TransformCell(transforms[image], cell, mapWidth, mapHeight);
                if (Contains(at.x, at.y))
                    return;
                // An image cell that an earlier image reached already.
                for (std::size_t before = 1; before < image; ++before)
                    if (TransformCell(transforms[before], cell, mapWidth, mapHeight) == at)
                        return;
                placer.Place(at.x, at.y,
                             ImageTile(tile, symmetry.mode, transforms[image], symmetry.pairs),
                             false, withShift && shift);
            });
            placer.Finish();
            const Cell a = TransformCell(transforms[image], Cell{x, y}, mapWidth, mapHeight);
            const Cell b = TransformCell(transforms[image], Cell{x + width - 1, y + height - 1},
                                         mapWidth, mapHeight);
            map.ConnectArea(std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2, std::abs(a.x - b.x) + 5,
                            std::abs(a.y - b.y) + 5);
            target.CellsChanged({std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2,
                                 std::abs(a.x - b.x) + 5, std::abs(a.y - b.y) + 5});
        }
    }
    Refresh(target, 2);
}

bool Selection::Flip(EditTarget& target, bool horizontally)
{
    if (!active)
        return false;
    Lift(target);
    FlipBuffer(buffer, horizontally);
    Refresh(target, 1);
    return true;
}

void Selection::Rotate(EditTarget& target, bool clockwise)
{
    if (!active)
        return;
    Lift(target);
    active = false;
    Refresh(target, 2);
    std::swap(width, height);
    active = true;
    RotateBuffer(buffer, clockwise);
    Refresh(target, 1);
}

bool Selection::DeleteUnits(EditTarget& target)
{
    if (!active)
        return false;
    Lift(target);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            buffer.SetUnit(i, j, NoUnit);
    Refresh(target, 1);
    return true;
}

void Selection::Paste(EditTarget& target, const MapPart& part, PasteKind kind, int cellX, int cellY)
{
    width = part.width;
    height = part.height;
    active = true;
    intact = false;
    pasted = true;
    x = cellX;
    y = cellY;
    previousX = cellX;
    previousY = cellY;
    buffer = BufferFromPart(part, kind);
    Refresh(target, 1);
}

void Selection::StartMove(EditTarget& target, bool copy, bool shift)
{
    moveOriginX = x;
    moveOriginY = y;
    if (copy) {
        Drop(target, shift);
        intact = false;
    }
}

void Selection::MoveBy(EditTarget& target, int cellsX, int cellsY)
{
    if (cellsX != 0 || cellsY != 0)
        Lift(target);
    x = moveOriginX + cellsX;
    y = moveOriginY + cellsY;
}

void Selection::RefreshMoved(EditTarget& target)
{
    target.CellsChanged({previousX - 2, previousY - 2, width + 4, height + 4});
    previousX = x;
    previousY = y;
    Refresh(target, 1);
}
