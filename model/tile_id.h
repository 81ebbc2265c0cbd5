#pragma once

#include "model/map_format.h"

#include <array>
#include <cstdint>

// The number of anything that can occupy a map cell, in the editor's own
// numbering (the TSS file values):
//   0..299 terrain, 300..499 properties, 500..899 units, 900..1299 extras,
//   and the three special values below.
// Every operation answers for any 32-bit value; values outside the known
// ranges are their own kind and are neither drawn nor placed.
class TileId
{
public:
    constexpr TileId() = default;
    // Implicit on purpose: a plain number is a TSS value.
    constexpr TileId(int tssValue) : value(tssValue) {}
    // A value as read from a file of the given format, translated to our numbering.
    TileId(int raw, MapFormat format);

    constexpr int GetValue() const { return value; }
    constexpr void SetValue(int v) { value = v; }

    friend constexpr bool operator==(TileId a, TileId b) { return a.value == b.value; }
    friend constexpr bool operator!=(TileId a, TileId b) { return a.value != b.value; }

    inline bool IsTerrain() const;
    bool IsProperty() const { return value >= 300 && value <= 499; }
    bool IsUnitLayer() const;
    bool IsUnit() const { return value >= 500 && value <= 899; }
    bool IsExtra() const { return value >= 900 && value <= 1299; }
    bool IsTerrainLayer() const { return IsTerrain() || IsProperty() || IsExtra(); }
    bool IsTall() const;
    bool IsDrawable() const;

    int GetSheet() const;
    int GetSheetColumn() const;
    // forDrawing: the row where a tall sprite's upper half starts.
    int GetSheetRow(bool forDrawing) const;

    inline TileId GetKind() const;
    // A property of any owner in the column (HQ to Lab).
    bool IsPropertyKind(int column) const;
    int GetOwner() const;
    bool SetOwner(int owner);
    // The next owner in the mouse wheel's round, beside SetOwner: one back
    // (rotation > 0) or on. Properties go round the five armies and neutral
    // (there is no neutral HQ), units the armies. False, unchanged, for tiles
    // without an owner and the missile silo.
    bool CycleOwner(int rotation);

    int GetStructureSize() const;
    TileId GetStructureOrigin() const;
    bool GetStructureOffset(int& column, int& row) const;
    TileId GetStructurePiece(int dx, int dy) const;

    TileId NextVariant() const;
    TileId GetClearTerrain() const;

    // These and the kind above are asked for every cell many times over when
    // a map is connected, so they are inline (below).
    inline bool IsLand() const;
    inline bool IsWater() const;
    inline bool IsPipeLike() const;
    inline bool IsRoadLike() const;
    inline bool IsRiverLike() const;

    bool IsCompatible(MapFormat format) const;
    TileId ToFormat(MapFormat format) const;

private:
    int value = 0;
};

constexpr TileId NoUnit{0xFFFF};
constexpr TileId UnitEraser{0xFFFE};
constexpr TileId NoTerrain{0xFFFD};

// Base ids of the terrain kinds, and other ids the rules name.
namespace Tiles {
constexpr int Plain = 0;
constexpr int Road = 1;
constexpr int Bridge = 2; // west to east
constexpr int BridgeNorthSouth = 32;
constexpr int River = 3;
constexpr int Pipe = 16;
constexpr int Reef = 30;
constexpr int Shoal = 39;
constexpr int Sea = 60;
constexpr int Wood = 90;
constexpr int Mountain = 150;
constexpr int TallMountain = 210;
constexpr int BrokenSeam = 167;
constexpr int PipeSeam = 226;
constexpr int MissileSilo = 350;
constexpr int WaterStructure = 1046;
// The structure a water structure becomes when land comes too close.
constexpr int LandStructure = 986;
constexpr int FirstProperty = 300;
constexpr int FirstUnit = 500;
// The property of an owner in a column; owner 0's is the column's kind.
constexpr int Property(int owner, int column)
{
    return FirstProperty + 10 * owner + column;
}
} // namespace Tiles

// Property columns.
namespace PropertyColumn {
constexpr int HQ = 0;
constexpr int City = 1;
constexpr int Base = 2;
constexpr int Airport = 3;
constexpr int Port = 4;
constexpr int Tower = 5;
constexpr int Lab = 6;
} // namespace PropertyColumn

// Owners of properties and units.
namespace Owner {
constexpr int Corvala = 0;
constexpr int Nerith = 1;
constexpr int Veldane = 2;
constexpr int Austrel = 3;
constexpr int Umbrix = 4;
constexpr int Neutral = 5;
} // namespace Owner

// How a unit slot moves, which decides where it may stand.
enum class MovementClass
{
    None,
    Foot,
    Vehicle,
    Air,
    Naval,
    NavalShoal,
    PipeBound
};

namespace TileKinds {
// The kind of each terrain and extra value (0..1299); the other values there
// are their own kind.
constexpr int TableSize = 1300;
extern const std::array<std::int16_t, TableSize> Table;

// What each value 0..1299 counts as, a bit a predicate; values outside the
// table are none of these, but for NoTerrain, which counts as land.
enum Class : std::uint8_t
{
    Land = 1,
    Water = 2,
    PipeLike = 4,
    RoadLike = 8,
    RiverLike = 16
};
extern const std::array<std::uint8_t, TableSize> Classes;

constexpr bool IsWaterKind(int kind)
{
    return kind == Tiles::Sea || kind == Tiles::WaterStructure || kind == Tiles::Bridge ||
           kind == Tiles::Reef || kind == Tiles::Shoal;
}

inline bool IsIn(int value, Class flag)
{
    return static_cast<unsigned>(value) < static_cast<unsigned>(TableSize)
               ? (Classes[static_cast<std::size_t>(value)] & flag) != 0
               : flag == Land && value == NoTerrain.GetValue();
}
} // namespace TileKinds

inline bool TileId::IsTerrain() const
{
    return (value >= 0 && value <= 299) || value == NoTerrain.value;
}

inline TileId TileId::GetKind() const
{
    if ((value >= 0 && value <= 299) || IsExtra())
        return TileKinds::Table[static_cast<std::size_t>(value)];
    if (IsProperty())
        return value == Tiles::MissileSilo
                   ? value
                   : Tiles::FirstProperty + (value - Tiles::FirstProperty) % 10;
    if (IsUnit())
        return Tiles::FirstUnit + (value - Tiles::FirstUnit) % 40;
    return *this;
}

inline bool TileId::IsLand() const
{
    return TileKinds::IsIn(value, TileKinds::Land);
}

inline bool TileId::IsWater() const
{
    return TileKinds::IsIn(value, TileKinds::Water);
}

inline bool TileId::IsPipeLike() const
{
    return TileKinds::IsIn(value, TileKinds::PipeLike);
}

inline bool TileId::IsRoadLike() const
{
    return TileKinds::IsIn(value, TileKinds::RoadLike);
}

inline bool TileId::IsRiverLike() const
{
    return TileKinds::IsIn(value, TileKinds::RiverLike);
}

// True for the kinds of the extras that exist: the single-cell extras and the
// structure anchors.
bool IsPlaceableExtraKind(int kind);

// The movement class of a unit slot (0..39); None for invalid slots.
MovementClass MovementClassOfSlot(int slot);
