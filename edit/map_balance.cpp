#include "edit/map_balance.h"

#include <algorithm>
#include <cstddef>

namespace {

struct ModeName
{
    BalanceSymmetry mode;
    const char* name;
};

const ModeName ModeNames[] = {{BalanceSymmetry::None, "none"},
                              {BalanceSymmetry::LeftRight, "left-right"},
                              {BalanceSymmetry::TopBottom, "top-bottom"},
                              {BalanceSymmetry::Both, "both"},
                              {BalanceSymmetry::HalfTurn, "half-turn"},
                              {BalanceSymmetry::QuarterTurn, "quarter-turn"}};

bool IsArmy(int owner)
{
    return owner >= 0 && owner < BalanceArmies;
}

// The first foot unit: where it may stand, every foot unit may.
constexpr int FootUnit = Tiles::FirstUnit;

// The quarter an image of quarter q lies in, for both mirrors (left-right,
// top-bottom, both) and for quarter turns clockwise; quarters count clockwise
// from the top left.
int ImageQuarter(BalanceSymmetry mode, int image, int q)
{
    if (mode == BalanceSymmetry::QuarterTurn)
        return (q + image + 1) % 4;
    static const int mirrored[3][4] = {{1, 0, 3, 2}, {3, 2, 1, 0}, {2, 3, 0, 1}};
    return mirrored[image][q];
}

// The terrain-layer tile a cell's image must hold: the same kind, a property
// owned as the pairing says.
bool SameTerrain(TileId here, TileId image, int imageOwner)
{
    if (here.GetKind() != image.GetKind())
        return false;
    return !here.IsProperty() || image.GetOwner() == imageOwner;
}

} // namespace

bool ParseBalanceSymmetry(const std::string& name, BalanceSymmetry& mode)
{
    for (const ModeName& entry : ModeNames)
        if (name == entry.name) {
            mode = entry.mode;
            return true;
        }
    return false;
}

const char* BalanceSymmetryName(BalanceSymmetry mode)
{
    for (const ModeName& entry : ModeNames)
        if (entry.mode == mode)
            return entry.name;
    return "none";
}

bool SymmetryFits(BalanceSymmetry mode, int width, int height)
{
    return mode != BalanceSymmetry::QuarterTurn || width == height;
}

int ImageCells(BalanceSymmetry mode, int width, int height, int x, int y, int imageX[3],
               int imageY[3])
{
    const int mx = width - 1 - x, my = height - 1 - y;
    auto set = [&](int i, int ix, int iy) {
        imageX[i] = ix;
        imageY[i] = iy;
    };
    switch (mode) {
    case BalanceSymmetry::None:
        return 0;
    case BalanceSymmetry::LeftRight:
        set(0, mx, y);
        return 1;
    case BalanceSymmetry::TopBottom:
        set(0, x, my);
        return 1;
    case BalanceSymmetry::HalfTurn:
        set(0, mx, my);
        return 1;
    case BalanceSymmetry::Both:
        set(0, mx, y);
        set(1, x, my);
        set(2, mx, my);
        return 3;
    case BalanceSymmetry::QuarterTurn:
        // A square map: height - 1 - y is the column a quarter turn takes row y to.
        set(0, my, x);
        set(1, mx, my);
        set(2, y, mx);
        return 3;
    }
    return 0;
}

int ArmyPairing::ImageOwner(BalanceSymmetry mode, int image, int owner) const
{
    if (!IsArmy(owner))
        return owner;
    switch (mode) {
    case BalanceSymmetry::None:
        return owner;
    case BalanceSymmetry::LeftRight:
    case BalanceSymmetry::TopBottom:
    case BalanceSymmetry::HalfTurn:
        return partner[static_cast<std::size_t>(owner)];
    case BalanceSymmetry::Both:
    case BalanceSymmetry::QuarterTurn:
        for (int q = 0; q < 4; ++q)
            if (quarters[static_cast<std::size_t>(q)] == owner)
                return quarters[static_cast<std::size_t>(ImageQuarter(mode, image, q))];
        return owner;
    }
    return owner;
}

bool ParseArmyPairs(const std::string& text, ArmyPairing& pairing, std::string& error)
{
    ArmyPairing parsed;
    for (int army = 0; army < BalanceArmies; ++army)
        parsed.partner[static_cast<std::size_t>(army)] = army;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string pair = text.substr(at, end - at);
        if (pair.size() != 3 || pair[1] != ':' || pair[0] < '0' || pair[0] > '4' || pair[2] < '0' ||
            pair[2] > '4') {
            error = "\"" + pair + "\" is not a pair of armies A:B, each 0 to 4";
            return false;
        }
        const int a = pair[0] - '0', b = pair[2] - '0';
        auto& partner = parsed.partner;
        if (a == b) {
            error = "army " + std::to_string(a) + " cannot be its own partner";
            return false;
        }
        for (int army : {a, b})
            if (partner[static_cast<std::size_t>(army)] != army) {
                error = "army " + std::to_string(army) + " is paired twice";
                return false;
            }
        partner[static_cast<std::size_t>(a)] = b;
        partner[static_cast<std::size_t>(b)] = a;
        at = end + 1;
        if (end + 1 == text.size()) {
            error = "a pair is missing after the last comma";
            return false;
        }
    }
    pairing.partner = parsed.partner;
    return true;
}

FootReach ReachOnFoot(const Map& map)
{
    FootReach reach;
    reach.width = map.GetWidth();
    reach.height = map.GetHeight();
    const std::size_t cells = static_cast<std::size_t>(reach.width) * reach.height;
    reach.armies.assign(cells, 0);
    reach.steps.assign(cells, -1);

    // Breadth first from every HQ at once: the armies that reach a cell first
    // are those that reach its neighbours one step nearer to an HQ, so a cell's
    // bits are final before it is taken from the queue.
    std::vector<std::int32_t> queue;
    queue.reserve(cells);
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
    std::vector<bool> standable(cells);
    for (int y = 0; y < reach.height; ++y)
        for (int x = 0; x < reach.width; ++x)
            standable[static_cast<std::size_t>(y) * reach.width + x] =
                map.CanPlace(x, y, FootUnit, true);

    for (std::size_t head = 0; head < queue.size(); ++head) {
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

BalanceReport ReportBalance(const Map& map, BalanceSymmetry mode, const ArmyPairing& pairing)
{
    return ReportBalance(map, ReachOnFoot(map), mode, pairing);
}

BalanceReport ReportBalance(const Map& map, const FootReach& reach, BalanceSymmetry mode,
                            const ArmyPairing& pairing)
{
    BalanceReport report;
    report.mode = mode;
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

    if (!SymmetryFits(mode, width, height))
        return report;
    int imageX[3], imageY[3];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int images = ImageCells(mode, width, height, x, y, imageX, imageY);
            const TileId terrain = map.GetTerrain(x, y);
            const TileId unit = map.GetUnit(x, y);
            for (int k = 0; k < images; ++k) {
                const TileId imageTerrain = map.GetTerrain(imageX[k], imageY[k]);
                const TileId imageUnit = map.GetUnit(imageX[k], imageY[k]);
                SymmetryBreak found{x, y, imageX[k], imageY[k], SymmetryBreak::Terrain};
                bool broken = false;
                if (!SameTerrain(terrain, imageTerrain,
                                 pairing.ImageOwner(mode, k, terrain.GetOwner()))) {
                    broken = true;
                    if (terrain.IsProperty() && terrain.GetKind() == imageTerrain.GetKind())
                        found.what = SymmetryBreak::Owner;
                } else if (unit.IsUnit() != imageUnit.IsUnit() ||
                           (unit.IsUnit() && (unit.GetKind() != imageUnit.GetKind() ||
                                              imageUnit.GetOwner() !=
                                                  pairing.ImageOwner(mode, k, unit.GetOwner())))) {
                    broken = true;
                    found.what = SymmetryBreak::Unit;
                }
                if (broken) {
                    ++report.asymmetricCells;
                    if (report.breaks.size() < static_cast<std::size_t>(BalanceBreaksShown))
                        report.breaks.push_back(found);
                    break;
                }
            }
        }
    report.symmetric = report.asymmetricCells == 0;
    return report;
}
