/*
 * Builds, at compile time, a kind table that groups tile values into kinds and a class table that
 * gives each value its land, water and connecting flags, and implements the TileId queries that
 * read them. Kinds come from explicit groups of terrain ids and from square structures of extras,
 * whose pieces all share their anchor's kind. Sheet positions, owners and structure pieces are
 * worked out by arithmetic on a value's place within its range.
 */
#include "model/tile_id.h"

#include <array>
#include <cstdint>

namespace {

using TileKinds::TableSize;

// A square structure whose pieces span size x size values from origin, in rows 20 apart: {946, 4,
// 907} covers 907..910, 927..930, 947..950 and 967..970.
struct StructureInfo
{
    int anchor;
    int size;
    int origin;
};

constexpr std::array<StructureInfo, 9> Structures = {{
    {904, 3, 940},
    {924, 3, 943},
    {925, 3, 1000},
    {926, 3, 1003},
    {946, 4, 907},
    {966, 4, 987},
    {986, 4, 991},
    {1026, 4, 911},
    {1046, 4, 995},
}};

constexpr std::array<int, 6> SingleExtras = {900, 901, 902, 920, 921, 923};

// Kinds of terrain ids and extras; everything else in 0..1299 is its own kind.
constexpr std::array<int16_t, TableSize> MakeKindTable()
{
    // The identity fill comes first, so a value listed nowhere below stays its own kind.
    std::array<int16_t, TableSize> kinds{};
    for (int i = 0; i < TableSize; ++i)
        kinds[i] = static_cast<int16_t>(i);

    struct Group
    {
        int kind;
        std::array<int, 40> ids; // zero-terminated after the first entry
    };
    constexpr Group groups[] = {
        {1, {1, 31, 61, 75, 105, 121, 122, 151, 152, 181, 182, 211, 212}},
        {2, {2, 32}},
        {3, {3, 4, 33, 34, 63, 64, 94, 123, 124, 153, 154, 183, 184, 213, 214}},
        {16, {16, 17, 46, 47, 76, 77, 106, 107, 136, 166}},
        {39,
         {9,  10,  11,  12,  13,  14,  39,  40,  41,  42,  43,  44,  69,  70,  71,  72,  73,  74,
          99, 100, 101, 102, 103, 104, 129, 131, 132, 159, 161, 162, 189, 191, 192, 219, 221, 222}},
        {60, {7, 37, 60, 67, 97, 127}},
        {90, {90, 195}},
        {150, {150, 210}},
        {167, {167, 197, 227}},
        {226, {196, 226}},
    };
    for (const Group& g : groups) {
        for (std::size_t i = 0; i < g.ids.size(); ++i) {
            if (i > 0 && g.ids[i] == 0)
                break;
            kinds[g.ids[i]] = static_cast<int16_t>(g.kind);
        }
    }
    // No anchor lies inside its own square, so an anchor keeps itself as its kind through the
    // identity fill, and the anchor and its pieces share one kind.
    for (const StructureInfo& s : Structures) {
        for (int row = 0; row < s.size; ++row)
            for (int col = 0; col < s.size; ++col)
                kinds[s.origin + 20 * row + col] = static_cast<int16_t>(s.anchor);
    }
    return kinds;
}

// This is a linear search by anchor kind. It returns null for any other kind, which callers treat
// as a single-cell tile.
const StructureInfo* FindStructure(int kind)
{
    for (const StructureInfo& s : Structures)
        if (s.anchor == kind)
            return &s;
    return nullptr;
}

// Land and water follow from the kind for the whole terrain layer; the
// connecting classes only for terrain.
constexpr std::array<std::uint8_t, TableSize>
MakeClassTable(const std::array<std::int16_t, TableSize>& kinds)
{
    std::array<std::uint8_t, TableSize> classes{};
    for (int v = 0; v < TableSize; ++v) {
        const int kind = kinds[v];
        // Land or water goes to terrain, properties and extras, never to units. The connecting
        // flags go only to terrain 0..299, where a bridge counts as both road and river.
        const bool terrain = v <= 299;
        const bool terrainLayer = terrain || (v >= 300 && v <= 499) || v >= 900;
        int bits = 0;
        if (terrainLayer)
            bits |= TileKinds::IsWaterKind(kind) ? TileKinds::Water : TileKinds::Land;
        if (terrain && (kind == Tiles::Pipe || kind == Tiles::PipeSeam))
            bits |= TileKinds::PipeLike;
        if (terrain && (kind == Tiles::Road || kind == Tiles::Bridge))
            bits |= TileKinds::RoadLike;
        if (terrain && (kind == Tiles::River || kind == Tiles::Bridge))
            bits |= TileKinds::RiverLike;
        classes[v] = static_cast<std::uint8_t>(bits);
    }
    return classes;
}

} // namespace

constexpr std::array<std::int16_t, TableSize> TileKinds::Table = MakeKindTable();
constexpr std::array<std::uint8_t, TableSize> TileKinds::Classes = MakeClassTable(Table);

// Slots not listed, 13..19 and 33..39, give None.
MovementClass MovementClassOfSlot(int slot)
{
    switch (slot) {
    case 0:
    case 12:
    case 20:
        return MovementClass::Foot;
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
    case 10:
    case 21:
    case 22:
    case 23:
    case 24:
        return MovementClass::Vehicle;
    case 5:
    case 6:
    case 25:
    case 26:
    case 31:
    case 32:
        return MovementClass::Air;
    case 7:
    case 27:
    case 28:
    case 30:
        return MovementClass::Naval;
    case 8:
    case 29:
        return MovementClass::NavalShoal;
    case 11:
        return MovementClass::PipeBound;
    default:
        return MovementClass::None;
    }
}

bool TileId::IsUnitLayer() const
{
    return IsUnit() || value == NoUnit.value || value == UnitEraser.value;
}

bool TileId::IsTall() const
{
    return IsProperty() || value == Tiles::TallMountain || value == 923 || value == 925 ||
           value == 1026;
}

bool TileId::IsDrawable() const
{
    if (value == NoTerrain.value)
        return false;
    return (value >= 0 && value <= 1299) || value == UnitEraser.value;
}

// UnitEraser is tested first so it lands on sheet 0, not the unit sheet that IsUnitLayer would
// give it.
int TileId::GetSheet() const
{
    if (value == UnitEraser.value)
        return 0;
    if (IsProperty())
        return 1;
    if (IsUnitLayer())
        return 2;
    if (IsExtra())
        return 3;
    return 0;
}

// Sheets are 30 columns wide for terrain, 10 for properties and 20 for units and extras. Unit 547
// is column 7, row 2.
int TileId::GetSheetColumn() const
{
    if (value == UnitEraser.value)
        return 0;
    if (value >= 0 && value <= 299)
        return value % 30;
    if (IsProperty())
        return (value - 300) % 10;
    if (IsUnit())
        return (value - 500) % 20;
    if (IsExtra())
        return (value - 900) % 20;
    return 0;
}

// A tall sprite's upper half starts one row up, so terrain 210 is row 7 but is drawn from row 6.
// Drawn properties take two rows per owner.
int TileId::GetSheetRow(bool forDrawing) const
{
    if (value == UnitEraser.value)
        return 4;
    const bool tall = forDrawing && IsTall();
    if (value >= 0 && value <= 299)
        return tall ? value / 30 - 1 : value / 30;
    if (IsProperty())
        return tall ? 2 * GetOwner() : (value - 300) / 10;
    if (IsUnit())
        return (value - 500) / 20;
    if (IsExtra())
        return tall ? (value - 900) / 20 - 1 : (value - 900) / 20;
    return 0;
}

bool TileId::IsPropertyKind(int column) const
{
    return IsProperty() && GetKind() == Tiles::Property(Owner::Corvala, column);
}

// Units take 40 values per owner and properties 10: unit 583 belongs to owner 2, property 332 to
// owner 3.
int TileId::GetOwner() const
{
    if (IsUnit())
        return (value - 500) / 40;
    if (IsProperty())
        return (value - 300) / 10;
    return 0;
}

bool TileId::SetOwner(int owner)
{
    if (IsUnit()) {
        if (owner < 0 || owner > 4)
            return false;
        // The result is the kind plus the owner's offset: unit 547 given owner 3 becomes 507 + 120
        // = 627.
        value = GetKind().value + 40 * owner;
        return true;
    }
    if (IsProperty()) {
        if (owner < 0 || owner > 5)
            return false;
        value = GetKind().value + 10 * owner;
        return true;
    }
    return false;
}

bool TileId::CycleOwner(int rotation)
{
    // A rotation of 0 counts as stepping on. Stepping on from Umbrix gives Neutral, which an HQ
    // skips to Corvala. A unit wraps from Neutral to Corvala.
    const int d = rotation > 0 ? 1 : -1;
    if (IsProperty() && *this != Tiles::MissileSilo) {
        int owner = GetOwner() - d;
        if (owner < Owner::Corvala)
            owner = Owner::Neutral;
        if (owner > Owner::Neutral)
            owner = Owner::Corvala;
        if (owner == Owner::Neutral && IsPropertyKind(PropertyColumn::HQ))
            owner = Owner::Corvala;
        return SetOwner(owner);
    }
    if (IsUnit()) {
        int army = GetOwner() - d;
        if (army < Owner::Corvala)
            army = Owner::Umbrix;
        if (army == Owner::Neutral)
            army = Owner::Corvala;
        return SetOwner(army);
    }
    return false;
}

int TileId::GetStructureSize() const
{
    if (!IsExtra())
        return 1;
    const StructureInfo* s = FindStructure(TileKinds::Table[value]);
    return s ? s->size : 1;
}

TileId TileId::GetStructureOrigin() const
{
    if (!IsExtra())
        return *this;
    const StructureInfo* s = FindStructure(TileKinds::Table[value]);
    return s ? TileId(s->origin) : *this;
}

bool TileId::GetStructureOffset(int& column, int& row) const
{
    // The anchor value has no offset, since its kind is itself. For a piece, 969 in {946, 4, 907}
    // lies 62 past the origin: column 2, row 3.
    if (GetStructureSize() <= 1 || GetKind() == *this)
        return false;
    const int delta = value - GetStructureOrigin().value;
    column = delta % 20;
    row = delta / 20;
    return true;
}

TileId TileId::GetStructurePiece(int dx, int dy) const
{
    if (GetStructureSize() <= 1 || GetKind() == *this)
        return *this;
    return GetStructureOrigin().value + 20 * dy + dx;
}

TileId TileId::NextVariant() const
{
    if (!IsTerrain())
        return *this;
    const TileId kind = GetKind();
    if (value == NoTerrain.value)
        return *this;
    // Walks forward through 0..299, wrapping, to the next id of the same kind. Sea 60 goes to 67,
    // and 127 wraps to 7. A kind with one id returns itself.
    for (int step = 1; step < 300; ++step) {
        const TileId candidate((value + step) % 300);
        if (candidate.GetKind() == kind)
            return candidate;
    }
    return *this;
}

TileId TileId::GetClearTerrain() const
{
    // Anything not water, units included, clears to Plain.
    return IsWater() ? TileId(Tiles::Sea) : TileId(Tiles::Plain);
}

bool IsPlaceableExtraKind(int kind)
{
    for (int id : SingleExtras)
        if (id == kind)
            return true;
    return FindStructure(kind) != nullptr;
}
