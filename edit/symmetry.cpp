#include "edit/symmetry.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

struct ModeName
{
    SymmetryMode mode;
    const char* name;
};

constexpr ModeName ModeNames[] = {
    {SymmetryMode::None, "none"},
    {SymmetryMode::LeftRight, "left-right"},
    {SymmetryMode::TopBottom, "top-bottom"},
    {SymmetryMode::Both, "both"},
    {SymmetryMode::HalfTurn, "half-turn"},
    {SymmetryMode::QuarterTurn, "quarter-turn"},
};

// Where a transform carries each quarter (0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left).
int ImageQuarter(CellTransform transform, int quarter)
{
    switch (transform) {
    case CellTransform::Identity:
        return quarter;
    case CellTransform::MirrorLeftRight:
        return quarter ^ 1;
    case CellTransform::MirrorTopBottom:
        return 3 - quarter;
    case CellTransform::HalfTurn:
        return (quarter + 2) % 4;
    case CellTransform::QuarterTurn:
        return (quarter + 1) % 4;
    case CellTransform::ThreeQuarterTurn:
        return (quarter + 3) % 4;
    }
    return quarter;
}

bool ParseArmy(const std::string& text, int& army)
{
    if (text.size() != 1 || text[0] < '0' || text[0] > '4')
        return false;
    army = text[0] - '0';
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

bool ParseSymmetryMode(const std::string& name, SymmetryMode& mode)
{
    for (const ModeName& entry : ModeNames)
        if (name == entry.name) {
            mode = entry.mode;
            return true;
        }
    return false;
}

const char* SymmetryModeName(SymmetryMode mode)
{
    for (const ModeName& entry : ModeNames)
        if (entry.mode == mode)
            return entry.name;
    return "none";
}

bool IsFourImageMode(SymmetryMode mode)
{
    return mode == SymmetryMode::Both || mode == SymmetryMode::QuarterTurn;
}

bool SymmetryModeFits(SymmetryMode mode, int width, int height)
{
    return mode != SymmetryMode::QuarterTurn || width == height;
}

std::vector<CellTransform> ModeTransforms(SymmetryMode mode)
{
    using T = CellTransform;
    switch (mode) {
    case SymmetryMode::None:
        return {T::Identity};
    case SymmetryMode::LeftRight:
        return {T::Identity, T::MirrorLeftRight};
    case SymmetryMode::TopBottom:
        return {T::Identity, T::MirrorTopBottom};
    case SymmetryMode::Both:
        return {T::Identity, T::MirrorLeftRight, T::HalfTurn, T::MirrorTopBottom};
    case SymmetryMode::HalfTurn:
        return {T::Identity, T::HalfTurn};
    case SymmetryMode::QuarterTurn:
        return {T::Identity, T::QuarterTurn, T::HalfTurn, T::ThreeQuarterTurn};
    }
    return {T::Identity};
}

Cell TransformCell(CellTransform transform, Cell cell, int width, int height)
{
    const int right = width - 1 - cell.x, bottom = height - 1 - cell.y;
    switch (transform) {
    case CellTransform::Identity:
        return cell;
    case CellTransform::MirrorLeftRight:
        return {right, cell.y};
    case CellTransform::MirrorTopBottom:
        return {cell.x, bottom};
    case CellTransform::HalfTurn:
        return {right, bottom};
    case CellTransform::QuarterTurn:
        return {height - 1 - cell.y, cell.x};
    case CellTransform::ThreeQuarterTurn:
        return {cell.y, width - 1 - cell.x};
    }
    return cell;
}

std::vector<Cell> ImageCells(SymmetryMode mode, Cell cell, int width, int height)
{
    if (!SymmetryModeFits(mode, width, height))
        return {cell};
    std::vector<Cell> cells;
    for (const CellTransform transform : ModeTransforms(mode)) {
        const Cell image = TransformCell(transform, cell, width, height);
        if (std::find(cells.begin(), cells.end(), image) == cells.end())
            cells.push_back(image);
    }
    return cells;
}

ArmyPairs::ArmyPairs() : partner{1, 0, 3, 2, NoPartner}, quarters{0, 1, 2, 3} {}

int ArmyPairs::ImageOwner(SymmetryMode mode, CellTransform transform, int owner) const
{
    if (owner < 0 || owner > 4 || transform == CellTransform::Identity)
        return owner;
    if (IsFourImageMode(mode)) {
        const auto at = std::find(quarters.begin(), quarters.end(), owner);
        if (at == quarters.end())
            return owner;
        const int quarter = static_cast<int>(at - quarters.begin());
        return quarters[static_cast<std::size_t>(ImageQuarter(transform, quarter))];
    }
    const int other = partner[static_cast<std::size_t>(owner)];
    return other == NoPartner ? owner : other;
}

std::string ArmyPairs::ToText() const
{
    std::string text;
    for (int army = 0; army < 5; ++army) {
        const int other = partner[static_cast<std::size_t>(army)];
        if (other == NoPartner || other < army)
            continue;
        if (!text.empty())
            text += ',';
        text += std::to_string(army) + ':' + std::to_string(other);
    }
    if (quarters != ArmyPairs().quarters) {
        if (!text.empty())
            text += ',';
        for (std::size_t i = 0; i < quarters.size(); ++i)
            text += (i ? ":" : "") + std::to_string(quarters[i]);
    }
    return text;
}

bool ParsePairs(const std::string& text, ArmyPairs& pairs)
{
    ArmyPairs parsed;
    bool anyPair = false, anyQuarters = false;
    std::array<int, 5> partner;
    partner.fill(ArmyPairs::NoPartner);
    for (const std::string& group : Split(text, ',')) {
        const std::vector<std::string> armies = Split(group, ':');
        std::vector<int> numbers;
        for (const std::string& army : armies) {
            int number = 0;
            if (!ParseArmy(army, number) ||
                std::find(numbers.begin(), numbers.end(), number) != numbers.end())
                return false;
            numbers.push_back(number);
        }
        if (numbers.size() == 2) {
            const auto a = static_cast<std::size_t>(numbers[0]);
            const auto b = static_cast<std::size_t>(numbers[1]);
            if (partner[a] != ArmyPairs::NoPartner || partner[b] != ArmyPairs::NoPartner)
                return false;
            partner[a] = numbers[1];
            partner[b] = numbers[0];
            anyPair = true;
        } else if (numbers.size() == 4 && !anyQuarters) {
            std::copy(numbers.begin(), numbers.end(), parsed.quarters.begin());
            anyQuarters = true;
        } else {
            return false;
        }
    }
    if (anyPair)
        parsed.partner = partner;
    pairs = parsed;
    return true;
}

TileId ImageTile(TileId tile, SymmetryMode mode, CellTransform transform, const ArmyPairs& pairs)
{
    if (tile.IsProperty() || tile.IsUnit()) {
        const int owner = tile.GetOwner();
        const int image = pairs.ImageOwner(mode, transform, owner);
        if (image != owner)
            tile.SetOwner(image);
    }
    return tile;
}
