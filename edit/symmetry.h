#pragma once

#include "edit/cell.h"
#include "model/tile_id.h"

#include <array>
#include <string>
#include <vector>

// How a drawing is repeated over the map so that no army starts better
// placed: mirrored, turned half way, or in four quarters.
enum class SymmetryMode
{
    None,
    LeftRight,
    TopBottom,
    Both,
    HalfTurn,
    // Four quarters by 90 degrees; square maps only.
    QuarterTurn
};

// The names used on the command line and in scripts: none, left-right,
// top-bottom, both, half-turn, quarter-turn. Parse is false for any other
// text and leaves the mode alone.
bool ParseSymmetryMode(const std::string& name, SymmetryMode& mode);
const char* SymmetryModeName(SymmetryMode mode);

// True for the modes with four images (both, quarter-turn).
bool IsFourImageMode(SymmetryMode mode);
// Whether the mode can be used on a map of that size (quarter-turn needs a
// square one).
bool SymmetryModeFits(SymmetryMode mode, int width, int height);

// One way of carrying a cell to its image. Quarter turns are clockwise as
// the map is shown (row 0 at the top) and exist on square maps only.
enum class CellTransform
{
    Identity,
    MirrorLeftRight,
    MirrorTopBottom,
    HalfTurn,
    QuarterTurn,
    ThreeQuarterTurn
};

// The transforms of a mode, the identity first: one for None, two for the
// two-image modes, four for both and quarter-turn.
std::vector<CellTransform> ModeTransforms(SymmetryMode mode);

// Where a transform carries a cell on a map of that size.
Cell TransformCell(CellTransform transform, Cell cell, int width, int height);

// The cell and then its images under the mode, each cell once (a cell on an
// axis of an odd-sized map is its own image), in the order of
// ModeTransforms. Quarter-turn on a map that is not square gives the cell
// alone.
std::vector<Cell> ImageCells(SymmetryMode mode, Cell cell, int width, int height);

// Which army's tiles become which army's on the other side. In two-image
// modes the armies go in pairs (by default 0 with 1, 2 with 3, 4 alone); in
// four-image modes the first four armies, in the order of `quarters`, take
// the quarters top-left, top-right, bottom-right and bottom-left in turn. An
// army without a partner, or not among the quarters, keeps its tiles;
// neutral stays neutral.
struct ArmyPairs
{
    static constexpr int NoPartner = -1;

    ArmyPairs();

    // partner[a] is a's partner or NoPartner; always symmetric.
    std::array<int, 5> partner;
    std::array<int, 4> quarters;

    // The owner (0..4 an army, 5 neutral) of a tile's image under a
    // transform of the mode.
    int ImageOwner(SymmetryMode mode, CellTransform transform, int owner) const;

    // The text ParsePairs reads back.
    std::string ToText() const;
};

// Pairs as "0:1,2:3": armies by number, 0 to 4, each in one pair at most;
// armies not named have no partner (an empty text pairs nobody). A group of four, "0:2:1:3", gives
// the quarters' order instead (and leaves the pairs at their default unless pairs are given too).
// False for anything else, leaving `pairs` alone and pointing `reason` (when given) at why, in
// English, marked for translation.
bool ParsePairs(const std::string& text, ArmyPairs& pairs, const char** reason = nullptr);

// The symmetry a document draws with.
struct DrawingSymmetry
{
    SymmetryMode mode = SymmetryMode::None;
    ArmyPairs pairs;
};

// The tile placed at a cell's image: a property's or unit's army becomes its
// image owner, and a hand-chosen variant or a structure piece becomes its
// mirrored or turned counterpart where the tile tables have one (any other
// tile is placed as it is).
TileId ImageTile(TileId tile, SymmetryMode mode, CellTransform transform, const ArmyPairs& pairs);

// Where and what a placement at a cell repeats: one entry for each image cell
// that differs from the cell and from the images before it, in the order of
// ModeTransforms. A structure's anchor moves so that the structure's square
// lands on the image of the cell's square.
struct ImagePlacement
{
    Cell cell;
    TileId tile;
};
// At most three; kept in place, since every drawn cell asks for them.
struct ImagePlacementList
{
    std::array<ImagePlacement, 3> items;
    int count = 0;

    const ImagePlacement* begin() const { return items.data(); }
    const ImagePlacement* end() const { return items.data() + count; }
};
ImagePlacementList ImagePlacements(const DrawingSymmetry& symmetry, Cell cell, TileId tile,
                                   int width, int height);
// The same for the mode's transform at `index` alone (1 up to the number of
// ModeTransforms less one): false where that image is the cell itself or an
// earlier transform's image, or the mode does not fit the map.
bool ImagePlacementAt(const DrawingSymmetry& symmetry, int index, Cell cell, TileId tile, int width,
                      int height, ImagePlacement& placement);
