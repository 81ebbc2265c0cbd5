#pragma once

#include "model/map.h"
#include "model/tile_id.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// How fair a map is for its armies: what each army holds, which army's HQ is
// nearest to each neutral property and to each cell for a foot unit, and
// whether the map is its own image under a symmetry, the armies paired.

constexpr int BalanceArmies = 5;

// The symmetries a map can be checked against, by their command-line names:
// none, left-right, top-bottom, both, half-turn, quarter-turn.
enum class BalanceSymmetry
{
    None,
    LeftRight,
    TopBottom,
    Both,
    HalfTurn,
    QuarterTurn
};

// False for a name that is none of the six.
bool ParseBalanceSymmetry(const std::string& name, BalanceSymmetry& mode);
const char* BalanceSymmetryName(BalanceSymmetry mode);

// Quarter turns need a square map.
bool SymmetryFits(BalanceSymmetry mode, int width, int height);

// The cells a cell stands for under a mode, the cell itself left out: one
// for the mirrors and the half turn, three for both mirrors and quarter turns
// (turned by one, two and three quarters clockwise). A cell on an axis of an
// odd-sized map may be among its own images.
int ImageCells(BalanceSymmetry mode, int width, int height, int x, int y, int imageX[3],
               int imageY[3]);

// The army each army's tiles become in each image. In the two-image modes the
// armies are paired (0:1,2:3 by default; an army without a partner keeps its
// own); with four images the first four armies hold the quarters clockwise
// from the top left (in the order of quarters), and the fifth keeps its
// own.
struct ArmyPairing
{
    std::array<int, BalanceArmies> partner = {1, 0, 3, 2, 4};
    // The armies of the quarters, clockwise from the top left.
    std::array<int, 4> quarters = {0, 1, 2, 3};

    // The owner of a property or unit's image number `image` (as ImageCells
    // counts them); Neutral and owners beyond the armies stay as they are.
    int ImageOwner(BalanceSymmetry mode, int image, int owner) const;
};

// Reads "0:1,2:3": armies 0 to 4, each in one pair at most; an empty text
// pairs nobody. False, with the reason, for anything else.
bool ParseArmyPairs(const std::string& text, ArmyPairing& pairing, std::string& error);

// Which armies' HQs reach each cell first on foot, over the cells a foot unit
// may stand on: a bit an army (bit 0 for the first), more than one bit where
// their HQs tie, none where no HQ reaches. steps is -1 where none does.
struct FootReach
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> armies;
    std::vector<std::int32_t> steps;

    std::uint8_t ArmiesAt(int x, int y) const
    {
        return armies[static_cast<std::size_t>(y) * width + x];
    }
    std::int32_t StepsAt(int x, int y) const
    {
        return steps[static_cast<std::size_t>(y) * width + x];
    }
};

// One search from every HQ at once, in time proportional to the cells.
FootReach ReachOnFoot(const Map& map);

struct BalanceCell
{
    int x = 0;
    int y = 0;
};

// What an army holds: its HQs, its properties by column (HQ to Lab) and its
// units by movement class (indexed by MovementClass; None counts unit numbers
// of no known class).
struct ArmyHoldings
{
    std::vector<BalanceCell> hqs;
    std::array<int, 7> properties = {};
    std::array<int, 7> units = {};
};

// A neutral property and the armies whose HQs reach it in the fewest steps
// (none: unreachable; more than one: contested).
struct NeutralReach
{
    int x = 0;
    int y = 0;
    TileId tile;
    std::uint8_t armies = 0;
    std::int32_t steps = -1;
};

// A cell that differs from one of its images, and in what.
struct SymmetryBreak
{
    enum What
    {
        Terrain,
        Owner,
        Unit
    };
    int x = 0;
    int y = 0;
    int imageX = 0;
    int imageY = 0;
    What what = Terrain;
};

struct BalanceReport
{
    std::array<ArmyHoldings, BalanceArmies> armies;
    std::vector<NeutralReach> neutral;
    BalanceSymmetry mode = BalanceSymmetry::None;
    bool symmetric = true;
    int asymmetricCells = 0;
    // The first breaking cells, row by row from the north.
    std::vector<SymmetryBreak> breaks;
};

constexpr int BalanceBreaksShown = 10;

// The whole report; the mode must fit the map (SymmetryFits). Terrain is
// compared by kind, so that a road's or a structure's pieces need not be
// each other's mirror image, and properties and units by kind and by owner
// under the pairing.
BalanceReport ReportBalance(const Map& map, BalanceSymmetry mode, const ArmyPairing& pairing);
BalanceReport ReportBalance(const Map& map, const FootReach& reach, BalanceSymmetry mode,
                            const ArmyPairing& pairing);
