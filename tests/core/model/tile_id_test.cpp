/*
 * Tests TileId, a wrapper around an int tile number, using tables of ids and expected answers. The
 * tables cover kinds, layer categories, land, water and connection predicates, owners, structures,
 * sheet positions, variant stepping and movement classes. Every check prints the id on failure, so
 * one bad row is easy to find. Values outside 0..1299, from INT_MIN to INT_MAX, appear throughout
 * to check that each operation still returns a defined answer.
 */
#include "model/tile_id.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

namespace {

// Pairs an id with the base id its kind should report.
struct KindCase
{
    int id;
    int kind;
};

TEST(TileId, KindGroupsVariantsUnderTheirBaseId)
{
    // Variants map to a lower base, for example 61 to 1 and 341 to 301. Base ids, ids such as 8,
    // and values outside 0..1299 map to themselves.
    const KindCase cases[] = {
        {0, 0},       {61, 1},      {212, 1},   {75, 1},      {32, 2},        {4, 3},
        {214, 3},     {166, 16},    {30, 30},   {9, 39},      {222, 39},      {130, 130},
        {127, 60},    {7, 60},      {195, 90},  {210, 150},   {227, 167},     {196, 226},
        {8, 8},       {120, 120},   {341, 301}, {350, 350},   {351, 301},     {359, 309},
        {499, 309},   {547, 507},   {899, 539}, {981, 904},   {1000, 925},    {1058, 1046},
        {1046, 1046}, {900, 900},   {903, 903}, {1299, 1299}, {65535, 65535}, {65533, 65533},
        {-5, -5},     {1300, 1300},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(TileId(c.id).GetKind().GetValue(), c.kind) << "id " << c.id;
}

TEST(TileId, CategoriesAndLayers)
{
    struct Case
    {
        int id;
        bool terrain, property, unitLayer, unit, extra, terrainLayer, drawable;
    };
    // Following the rows: 0..299 is terrain, 300..499 property, 500..899 unit and 900..1299 extra.
    // Everything but units sits on the terrain layer, and units sit on the unit layer. Of the
    // three special ids, only 65534 is drawable, and it sits on the unit layer without being a
    // unit.
    const Case cases[] = {
        {0, true, false, false, false, false, true, true},
        {299, true, false, false, false, false, true, true},
        {300, false, true, false, false, false, true, true},
        {499, false, true, false, false, false, true, true},
        {500, false, false, true, true, false, false, true},
        {899, false, false, true, true, false, false, true},
        {900, false, false, false, false, true, true, true},
        {1299, false, false, false, false, true, true, true},
        {1300, false, false, false, false, false, false, false},
        {65533, true, false, false, false, false, true, false},  // NoTerrain
        {65534, false, false, true, false, false, false, true},  // UnitEraser
        {65535, false, false, true, false, false, false, false}, // NoUnit
        {-1, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const TileId id(c.id);
        EXPECT_EQ(id.IsTerrain(), c.terrain) << c.id;
        EXPECT_EQ(id.IsProperty(), c.property) << c.id;
        EXPECT_EQ(id.IsUnitLayer(), c.unitLayer) << c.id;
        EXPECT_EQ(id.IsUnit(), c.unit) << c.id;
        EXPECT_EQ(id.IsExtra(), c.extra) << c.id;
        EXPECT_EQ(id.IsTerrainLayer(), c.terrainLayer) << c.id;
        EXPECT_EQ(id.IsDrawable(), c.drawable) << c.id;
    }
}

TEST(TileId, LandWaterAndConnectingPredicates)
{
    struct Case
    {
        int id;
        bool land, water, pipe, road, river;
    };
    const Case cases[] = {
        {32, false, true, false, true, true}, // a bridge is all three
        {2, false, true, false, true, true},
        {3, true, false, false, false, true},
        {4, true, false, false, false, true}, // a stored river mouth is river kind
        {151, true, false, false, true, false},
        {1058, false, true, false, false, false}, // water structure piece
        {940, true, false, false, false, false},
        {30, false, true, false, false, false},
        {41, false, true, false, false, false},
        {127, false, true, false, false, false},
        {196, true, false, true, false, false},
        {17, true, false, true, false, false},
        {197, true, false, false, false, false},
        {8, true, false, false, false, false},     // invalid terrain counts as land
        {65533, true, false, false, false, false}, // NoTerrain
        {304, true, false, false, false, false},
        {507, false, false, false, false, false}, // units are neither
        {65535, false, false, false, false, false},
        {5000, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const TileId id(c.id);
        EXPECT_EQ(id.IsLand(), c.land) << c.id;
        EXPECT_EQ(id.IsWater(), c.water) << c.id;
        EXPECT_EQ(id.IsPipeLike(), c.pipe) << c.id;
        EXPECT_EQ(id.IsRoadLike(), c.road) << c.id;
        EXPECT_EQ(id.IsRiverLike(), c.river) << c.id;
    }
    // GetClearTerrain gives the bare ground under a tile: Sea for water ids 41 and 1016, Plain for
    // land ids 151 and 940.
    EXPECT_EQ(TileId(41).GetClearTerrain(), Tiles::Sea);
    EXPECT_EQ(TileId(1016).GetClearTerrain(), Tiles::Sea);
    EXPECT_EQ(TileId(151).GetClearTerrain(), Tiles::Plain);
    EXPECT_EQ(TileId(940).GetClearTerrain(), Tiles::Plain);
}

TEST(TileId, EveryTerrainLayerIdIsLandOrWaterNeverBoth)
{
    // Checks every id in 0..1299. Each terrain-layer id is exactly one of land or water, and a
    // kind's own kind is itself.
    for (int v = 0; v <= 1299; ++v) {
        const TileId id(v);
        if (id.IsTerrainLayer()) {
            EXPECT_NE(id.IsLand(), id.IsWater()) << v;
        }
        EXPECT_EQ(id.GetKind().GetKind(), id.GetKind()) << v;
    }
}

// The predicates read a table of classes made once from the kinds: every value
// must answer as its kind says.
TEST(TileId, LandWaterAndConnectingClassesFollowTheKind)
{
    // True when the id's kind equals any of the listed base ids.
    auto kindIn = [](TileId id, std::initializer_list<int> kinds) {
        for (int kind : kinds)
            if (id.GetKind() == kind)
                return true;
        return false;
    };
    // Runs two values past each end of the valid range, so negative and too-large values must
    // answer false to every predicate.
    for (int v = -2; v <= 1301; ++v) {
        const TileId id(v);
        // Water is the terrain layer limited to five kinds. Land is every other terrain-layer id,
        // so properties and extras count as land.
        const bool water =
            id.IsTerrainLayer() && kindIn(id, {Tiles::Sea, Tiles::WaterStructure, Tiles::Bridge,
                                               Tiles::Reef, Tiles::Shoal});
        EXPECT_EQ(id.IsWater(), water) << v;
        EXPECT_EQ(id.IsLand(), id.IsTerrainLayer() && !water) << v;
        EXPECT_EQ(id.IsPipeLike(), id.IsTerrain() && kindIn(id, {Tiles::Pipe, Tiles::PipeSeam}))
            << v;
        EXPECT_EQ(id.IsRoadLike(), id.IsTerrain() && kindIn(id, {Tiles::Road, Tiles::Bridge})) << v;
        EXPECT_EQ(id.IsRiverLike(), id.IsTerrain() && kindIn(id, {Tiles::River, Tiles::Bridge}))
            << v;
    }
}

TEST(TileId, OwnersAndReowning)
{
    // The owner of 356 is 5, of 547 is 1 and of 899 is 9; terrain such as 60 reports 0.
    EXPECT_EQ(TileId(356).GetOwner(), 5);
    EXPECT_EQ(TileId(547).GetOwner(), 1);
    EXPECT_EQ(TileId(60).GetOwner(), 0);
    EXPECT_EQ(TileId(899).GetOwner(), 9);

    struct Case
    {
        int id;
        int owner;
        bool ok;
        int result;
    };
    // SetOwner returns false and leaves the value unchanged when the new owner is refused for that
    // id. In these rows, 301 takes 4 but refuses 6 and -1, 520 refuses 5, and terrain, NoUnit and
    // the extra 981 refuse any owner.
    const Case cases[] = {
        {301, 4, true, 341},  {356, 0, true, 306},      {341, 5, true, 351},  {520, 5, false, 520},
        {301, 6, false, 301}, {301, -1, false, 301},    {547, 4, true, 667},  {700, 0, true, 500},
        {60, 1, false, 60},   {65535, 1, false, 65535}, {981, 1, false, 981},
    };
    for (const Case& c : cases) {
        TileId id(c.id);
        EXPECT_EQ(id.SetOwner(c.owner), c.ok) << c.id << " to " << c.owner;
        EXPECT_EQ(id.GetValue(), c.result) << c.id << " to " << c.owner;
    }
}

// The mouse wheel's round of owners: a step up goes one owner back, a step
// down one on, properties through neutral (never a neutral HQ), units
// through the armies only.
TEST(TileId, CyclingOwnersWithTheWheel)
{
    const struct
    {
        int id;
        int rotation;
        bool ok;
        int result;
    } cases[] = {
        {301, 120, true, 351}, {351, -120, true, 301},  {341, 120, true, 331},
        {300, 120, true, 300}, {340, -120, true, 300},  {350, 120, false, 350},
        {500, 120, true, 660}, {660, -120, true, 500},  {547, -120, true, 587},
        {60, 120, false, 60},  {981, -120, false, 981},
    };
    for (const auto& c : cases) {
        TileId id(c.id);
        EXPECT_EQ(id.CycleOwner(c.rotation), c.ok) << c.id << " by " << c.rotation;
        EXPECT_EQ(id.GetValue(), c.result) << c.id << " by " << c.rotation;
    }
}

TEST(TileId, Structures)
{
    struct Case
    {
        int id;
        int size;
        int origin;
        bool isPiece;
        int column, row;
    };
    // Each row gives an id's structure size, origin id, whether it is a piece and, if so, its
    // column and row in the square. Single tiles report size 1, themselves as origin, and no
    // piece.
    const Case cases[] = {
        {904, 3, 940, false, 0, 0},  {981, 3, 940, true, 1, 2},   {940, 3, 940, true, 0, 0},
        {924, 3, 943, false, 0, 0},  {985, 3, 943, true, 2, 2},   {925, 3, 1000, false, 0, 0},
        {1021, 3, 1000, true, 1, 1}, {926, 3, 1003, false, 0, 0}, {946, 4, 907, false, 0, 0},
        {970, 4, 907, true, 3, 3},   {966, 4, 987, false, 0, 0},  {986, 4, 991, false, 0, 0},
        {1026, 4, 911, false, 0, 0}, {932, 4, 911, true, 1, 1},   {1046, 4, 995, false, 0, 0},
        {1058, 4, 995, true, 3, 3},  {900, 1, 900, false, 0, 0},  {923, 1, 923, false, 0, 0},
        {903, 1, 903, false, 0, 0},  {60, 1, 60, false, 0, 0},    {301, 1, 301, false, 0, 0},
    };
    for (const Case& c : cases) {
        const TileId id(c.id);
        EXPECT_EQ(id.GetStructureSize(), c.size) << c.id;
        EXPECT_EQ(id.GetStructureOrigin().GetValue(), c.origin) << c.id;
        int column = -1, row = -1;
        EXPECT_EQ(id.GetStructureOffset(column, row), c.isPiece) << c.id;
        if (c.isPiece) {
            EXPECT_EQ(column, c.column) << c.id;
            EXPECT_EQ(row, c.row) << c.id;
            // Pieces name each other; every piece of the square maps back to its kind.
            for (int dy = 0; dy < c.size; ++dy)
                for (int dx = 0; dx < c.size; ++dx)
                    EXPECT_EQ(id.GetStructurePiece(dx, dy).GetKind(), id.GetKind()) << c.id;
        } else {
            // For an id that is not a piece, GetStructurePiece returns the id unchanged.
            EXPECT_EQ(id.GetStructurePiece(1, 2), id) << c.id;
        }
    }
    // For example, piece (1, 1) of 981's square is 961, and piece (3, 2) of 995's square is 1038.
    EXPECT_EQ(TileId(981).GetStructurePiece(1, 1).GetValue(), 961);
    EXPECT_EQ(TileId(995).GetStructurePiece(3, 2).GetValue(), 1038);
}

TEST(TileId, SheetPositions)
{
    struct Case
    {
        int id;
        int sheet, column, plainRow, drawingRow;
        bool tall;
    };
    // GetSheetRow takes a drawing flag, and tall ids can move rows when it is set: 341 is on row 4
    // plain but row 8 when drawing. Values outside the tables, such as 2000 and -7, land at sheet
    // 0, column 0, row 0.
    const Case cases[] = {
        {0, 0, 0, 0, 0, false},     {61, 0, 1, 2, 2, false},    {150, 0, 0, 5, 5, false},
        {210, 0, 0, 7, 6, true},    {301, 1, 1, 0, 0, true},    {341, 1, 1, 4, 8, true},
        {356, 1, 6, 5, 10, true},   {350, 1, 0, 5, 10, true},   {547, 2, 7, 2, 2, false},
        {520, 2, 0, 1, 1, false},   {981, 3, 1, 4, 4, false},   {923, 3, 3, 1, 0, true},
        {925, 3, 5, 1, 0, true},    {1026, 3, 6, 6, 5, true},   {65534, 0, 0, 4, 4, false},
        {65535, 2, 0, 0, 0, false}, {65533, 0, 0, 0, 0, false}, {2000, 0, 0, 0, 0, false},
        {-7, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const TileId id(c.id);
        EXPECT_EQ(id.GetSheet(), c.sheet) << c.id;
        EXPECT_EQ(id.GetSheetColumn(), c.column) << c.id;
        EXPECT_EQ(id.GetSheetRow(false), c.plainRow) << c.id;
        EXPECT_EQ(id.GetSheetRow(true), c.drawingRow) << c.id;
        EXPECT_EQ(id.IsTall(), c.tall) << c.id;
    }
}

TEST(TileId, NextVariantStepsThroughTheKindInNumericOrder)
{
    // The 50-entry cap makes a broken cycle fail the test instead of looping forever.
    std::vector<int> road;
    TileId id(1);
    do {
        road.push_back(id.GetValue());
        id = id.NextVariant();
    } while (id != 1 && road.size() < 50);
    // The road kind's variants come in ascending order and wrap from the last one back to the
    // base.
    EXPECT_EQ(road, (std::vector<int>{1, 31, 61, 75, 105, 121, 122, 151, 152, 181, 182, 211, 212}));
    EXPECT_EQ(TileId(212).NextVariant(), 1);
    // Single-variant kinds, properties, pieces and NoTerrain return themselves, while 150 and 210
    // alternate with each other.
    EXPECT_EQ(TileId(30).NextVariant(), 30);
    EXPECT_EQ(TileId(150).NextVariant(), 210);
    EXPECT_EQ(TileId(210).NextVariant(), 150);
    EXPECT_EQ(TileId(301).NextVariant(), 301);
    EXPECT_EQ(TileId(981).NextVariant(), 981);
    EXPECT_EQ(NoTerrain.NextVariant(), NoTerrain);
}

TEST(TileId, AnyValueGetsAnAnswerFromEveryOperation)
{
    // Extremes of int, and values next to the special ids 65533..65535, check that no operation
    // overflows or indexes outside a table.
    const int values[] = {INT_MIN, INT_MIN + 1, -65535, -1,    1300,    4095,        65532,
                          65533,   65534,       65535,  65536, 1 << 20, INT_MAX - 1, INT_MAX};
    for (int v : values) {
        TileId id(v);
        int column = 0, row = 0;
        // These must neither crash nor read outside a table (run under sanitizers too).
        (void)id.IsTall();
        (void)id.IsLand();
        (void)id.IsWater();
        (void)id.IsPipeLike();
        (void)id.GetSheet();
        (void)id.GetSheetColumn();
        (void)id.GetSheetRow(true);
        (void)id.GetOwner();
        (void)id.GetStructureOrigin();
        (void)id.GetStructurePiece(1, 1);
        (void)id.GetStructureOffset(column, row);
        (void)id.NextVariant();
        (void)id.GetClearTerrain();
        EXPECT_EQ(id.GetStructureSize(), 1) << v;
        // Apart from the three special ids, every value here lies outside 0..1299 and must act as
        // its own kind, undrawable and on no layer.
        if (v != 65533 && v != 65534 && v != 65535) {
            EXPECT_EQ(id.GetKind(), id) << v;
            EXPECT_FALSE(id.IsDrawable()) << v;
            EXPECT_FALSE(id.IsTerrainLayer()) << v;
            EXPECT_FALSE(id.IsUnitLayer()) << v;
        }
        // SetOwner may succeed only for ids up to 1299.
        EXPECT_FALSE(id.SetOwner(1) && v > 1299) << v;
    }
}

TEST(TileId, MovementClasses)
{
    // Maps unit slots to movement classes. Slot 13 and the out-of-range slots 33 and -1 give None.
    EXPECT_EQ(MovementClassOfSlot(0), MovementClass::Foot);
    EXPECT_EQ(MovementClassOfSlot(12), MovementClass::Foot);
    EXPECT_EQ(MovementClassOfSlot(9), MovementClass::Vehicle);
    EXPECT_EQ(MovementClassOfSlot(31), MovementClass::Air);
    EXPECT_EQ(MovementClassOfSlot(30), MovementClass::Naval);
    EXPECT_EQ(MovementClassOfSlot(29), MovementClass::NavalShoal);
    EXPECT_EQ(MovementClassOfSlot(11), MovementClass::PipeBound);
    EXPECT_EQ(MovementClassOfSlot(13), MovementClass::None);
    EXPECT_EQ(MovementClassOfSlot(33), MovementClass::None);
    EXPECT_EQ(MovementClassOfSlot(-1), MovementClass::None);
}

} // namespace
