/*
 * Table-driven tests of Map::CanPlace, which answers whether an id may be put at a cell of a map.
 * Each case builds a fresh map from rows of characters through MapFromPicture, after resetting the
 * global editor config, and compares CanPlace's answer with the expected one, naming the case on
 * failure. The groups cover terrain, bridges, rivers, shoals, pipe seams, units, multi-cell extras
 * and a water structure; some tests also change the map with SetUnit or SetTerrain between
 * building and asking. The recheck flag is passed through to CanPlace and decides whether an id
 * already at the cell is accepted as it stands.
 */
#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One CanPlace question: a map picture, a cell, an id and the answer expected.
struct PlaceCase
{
    // Streamed after a failed expectation so the case can be found in the output.
    const char* what;
    // One string per row, top row first; what each character becomes is up to MapFromPicture.
    std::vector<std::string> picture;
    // May lie outside the picture: those cases ask about cells beyond the map's edge.
    int x, y;
    int id;
    bool expected;
    // Defaults to false, so a case sets it only when it needs the full check even for the id
    // already at the cell.
    bool recheck = false;
};

// TheEditorConfig is global and other tests change it, so each map is built under the default
// settings.
Map Build(const std::vector<std::string>& rows)
{
    TheEditorConfig() = EditorConfig{};
    return MapFromPicture(rows);
}

// A fresh map per case keeps the cases independent, and a failed case does not stop the ones after
// it.
void Check(const std::vector<PlaceCase>& cases)
{
    for (const PlaceCase& c : cases) {
        const Map map = Build(c.picture);
        EXPECT_EQ(map.CanPlace(c.x, c.y, c.id, c.recheck), c.expected) << c.what;
    }
}

// Off the map a plain is still accepted here, while the unit cases expect the outside to count as
// sea.
TEST(PlacementRules, Terrain)
{
    Check({
        {"plain anywhere", {"~~~", "~R~", "~~~"}, 1, 1, Tiles::Plain, true},
        {"sea on a mountain", {"mmm", "mmm", "mmm"}, 1, 1, Tiles::Sea, true},
        {"broken seam anywhere", {"~~~", "~~~", "~~~"}, 1, 1, Tiles::BrokenSeam, true},
        {"reef on plain", {"~~~", "~.~", "~~~"}, 1, 1, Tiles::Reef, false},
        {"reef on shoal", {"...", "~s~", "~~~"}, 1, 1, Tiles::Reef, true},
        {"reef on a bridge over sea", {"~~~", ".b~", "~~~"}, 1, 1, Tiles::Reef, true},
        {"road variant is a road", {"...", "...", "..."}, 1, 1, 151, true},
        {"sea variant is sea", {"...", "...", "..."}, 1, 1, 127, true},
        {"not a map tile", {"...", "...", "..."}, 1, 1, 8, false},
        {"NoTerrain is never placed", {"...", "...", "..."}, 1, 1, NoTerrain.GetValue(), false},
        {"UnitEraser on terrain", {"...", "...", "..."}, 1, 1, UnitEraser.GetValue(), false},
        {"beyond the ranges", {"...", "...", "..."}, 1, 1, 1300, false},
        {"negative", {"...", "...", "..."}, 1, 1, -1, false},
        {"property anywhere", {"~~~", "~~~", "~~~"}, 1, 1, 499, true},
        {"outside the map, plain", {"..."}, 5, 5, Tiles::Plain, true},
    });
}

// With recheck false, an id equal to what the cell already holds is accepted even where the full
// rules refuse it, as the NoTerrain case shows too.
TEST(PlacementRules, SameTileShortcutUnlessRechecked)
{
    // A seam left with a pipe to the west only: accepted as itself, refused on recheck.
    Check({
        {"seam placed again", {"...", "pz.", "..."}, 1, 1, Tiles::PipeSeam, true},
        {"seam rechecked", {"...", "pz.", "..."}, 1, 1, Tiles::PipeSeam, false, true},
        {"invalid id placed on itself", {"N"}, 0, 0, NoTerrain.GetValue(), true},
    });
    Map map = Build({"~.", ".."});
    ASSERT_TRUE(map.SetUnit(1, 1, 500));
    // The sea goes under the unit already standing there, so only the same-id shortcut can accept
    // 500 on this cell.
    map.SetTerrain(1, 1, Tiles::Sea, false);
    EXPECT_TRUE(map.CanPlace(1, 1, 500, false)); // the unit already there
    EXPECT_FALSE(map.CanPlace(1, 1, 500, true)); // but foot units do not swim
}

// On sea a bridge needs land on exactly one side, or on two opposite sides for BridgeNorthSouth;
// with no land it needs a neighbouring bridge, and the kind of that bridge decides which side
// counts ('b' to the east, 'B' to the south in these cases).
TEST(PlacementRules, Bridge)
{
    Check({
        {"on a river, whatever around", {"...", ".v.", "..."}, 1, 1, Tiles::Bridge, true},
        {"on a river variant", {"~~~", "~.~", "~~~"}, 1, 1, Tiles::Bridge, false},
        {"on plain", {"~~~", "~.~", "~~~"}, 1, 1, Tiles::Bridge, false},
        {"on sea, land west only", {"~~~", ".~~", "~~~"}, 1, 1, Tiles::Bridge, true},
        {"on sea, land west and north", {"~.~", ".~~", "~~~"}, 1, 1, Tiles::Bridge, false},
        {"on sea, land east and south", {"~~~", "~~.", "~.~"}, 1, 1, Tiles::Bridge, false},
        {"on sea, land west and east", {"~~~", ".~.", "~~~"}, 1, 1, Tiles::BridgeNorthSouth, true},
        {"open sea", {"~~~", "~~~", "~~~"}, 1, 1, Tiles::Bridge, false},
        {"open sea, bridge 2 to the east", {"~~~", "~~b", "~~~"}, 1, 1, Tiles::Bridge, true},
        {"open sea, bridge 32 to the south", {"~~~", "~~~", "~B~"}, 1, 1, Tiles::Bridge, true},
        {"open sea, bridge 32 to the east", {"~~~", "~~B", "~~~"}, 1, 1, Tiles::Bridge, false},
        {"open sea, bridge 2 to the north", {"~b~", "~~~", "~~~"}, 1, 1, Tiles::Bridge, false},
        {"on shoal with land north", {"...", "~s~", "~~~"}, 1, 1, Tiles::Bridge, true},
        {"map edge counts as sea", {".~"}, 1, 0, Tiles::Bridge, true},
    });
}

// A river is refused when the three other cells of any two-by-two corner around it, diagonal
// included, are already river or bridge.
TEST(PlacementRules, River)
{
    Check({
        {"corner of three rivers W NW N", {"vv.", "v..", "..."}, 1, 1, Tiles::River, false},
        {"corner N NE E", {".vv", "..v", "..."}, 1, 1, Tiles::River, false},
        {"corner E SE S", {"...", "..v", ".vv"}, 1, 1, Tiles::River, false},
        {"corner S SW W", {"...", "v..", "vv."}, 1, 1, Tiles::River, false},
        {"bridges count as river", {"bB.", "b..", "..."}, 1, 1, Tiles::River, false},
        {"rivers west and east only", {"...", "v.v", "..."}, 1, 1, Tiles::River, true},
        {"an L without the diagonal", {".v.", "v..", "..."}, 1, 1, Tiles::River, true},
        {"on sea", {"~~~", "~~~", "~~~"}, 1, 1, Tiles::River, true},
    });
}

// Land must touch the cell on at least one of its four sides, diagonals not counting, but not on
// all four and not only on two opposite sides; reefs and shoals around it count as water.
TEST(PlacementRules, Shoal)
{
    Check({
        {"land north, water elsewhere", {"...", "~~~", "~~~"}, 1, 1, Tiles::Shoal, true},
        {"land north and west", {"...", ".~~", "~~~"}, 1, 1, Tiles::Shoal, true},
        {"open water", {"~~~", "~~~", "~~~"}, 1, 1, Tiles::Shoal, false},
        {"land locked", {"~.~", "...", "~.~"}, 1, 1, Tiles::Shoal, false},
        {"channel north to south", {"~~~", ".~.", "~~~"}, 1, 1, Tiles::Shoal, false},
        {"channel west to east", {"~.~", "~~~", "~.~"}, 1, 1, Tiles::Shoal, false},
        {"land at NW only", {".~~", "~~~", "~~~"}, 1, 1, Tiles::Shoal, false},
        {"land at NE only", {"~~.", "~~~", "~~~"}, 1, 1, Tiles::Shoal, false},
        {"land at SE only", {"~~~", "~~~", "~~."}, 1, 1, Tiles::Shoal, false},
        {"land at SW only", {"~~~", "~~~", ".~~"}, 1, 1, Tiles::Shoal, false},
        {"land north with land NW", {"...", "~~~", "~~~"}, 1, 1, 99, true},
        {"three land sides", {"~.~", "...", "~~~"}, 1, 1, Tiles::Shoal, true},
        {"reef and shoal are water", {"...", "Rss", "~~~"}, 1, 1, Tiles::Shoal, true},
    });
}

// A seam goes only on a pipe or a broken seam; a lone pipe or one with pipes paired across an axis
// takes it, while a pipe on one side only, or seams as the only neighbours, refuses it.
TEST(PlacementRules, PipeSeam)
{
    Check({
        {"pipe between pipes W and E", {"...", "ppp", "..."}, 1, 1, Tiles::PipeSeam, true},
        {"pipe W, seam E", {"...", "ppz", "..."}, 1, 1, Tiles::PipeSeam, false},
        {"pipe with no pipe neighbours", {"...", ".p.", "..."}, 1, 1, Tiles::PipeSeam, true},
        {"on plain", {"...", "p.p", "..."}, 1, 1, Tiles::PipeSeam, false},
        {"broken seam between pipes N and S", {".p.", ".x.", ".p."}, 1, 1, Tiles::PipeSeam, true},
        {"pipe W only", {"...", "pp.", "..."}, 1, 1, Tiles::PipeSeam, false},
        {"pipes W, E and N", {".p.", "ppp", "..."}, 1, 1, Tiles::PipeSeam, true},
        {"seams N and S, pipes W and E", {".z.", "ppp", ".z."}, 1, 1, Tiles::PipeSeam, true},
        {"seams N and S only", {".z.", ".p.", ".z."}, 1, 1, Tiles::PipeSeam, false},
    });
}

// Units are judged by the terrain under them, with the outside of the map counted as sea; NoUnit
// goes anywhere, and any unit goes on NoTerrain.
TEST(PlacementRules, Units)
{
    Check({
        {"foot on mountain", {"m"}, 0, 0, 500, true},
        {"foot on river", {"v"}, 0, 0, 520, true},
        {"foot on sea", {"~"}, 0, 0, 500, false},
        {"vehicle on mountain", {"m"}, 0, 0, 501, false},
        {"vehicle on river", {"v"}, 0, 0, 501, false},
        {"vehicle on shoal", {"s"}, 0, 0, 509, true},
        {"vehicle on a bridge", {"b"}, 0, 0, 524, true},
        {"vehicle on broken seam", {"x"}, 0, 0, 510, true},
        {"vehicle on a property", {"C"}, 0, 0, 501, true},
        {"naval on any owner's port", {"P"}, 0, 0, 507, true},
        {"naval on a neutral port", {"."}, 0, 0, 507, false},
        {"naval on shoal", {"s"}, 0, 0, 507, false},
        {"shoal-capable on shoal", {"s"}, 0, 0, 508, true},
        {"slot 29 on shoal", {"s"}, 0, 0, 529, true},
        {"naval on reef", {"R"}, 0, 0, 530, true},
        {"naval on a city", {"C"}, 0, 0, 527, false},
        {"air on pipe", {"p"}, 0, 0, 505, false},
        {"air on pipe seam", {"z"}, 0, 0, 531, false},
        {"air on sea", {"~"}, 0, 0, 532, true},
        {"air on a broken seam", {"x"}, 0, 0, 506, true},
        {"pipe-bound on base", {"A"}, 0, 0, 511, true},
        {"pipe-bound on pipe seam", {"z"}, 0, 0, 511, true},
        {"pipe-bound on plain", {"."}, 0, 0, 511, false},
        {"slot 13 on plain", {"."}, 0, 0, 513, false},
        {"slot 33 on plain", {"."}, 0, 0, 533, false},
        {"army 9 judged by slot", {"."}, 0, 0, 860, true},
        {"army 9 naval on plain", {"."}, 0, 0, 867, false},
        {"any unit on NoTerrain", {"N"}, 0, 0, 507, true},
        {"NoUnit anywhere", {"p"}, 0, 0, NoUnit.GetValue(), true},
        {"UnitEraser is never placed", {"."}, 0, 0, UnitEraser.GetValue(), false},
        {"foot outside the map (sea)", {"."}, 3, 3, 500, false},
    });
    // Pieces of the terrain layer that hold no unit at all.
    Map map = Build({"..."});
    // Ids 900 and 961 written straight into the terrain layer; such cells refuse units but still
    // accept NoUnit.
    map.SetTerrain(0, 0, 900, false);
    map.SetTerrain(1, 0, 961, false);
    EXPECT_FALSE(map.CanPlace(0, 0, 505, false));
    EXPECT_FALSE(map.CanPlace(1, 0, 500, false));
    EXPECT_TRUE(map.CanPlace(1, 0, NoUnit, false));
}

// An anchor needs its whole footprint inside the map, so at x 0 or too near the east edge it is
// refused, while the other pieces are accepted wherever they are asked about.
TEST(PlacementRules, Extras)
{
    const std::vector<std::string> land3 = {"...", "...", "..."};
    const std::vector<std::string> land5 = {".....", ".....", ".....", ".....", "....."};
    Check({
        {"single extra anywhere", {"~"}, 0, 0, 921, true},
        {"invalid extra", {"."}, 0, 0, 903, false},
        {"3x3 anchor at x 0", land3, 0, 1, 904, false},
        {"3x3 anchor in the middle of 3x3", land3, 1, 1, 904, true},
        {"3x3 anchor too far east", {"....", "....", "...."}, 3, 1, 924, false},
        {"3x3 piece anywhere", land3, 0, 0, 940, true},
        {"4x4 anchor fits", {"....", "....", "....", "...."}, 1, 1, 946, true},
        {"4x4 anchor one short", land3, 1, 1, 1026, false},
        {"4x4 anchor at x 0", land5, 0, 1, 966, false},
        {"4x4 piece anywhere", land3, 2, 2, 1054, true},
    });
}

TEST(PlacementRules, WaterStructureNeedsWaterAroundIt)
{
    // Four rows of four sea cells.
    const std::vector<std::string> sea4(4, "~~~~");
    Check({
        {"anchor at (1,1) of a sea map", sea4, 1, 1, 1046, true},
        {"anchor on a 3x3 sea map", {"~~~", "~~~", "~~~"}, 1, 1, 1046, false},
    });
    // Land anywhere in the square and its ring of one cell refuses the anchor.
    for (int lx = -1; lx <= 5; ++lx) {
        // Every position from -1 to 5 on both axes is tried on a fresh 6x6 sea map, and a negative
        // coordinate means no land is set at all.
        for (int ly = -1; ly <= 5; ++ly) {
            Map map = Build(std::vector<std::string>(6, "~~~~~~"));
            if (lx >= 0 && ly >= 0)
                map.SetTerrain(lx, ly, Tiles::Plain, false);
            // Land refuses the anchor only in columns and rows 0 to 4; land in column or row 5, or
            // none, leaves it accepted.
            const bool inRing = lx >= 0 && ly >= 0 && lx <= 4 && ly <= 4;
            EXPECT_EQ(map.CanPlace(1, 1, 1046, false), !inRing) << lx << "," << ly;
        }
    }
    // A piece checks the same square, placed from its own offset.
    Map map = Build(std::vector<std::string>(7, "~~~~~~~"));
    // Column 0, row 2 at (3, 3): the square covers x 3..6, y 1..4, the ring x 2..7, y 0..5.
    EXPECT_TRUE(map.CanPlace(3, 3, 1035, false));
    // (3, 6) lies below row 5 and (1, 3) left of column 2, both outside the ring, so the piece
    // stays accepted.
    map.SetTerrain(3, 6, Tiles::Plain, false);
    map.SetTerrain(1, 3, Tiles::Plain, false);
    EXPECT_TRUE(map.CanPlace(3, 3, 1035, false));
    // (2, 0) is the ring's top-left corner, so land there refuses the piece.
    map.SetTerrain(2, 0, Tiles::Plain, false);
    EXPECT_FALSE(map.CanPlace(3, 3, 1035, false));
}

} // namespace
