/*
 * Builds the names the editor shows for tile values. The category tests of TileId pick a branch,
 * and small lookups give the terrain kind, the property column or the movement class, to which
 * ArmyName adds the owner. Any value these lookups cannot name yields an empty string, and
 * TileNameAndNumber passes that on without a number.
 */
#include "model/tile_names.h"

namespace {

// Only terrain kinds are named; any other value gives null, which TileName turns into an empty
// name.
const char* TerrainKindName(int kind)
{
    switch (kind) {
    case Tiles::Plain:
        return "Plain";
    case Tiles::Road:
        return "Road";
    case Tiles::Bridge:
        return "Bridge";
    case Tiles::River:
        return "River";
    case Tiles::Pipe:
        return "Pipe";
    case Tiles::Reef:
        return "Reef";
    case Tiles::Shoal:
        return "Shoal";
    case Tiles::Sea:
        return "Sea";
    case Tiles::Wood:
        return "Wood";
    case Tiles::Mountain:
        return "Mountain";
    case Tiles::BrokenSeam:
        return "Broken seam";
    case Tiles::PipeSeam:
        return "Pipe seam";
    default:
        return nullptr;
    }
}

const char* PropertyName(int column)
{
    static const char* const names[] = {"HQ", "City", "Base", "Airport", "Port", "Tower", "Lab"};
    // Columns 0..6 follow the array; higher columns, such as 7..9 of a property row, have no name.
    return column >= 0 && column < 7 ? names[column] : nullptr;
}

const char* MovementClassName(MovementClass movement)
{
    switch (movement) {
    case MovementClass::Foot:
        return "Foot unit";
    case MovementClass::Vehicle:
        return "Vehicle unit";
    case MovementClass::Air:
        return "Air unit";
    case MovementClass::Naval:
        return "Naval unit";
    case MovementClass::NavalShoal:
        return "Shoal-capable naval unit";
    case MovementClass::PipeBound:
        return "Pipe-bound unit";
    case MovementClass::None:
        break;
    }
    return nullptr;
}

} // namespace

std::string ArmyName(int owner)
{
    // The owner number indexes the array directly, so the array's order must match the owners'
    // numbering, with Neutral last.
    static const char* const names[] = {"Corvala", "Nerith", "Veldane",
                                        "Austrel", "Umbrix", "Neutral"};
    return owner >= 0 && owner <= Owner::Neutral ? names[owner] : std::string();
}

std::string TileName(TileId tile)
{
    // Both are matched as whole values before the category tests, so they get fixed names with no
    // army.
    if (tile == UnitEraser)
        return "Eraser";
    if (tile == Tiles::MissileSilo)
        return "Missile silo";
    if (tile.IsTerrain()) {
        const char* name = TerrainKindName(tile.GetKind().GetValue());
        return name ? name : std::string();
    }
    if (tile.IsProperty()) {
        // Properties are numbered 300 + 10 * row + column, so the remainder is the column: 311
        // gives column 1, "City", and with owner 1 it becomes "City, Nerith".
        const char* name = PropertyName((tile.GetValue() - 300) % 10);
        const std::string army = ArmyName(tile.GetOwner());
        // Only "HQ" starts with 'H', so this drops a neutral HQ; unnamed columns and owners
        // outside the army list are dropped as well.
        if (!name || army.empty() || (tile.GetOwner() == Owner::Neutral && name[0] == 'H'))
            return std::string();
        return std::string(name) + ", " + army;
    }
    if (tile.IsUnit()) {
        // Unit values repeat every 40 from 500, so the remainder is the slot whose movement class
        // names the unit; neutral units get no name.
        const char* name = MovementClassName(MovementClassOfSlot((tile.GetValue() - 500) % 40));
        const std::string army = ArmyName(tile.GetOwner());
        if (!name || army.empty() || tile.GetOwner() == Owner::Neutral)
            return std::string();
        return std::string(name) + ", " + army;
    }
    if (tile.IsExtra() && IsPlaceableExtraKind(tile.GetKind().GetValue())) {
        const int size = tile.GetStructureSize();
        if (size <= 1)
            return "Extra";
        // A size of 3, for example, gives "Structure, 3 by 3"; sizes of 1 or less are plain
        // extras.
        return "Structure, " + std::to_string(size) + " by " + std::to_string(size);
    }
    return std::string();
}

std::string TileNameAndNumber(TileId tile)
{
    const std::string name = TileName(tile);
    // The eraser keeps its bare name, and an unnamed value stays empty rather than showing only
    // its number.
    if (name.empty() || tile == UnitEraser)
        return name;
    return name + " (" + std::to_string(tile.GetValue()) + ")";
}
