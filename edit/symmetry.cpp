/*
 * Works out where a drawing is repeated under a symmetry mode and what tile lands there. Each mode
 * is a short list of cell transforms with the identity first. TransformCell moves cells, and
 * ImageTile changes a tile for one transform: owners go through ArmyPairs, directed terrain
 * through the DirectedPieces table, and structure pieces by their place in the square.
 * ImagePlacementAt and ImagePlacements combine these, skipping images that repeat an earlier one.
 * The file also parses and prints mode names and army pairs.
 */
#include "edit/symmetry.h"

#include "model/translatable_text.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

struct ModeName
{
    SymmetryMode mode;
    const char* name;
};

// One table serves both ParseSymmetryMode and SymmetryModeName, so the two directions agree.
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
        // Flipping the low bit swaps 0 with 1 and 2 with 3. Top-left goes to top-right, and
        // bottom-right to bottom-left.
        return quarter ^ 1;
    case CellTransform::MirrorTopBottom:
        // 3 - quarter swaps 0 with 3 and 1 with 2, which is top with bottom on each side.
        return 3 - quarter;
    case CellTransform::HalfTurn:
        return (quarter + 2) % 4;
    case CellTransform::QuarterTurn:
        // Clockwise, so top-left (0) goes to top-right (1).
        return (quarter + 1) % 4;
    case CellTransform::ThreeQuarterTurn:
        return (quarter + 3) % 4;
    }
    return quarter;
}

// The sides a piece joins or touches, a bit each.
enum Side
{
    // Separate bits, so a piece's sides are an OR of these. For example, N | E is 9.
    North = 1,
    South = 2,
    West = 4,
    East = 8
};

// Pieces whose picture points somewhere: the family of the piece and the
// sides it shows (for shoals, the land sides in the low four bits and the
// shoal sides in the next four), as the connection rules choose them. A
// piece's counterpart is the piece of its family with the turned or
// mirrored sides; the families' own base ids connect themselves and are
// never looked up.
enum Family
{
    RoadPiece,
    RiverPiece,
    RiverMouthPiece,
    PipePiece,
    CoastPiece,
    ShoalPiece,
    BridgePiece,
    PipeSeamPiece,
    BrokenSeamPiece
};

// One row of DirectedPieces: the tile id, its family and its packed sides.
struct DirectedPiece
{
    int id;
    Family family;
    int sides;
};

constexpr int N = North, S = South, W = West, E = East;
// Packs land sides into bits 0-3 and shoal sides into bits 4-7. For example, Shoal(N | W, S) is 5
// | 2 << 4 = 37.
constexpr int Shoal(int land, int shoal)
{
    return land | shoal << 4;
}

// A piece has a counterpart under a transform only if this table holds a piece of the same family
// with the transformed sides. Otherwise DirectedCounterpart keeps the piece.
constexpr DirectedPiece DirectedPieces[] = {
    {1, RoadPiece, W | E},
    {31, RoadPiece, N | S},
    {61, RoadPiece, N | S | W | E},
    {151, RoadPiece, N | S | E},
    {152, RoadPiece, N | S | W},
    {181, RoadPiece, S | W | E},
    {182, RoadPiece, N | W | E},
    {121, RoadPiece, S | E},
    {122, RoadPiece, S | W},
    {211, RoadPiece, N | E},
    {212, RoadPiece, N | W},
    {75, RoadPiece, E},
    {105, RoadPiece, N},
    {3, RiverPiece, W | E},
    {33, RiverPiece, N | S},
    {63, RiverPiece, N | S | W | E},
    {153, RiverPiece, N | S | E},
    {154, RiverPiece, N | S | W},
    {183, RiverPiece, S | W | E},
    {184, RiverPiece, N | W | E},
    {123, RiverPiece, S | E},
    {124, RiverPiece, S | W},
    {213, RiverPiece, N | E},
    {214, RiverPiece, N | W},
    // The side of the sea cell the river comes from.
    {4, RiverMouthPiece, E},
    {34, RiverMouthPiece, W},
    {64, RiverMouthPiece, S},
    {94, RiverMouthPiece, N},
    {16, PipePiece, W | E},
    {46, PipePiece, N | S},
    {77, PipePiece, N | E},
    {107, PipePiece, N | W},
    {17, PipePiece, S | E},
    {47, PipePiece, S | W},
    {106, PipePiece, W},
    {76, PipePiece, E},
    {166, PipePiece, N},
    {136, PipePiece, S},
    // Sea with land on these sides.
    {7, CoastPiece, N | S | W | E},
    {127, CoastPiece, S | W | E},
    {97, CoastPiece, N | W | E},
    {67, CoastPiece, N | S | E},
    {37, CoastPiece, N | S | W},
    {219, ShoalPiece, Shoal(S | W | E, 0)},
    {189, ShoalPiece, Shoal(N | W | E, 0)},
    {159, ShoalPiece, Shoal(N | S | E, 0)},
    {129, ShoalPiece, Shoal(N | S | W, 0)},
    {73, ShoalPiece, Shoal(N | W, S | E)},
    {71, ShoalPiece, Shoal(N | W, S)},
    {13, ShoalPiece, Shoal(N | W, E)},
    {11, ShoalPiece, Shoal(N | W, 0)},
    {72, ShoalPiece, Shoal(N | E, S | W)},
    {14, ShoalPiece, Shoal(N | E, S)},
    {74, ShoalPiece, Shoal(N | E, W)},
    {12, ShoalPiece, Shoal(N | E, 0)},
    {101, ShoalPiece, Shoal(S | W, N | E)},
    {103, ShoalPiece, Shoal(S | W, N)},
    {43, ShoalPiece, Shoal(S | W, E)},
    {41, ShoalPiece, Shoal(S | W, 0)},
    {102, ShoalPiece, Shoal(S | E, N | W)},
    {104, ShoalPiece, Shoal(S | E, N)},
    {44, ShoalPiece, Shoal(S | E, W)},
    {42, ShoalPiece, Shoal(S | E, 0)},
    {39, ShoalPiece, Shoal(N, W | E)},
    {131, ShoalPiece, Shoal(N, W)},
    {132, ShoalPiece, Shoal(N, E)},
    {99, ShoalPiece, Shoal(N, 0)},
    {40, ShoalPiece, Shoal(S, W | E)},
    {161, ShoalPiece, Shoal(S, W)},
    {162, ShoalPiece, Shoal(S, E)},
    {100, ShoalPiece, Shoal(S, 0)},
    {9, ShoalPiece, Shoal(W, N | S)},
    {191, ShoalPiece, Shoal(W, N)},
    {221, ShoalPiece, Shoal(W, S)},
    {69, ShoalPiece, Shoal(W, 0)},
    {10, ShoalPiece, Shoal(E, N | S)},
    {192, ShoalPiece, Shoal(E, N)},
    {222, ShoalPiece, Shoal(E, S)},
    {70, ShoalPiece, Shoal(E, 0)},
    {2, BridgePiece, W | E},
    {32, BridgePiece, N | S},
    {226, PipeSeamPiece, W | E},
    {196, PipeSeamPiece, N | S},
    {227, BrokenSeamPiece, W | E},
    {197, BrokenSeamPiece, N | S},
};

// Where a transform takes each side.
int TransformSides(CellTransform transform, int sides)
{
    // The arguments say where north, south, west and east each go. Any other bits of sides are
    // dropped.
    auto map = [sides](int north, int south, int west, int east) {
        return (sides & North ? north : 0) | (sides & South ? south : 0) |
               (sides & West ? west : 0) | (sides & East ? east : 0);
    };
    switch (transform) {
    case CellTransform::Identity:
        return sides;
    case CellTransform::MirrorLeftRight:
        return map(North, South, East, West);
    case CellTransform::MirrorTopBottom:
        return map(South, North, West, East);
    case CellTransform::HalfTurn:
        return map(South, North, East, West);
    case CellTransform::QuarterTurn:
        // Clockwise: N goes to E, S to W, W to N, E to S. For example, N | E (9) becomes E | S
        // (10).
        return map(East, West, North, South);
    case CellTransform::ThreeQuarterTurn:
        return map(West, East, South, North);
    }
    return sides;
}

// The counterpart of a terrain piece; the piece itself where it has none.
TileId DirectedCounterpart(TileId tile, CellTransform transform)
{
    const int value = tile.GetValue();
    // This is a linear search of the table. Ids not in it are not directed and come back
    // unchanged.
    const auto from = std::find_if(std::begin(DirectedPieces), std::end(DirectedPieces),
                                   [value](const DirectedPiece& p) { return p.id == value; });
    if (from == std::end(DirectedPieces))
        return tile;
    // The two halves are turned separately, so land sides stay land and shoal sides stay shoal. A
    // non-shoal piece has an empty high half.
    const int sides = TransformSides(transform, from->sides & 15) |
                      TransformSides(transform, from->sides >> 4) << 4;
    // For example, road 121 (S | E) mirrored left-right needs S | W, which is 122. Road 75 (E)
    // under a quarter turn needs a road with S alone; the table has none, so 75 stays.
    for (const DirectedPiece& piece : DirectedPieces)
        if (piece.family == from->family && piece.sides == sides)
            return piece.id;
    return tile;
}

bool IsStructureAnchor(TileId tile)
{
    // A tile counts as an anchor only if it is an extra, larger than one cell, and equal to its
    // own kind.
    return tile.IsExtra() && tile.GetStructureSize() > 1 && tile == tile.GetKind();
}

// Points into the static arrays of TransformsOf, so nothing is copied.
struct TransformList
{
    const CellTransform* items;
    int count;
};

TransformList TransformsOf(SymmetryMode mode)
{
    using T = CellTransform;
    static constexpr T none[] = {T::Identity};
    static constexpr T leftRight[] = {T::Identity, T::MirrorLeftRight};
    static constexpr T topBottom[] = {T::Identity, T::MirrorTopBottom};
    // In this order, top-left is carried to quarters 0, 1, 2, 3 in turn, as in the quarter-turn
    // list. So for both four-image modes, index i maps the top-left quarter to quarter i.
    // ImagePlacementAt indexes this list, and ImageCells removes duplicates in this order.
    static constexpr T both[] = {T::Identity, T::MirrorLeftRight, T::HalfTurn, T::MirrorTopBottom};
    static constexpr T halfTurn[] = {T::Identity, T::HalfTurn};
    static constexpr T quarterTurn[] = {T::Identity, T::QuarterTurn, T::HalfTurn,
                                        T::ThreeQuarterTurn};
    switch (mode) {
    case SymmetryMode::None:
        return {none, 1};
    case SymmetryMode::LeftRight:
        return {leftRight, 2};
    case SymmetryMode::TopBottom:
        return {topBottom, 2};
    case SymmetryMode::Both:
        return {both, 4};
    case SymmetryMode::HalfTurn:
        return {halfTurn, 2};
    case SymmetryMode::QuarterTurn:
        return {quarterTurn, 4};
    }
    // Reached only for a value outside the enum; it acts as None.
    return {none, 1};
}

bool ParseArmy(const std::string& text, int& army)
{
    // The text must be exactly one character from 0 to 4, so "10", "" and " 1" are refused.
    if (text.size() != 1 || text[0] < '0' || text[0] > '4')
        return false;
    army = text[0] - '0';
    return true;
}

// Always gives at least one part. Empty text gives one empty part, and a trailing separator gives
// a trailing empty part. When find fails, end - start is huge, and substr clamps it to the rest of
// the text.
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
    // An exact, case-sensitive match. On failure the mode is not written.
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
    // For a value not in ModeNames.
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
    const TransformList list = TransformsOf(mode);
    return std::vector<CellTransform>(list.items, list.items + list.count);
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
        // On an n by n map, (x, y) goes to (n-1-y, x). With n = 4, (0, 0) goes to (3, 0): top-left
        // to top-right. The quarter-turn formulas assume a square map.
        return {height - 1 - cell.y, cell.x};
    case CellTransform::ThreeQuarterTurn:
        // (x, y) goes to (y, n-1-x). With n = 4, (0, 0) goes to (0, 3), the bottom-left.
        return {cell.y, width - 1 - cell.x};
    }
    return cell;
}

std::vector<Cell> ImageCells(SymmetryMode mode, Cell cell, int width, int height)
{
    // A quarter turn on a map that is not square gives the cell alone instead of cells off the
    // map.
    if (!SymmetryModeFits(mode, width, height))
        return {cell};
    std::vector<Cell> cells;
    for (const CellTransform transform : ModeTransforms(mode)) {
        const Cell image = TransformCell(transform, cell, width, height);
        // Images are kept only once. For example, on a map 5 wide, LeftRight carries (2, y) to
        // itself, so only one cell comes back.
        if (std::find(cells.begin(), cells.end(), image) == cells.end())
            cells.push_back(image);
    }
    return cells;
}

// By default 0 pairs with 1, 2 with 3, and army 4 is unpaired; the quarters go in army order.
ArmyPairs::ArmyPairs() : partner{1, 0, 3, 2, NoPartner}, quarters{0, 1, 2, 3} {}

int ArmyPairs::ImageOwner(SymmetryMode mode, CellTransform transform, int owner) const
{
    // Neutral (5), any other value outside 0..4, and the identity all keep the owner.
    if (owner < 0 || owner > 4 || transform == CellTransform::Identity)
        return owner;
    // Four-image modes ignore partner. An army's index in quarters is its quarter. For example,
    // with quarters {0, 2, 1, 3}, army 2 is in quarter 1; mirrored left-right that becomes quarter
    // 0, so the owner is army 0.
    if (IsFourImageMode(mode)) {
        const auto at = std::find(quarters.begin(), quarters.end(), owner);
        // An army not among the quarters, such as 4 by default, keeps its tiles.
        if (at == quarters.end())
            return owner;
        const int quarter = static_cast<int>(at - quarters.begin());
        return quarters[static_cast<std::size_t>(ImageQuarter(transform, quarter))];
    }
    // Two-image modes ignore quarters.
    const int other = partner[static_cast<std::size_t>(owner)];
    return other == NoPartner ? owner : other;
}

std::string ArmyPairs::ToText() const
{
    std::string text;
    for (int army = 0; army < 5; ++army) {
        const int other = partner[static_cast<std::size_t>(army)];
        // Each pair is written once, from its smaller army, so the defaults give "0:1,2:3".
        if (other == NoPartner || other < army)
            continue;
        if (!text.empty())
            text += ',';
        text += std::to_string(army) + ':' + std::to_string(other);
    }
    // Quarters are written only when they differ from the default, as four numbers joined by ':'.
    if (quarters != ArmyPairs().quarters) {
        if (!text.empty())
            text += ',';
        for (std::size_t i = 0; i < quarters.size(); ++i)
            text += (i ? ":" : "") + std::to_string(quarters[i]);
    }
    return text;
}

bool ParsePairs(const std::string& text, ArmyPairs& pairs, const char** reason)
{
    // Records why, if a reason pointer was given, and returns false so each refusal is a single
    // return.
    const auto refuse = [reason](const char* why) {
        if (reason)
            *reason = why;
        return false;
    };
    // This starts from the defaults, so the quarters, and the pairs when no pair is named, keep
    // their default values.
    ArmyPairs parsed;
    bool anyPair = false, anyQuarters = false;
    std::array<int, 5> partner;
    partner.fill(ArmyPairs::NoPartner);
    // Empty text unpairs every army.
    if (text.empty()) {
        parsed.partner = partner;
        pairs = parsed;
        return true;
    }
    for (const std::string& group : Split(text, ',')) {
        const std::vector<std::string> armies = Split(group, ':');
        std::vector<int> numbers;
        for (const std::string& army : armies) {
            int number = 0;
            if (!ParseArmy(army, number))
                return refuse(N_("An army is a number from 0 to 4."));
            // This also refuses a group like "0:0".
            if (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
                return refuse(N_("An army is named twice in one group."));
            numbers.push_back(number);
        }
        if (numbers.size() == 2) {
            const auto a = static_cast<std::size_t>(numbers[0]);
            const auto b = static_cast<std::size_t>(numbers[1]);
            // A second pairing of either army is refused, and the pairs so far are dropped with
            // the local arrays.
            if (partner[a] != ArmyPairs::NoPartner || partner[b] != ArmyPairs::NoPartner)
                return refuse(N_("An army is in more than one pair."));
            partner[a] = numbers[1];
            partner[b] = numbers[0];
            anyPair = true;
        } else if (numbers.size() == 4 && !anyQuarters) {
            std::copy(numbers.begin(), numbers.end(), parsed.quarters.begin());
            anyQuarters = true;
        } else if (numbers.size() == 4) {
            return refuse(N_("The quarters' order is given twice."));
        } else {
            // Reached for groups of one, three or five armies. An empty group such as the tail of
            // "0:1," fails earlier, in ParseArmy.
            return refuse(N_("A group names two armies (a pair) or four (the quarters' order)."));
        }
    }
    // Pairs are replaced only if some pair was named. "0:2:1:3" alone keeps the default partners.
    if (anyPair)
        parsed.partner = partner;
    // pairs is written only here, so any refusal leaves it untouched.
    pairs = parsed;
    return true;
}

TileId ImageTile(TileId tile, SymmetryMode mode, CellTransform transform, const ArmyPairs& pairs)
{
    if (tile.IsProperty() || tile.IsUnit()) {
        const int owner = tile.GetOwner();
        const int image = pairs.ImageOwner(mode, transform, owner);
        // The owner is written only when it changes.
        if (image != owner)
            tile.SetOwner(image);
        return tile;
    }
    // The identity and the families' base ids, which are equal to their kind, come back as they
    // are.
    if (transform == CellTransform::Identity || tile == tile.GetKind())
        return tile;
    if (tile.IsTerrain())
        return DirectedCounterpart(tile, transform);
    // A structure piece becomes the piece at the image of its place in the
    // square, so that the structure stands whole on the image square.
    int column = 0, row = 0;
    if (tile.GetStructureOffset(column, row)) {
        const int size = tile.GetStructureSize();
        // The piece's offset is turned inside its own size-by-size square. For example, a size 3
        // piece at (0, 0) mirrored left-right becomes the piece at (2, 0).
        const Cell piece = TransformCell(transform, Cell{column, row}, size, size);
        return tile.GetStructurePiece(piece.x, piece.y);
    }
    return tile;
}

bool ImagePlacementAt(const DrawingSymmetry& symmetry, int index, Cell cell, TileId tile, int width,
                      int height, ImagePlacement& placement)
{
    const TransformList transforms = TransformsOf(symmetry.mode);
    // Index 0 is the identity and is never a placement.
    if (index < 1 || index >= transforms.count || !SymmetryModeFits(symmetry.mode, width, height))
        return false;
    const CellTransform transform = transforms.items[index];
    Cell image = TransformCell(transform, cell, width, height);
    // The earlier transforms include the identity, so an image that equals the cell or an earlier
    // image gives false before placement is written.
    for (int before = 0; before < index; ++before)
        if (TransformCell(transforms.items[before], cell, width, height) == image)
            return false;
    placement.tile = ImageTile(tile, symmetry.mode, transform, symmetry.pairs);
    // The test is on the original tile. ImageTile leaves an anchor unchanged, since it equals its
    // kind.
    if (IsStructureAnchor(tile)) {
        // The anchor is the square's cell at column 1, row 1.
        const int size = tile.GetStructureSize();
        // The anchor sits at (1, 1) of its square, so it is moved by the difference between (1, 1)
        // and that point's image. For example, a size 2 anchor at (3, 3) on a map 10 wide covers
        // columns 2..3. Mirrored left-right, the image cell is (6, 3) and moved is (0, 1). The
        // anchor becomes (7, 3), and its square covers columns 6..7, the mirror of 2..3.
        const Cell moved = TransformCell(transform, Cell{1, 1}, size, size);
        image.x += 1 - moved.x;
        image.y += 1 - moved.y;
    }
    placement.cell = image;
    return true;
}

ImagePlacementList ImagePlacements(const DrawingSymmetry& symmetry, Cell cell, TileId tile,
                                   int width, int height)
{
    ImagePlacementList list;
    const int count = TransformsOf(symmetry.mode).count;
    // Each call writes straight into the next free slot. A call that returns false writes nothing,
    // so the slot is reused. The count reaches at most three.
    for (int index = 1; index < count; ++index)
        if (ImagePlacementAt(symmetry, index, cell, tile, width, height,
                             list.items[static_cast<std::size_t>(list.count)]))
            ++list.count;
    return list;
}
