#include "edit/map_balance.h"

#include "model/translatable_text.h"

#include <algorithm>
#include <cstddef>
#include <vector>

const char* const BalancePropertyNames[7] = {N_("HQ"),   N_("City"),  N_("Base"), N_("Airport"),
                                             N_("Port"), N_("Tower"), N_("Lab")};
const char* const BalanceMovementNames[7] = {N_("Other"),     N_("Foot"),  N_("Vehicle"),
                                             N_("Air"),       N_("Naval"), N_("Shoal naval"),
                                             N_("Pipe-bound")};
const char* const BalanceBreakNames[3] = {N_("terrain"), N_("owner"), N_("unit")};

namespace {

bool IsArmy(int owner)
{
    return owner >= 0 && owner < BalanceArmies;
}

// The first foot unit: where it may stand, every foot unit may.
constexpr int FootUnit = Tiles::FirstUnit;

// The terrain-layer tile a cell's image must hold: the same kind, a property
// owned as the pairing says.
bool SameTerrain(TileId here, TileId image, int imageOwner)
{
    if (here.GetKind() != image.GetKind())
        return false;
    return !here.IsProperty() || image.GetOwner() == imageOwner;
}

// Each army's HQs, properties and units, and the neutral properties with the
// armies that reach them first.
void CountHoldings(const Map& map, const FootReach& reach, BalanceReport& report)
{
    const int width = map.GetWidth(), height = map.GetHeight();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TileId terrain = map.GetTerrain(x, y);
            const TileId unit = map.GetUnit(x, y);
            const int column = terrain.GetKind().GetValue() - Tiles::FirstProperty;
            if (terrain.IsProperty() && terrain != Tiles::MissileSilo &&
                column <= PropertyColumn::Lab) {
                const int owner = terrain.GetOwner();
                if (IsArmy(owner)) {
                    ArmyHoldings& army = report.armies[static_cast<std::size_t>(owner)];
                    ++army.properties[static_cast<std::size_t>(column)];
                    if (column == PropertyColumn::HQ)
                        army.hqs.push_back({x, y});
                } else if (owner == Owner::Neutral) {
                    report.neutral.push_back(
                        {x, y, terrain, reach.ArmiesAt(x, y), reach.StepsAt(x, y)});
                }
            }
            if (unit.IsUnit() && IsArmy(unit.GetOwner())) {
                const MovementClass movement =
                    MovementClassOfSlot(unit.GetKind().GetValue() - Tiles::FirstUnit);
                ++report.armies[static_cast<std::size_t>(unit.GetOwner())]
                      .units[static_cast<std::size_t>(movement)];
            }
        }
}

// Whether the cell's images hold what the mode and the pairing ask; the first
// image that does not is reported.
bool FindBreak(const Map& map, int x, int y, SymmetryMode mode, const ArmyPairs& pairs,
               const std::vector<CellTransform>& transforms, SymmetryBreak& found)
{
    const int width = map.GetWidth(), height = map.GetHeight();
    const TileId terrain = map.GetTerrain(x, y);
    const TileId unit = map.GetUnit(x, y);
    for (std::size_t k = 1; k < transforms.size(); ++k) {
        const Cell image = TransformCell(transforms[k], Cell{x, y}, width, height);
        const TileId imageTerrain = map.GetTerrain(image.x, image.y);
        const TileId imageUnit = map.GetUnit(image.x, image.y);
        found = SymmetryBreak{x, y, image.x, image.y, SymmetryBreak::Terrain};
        if (!SameTerrain(terrain, imageTerrain,
                         pairs.ImageOwner(mode, transforms[k], terrain.GetOwner()))) {
            if (terrain.IsProperty() && terrain.GetKind() == imageTerrain.GetKind())
                found.what = SymmetryBreak::Owner;
            return true;
        }
        if (unit.IsUnit() != imageUnit.IsUnit() ||
            (unit.IsUnit() &&
             (unit.GetKind() != imageUnit.GetKind() ||
              imageUnit.GetOwner() != pairs.ImageOwner(mode, transforms[k], unit.GetOwner())))) {
            found.what = SymmetryBreak::Unit;
            return true;
        }
    }
    return false;
}

// Puts every army's HQ in the reach at step 0 and gives the queue that starts the search.
std::vector<std::int32_t> StartAtTheHqs(const Map& map, FootReach& reach)
{
    std::vector<std::int32_t> queue;
    queue.reserve(reach.armies.size());
    for (int y = 0; y < reach.height; ++y)
        for (int x = 0; x < reach.width; ++x) {
            const TileId here = map.GetTerrain(x, y);
            if (!here.IsPropertyKind(PropertyColumn::HQ) || !IsArmy(here.GetOwner()))
                continue;
            const std::size_t i = static_cast<std::size_t>(y) * reach.width + x;
            if (reach.steps[i] < 0)
                queue.push_back(static_cast<std::int32_t>(i));
            reach.steps[i] = 0;
            reach.armies[i] |= static_cast<std::uint8_t>(1u << here.GetOwner());
        }
    return queue;
}

// The cells a foot unit may stand on, row by row; false when stopped first.
template <typename Stopped>
bool FindFootCells(const Map& map, Stopped stopped, std::vector<bool>& standable)
{
    const int width = map.GetWidth();
    standable.assign(static_cast<std::size_t>(width) * map.GetHeight(), false);
    for (int y = 0; y < map.GetHeight(); ++y) {
        if (stopped())
            return false;
        for (int x = 0; x < width; ++x)
            standable[static_cast<std::size_t>(y) * width + x] = map.CanPlace(x, y, FootUnit, true);
    }
    return true;
}

} // namespace

FootReach ReachOnFoot(const Map& map, const std::atomic<bool>* stop)
{
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    FootReach reach;
    reach.width = map.GetWidth();
    reach.height = map.GetHeight();
    const std::size_t cells = static_cast<std::size_t>(reach.width) * reach.height;
    reach.armies.assign(cells, 0);
    reach.steps.assign(cells, -1);

    // Breadth first from every HQ at once: the armies that reach a cell first
    // are those that reach its neighbours one step nearer to an HQ, so a cell's
    // bits are final before it is taken from the queue.
    std::vector<std::int32_t> queue = StartAtTheHqs(map, reach);
    std::vector<bool> standable;
    if (!FindFootCells(map, stopped, standable))
        return reach;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        if (head % 65536 == 0 && stopped())
            return reach;
        const std::int32_t i = queue[head];
        const int x = i % reach.width, y = i / reach.width;
        const std::int32_t next = reach.steps[static_cast<std::size_t>(i)] + 1;
        const std::uint8_t armies = reach.armies[static_cast<std::size_t>(i)];
        auto visit = [&](int nx, int ny) {
            if (nx < 0 || ny < 0 || nx >= reach.width || ny >= reach.height)
                return;
            const std::size_t n = static_cast<std::size_t>(ny) * reach.width + nx;
            if (!standable[n])
                return;
            if (reach.steps[n] < 0) {
                reach.steps[n] = next;
                reach.armies[n] = armies;
                queue.push_back(static_cast<std::int32_t>(n));
            } else if (reach.steps[n] == next) {
                reach.armies[n] |= armies;
            }
        };
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
    return reach;
}

BalanceReport ReportBalance(const Map& map, SymmetryMode mode, const ArmyPairs& pairs)
{
    return ReportBalance(map, ReachOnFoot(map), mode, pairs);
}

BalanceReport ReportBalance(const Map& map, const FootReach& reach, SymmetryMode mode,
                            const ArmyPairs& pairs)
{
    BalanceReport report;
    report.mode = mode;
    CountHoldings(map, reach, report);
    const int width = map.GetWidth(), height = map.GetHeight();
    if (!SymmetryModeFits(mode, width, height))
        return report;
    // Every image is compared, the cell itself included where it lies on an
    // axis (ImageCells would count it once).
    const std::vector<CellTransform> transforms = ModeTransforms(mode);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            SymmetryBreak found{};
            if (!FindBreak(map, x, y, mode, pairs, transforms, found))
                continue;
            ++report.asymmetricCells;
            if (report.breaks.size() < static_cast<std::size_t>(BalanceBreaksShown))
                report.breaks.push_back(found);
        }
    report.symmetric = report.asymmetricCells == 0;
    return report;
}
