/*
 * Builds the Map Status report for a map without any window. CountTiles scans every cell under one
 * of four matching rules. ReportMapStatus uses it to fill a MapStatus with per-column, per-army
 * counts, grey and star flags, the seam, silo and property totals, and compatibility warnings.
 * StatusWarningsText joins those warnings into one text.
 */
#include "edit/map_status.h"

#include "model/translatable_text.h"

const char* const StatusArmyNames[StatusRows] = {N_("Corvala"), N_("Nerith"), N_("Veldane"),
                                                 N_("Austrel"), N_("Umbrix"), N_("Neutral")};
const char* const StatusColumnNames[StatusColumns] = {N_("Cities"),   N_("Bases"),  N_("Ports"),
                                                      N_("Airports"), N_("Towers"), N_("Units")};
const char* const StatusFootnote = N_("*Army with no HQ or Lab.");
const char* const StatusPipeSeamsFormat = N_("Pipe seams: %d");
const char* const StatusMissileSilosFormat = N_("Missile silos: %d");

namespace {

// Rows are indexed by owner, so the Neutral row's index is Neutral's owner value.
constexpr int NeutralRow = Owner::Neutral;

template <typename Predicate> int CountCells(const Map& map, Predicate matches)
{
    int n = 0;
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            n += matches(x, y) ? 1 : 0;
    return n;
}

} // namespace

int CountTiles(const Map& map, TileId tile, int owner)
{
    if (tile.IsUnitLayer()) {
        if (owner == Owner::Neutral)
            return 0;
        return CountCells(map, [&](int x, int y) {
            const TileId unit = map.GetUnit(x, y);
            return unit.IsUnit() && unit.GetOwner() == owner;
        });
    }
    // Matches by kind, whatever the owner or variant.
    if (tile == Tiles::PipeSeam || tile == Tiles::MissileSilo)
        return CountCells(map,
                          [&](int x, int y) { return map.GetTerrain(x, y).GetKind() == tile; });
    // This branch must come after the seam and silo test, or a seam with a negative owner would be
    // counted as a property.
    if (tile.IsProperty() && owner < 0) {
        // A seam stepped to its north-south variant is still a seam.
        return CountCells(map, [&](int x, int y) {
            const TileId terrain = map.GetTerrain(x, y);
            return terrain.IsProperty() || terrain.GetKind() == Tiles::PipeSeam;
        });
    }
    // Exact equality after re-owning, so another variant of the same kind does not count.
    TileId owned = tile;
    owned.SetOwner(owner);
    return CountCells(map, [&](int x, int y) { return map.GetTerrain(x, y) == owned; });
}

std::string StatusTotalLine(int properties)
{
    const std::string n = std::to_string(properties);
    // For example, 1 gives "Total: 1 property.", 60 gives "Total: 60 properties." and 61 adds
    // "(shouldn't exceed 60)".
    if (properties == 1)
        return "Total: 1 property.";
    if (properties <= StatusPropertyLimit)
        return "Total: " + n + " properties.";
    return "Total: " + n + " properties (shouldn't exceed " + std::to_string(StatusPropertyLimit) +
           ").";
}

MapStatus ReportMapStatus(const Map& map)
{
    MapStatus status;
    for (int row = 0; row < StatusRows; ++row) {
        // Neutral never counts as having tile 300, so the Neutral row starts grey only when it
        // holds no tile 306 of its own.
        const bool hasHq = row != NeutralRow && CountTiles(map, 300, row) != 0;
        status.armyGrey[row] = !hasHq && CountTiles(map, 306, row) == 0;
    }
    for (int column = 0; column < StatusColumns; ++column) {
        status.columnGrey[column] = true;
        for (int row = 0; row < StatusRows; ++row) {
            const int n = CountTiles(map, StatusColumnTiles[column], row);
            status.counts[column][row] = n;
            if (n == 0)
                continue;
            // This runs before the grey flag is cleared, so an army without tiles 300 or 306 is
            // starred by its first nonzero count.
            if (status.armyGrey[row] && row != NeutralRow) {
                status.armyStarred[row] = true;
                status.footnote = true;
            }
            status.columnGrey[column] = false;
            status.armyGrey[row] = false;
        }
    }
    status.pipeSeams = CountTiles(map, Tiles::PipeSeam, -1);
    status.missileSilos = CountTiles(map, Tiles::MissileSilo, -1);
    // The negative owner selects CountTiles' every-owner branch, which also counts Pipe seams.
    status.properties = CountTiles(map, 301, -2);
    status.totalLine = StatusTotalLine(status.properties);

    const int size = map.GetSizeCompatibility(MapFormat::TSM);
    const int ts1 = map.GetTileCompatibility(MapFormat::TSM);
    const int ts2 = map.GetTileCompatibility(MapFormat::TS2);
    const int tsr = map.GetTileCompatibility(MapFormat::TSR);
    bool fiveArmies = true;
    // Only the five army rows count, so the result is true only when none of the armies is grey.
    for (int row = 0; row < NeutralRow; ++row)
        fiveArmies = fiveArmies && !status.armyGrey[row];

    if (size != Compatible)
        status.warnings.push_back(N_("This map's size is not compatible with TS, TS2 and TSR.\n"));
    // Only the broadest tile incompatibility is reported: TSR first, then TS2, then TSM.
    if (tsr != Compatible)
        status.warnings.push_back(
            N_("This map contains tiles incompatible with TS1, TS2 and TSR.\n"));
    else if (ts2 != Compatible)
        status.warnings.push_back(
            N_("This map contains tiles incompatible with Tessarch and Tessarch 2.\n"));
    else if (ts1 != Compatible)
        status.warnings.push_back(
            N_("This map contains tiles incompatible with the original Tessarch.\n"));
    if (fiveArmies)
        status.warnings.push_back(N_("Maps with five armies cannot be used in the real games."));
    return status;
}

std::string StatusWarningsText(const MapStatus& status)
{
    std::string text;
    // Lines are joined without separators; each warning supplies its own line break where it has
    // one.
    for (const std::string& line : status.warnings)
        text += line;
    return text;
}
