#pragma once

#include "model/map_format.h"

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

    bool IsTerrain() const;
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

    TileId GetKind() const;
    // A property of any owner in the column (HQ to Lab).
    bool IsPropertyKind(int column) const;
    int GetOwner() const;
    bool SetOwner(int owner);

    int GetStructureSize() const;
    TileId GetStructureOrigin() const;
    bool GetStructureOffset(int& column, int& row) const;
    TileId GetStructurePiece(int dx, int dy) const;

    TileId NextVariant() const;
    TileId GetClearTerrain() const;

    bool IsLand() const;
    bool IsWater() const;
    bool IsPipeLike() const;
    bool IsRoadLike() const;
    bool IsRiverLike() const;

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

// True for the kinds of the extras that exist: the single-cell extras and the
// structure anchors.
bool IsPlaceableExtraKind(int kind);

// The movement class of a unit slot (0..39); None for invalid slots.
MovementClass MovementClassOfSlot(int slot);
