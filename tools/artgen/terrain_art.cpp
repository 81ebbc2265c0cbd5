/*
 * Draws the terrain sheet, a grid of cells addressed by id at 30 ids per row, with each cell
 * painted by the function for its kind. OnBand and OnBandEdge shape the roads, rivers and pipes
 * that join given sides. AlongDepth, together with the strip, fillet, disc and shallows tests,
 * shapes beaches and shoals by distance from a side. Trees and mountains are built as Sprites over
 * TerrainMaterials and rendered over ground. Every colour comes from the TilesetLook, and speckles
 * come from Hash with fixed seeds, so a pixel depends only on its cell, its position and the
 * tileset.
 */
#include "terrain_art.h"

#include "looks.h"
#include "sprite.h"

#include <cmath>

namespace {

// Band and shore sizes in pixels. BeachWidth is the depth of sand from a land side, FilletRadius
// rounds the inside of a corner, and ShallowDepth is how far shoal shallows reach from land.
constexpr int RoadWidth = 6;
constexpr int RiverWidth = 8;
constexpr int PipeWidth = 6;
constexpr int BeachWidth = 3;
constexpr double FilletRadius = 4.0;
constexpr int ShallowDepth = 8;

// The cell being drawn: pixel (x, y) of the cell lands at (ox + x, oy + y) of the sheet.
struct Cell
{
    Pixmap& p;
    int ox, oy;
    const TilesetLook& look;

    // Writes are clipped to the cell, so no drawing here can spill into a neighbouring cell.
    void Set(int x, int y, Rgb c) const
    {
        if (x >= 0 && y >= 0 && x < CellSize && y < CellSize)
            p.Set(ox + x, oy + y, c);
    }
};

// Thirty cells per sheet row, so id 61 lands in column 1 of row 2.
Cell CellAt(Pixmap& p, int id, const TilesetLook& look)
{
    return Cell{p, (id % 30) * CellSize, (id / 30) * CellSize, look};
}

// The ground colour is speckled with dark pixels where the hash is below 10 and light ones where
// it is above 248. The seed differs by terrain kind, so each kind speckles differently.
void Ground(const Cell& c, int seed)
{
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            int h = Hash(x, y, seed);
            Rgb col = c.look.ground;
            if (h < 10)
                col = c.look.groundDark;
            else if (h > 248)
                col = c.look.groundLight;
            c.Set(x, y, col);
        }
    // One small tuft of grass.
    int x = 2 + Hash(0, seed, 11) % 11, y = 3 + Hash(seed, 0, 12) % 10;
    c.Set(x, y, c.look.tuft);
    c.Set(x + 1, y - 1, c.look.tuft);
    c.Set(x + 2, y, c.look.tuft);
}

void Sea(const Cell& c)
{
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x)
            c.Set(x, y, c.look.sea);
    // Fixed wave positions, the same in every sea cell, so neighbouring sea cells look alike.
    static const int waves[][2] = {{2, 3}, {9, 6}, {4, 11}, {11, 13}};
    for (const auto& w : waves) {
        c.Set(w[0], w[1], c.look.seaLight);
        c.Set(w[0] + 1, w[1], c.look.seaLight);
        c.Set(w[0] + 2, w[1] + 1, c.look.seaDeep);
    }
}

// The sand colour depends only on position, so any piece that draws sand at a pixel gives it the
// same colour.
Rgb SandAt(const TilesetLook& look, int x, int y)
{
    return Hash(x, y, 77) < 40 ? look.sandDark : look.sand;
}

// ---------------------------------------------------------------- bands

// Whether (x, y), possibly just outside the cell, lies on a centred band of the given width
// that joins the given sides. Beyond a joined edge the band continues.
bool OnBand(int sides, int width, int x, int y)
{
    // In a 16-pixel cell, a road of width 6 gives lo = 5 and hi = 10, and a river of width 8 gives
    // lo = 4 and hi = 11.
    int lo = (CellSize - width) / 2, hi = lo + width - 1;
    bool inX = x >= lo && x <= hi, inY = y >= lo && y <= hi;
    if (inX && inY) {
        // Round the corners of the centre square that face no joined side.
        bool top = y == lo, bottom = y == hi, left = x == lo, right = x == hi;
        if (top && left && !(sides & (North | West)))
            return false;
        if (top && right && !(sides & (North | East)))
            return false;
        if (bottom && left && !(sides & (South | West)))
            return false;
        if (bottom && right && !(sides & (South | East)))
            return false;
        return true;
    }
    // Outside the centre square only the arms toward joined sides count, and this holds past the
    // cell edge as well. The diagonal areas are never on the band.
    if (inX && y < lo)
        return (sides & North) != 0;
    if (inX && y > hi)
        return (sides & South) != 0;
    if (inY && x < lo)
        return (sides & West) != 0;
    if (inY && x > hi)
        return (sides & East) != 0;
    return false;
}

// A pixel is on the edge if any of its four neighbours is off the band. Because the band continues
// past a joined edge, no kerb is drawn across the line where two joined cells meet.
bool OnBandEdge(int sides, int width, int x, int y)
{
    return !OnBand(sides, width, x - 1, y) || !OnBand(sides, width, x + 1, y) ||
           !OnBand(sides, width, x, y - 1) || !OnBand(sides, width, x, y + 1);
}

void Road(const Cell& c, int sides)
{
    const TilesetLook& l = c.look;
    Ground(c, 1);
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            if (!OnBand(sides, RoadWidth, x, y))
                continue;
            c.Set(x, y, OnBandEdge(sides, RoadWidth, x, y) ? l.kerb : l.asphalt);
        }
    // Centre dashes on each joined arm; two cells meeting make one dash across their edge.
    const int arms[4][3] = {{North, 7, 1}, {South, 7, 13}, {West, 1, 7}, {East, 13, 7}};
    for (const auto& a : arms)
        if (sides & a[0])
            for (int k = 0; k < 4; ++k)
                c.Set(a[1] + (a[0] & (North | South) ? k % 2 : k / 2),
                      a[2] + (a[0] & (North | South) ? k / 2 : k % 2), l.roadMark);
}

// Draws only the band, as bank on its edge and speckled water inside, and leaves the rest of the
// cell as it was.
void RiverBand(const Cell& c, int sides)
{
    const TilesetLook& l = c.look;
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            if (!OnBand(sides, RiverWidth, x, y))
                continue;
            Rgb col = l.river;
            if (OnBandEdge(sides, RiverWidth, x, y))
                col = l.bank;
            else if (Hash(x, y, 31) < 22)
                col = l.riverLight;
            c.Set(x, y, col);
        }
}

// Ground goes first so the band covers it.
void River(const Cell& c, int sides)
{
    Ground(c, 3);
    RiverBand(c, sides);
}

// Pixels on the band edge are dark. Pixels within two of the band's upper or left boundary are
// light, which gives the same top-left lighting as Render. All others are base.
void PipeBand(const Cell& c, int sides, bool joints)
{
    const TilesetLook& l = c.look;
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            if (!OnBand(sides, PipeWidth, x, y))
                continue;
            Rgb col = l.pipe;
            if (OnBandEdge(sides, PipeWidth, x, y))
                col = l.pipeDark;
            else if (!OnBand(sides, PipeWidth, x, y - 2) || !OnBand(sides, PipeWidth, x - 2, y))
                col = l.pipeLight;
            c.Set(x, y, col);
        }
    if (!joints)
        return;
    // A flange where the pipe crosses each joined edge; two cells make one collar.
    auto collar = [&](bool vertical, int at) {
        for (int k = 4; k <= 11; ++k) {
            Rgb col = (k == 4 || k == 11) ? l.pipeDark : (k < 7 ? l.pipeLight : l.pipeJoint);
            if (vertical)
                c.Set(k, at, col);
            else
                c.Set(at, k, col);
        }
    };
    if (sides & North)
        collar(true, 0);
    if (sides & South)
        collar(true, 15);
    if (sides & West)
        collar(false, 0);
    if (sides & East)
        collar(false, 15);
}

void Pipe(const Cell& c, int sides)
{
    Ground(c, 4);
    PipeBand(c, sides, true);
    // A pipe joining only one side ends in the middle of the cell, so a four-pixel cap is drawn at
    // (7..8, 7..8).
    if (sides == North || sides == South || sides == East || sides == West) {
        // The end cap: a round flange where the pipe stops.
        c.Set(7, 7, c.look.pipeDark);
        c.Set(8, 8, c.look.pipeDark);
        c.Set(7, 8, c.look.pipeJoint);
        c.Set(8, 7, c.look.pipeJoint);
    }
}

// A straight joined band with a 6 by 10 collar in the middle: a ranges 5 to 10 along the pipe and
// k ranges 3 to 12 across it. The border is dark, the first inner row and column are light, and
// rivets sit at k 5 and 10 where a is 7 or 8.
void PipeSeam(const Cell& c, bool vertical)
{
    const TilesetLook& l = c.look;
    Ground(c, 5);
    PipeBand(c, vertical ? (North | South) : (West | East), true);
    // The seam: a heavy riveted collar across the middle of the pipe.
    for (int a = 5; a <= 10; ++a)
        for (int k = 3; k <= 12; ++k) {
            Rgb col = l.pipeJoint;
            if (a == 5 || a == 10 || k == 3 || k == 12)
                col = l.pipeDark;
            else if (a == 6 || k == 4)
                col = l.pipeLight;
            else if ((k == 5 || k == 10) && (a == 7 || a == 8))
                col = l.pipeDark;
            if (vertical)
                c.Set(k, a, col);
            else
                c.Set(a, k, col);
        }
}

// An alignment of 0 draws only scorch marks and debris, 1 adds stubs running north–south, and any
// other value adds stubs running west–east.
void BrokenSeam(const Cell& c, int alignment)
{
    const TilesetLook& l = c.look;
    Ground(c, 6);
    // Scorched ground where the seam stood.
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            double dx = x - 7.5, dy = y - 7.5;
            // The scorch is a disc of radius about 4.5 around the cell centre, thinned by the
            // hash.
            if (dx * dx + dy * dy < 20.0 && Hash(x, y, 9) < 150)
                c.Set(x, y, l.groundDark);
        }
    if (alignment != 0) {
        bool vertical = alignment == 1;
        // Pipe stubs from both edges with torn ends.
        for (int a = 0; a < CellSize; ++a) {
            // Pixels 4 to 11 along the pipe are left open where the seam stood.
            if (a >= 4 && a <= 11)
                continue;
            for (int k = 5; k <= 10; ++k) {
                Rgb col = (k == 5 || k == 10) ? l.pipeDark : (k == 6 ? l.pipeLight : l.pipe);
                // At the stub ends (a of 3 or 12), every other pixel is skipped to give a ragged
                // tear.
                bool torn = (a == 3 || a == 12) && ((k + a) % 2 == 0);
                if (torn)
                    continue;
                if (vertical)
                    c.Set(k, a, col);
                else
                    c.Set(a, k, col);
            }
        }
        // The flanges at both edges line up with the collars that joined pipe cells draw at their
        // own edges.
        for (int k = 4; k <= 11; ++k) {
            Rgb col = (k == 4 || k == 11) ? l.pipeDark : l.pipeJoint;
            if (vertical) {
                c.Set(k, 0, col);
                c.Set(k, 15, col);
            } else {
                c.Set(0, k, col);
                c.Set(15, k, col);
            }
        }
    }
    // Debris.
    static const int bits[][2] = {{6, 7}, {9, 8}, {8, 5}, {5, 10}, {10, 11}, {7, 9}};
    for (const auto& b : bits) {
        c.Set(b[0], b[1], l.pipeDark);
        c.Set(b[0] + 1, b[1], l.pipe);
    }
    c.Set(7, 6, l.pipeJoint);
    c.Set(9, 10, l.pipeJoint);
}

// ---------------------------------------------------------------- shore

// (along, depth) of a pixel centre measured from one side of the cell.
void AlongDepth(int side, double x, double y, double& along, double& depth)
{
    // depth is the distance inward from the given side, and along runs left to right for north and
    // south, or top to bottom for west and east. In a 16-pixel cell, a pixel centre at y = 14.5
    // measured from South has depth 1.5.
    switch (side) {
    case North:
        along = x, depth = y;
        break;
    case South:
        along = x, depth = CellSize - y;
        break;
    case West:
        along = y, depth = x;
        break;
    default:
        along = y, depth = CellSize - x;
        break;
    }
}

bool InStrip(int side, int x, int y, double width)
{
    double along, depth;
    AlongDepth(side, x + 0.5, y + 0.5, along, depth);
    return depth < width;
}

// The inside of the corner between two land sides, rounded.
bool InFillet(int corner, int x, int y, double width, double radius)
{
    // The coordinates are mirrored so the corner sits at the origin. The fillet is the part of the
    // square between width and width + radius that lies outside the circle centred at its far
    // corner. With widths 3 and 4, pixel (3, 3) has centre 3.5, and 3.5² + 3.5² = 24.5 > 16, so it
    // is sand.
    double px = x + 0.5, py = y + 0.5;
    if (corner & East)
        px = CellSize - px;
    if (corner & South)
        py = CellSize - py;
    double c = width + radius;
    if (px < width || py < width || px >= c || py >= c)
        return false;
    double dx = px - c, dy = py - c;
    return dx * dx + dy * dy > radius * radius;
}

// Land touching only at a corner: a quarter disc of the beach width.
bool InCornerDisc(int corner, int x, int y, double radius)
{
    // With radius 3, pixel (1, 1) gives 1.5² + 1.5² = 4.5 < 9 and is sand, while pixel (2, 2)
    // gives 12.5 and is not.
    double px = x + 0.5, py = y + 0.5;
    if (corner & East)
        px = CellSize - px;
    if (corner & South)
        py = CellSize - py;
    return px * px + py * py < radius * radius;
}

// Bit i of a diagonal mask selects corners[i], so the order here must stay north-west, north-east,
// south-east, south-west.
const int corners[4] = {North | West, North | East, South | East, South | West};

// Beach on the land sides, rounded inner corners where two land sides meet, and quarter discs
// at the corners listed in diagonals. Every pixel's sand colour depends on its position only, so
// any pieces drawn over one another agree.
void Shore(const Cell& c, int landSides, int diagonalMask)
{
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            bool sand = false;
            for (int s : {North, East, South, West})
                if ((landSides & s) && InStrip(s, x, y, BeachWidth))
                    sand = true;
            for (int i = 0; i < 4; ++i) {
                int k = corners[i];
                // A fillet is drawn only where both sides of the corner are land.
                if ((landSides & k) == k && InFillet(k, x, y, BeachWidth, FilletRadius))
                    sand = true;
                if ((diagonalMask >> i) & 1 && InCornerDisc(k, x, y, BeachWidth))
                    sand = true;
            }
            if (sand)
                c.Set(x, y, SandAt(c.look, x, y));
        }
}

// Shallows along each land side of a shoal: reaching the edge toward a shoal neighbour,
// rounded off toward open sea.
bool InShallows(int landSides, int shoalSides, double px, double py)
{
    // A pixel lies within ShallowDepth of some land side unless one of that side's ends is closed.
    // The start of a side is its west or north end, and its end is its east or south end. An end
    // is open when the neighbour there is land or shoal, and the shallows then run to the edge.
    for (int s : {North, East, South, West}) {
        if (!(landSides & s))
            continue;
        double along, depth;
        AlongDepth(s, px, py, along, depth);
        if (depth >= ShallowDepth)
            continue;
        int startSide = (s == North || s == South) ? West : North;
        int endSide = (s == North || s == South) ? East : South;
        bool startOpen = (shoalSides | landSides) & startSide;
        bool endOpen = (shoalSides | landSides) & endSide;
        double d = ShallowDepth;
        // At a closed end, the shallows are cut back to a quarter circle of radius 8 centred on
        // the cell edge at depth 0. With along 2 and depth 2, 36 + 4 = 40 < 64, so the pixel stays
        // in. With along 1 and depth 6, 49 + 36 = 85, so it is cut.
        if (!startOpen && along < d && (along - d) * (along - d) + depth * depth >= d * d)
            continue;
        double back = CellSize - along;
        if (!endOpen && back < d && (back - d) * (back - d) + depth * depth >= d * d)
            continue;
        return true;
    }
    // Where two land sides meet, the inner corner beyond ShallowDepth is filled out in the same
    // way as the beach fillet.
    for (int k : corners) {
        if ((landSides & k) != k)
            continue;
        double x = px, y = py;
        if (k & East)
            x = CellSize - x;
        if (k & South)
            y = CellSize - y;
        double cc = ShallowDepth + FilletRadius;
        if (x >= ShallowDepth && y >= ShallowDepth && x < cc && y < cc &&
            (x - cc) * (x - cc) + (y - cc) * (y - cc) > FilletRadius * FilletRadius)
            return true;
    }
    return false;
}

void Shoal(const Cell& c, int landSides, int shoalSides)
{
    const TilesetLook& l = c.look;
    Sea(c);
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            double px = x + 0.5, py = y + 0.5;
            if (!InShallows(landSides, shoalSides, px, py))
                continue;
            // The rim test moves a whole pixel from the pixel centre, so pixels next to the edge
            // of the shallows take the light rim colour.
            bool rim = !InShallows(landSides, shoalSides, px + 1, py) ||
                       !InShallows(landSides, shoalSides, px - 1, py) ||
                       !InShallows(landSides, shoalSides, px, py + 1) ||
                       !InShallows(landSides, shoalSides, px, py - 1);
            Rgb col = l.shallow;
            if (rim)
                col = l.shallowLight;
            else if (Hash(x, y, 55) < 36)
                col = l.sandDark;
            c.Set(x, y, col);
        }
    // The beach is drawn last so it covers the shallows nearest the land.
    Shore(c, landSides, 0);
}

void EnclosedSea(const Cell& c, int landSides)
{
    Sea(c);
    Shore(c, landSides, 0);
}

// Sea where a river flows in from one side: the river's channel crosses the beach between its
// banks, and two sand spits fan out round the river water spreading into the sea.
void RiverMouth(const Cell& c, int side)
{
    const TilesetLook& l = c.look;
    Sea(c);
    // The beach lies along the side the river comes from, and the channel below then cuts through
    // it.
    Shore(c, side, 0);
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            double along, depth;
            AlongDepth(side, x + 0.5, y + 0.5, along, depth);
            // off is the distance from the river's centre line at along = 8.
            double off = std::fabs(along - 8.0);
            Rgb water = Hash(x, y, 31) < 40 ? l.riverLight : l.river;
            // Inside the beach, the channel spans 6 pixels (off below 3) with one pixel of bank on
            // each side.
            if (depth < BeachWidth) {
                if (off < 3.0)
                    c.Set(x, y, water);
                else if (off < 4.0)
                    c.Set(x, y, l.bank);
                continue;
            }
            // The spit edge widens by 0.9 per pixel of depth past the beach. At depth 5, spit =
            // 3.5 + 2 × 0.9 = 5.3, so sand lies where off is between 4.3 and 6.3. Inside the
            // spits, river water reaches to depth 6.9 and is then mixed half and half with sea
            // until depth 9.9.
            double spit = 3.5 + (depth - BeachWidth) * 0.9;
            if (depth < BeachWidth + 5 && std::fabs(off - spit) < 1.0)
                c.Set(x, y, SandAt(l, x, y));
            else if (off < spit - 1.0 && depth < BeachWidth + 7)
                c.Set(x, y, depth < BeachWidth + 4 ? water : Mix(water, l.sea, 0.5));
        }
}

// A deck as wide as most of the cell, so little water shows whether it spans a river or the sea;
// its roadway lines up with the road band.
void Bridge(const Cell& c, bool westEast)
{
    const TilesetLook& l = c.look;
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            // Speckled river water fills the cell. Row or column 13 across the deck is darkened,
            // marking the side of the bridge below the deck.
            int across = westEast ? y : x;
            Rgb col = Hash(x, y, 31) < 22 ? l.riverLight : l.river;
            if (across == 13)
                col = Mix(l.river, MakeRgb(0, 0, 0), 0.3);
            c.Set(x, y, col);
        }
    // Across the deck, k = 3 to 12: railings at 3 and 12 with kerb-coloured posts every 4 pixels,
    // pipe colour at 4 and 11, kerbs at 5 and 10, and asphalt in between. Centre dashes at 7 and 8
    // sit near both ends.
    for (int a = 0; a < CellSize; ++a)
        for (int k = 3; k <= 12; ++k) {
            Rgb col = l.asphalt;
            if (k == 3 || k == 12)
                col = a % 4 == 0 ? l.kerb : (k == 3 ? l.pipeLight : l.pipeDark);
            else if (k == 4 || k == 11)
                col = l.pipe;
            else if (k == 5 || k == 10)
                col = l.kerb;
            else if ((k == 7 || k == 8) && (a == 1 || a == 2 || a == 13 || a == 14))
                col = l.roadMark;
            if (westEast)
                c.Set(a, k, col);
            else
                c.Set(k, a, col);
        }
}

void Reef(const Cell& c)
{
    const TilesetLook& l = c.look;
    Sea(c);
    // Each entry is a rock's centre x, centre y and radius. Later rocks paint over earlier ones.
    static const double rocks[][3] = {{4.5, 5, 2.6}, {11, 4.5, 2.0}, {9, 11, 2.8}, {3.5, 12, 1.6}};
    for (const auto& r : rocks) {
        for (int y = 0; y < CellSize; ++y)
            for (int x = 0; x < CellSize; ++x) {
                double dx = x + 0.5 - r[0], dy = y + 0.5 - r[1];
                double d = std::sqrt(dx * dx + dy * dy);
                // dx + dy tilts the shading along the diagonal, so the upper left of each rock is
                // light and the lower right dark. Foam forms a one-pixel ring outside the rock,
                // only where dy > -0.5, which is roughly the lower half.
                if (d < r[2])
                    c.Set(x, y,
                          (dx + dy < -0.8) ? l.rockLight : (dx + dy > 1.0 ? l.rockDark : l.rock));
                else if (d < r[2] + 1.0 && dy > -0.5)
                    c.Set(x, y, l.seaLight);
            }
    }
}

// ---------------------------------------------------------------- objects on terrain

std::vector<Ramp> TerrainMaterials(const TilesetLook& l)
{
    // Entries follow TerrainMaterial, with index 0 empty.
    return {Ramp{},
            Ramp{l.crownLight, l.crownLight, l.crown, l.crownDark},
            Ramp{l.trunk, l.trunk, l.trunk, Scale(l.trunk, 0.7)},
            Ramp{l.rockLight, l.rockLight, l.rockLight, l.rock},
            Ramp{l.rock, l.rock, l.rockDark, l.rockDark},
            Ramp{l.peak, l.peak, l.peak, Mix(l.peak, l.rock, 0.4)}};
}

enum TerrainMaterial
{
    Crown = 1,
    Trunk,
    RockLit,
    RockShade,
    Peak
};

// The look picks one of three tree styles. With deadTrees, bare branches are drawn as lines. With
// pines, a trunk stub sits under a triangle. Otherwise a round crown covers the top of its trunk.
// (x, y) is the crown centre and r its size.
void Tree(Sprite& s, const TilesetLook& l, double x, double y, double r)
{
    if (l.deadTrees) {
        int bx = int(x), by = int(y + r);
        s.Line(bx, by, bx, int(y - r + 1), Trunk);
        s.Line(bx, int(y), bx - 2, int(y - 2), Trunk);
        s.Line(bx, int(y + 1), bx + 2, int(y - 1), Trunk);
        s.Dot(bx - 2, int(y - 3), Trunk);
        s.Dot(bx + 3, int(y - 2), Trunk);
        return;
    }
    if (l.pines) {
        s.Rect(x - 0.5, y + r - 1, 1, 2, Trunk);
        s.Polygon({x, y - r - 0.8, x + r + 0.6, y + r - 0.2, x - r - 0.6, y + r - 0.2}, Crown);
        return;
    }
    s.Rect(x - 0.5, y + r - 1.5, 1, 2.5, Trunk);
    s.Disc(x, y, r, Crown);
}

void Wood(const Cell& c, bool dense)
{
    const TilesetLook& l = c.look;
    // The ground seed differs between sparse and dense woods.
    Ground(c, dense ? 8 : 7);
    Sprite s(CellSize, CellSize);
    if (dense) {
        Tree(s, l, 3.5, 4, 2.6);
        Tree(s, l, 8.5, 3.5, 2.6);
        Tree(s, l, 13, 5, 2.4);
        Tree(s, l, 5, 10, 2.8);
        Tree(s, l, 11, 11, 2.8);
    } else {
        Tree(s, l, 4.5, 4.5, 3.0);
        Tree(s, l, 11.5, 5, 3.0);
        Tree(s, l, 4, 11.5, 2.8);
        Tree(s, l, 11, 11.5, 3.0);
    }
    s.Render(c.p, c.ox, c.oy, TerrainMaterials(l), l.outline, l.flat, l.outlinedTerrain);
    // Without pines, every top crown pixel takes snow. With pines, the hash leaves some of them
    // bare.
    if (l.snowCaps && !l.pines)
        for (int y = 0; y < CellSize; ++y)
            for (int x = 0; x < CellSize; ++x)
                if (s.At(x, y) == Crown && s.At(x, y - 1) == 0)
                    c.Set(x, y, l.peak);
    if (l.snowCaps && l.pines)
        for (int y = 0; y < CellSize; ++y)
            for (int x = 0; x < CellSize; ++x)
                if (s.At(x, y) == Crown && s.At(x, y - 1) == 0 && Hash(x, y, 3) < 200)
                    c.Set(x, y, l.peak);
}

// A mountain whose base spans the bottom of a box of the given height; light on the left face.
void Mountain(Sprite& s, double top, double bottom, double left, double right, double peakX)
{
    // The left face uses RockLit and the right face RockShade, and the two meet at the bottom at
    // peakX + 0.8. The snow cap reaches 28% of the height below the peak. In SmallMountain's first
    // mountain, h = 10, so the cap is 2.8 deep.
    double h = bottom - top;
    // Shoulders part way down make a massif rather than a spike.
    s.Polygon(
        {left, bottom, left + (peakX - left) * 0.3, top + h * 0.5, peakX, top, peakX + 0.8, bottom},
        RockLit);
    s.Polygon({peakX, top, right - (right - peakX) * 0.25, top + h * 0.55, right, bottom,
               peakX + 0.8, bottom},
              RockShade);
    double capDepth = h * 0.28;
    s.Polygon({peakX - (peakX - left) * 0.3, top + capDepth, peakX, top,
               peakX + (right - peakX) * 0.32, top + capDepth, peakX + 0.4, top + capDepth * 0.7},
              Peak);
}

void SmallMountain(const Cell& c)
{
    Ground(c, 9);
    Sprite s(CellSize, CellSize);
    // The first mountain drawn is overwritten where the second, drawn after it, overlaps it.
    Mountain(s, 5, 15, 5, 16, 11);
    Mountain(s, 2, 15, 0, 12, 5.5);
    s.Render(c.p, c.ox, c.oy, TerrainMaterials(c.look), c.look.outline, c.look.flat,
             c.look.outlinedTerrain);
}

void TallMountain(Pixmap& p, const TilesetLook& l, int ox, int oy)
{
    // The mountain takes two cells. Ground is laid only in the lower cell, so the upper cell shows
    // nothing but the sprite on an otherwise untouched sheet.
    Ground(Cell{p, ox, oy + CellSize, l}, 10);
    Sprite s(CellSize, 2 * CellSize);
    Mountain(s, 14, 31, 5, 16, 11.5);
    Mountain(s, 7, 30, 0, 14, 6);
    s.Render(p, ox, oy, TerrainMaterials(l), l.outline, l.flat, l.outlinedTerrain);
}

void Plain(const Cell& c)
{
    Ground(c, 0);
}

void Eraser(const Cell& c)
{
    // The colours are fixed rather than taken from the look, and the shading is never flat.
    Sprite s(CellSize, CellSize);
    // A rubber block lying across the cell, its sleeve on the right.
    s.Polygon({1.5, 9.5, 7.5, 3.5, 11.5, 7.5, 5.5, 13.5}, 1);
    s.Polygon({7.5, 3.5, 10.5, 0.5, 14.5, 4.5, 11.5, 7.5}, 2);
    s.Render(c.p, c.ox, c.oy,
             {Ramp{}, MakeRamp(MakeRgb(236, 120, 150)), MakeRamp(MakeRgb(60, 110, 200))},
             MakeRgb(30, 20, 30), false);
    // Crumbs of what it rubbed out.
    c.Set(2, 14, MakeRgb(236, 120, 150));
    c.Set(4, 15, MakeRgb(236, 120, 150));
    c.Set(0, 12, MakeRgb(236, 120, 150));
}

} // namespace

void DrawGroundCell(Pixmap& p, int ox, int oy, const TilesetLook& look)
{
    Plain(Cell{p, ox, oy, look});
}

void DrawSeaCell(Pixmap& p, int ox, int oy, const TilesetLook& look)
{
    Sea(Cell{p, ox, oy, look});
}

Pixmap DrawTerrainSheet(int tileset)
{
    const TilesetLook& look = LookOf(tileset);
    Pixmap p(TerrainColumns * CellSize, TerrainRows * CellSize);
    // Each call maps an id to the cell drawer for that position on this sheet.
    auto cell = [&](int id) { return CellAt(p, id, look); };

    Plain(cell(0));
    // Roads and rivers: the variant ids with the sides they join.
    static const int roads[][2] = {{1, West | East},
                                   {31, North | South},
                                   {61, North | South | West | East},
                                   {151, North | South | East},
                                   {152, North | South | West},
                                   {181, South | West | East},
                                   {182, North | West | East},
                                   {121, South | East},
                                   {122, South | West},
                                   {211, North | East},
                                   {212, North | West},
                                   {75, East},
                                   {105, North}};
    for (const auto& r : roads)
        Road(cell(r[0]), r[1]);
    static const int rivers[][2] = {{3, West | East},
                                    {33, North | South},
                                    {63, North | South | West | East},
                                    {153, North | South | East},
                                    {154, North | South | West},
                                    {183, South | West | East},
                                    {184, North | West | East},
                                    {123, South | East},
                                    {124, South | West},
                                    {213, North | East},
                                    {214, North | West}};
    for (const auto& r : rivers)
        River(cell(r[0]), r[1]);
    // Bridges over a West–East and a North–South river, then river mouths entering from each of
    // the four sides.
    Bridge(cell(2), true);
    Bridge(cell(32), false);
    RiverMouth(cell(4), East);
    RiverMouth(cell(34), West);
    RiverMouth(cell(64), South);
    RiverMouth(cell(94), North);

    static const int pipes[][2] = {{16, West | East},   {46, North | South}, {77, North | East},
                                   {107, North | West}, {17, South | East},  {47, South | West},
                                   {106, West},         {76, East},          {166, North},
                                   {136, South}};
    for (const auto& r : pipes)
        Pipe(cell(r[0]), r[1]);
    PipeSeam(cell(226), false);
    PipeSeam(cell(196), true);
    // Alignment 0 leaves only the scorched ground, 1 adds north–south stubs and 2 adds west–east
    // stubs.
    BrokenSeam(cell(167), 0);
    BrokenSeam(cell(197), 1);
    BrokenSeam(cell(227), 2);

    Reef(cell(30));
    Sea(cell(60));
    static const int enclosed[][2] = {{7, North | South | West | East},
                                      {127, South | West | East},
                                      {97, North | West | East},
                                      {67, North | South | East},
                                      {37, North | South | West}};
    for (const auto& e : enclosed)
        EnclosedSea(cell(e[0]), e[1]);

    // Shoals: id, land sides, shoal neighbours.
    static const int shoals[][3] = {{219, South | West | East, 0},
                                    {189, North | West | East, 0},
                                    {159, North | South | East, 0},
                                    {129, North | South | West, 0},
                                    {73, North | West, South | East},
                                    {71, North | West, South},
                                    {13, North | West, East},
                                    {11, North | West, 0},
                                    {72, North | East, South | West},
                                    {14, North | East, South},
                                    {74, North | East, West},
                                    {12, North | East, 0},
                                    {101, South | West, North | East},
                                    {103, South | West, North},
                                    {43, South | West, East},
                                    {41, South | West, 0},
                                    {102, South | East, North | West},
                                    {104, South | East, North},
                                    {44, South | East, West},
                                    {42, South | East, 0},
                                    {39, North, West | East},
                                    {131, North, West},
                                    {132, North, East},
                                    {99, North, 0},
                                    {40, South, West | East},
                                    {161, South, West},
                                    {162, South, East},
                                    {100, South, 0},
                                    {9, West, North | South},
                                    {191, West, North},
                                    {221, West, South},
                                    {69, West, 0},
                                    {10, East, North | South},
                                    {192, East, North},
                                    {222, East, South},
                                    {70, East, 0}};
    for (const auto& s : shoals)
        Shoal(cell(s[0]), s[1], s[2]);

    // Coast pieces: transparent overlays for plain sea. Diagonal bits follow the corner order
    // north-west, north-east, south-east, south-west.
    static const int coasts[][3] = {{96, 0, 1},
                                    {95, 0, 2},
                                    {65, 0, 4},
                                    {66, 0, 8},
                                    {125, West, 0},
                                    {155, North, 0},
                                    {126, East, 0},
                                    {156, South, 0},
                                    {5, North | West, 0},
                                    {6, North | East, 0},
                                    {35, South | West, 0},
                                    {36, South | East, 0}};
    for (const auto& k : coasts) {
        Cell c = cell(k[0]);
        // Coast cells draw only sand, so the rest of the cell keeps whatever the sheet pixel
        // already held.
        if (k[1] == (North | West) || k[1] == (North | East) || k[1] == (South | West) ||
            k[1] == (South | East)) {
            // Only the rounded inner corner: the two strips are pieces of their own.
            for (int y = 0; y < CellSize; ++y)
                for (int x = 0; x < CellSize; ++x)
                    if (InFillet(k[1], x, y, BeachWidth, FilletRadius))
                        c.Set(x, y, SandAt(look, x, y));
        } else {
            Shore(c, k[1], k[2]);
        }
    }

    Wood(cell(90), false);
    Wood(cell(195), true);
    SmallMountain(cell(150));
    // Placed at sheet column 0, row 6, so the mountain fills the cells with ids 180 and 210.
    TallMountain(p, look, 0, 6 * CellSize);
    Eraser(cell(120));
    return p;
}
