#include "view/kept_picture.h"

#include "edit/cell_shapes.h"
#include "edit/selection.h"
#include "model/cell_size.h"
#include "model/map.h"
#include "render/sprite_pixels.h"
#include "render/sprite_source.h"
#include "render/territory_tint.h"
#include "view/pixel_rows.h"

#include <algorithm>
#include <utility>

namespace {

// For each terrain-layer tile of a tileset, whether its sprite covers the
// whole of its own cell; some drawable values leave holes, where whatever
// lay there before would show through.
std::vector<bool> TilesCoveringTheirCell(const SpritePixels& sprites, int tileset)
{
    // No sprite pixel has a high byte, so this marks what no sprite covered.
    constexpr uint32_t Uncovered = 0xFF000000u;
    std::vector<bool> covering(TileKinds::TableSize, false);
    PixelBuffer cell;
    for (int value = 0; value < TileKinds::TableSize; ++value) {
        const TileId tile(value);
        if (!tile.IsTerrainLayer())
            continue;
        cell.Reset(0, 0, CellSize, CellSize, Uncovered);
        PixelTileTarget target(cell, sprites);
        target.DrawTile(0, 0, tileset, tile);
        covering[value] = std::find(cell.rgb.begin(), cell.rgb.end(), Uncovered) == cell.rgb.end();
    }
    return covering;
}

} // namespace

void KeptPicture::Follow(const wxRect& area)
{
    // Into the spare picture, whose storage stays from one follow to the next:
    // a scroll allocates nothing (a fresh buffer the size of the window costs
    // the system's zeroing and a page fault for each of its pages). What is
    // not kept is left as it is: it is stale, and composed before it is shown.
    spare.Resize(area.x, area.y, area.width, area.height);
    wxRegion kept(valid);
    kept.Intersect(area);
    for (wxRegionIterator it(kept); it; ++it) {
        const wxRect r = it.GetRect();
        for (int y = r.y; y < r.y + r.height; ++y)
            std::copy_n(PixelAt(pixels, r.x, y), r.width, PixelAt(spare, r.x, y));
    }
    std::swap(pixels, spare);
    valid = kept;
}

void KeptPicture::Drop(const wxRect& area)
{
    pixels.Reset(area.x, area.y, 0, 0);
    pixels.rgb.shrink_to_fit();
    spare = PixelBuffer();
    valid.Clear();
}

void KeptPicture::ComposeMissing(const wxRect& mapRect, const Map& map, const Selection& selection)
{
    wxRegion missing(mapRect);
    missing.Subtract(valid);
    for (wxRegionIterator it(missing); it; ++it) {
        const wxRect r = it.GetRect();
        if (r.width <= 0 || r.height <= 0)
            continue;
        // Cells overlap their neighbours (tall sprites, coasts), so the part
        // is drawn whole, over the outside colour where no cell covers it.
        ClearUncovered(r, map);
        PixelTileTarget target(pixels, sprites, r.x, r.y, r.width, r.height);
        DrawMapCells(target, map);
        if (territory)
            TintTerritory(pixels, *territory, CellSize, PixelRect{r.x, r.y, r.width, r.height});
        ComposeSelection(target, r, map, selection,
                         [this](int x, int y) { *PixelAt(pixels, x, y) = 0; });
        composedArea += static_cast<long>(r.width) * r.height;
    }
    valid.Union(mapRect);
}

void KeptPicture::ClearUncovered(const wxRect& r, const Map& map)
{
    const int tileset = ArtTileset(map.GetTileset());
    if (coveringTileset != tileset) {
        covering = TilesCoveringTheirCell(sprites, tileset);
        coveringTileset = tileset;
    }
    auto clear = [&](const wxRect& area) {
        const wxRect part = area.Intersect(r);
        for (int y = part.y; y < part.y + part.height; ++y)
            std::fill_n(PixelAt(pixels, part.x, y), part.width, OutsideMapColour);
    };
    const wxRect inside =
        r.Intersect(wxRect(0, 0, map.GetWidth() * CellSize, map.GetHeight() * CellSize));
    if (inside.IsEmpty()) {
        clear(r);
        return;
    }
    // Beyond the map: above, below, left and right of it.
    clear(wxRect(r.x, r.y, r.width, inside.y - r.y));
    clear(
        wxRect(r.x, inside.y + inside.height, r.width, r.y + r.height - inside.y - inside.height));
    clear(wxRect(r.x, inside.y, inside.x - r.x, inside.height));
    clear(wxRect(inside.x + inside.width, inside.y, r.x + r.width - inside.x - inside.width,
                 inside.height));
    // Within it, the cells whose sprite leaves holes.
    for (int cy = CellOfPixel(inside.y); cy * CellSize < inside.y + inside.height; ++cy) {
        for (int cx = CellOfPixel(inside.x); cx * CellSize < inside.x + inside.width; ++cx) {
            const int value = map.GetDisplay(cx, cy).GetValue();
            if (value < 0 || value >= TileKinds::TableSize || !covering[value])
                clear(wxRect(cx * CellSize, cy * CellSize, CellSize, CellSize));
        }
    }
}

void ComposeSelection(TileTarget& target, const wxRect& r, const Map& map,
                      const Selection& selection, const std::function<void(int, int)>& dot)
{
    if (!selection.IsActive())
        return;
    const Map& buffer = selection.GetBuffer();
    const int tileset = map.GetTileset();
    const int sx = selection.GetX(), sy = selection.GetY();
    // Only the buffer cells whose corner lies within a cell of the rectangle:
    // the paint never walks the whole of a large selection.
    const int firstI = std::max(0, CellOfPixel(r.x - CellSize) - sx);
    const int firstJ = std::max(0, CellOfPixel(r.y - CellSize) - sy);
    const int endI = std::min(selection.GetWidth(), CellOfPixel(r.x + r.width + CellSize) - sx + 1);
    const int endJ =
        std::min(selection.GetHeight(), CellOfPixel(r.y + r.height + CellSize) - sy + 1);
    const wxRect grown(r.x - CellSize, r.y - CellSize, r.width + 2 * CellSize,
                       r.height + 2 * CellSize);
    for (int i = firstI; i < endI; ++i) {
        for (int j = firstJ; j < endJ; ++j) {
            const int px = (sx + i) * CellSize, py = (sy + j) * CellSize;
            if (!grown.Contains(px, py))
                continue;
            DrawMapTile(target, px, py, tileset, buffer.GetDisplay(i, j), true, buffer, sx, sy);
            DrawMapTile(target, px, py, tileset, buffer.GetUnit(i, j), false, buffer, sx, sy);
        }
    }
    ForEachSelectionDot(r, selection, dot);
}

void ForEachSelectionDot(const wxRect& r, const Selection& selection,
                         const std::function<void(int, int)>& dot)
{
    if (!selection.IsActive())
        return;
    // The dotted frame, one pixel wide, every other pixel black.
    const int sx = selection.GetX(), sy = selection.GetY();
    const wxRect frame(sx * CellSize, sy * CellSize, selection.GetWidth() * CellSize,
                       selection.GetHeight() * CellSize);
    auto black = [&](int x, int y) {
        if (!((x + y) & 1) && r.Contains(x, y))
            dot(x, y);
    };
    for (int x = frame.x; x < frame.x + frame.width; ++x) {
        black(x, frame.y);
        black(x, frame.y + frame.height - 1);
    }
    for (int y = frame.y; y < frame.y + frame.height; ++y) {
        black(frame.x, y);
        black(frame.x + frame.width - 1, y);
    }
}
