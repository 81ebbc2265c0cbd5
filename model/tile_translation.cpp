// Translation of tile values between our numbering and the three older
// formats, which lack later tiles, store only kinds, and (in TSM) number the
// neutral properties as row 4.
#include "model/tile_id.h"

namespace {

// 1 for TSM, 2 for TS2, 3 for TSR, 0 for formats that are not translated.
int EditionOf(MapFormat format)
{
    switch (format) {
    case MapFormat::TSM:
        return 1;
    case MapFormat::TS2:
        return 2;
    case MapFormat::TSR:
        return 3;
    // Any other format keeps our numbering: the constructor, IsCompatible and ToFormat all return
    // early for edition 0.
    default:
        return 0;
    }
}

// All three editions have the nine base kinds; Pipe and PipeSeam start with TS2, and BrokenSeam
// exists only in TSR.
bool IsTerrainKindCompatible(int kind, int edition)
{
    switch (kind) {
    case Tiles::Plain:
    case Tiles::Wood:
    case Tiles::Mountain:
    case Tiles::Road:
    case Tiles::Bridge:
    case Tiles::River:
    case Tiles::Sea:
    case Tiles::Shoal:
    case Tiles::Reef:
        return true;
    case Tiles::Pipe:
    case Tiles::PipeSeam:
        return edition >= 2;
    case Tiles::BrokenSeam:
        return edition == 3;
    default:
        return false;
    }
}

bool IsPropertyCompatible(TileId id, int edition)
{
    const int owner = id.GetOwner();
    // Owners above Neutral have no row in these formats, and TSM has no Umbrix row.
    if (owner > Owner::Neutral)
        return false;
    if (owner == Owner::Umbrix && edition == 1)
        return false;
    if (id.GetKind() == Tiles::MissileSilo)
        return edition >= 2;
    // Columns up to Port exist in every edition; the ones after it, up to Lab, exist only in TSR.
    const int column = (id.GetValue() - 300) % 10;
    if (column <= PropertyColumn::Port)
        return true;
    if (column <= PropertyColumn::Lab)
        return edition == 3;
    return false;
}

bool IsUnitCompatible(TileId id, int edition)
{
    const int army = id.GetOwner();
    // Owners above 4 carry no units in these formats, and TSM also lacks Umbrix.
    if (army > 4)
        return false;
    if (army == Owner::Umbrix && edition == 1)
        return false;
    const int slot = id.GetKind().GetValue() - 500;
    // Slots 0..8 and 20..28 exist in all editions, slot 9 from TS2 on, and slots 10..12 and 29..32
    // only in TSR.
    if ((slot >= 0 && slot <= 8) || (slot >= 20 && slot <= 28))
        return true;
    if (slot == 9)
        return edition >= 2;
    if ((slot >= 10 && slot <= 12) || (slot >= 29 && slot <= 32))
        return edition == 3;
    return false;
}

} // namespace

TileId::TileId(int raw, MapFormat format) : value(raw)
{
    const int edition = EditionOf(format);
    if (edition == 0)
        return;
    // Terrain 0..299, units 500..1299 and NoUnit keep their number; a value outside every range
    // becomes Plain.
    if (raw >= 0 && raw <= 299)
        return;
    if (raw >= 300 && raw <= 499) {
        // A TSM 341 is row 4, column 1, and becomes 300 + 10 * Owner::Neutral + 1; other rows, and
        // every row of the later editions, come out unchanged.
        int row = (raw - 300) / 10;
        if (edition == 1 && row == 4)
            row = Owner::Neutral;
        value = 300 + 10 * row + (raw - 300) % 10;
        return;
    }
    if (raw >= 500 && raw <= 1299)
        return;
    if (raw == NoUnit.GetValue())
        return;
    value = Tiles::Plain;
}

bool TileId::IsCompatible(MapFormat format) const
{
    const int edition = EditionOf(format);
    if (edition == 0)
        return true;
    // NoTerrain never fits a file; each other category is checked by kind, owner or slot, and
    // NoUnit fits every edition.
    if (IsTerrain())
        return *this != NoTerrain && IsTerrainKindCompatible(GetKind().GetValue(), edition);
    if (IsProperty())
        return IsPropertyCompatible(*this, edition);
    if (IsExtra())
        return edition == 3 && IsPlaceableExtraKind(GetKind().GetValue());
    if (*this == NoUnit)
        return true;
    if (IsUnit())
        return IsUnitCompatible(*this, edition);
    return false;
}

TileId TileId::ToFormat(MapFormat format) const
{
    const int edition = EditionOf(format);
    if (edition == 0)
        return *this;
    // Fitting values are only renumbered for the edition; the others get one of the substitutes
    // chosen below.
    const bool compatible = IsCompatible(format);

    if (IsTerrain()) {
        const TileId kind = GetKind();
        if (compatible)
            return kind;
        if (kind.IsWater())
            return Tiles::Sea;
        // TSM has no Pipe, so there a pipe-like kind falls through to the river, road and plain
        // tests.
        if (kind.IsPipeLike() && edition != 1)
            return Tiles::Pipe;
        if (kind.IsRiverLike())
            return Tiles::River;
        if (kind.IsRoadLike())
            return Tiles::Road;
        return Tiles::Plain;
    }

    if (IsProperty()) {
        const int owner = GetOwner();
        const int column = (value - 300) % 10;
        if (compatible) {
            // This undoes the constructor's renumbering, putting a neutral property back in row 4
            // for TSM.
            const int row = (owner == Owner::Neutral && edition == 1) ? 4 : owner;
            return 300 + 10 * row + column;
        }
        // When the kind fits but the property does not, it is written as the kind's number, 300 +
        // column, except an HQ, which becomes Plain.
        if (GetKind().IsCompatible(format)) {
            if (column == PropertyColumn::HQ)
                return Tiles::Plain;
            return 300 + column;
        }
        // Here the column itself is missing, so a city takes its place, neutral when the owner has
        // no row. A TS2 Lab of owner 1 becomes 311; a neutral city is 341 in TSM's row 4 and 351
        // in the others.
        int cityOwner = owner;
        if (owner > Owner::Neutral || (owner == Owner::Umbrix && edition == 1))
            cityOwner = Owner::Neutral;
        if (cityOwner == Owner::Neutral)
            return edition == 1 ? 341 : 351;
        return 301 + 10 * cityOwner;
    }

    if (IsExtra()) {
        if (compatible)
            return *this;
        // TSM has no Pipe, so an unfitting extra becomes Plain there and Pipe in TS2 or TSR.
        return edition == 1 ? Tiles::Plain : Tiles::Pipe;
    }

    // Units that do not fit are removed rather than replaced.
    if (IsUnitLayer())
        return compatible ? *this : NoUnit;

    return *this;
}
