// The view's kept picture, without a window.
#include "view/kept_picture.h"

#include "edit/selection.h"
#include "model/cell_size.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "render/sprite_pixels.h"

#include <gtest/gtest.h>

namespace {

const SpritePixels& Sprites()
{
    static const SpritePixels sprites(0);
    return sprites;
}

// The painter's picture of an area, over the outside colour.
PixelBuffer Painted(const Map& map, const wxRect& area)
{
    PixelBuffer picture;
    picture.Reset(area.x, area.y, area.width, area.height, OutsideMapColour);
    PixelTileTarget target(picture, Sprites());
    DrawMapCells(target, map);
    return picture;
}

// A sea with a coast, woods and tall mountains, reaching past the area's edges.
Map SmallMap()
{
    TheEditorConfig() = EditorConfig{};
    Map map(8, 6);
    map.Fill(Tiles::Sea);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 6; ++y)
            map.SetTerrain(x, y, x == 1 ? Tiles::Mountain : Tiles::Plain, false);
    map.SetTerrain(2, 2, Tiles::Wood, false);
    map.ConnectAll();
    return map;
}

// The picture composes only what is stale or new, and always ends as the
// painter's picture of its area: after an edit marked through the cells'
// pixel area (tall sprites and coasts included), and after a scroll.
TEST(KeptPicture, ComposesOnlyWhatIsStaleAndMatchesThePainter)
{
    Map map = SmallMap();
    const Selection selection;
    KeptPicture kept(Sprites());
    const wxRect area(-CellSize, -CellSize, 7 * CellSize, 6 * CellSize);
    kept.Follow(area);
    kept.ComposeMissing(area, map, selection);
    EXPECT_EQ(kept.GetPixels().rgb, Painted(map, area).rgb);
    EXPECT_EQ(kept.GetComposedArea(), 7L * 6 * CellSize * CellSize);

    const struct
    {
        const char* what;
        int x, y;
        TileId tile;
    } edits[] = {
        {"land into the sea: the coast beside it changes", 4, 2, Tiles::Plain},
        {"a mountain below a plain reaches up into it", 2, 3, Tiles::Mountain},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        map.SetTerrain(e.x, e.y, e.tile, true);
        kept.ResetComposedArea();
        const PixelRect touched = PixelAreaOfCells({e.x, e.y, 1, 1});
        kept.MarkStale(wxRect(touched.x, touched.y, touched.width, touched.height));
        kept.ComposeMissing(area, map, selection);
        EXPECT_EQ(kept.GetPixels().rgb, Painted(map, area).rgb);
        EXPECT_EQ(kept.GetComposedArea(), 9L * CellSize * CellSize);
    }

    // One cell down: only the row that came into view is composed.
    const wxRect below(area.x, area.y + CellSize, area.width, area.height);
    kept.ResetComposedArea();
    kept.Follow(below);
    kept.ComposeMissing(below, map, selection);
    EXPECT_EQ(kept.GetPixels().rgb, Painted(map, below).rgb);
    EXPECT_EQ(kept.GetComposedArea(), 7L * CellSize * CellSize);

    // Scrolls back and forth reuse the storage of earlier pictures: whatever
    // an earlier picture left there, beyond the map included, is composed over.
    const wxRect scrolls[] = {
        {area.x + 3 * CellSize, area.y + 2 * CellSize, area.width, area.height},
        below,
        {area.x - 4 * CellSize, area.y - 3 * CellSize, area.width, area.height},
        {area.x + 6 * CellSize, area.y, area.width, area.height},
    };
    for (const wxRect& to : scrolls) {
        SCOPED_TRACE(testing::Message() << "at " << to.x << ", " << to.y);
        kept.Follow(to);
        kept.ComposeMissing(to, map, selection);
        EXPECT_EQ(kept.GetPixels().rgb, Painted(map, to).rgb);
    }
}

} // namespace
