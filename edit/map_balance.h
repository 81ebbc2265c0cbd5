#pragma once

#include "edit/symmetry.h"
#include "model/map.h"
#include "model/tile_id.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// How fair a map is for its armies: what each army holds, which army's HQ is
// nearest to each neutral property and to each cell for a foot unit, and
// whether the map is its own image under a symmetry, the armies paired.

constexpr int BalanceArmies = 5;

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

// One search from every HQ at once, in time proportional to the cells. When
// stop is given and becomes true the search gives up soon after and returns
// what it has, which nobody should show.
FootReach ReachOnFoot(const Map& map, const std::atomic<bool>* stop = nullptr);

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
    SymmetryMode mode = SymmetryMode::None;
    bool symmetric = true;
    int asymmetricCells = 0;
    // The first breaking cells, row by row from the north.
    std::vector<SymmetryBreak> breaks;
};

constexpr int BalanceBreaksShown = 10;

// The reports' labels, in English (marked for translation): property kinds by
// column (HQ to Lab), movement classes by MovementClass, and what a breaking
// cell differs in (by SymmetryBreak::What).
extern const char* const BalancePropertyNames[7];
extern const char* const BalanceMovementNames[7];
extern const char* const BalanceBreakNames[3];

// The whole report; the mode must fit the map (SymmetryModeFits). Terrain
// is compared by kind, so that a road's or a structure's pieces need not be
// each other's mirror image, and properties and units by kind and by the
// owner the drawing gives their image (ArmyPairs::ImageOwner). A cell on an
// axis is compared with itself: an army's property or unit there breaks the
// symmetry, as it stands on one army's side only.
BalanceReport ReportBalance(const Map& map, SymmetryMode mode, const ArmyPairs& pairs);
BalanceReport ReportBalance(const Map& map, const FootReach& reach, SymmetryMode mode,
                            const ArmyPairs& pairs);
