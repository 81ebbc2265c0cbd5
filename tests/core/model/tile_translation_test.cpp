#include "model/tile_id.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int None = 0xFFFF; // NoUnit

const MapFormat OldFormats[] = {MapFormat::TSM, MapFormat::TS2, MapFormat::TSR};

std::string Name(MapFormat format)
{
    switch (format) {
    case MapFormat::TSM:
        return "TSM";
    case MapFormat::TS2:
        return "TS2";
    case MapFormat::TSR:
        return "TSR";
    case MapFormat::TSS:
        return "TSS";
    default:
        return "Unidentified";
    }
}

TEST(TileTranslation, ReadingAValueFromAFile)
{
    // raw value: what it reads as from TSM, TS2, TSR
    const struct
    {
        int raw;
        int tsm, ts2, tsr;
    } cases[] = {
        {0, 0, 0, 0},
        {151, 151, 151, 151}, // variants pass unchanged
        {299, 299, 299, 299},
        {300, 300, 300, 300},
        {341, 351, 341, 341}, // row 4 is the neutral row in TSM only
        {345, 355, 345, 345},
        {349, 359, 349, 349},
        {350, 350, 350, 350},
        {355, 355, 355, 355},
        {499, 499, 499, 499},
        {500, 500, 500, 500},
        {669, 669, 669, 669},
        {981, 981, 981, 981},
        {1299, 1299, 1299, 1299},
        {1300, 0, 0, 0},
        {65533, 0, 0, 0},
        {65534, 0, 0, 0},
        {None, None, None, None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(TileId(c.raw, MapFormat::TSM).GetValue(), c.tsm);
        EXPECT_EQ(TileId(c.raw, MapFormat::TS2).GetValue(), c.ts2);
        EXPECT_EQ(TileId(c.raw, MapFormat::TSR).GetValue(), c.tsr);
        EXPECT_EQ(TileId(c.raw, MapFormat::TSS).GetValue(), c.raw);
        EXPECT_EQ(TileId(c.raw, MapFormat::Unidentified).GetValue(), c.raw);
    }
}

TEST(TileTranslation, Compatibility)
{
    const struct
    {
        int id;
        bool tsm, ts2, tsr;
    } cases[] = {
        {0, true, true, true},       {4, true, true, true},     // River mouth, kind River
        {127, true, true, true},     {210, true, true, true},   // Sea and Mountain variants
        {32, true, true, true},      {44, true, true, true},    // Bridge, Shoal
        {30, true, true, true},      {195, true, true, true},   // Reef, Wood variant
        {46, false, true, true},     {196, false, true, true},  // Pipe, Pipe seam variants
        {167, false, false, true},   {227, false, false, true}, // Broken seam
        {8, false, false, false},    {5, false, false, false},  // no map tile, coast piece
        {120, false, false, false},  {65533, false, false, false}, {301, true, true, true},
        {344, false, true, true}, // Umbrix only from TS2 on
        {340, false, true, true},    {354, true, true, true},      {305, false, false, true},
        {356, false, false, true},                               // Tower, Lab
        {345, false, false, true},   {350, false, true, true},   // Missile silo
        {307, false, false, false},  {359, false, false, false}, // columns 7 to 9
        {361, false, false, false},  {499, false, false, false}, // owners 6 to 19
        {900, false, false, true},   {923, false, false, true},  // single extras
        {904, false, false, true},   {981, false, false, true},  // anchor, piece
        {1046, false, false, true},  {1058, false, false, true},   {903, false, false, false},
        {1299, false, false, false}, {None, true, true, true},     {500, true, true, true},
        {508, true, true, true},     {528, true, true, true},      {509, false, true, true},
        {510, false, false, true},   {512, false, false, true},    {529, false, false, true},
        {532, false, false, true},   {513, false, false, false}, // invalid slots
        {533, false, false, false},  {660, false, true, true},   // army 4
        {669, false, true, true},    {700, false, false, false}, // armies 5 to 9
        {899, false, false, false},  {65534, false, false, false}, {1300, false, false, false},
        {-1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TileId(c.id).IsCompatible(MapFormat::TSM), c.tsm);
        EXPECT_EQ(TileId(c.id).IsCompatible(MapFormat::TS2), c.ts2);
        EXPECT_EQ(TileId(c.id).IsCompatible(MapFormat::TSR), c.tsr);
        EXPECT_TRUE(TileId(c.id).IsCompatible(MapFormat::TSS));
        EXPECT_TRUE(TileId(c.id).IsCompatible(MapFormat::Unidentified));
    }
}

TEST(TileTranslation, WritingATileForAFormat)
{
    const struct
    {
        int id;
        int tsm, ts2, tsr;
    } cases[] = {
        // Terrain: variants collapse to their kind.
        {151, 1, 1, 1},
        {4, 3, 3, 3},
        {127, 60, 60, 60},
        {210, 150, 150, 150},
        {32, 2, 2, 2},
        {222, 39, 39, 39},
        // Missing terrain: Pipe where the format has pipes, Plain otherwise.
        {46, 0, 16, 16},
        {226, 0, 226, 226},
        {197, 0, 0, 167},
        {8, 0, 0, 0},
        {65533, 0, 0, 0},
        // Properties: TSM numbers the neutral row as 4.
        {301, 301, 301, 301},
        {354, 344, 354, 354},
        {341, 301, 341, 341}, // Umbrix City in TSM: owner 0's City
        {340, 0, 340, 340},   // Umbrix HQ in TSM: Plain
        {361, 301, 301, 301}, // owner 6 City: owner 0's City
        {360, 0, 0, 0},       // owner 6 HQ
        {365, 341, 351, 305}, // owner 6 Tower: a neutral City where towers are missing
        {356, 341, 351, 356}, // neutral Lab
        {345, 341, 341, 345}, // Umbrix Tower: neutral City in TSM, Umbrix City in TS2
        {355, 341, 351, 355}, // neutral Tower
        {325, 321, 321, 325}, // Veldane Tower
        {350, 341, 350, 350}, // Missile silo
        {307, 301, 301, 301}, // column 7: a City of the same owner
        {319, 311, 311, 311},
        {358, 341, 351, 351},
        // Extras: Plain in TSM, Pipe in TS2 and wherever they are invalid.
        {981, 0, 16, 981},
        {900, 0, 16, 900},
        {1046, 0, 16, 1046},
        {903, 0, 16, 16},
        // Units: the incompatible ones are dropped.
        {None, None, None, None},
        {500, 500, 500, 500},
        {509, None, 509, 509},
        {669, None, 669, 669},
        {531, None, None, 531},
        {513, None, None, None},
        {700, None, None, None},
        {65534, None, None, None},
        // Anything else is left alone.
        {1300, 1300, 1300, 1300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TileId(c.id).ToFormat(MapFormat::TSM).GetValue(), c.tsm);
        EXPECT_EQ(TileId(c.id).ToFormat(MapFormat::TS2).GetValue(), c.ts2);
        EXPECT_EQ(TileId(c.id).ToFormat(MapFormat::TSR).GetValue(), c.tsr);
        EXPECT_EQ(TileId(c.id).ToFormat(MapFormat::TSS).GetValue(), c.id);
    }
}

// What a format writes reads back as the same tile, and is compatible with it.
TEST(TileTranslation, EveryWrittenValueReadsBackAsItself)
{
    for (const MapFormat format : OldFormats) {
        for (int id = 0; id <= 1299; ++id) {
            const TileId written = TileId(id).ToFormat(format);
            const TileId read(written.GetValue(), format);
            ASSERT_TRUE(read.IsCompatible(format)) << Name(format) << " " << id;
            ASSERT_EQ(read.ToFormat(format), written) << Name(format) << " " << id;
            if (TileId(id).IsCompatible(format)) {
                ASSERT_EQ(read.GetKind(), TileId(id).GetKind()) << Name(format) << " " << id;
            }
        }
    }
}

} // namespace
