/*
 * Draws the extra family's sheet for one tileset: single objects, then multi-cell structures, each
 * over freshly drawn ground or sea, and last snow caps where the look asks for them. A tile's id
 * gives its cell, 20 cells to a sheet row counting from 900. Drawings are made in material numbers
 * that ExtraMaterials turns into colour ramps for the look; structures are described in fractions
 * of their side, so one drawing serves both the full structure across its cells and the small
 * anchor tile.
 */
#include "looks.h"
#include "object_art.h"
#include "sprite.h"
#include "terrain_art.h"

#include <cmath>

namespace {

// Each value indexes the vector from ExtraMaterials, whose entries follow this order; index 0
// there is an empty ramp.
enum ExtraMaterial
{
    Stone = 1,
    StoneDark,
    Metal,
    Energy,
    Warning,
    Bags,
    Hole,
    Rust,
    Foam,
    Stripe,
    Leaf
};

// Only the Leaf ramp depends on the look, taken from its crown colours.
std::vector<Ramp> ExtraMaterials(const TilesetLook& l)
{
    return {
        Ramp{},
        MakeRamp(MakeRgb(196, 194, 186)),
        MakeRamp(MakeRgb(128, 126, 122)),
        MakeRamp(MakeRgb(150, 160, 176)),
        Ramp{MakeRgb(230, 255, 255), MakeRgb(150, 240, 250), MakeRgb(60, 200, 230),
             MakeRgb(30, 130, 170)},
        MakeRamp(MakeRgb(210, 60, 50)),
        MakeRamp(MakeRgb(196, 170, 110)),
        Ramp{MakeRgb(70, 62, 56), MakeRgb(56, 50, 46), MakeRgb(40, 36, 34), MakeRgb(26, 24, 22)},
        MakeRamp(MakeRgb(160, 96, 60)),
        Ramp{MakeRgb(255, 255, 255), MakeRgb(240, 248, 255), MakeRgb(210, 230, 245),
             MakeRgb(170, 200, 225)},
        MakeRamp(MakeRgb(236, 196, 40)),
        Ramp{l.crownLight, l.crownLight, l.crown, l.crownDark}};
}

// Coordinates in fractions of the drawing's side.
struct Scaled
{
    // Scales coordinates by k and then shifts them by ox, oy in pixels: with k = 48, a rectangle
    // at 0.12 starts at x = 5.76, and a width of 0.76 becomes 36.48.
    Sprite& s;
    double k;
    double ox = 0, oy = 0;

    void Rect(double x, double y, double w, double h, int m) const
    {
        s.Rect(x * k + ox, y * k + oy, w * k, h * k, m);
    }
    void Ellipse(double x, double y, double rx, double ry, int m) const
    {
        s.Ellipse(x * k + ox, y * k + oy, rx * k, ry * k, m);
    }
    // Takes the points by value, so the caller's list stays unscaled; even indices are x, odd ones
    // y.
    void Poly(std::vector<double> xy, int m) const
    {
        for (size_t i = 0; i < xy.size(); ++i)
            xy[i] = xy[i] * k + (i % 2 ? oy : ox);
        s.Polygon(xy, m);
    }
};

// Fills the w by h area in whole 16-pixel cells, so w and h need to be multiples of 16.
void Ground(Pixmap& p, int ox, int oy, int w, int h, const TilesetLook& l, bool water)
{
    TilesetLook look = l;
    if (l.outlinedTerrain) // one image serves both older looks: a ground between theirs
        look.ground = look.groundDark = look.groundLight =
            Mix(LookOf(4).ground, LookOf(5).ground, 0.5);
    for (int y = 0; y < h; y += 16)
        for (int x = 0; x < w; x += 16) {
            if (water)
                DrawSeaCell(p, ox + x, oy + y, look);
            else
                DrawGroundCell(p, ox + x, oy + y, look);
        }
}

// ---------------------------------------------------------------- structures, side 1.0

void Fortress(const Scaled& d) // 904: walls, corner towers, a domed keep
{
    d.Rect(0.12, 0.12, 0.76, 0.76, StoneDark);
    d.Rect(0.18, 0.18, 0.64, 0.64, Stone);
    for (double cx : {0.15, 0.85})
        for (double cy : {0.15, 0.85})
            d.Ellipse(cx, cy, 0.11, 0.11, StoneDark);
    d.Ellipse(0.5, 0.5, 0.2, 0.2, Metal);
    d.Rect(0.46, 0.16, 0.08, 0.12, Warning);
    d.Rect(0.42, 0.8, 0.16, 0.1, Hole);
}

void Cannon(const Scaled& d) // 924: a great gun on a round platform
{
    d.Ellipse(0.5, 0.55, 0.42, 0.38, StoneDark);
    d.Ellipse(0.5, 0.55, 0.32, 0.28, Stone);
    d.Ellipse(0.45, 0.52, 0.18, 0.16, Metal);
    d.Poly({0.5, 0.45, 0.95, 0.12, 0.99, 0.2, 0.56, 0.55}, Metal);
    d.Rect(0.4, 0.48, 0.1, 0.08, Warning);
}

void LaserRing(const Scaled& d) // 925: an emitter ring with a glowing core
{
    d.Ellipse(0.5, 0.55, 0.44, 0.36, StoneDark);
    d.Ellipse(0.5, 0.55, 0.34, 0.26, Energy);
    d.Ellipse(0.5, 0.55, 0.2, 0.14, Metal);
    d.Rect(0.44, 0.08, 0.12, 0.45, Metal);
    d.Ellipse(0.5, 0.1, 0.1, 0.08, Energy);
    for (double x : {0.1, 0.86})
        d.Rect(x, 0.5, 0.06, 0.1, Warning);
}

void LaunchPad(const Scaled& d) // 926: a striped pad, a missile in its gantry
{
    d.Rect(0.08, 0.2, 0.84, 0.7, StoneDark);
    d.Rect(0.14, 0.26, 0.72, 0.58, Stone);
    for (int i = 0; i < 4; ++i)
        d.Rect(0.14 + i * 0.2, 0.84, 0.1, 0.06, Stripe);
    d.Rect(0.62, 0.06, 0.08, 0.72, Metal);
    d.Rect(0.5, 0.2, 0.12, 0.04, Metal);
    d.Rect(0.5, 0.45, 0.12, 0.04, Metal);
    d.Rect(0.4, 0.16, 0.1, 0.6, Foam);
    d.Poly({0.4, 0.17, 0.45, 0.06, 0.5, 0.17}, Warning);
}

void Citadel(const Scaled& d) // 946: a great walled citadel with a keep
{
    d.Rect(0.06, 0.1, 0.88, 0.84, StoneDark);
    d.Rect(0.12, 0.16, 0.76, 0.72, Stone);
    for (double cx : {0.1, 0.9})
        for (double cy : {0.12, 0.9})
            d.Rect(cx - 0.08, cy - 0.08, 0.16, 0.16, StoneDark);
    d.Rect(0.32, 0.3, 0.36, 0.38, StoneDark);
    d.Rect(0.36, 0.34, 0.28, 0.3, Metal);
    d.Ellipse(0.5, 0.49, 0.08, 0.08, Energy);
    d.Rect(0.44, 0.84, 0.12, 0.1, Hole);
    d.Rect(0.2, 0.2, 0.06, 0.06, Warning);
    d.Rect(0.74, 0.2, 0.06, 0.06, Warning);
}

void PowerPlant(const Scaled& d) // 966: two cooling towers and a turbine hall
{
    d.Rect(0.06, 0.56, 0.88, 0.36, StoneDark);
    d.Rect(0.1, 0.6, 0.8, 0.28, Metal);
    for (double cx : {0.3, 0.7}) {
        // Each cooling tower is a trapezoid 0.4 wide at its foot and 0.26 at its top, with a dark
        // opening at the top.
        d.Poly({cx - 0.2, 0.66, cx - 0.13, 0.1, cx + 0.13, 0.1, cx + 0.2, 0.66}, Stone);
        d.Ellipse(cx, 0.11, 0.13, 0.05, Hole);
    }
    for (int i = 0; i < 5; ++i)
        d.Rect(0.14 + i * 0.15, 0.7, 0.08, 0.06, Energy);
    d.Rect(0.1, 0.86, 0.8, 0.03, Stripe);
}

void Crawler(const Scaled& d) // 986: a giant tracked fortress
{
    d.Rect(0.04, 0.66, 0.92, 0.26, Hole);
    for (int i = 0; i < 8; ++i)
        d.Rect(0.08 + i * 0.11, 0.74, 0.06, 0.1, Metal);
    d.Rect(0.1, 0.36, 0.8, 0.3, Rust);
    d.Rect(0.24, 0.16, 0.46, 0.22, Rust);
    d.Rect(0.7, 0.22, 0.28, 0.06, Metal);
    d.Rect(0.7, 0.3, 0.28, 0.05, Metal);
    d.Rect(0.36, 0.2, 0.1, 0.06, Energy);
    d.Rect(0.14, 0.44, 0.72, 0.04, Stripe);
}

void Spire(const Scaled& d) // 1026: a tall spire on a stepped base, fed by four pylons
{
    // Four pylons, at x 0.1 or 0.9 and y 0.12 or 0.56, each with a beam reaching to about (0.5,
    // 0.3) at the spire.
    for (double x : {0.1, 0.9})
        for (double y : {0.12, 0.56}) {
            d.Poly({x - 0.005, y, 0.5, 0.3, 0.5, 0.32, x + 0.005, y + 0.02}, Energy);
            d.Rect(x - 0.05, y - 0.06, 0.1, 0.18, Metal);
            d.Rect(x - 0.03, y - 0.08, 0.06, 0.04, Energy);
        }
    d.Rect(0.08, 0.68, 0.84, 0.26, StoneDark);
    d.Rect(0.18, 0.52, 0.64, 0.2, Stone);
    d.Poly({0.34, 0.54, 0.44, 0.04, 0.56, 0.04, 0.66, 0.54}, Metal);
    d.Rect(0.46, 0.12, 0.08, 0.36, Energy);
    d.Ellipse(0.5, 0.06, 0.07, 0.05, Energy);
    d.Rect(0.42, 0.84, 0.16, 0.1, Hole);
}

void SeaFort(const Scaled& d) // 1046: a platform on legs over the sea
{
    // Four legs, two on each side, each standing in a ring of foam on the water.
    for (double x : {0.12, 0.8})
        for (double y : {0.66, 0.8}) {
            d.Ellipse(x + 0.04, y + 0.12, 0.08, 0.03, Foam);
            d.Rect(x, y, 0.08, 0.12, Rust);
        }
    d.Rect(0.06, 0.2, 0.88, 0.5, StoneDark);
    d.Rect(0.1, 0.24, 0.8, 0.42, Metal);
    d.Ellipse(0.32, 0.44, 0.15, 0.12, Stone);
    d.Ellipse(0.32, 0.44, 0.09, 0.07, Stripe);
    d.Ellipse(0.32, 0.44, 0.05, 0.04, Stone);
    d.Rect(0.56, 0.08, 0.26, 0.3, Stone);
    d.Rect(0.6, 0.14, 0.18, 0.04, Energy);
    d.Rect(0.6, 0.24, 0.18, 0.04, Energy);
    d.Rect(0.67, 0.0, 0.04, 0.1, Metal);
    d.Rect(0.12, 0.6, 0.76, 0.03, Stripe);
    d.Rect(0.56, 0.44, 0.3, 0.1, Warning);
    d.Rect(0.16, 0.86, 0.68, 0.05, Rust); // a catwalk between the legs, a boat at it
    d.Ellipse(0.5, 0.93, 0.12, 0.04, Stone);
}

using StructureDraw = void (*)(const Scaled&);

// anchor and origin are tile ids: origin is the top-left piece of a size by size block; tallAnchor
// makes the anchor a 16 by 32 drawing; onWater puts sea under the structure instead of ground.
struct Structure
{
    int anchor, origin, size;
    StructureDraw draw;
    bool tallAnchor, onWater;
};

// E.g. Fortress: origin 940 is column 0, row 2, so its 3 by 3 block holds 940 to 942, 960 to 962
// and 980 to 982, and its anchor 904 is column 4, row 0. Only LaserRing and Spire have tall
// anchors.
const Structure structures[] = {
    {904, 940, 3, Fortress, false, false},  {924, 943, 3, Cannon, false, false},
    {925, 1000, 3, LaserRing, true, false}, {926, 1003, 3, LaunchPad, false, false},
    {946, 907, 4, Citadel, false, false},   {966, 987, 4, PowerPlant, false, false},
    {986, 991, 4, Crawler, false, false},   {1026, 911, 4, Spire, true, false},
    {1046, 995, 4, SeaFort, false, true},
};

// Pixel position of an id's cell: 925 gives (5 * 16, 1 * 16) = (80, 16); 1046 gives (96, 112).
void CellOf(int id, int& x, int& y)
{
    x = ((id - 900) % 20) * 16;
    y = ((id - 900) / 20) * 16;
}

void DrawStructure(Pixmap& sheet, const TilesetLook& l, const Structure& st)
{
    int side = st.size * 16;
    int ox, oy;
    CellOf(st.origin, ox, oy);
    Ground(sheet, ox, oy, side, side, l, st.onWater);
    Sprite s(side, side);
    // The full drawing uses the structure's whole side: 48 pixels for size 3, 64 for size 4.
    st.draw(Scaled{s, double(side)});
    s.Render(sheet, ox, oy, ExtraMaterials(l), l.outline, l.flat);

    // The anchor: the whole object drawn small; tall anchors stretch upward into the cell above.
    int ax, ay;
    CellOf(st.anchor, ax, ay);
    Ground(sheet, ax, ay, 16, 16, l, st.onWater);
    // Ground is laid only under the anchor cell itself; the upper half of a tall anchor is
    // rendered into the cell above, which gets no ground here.
    if (st.tallAnchor) {
        Sprite icon(16, 32);
        // LaserRing's tall anchor is drawn by hand here, with its ring in the lower half; the
        // other branch draws Spire's, the only other tall anchor.
        if (st.draw == LaserRing) {
            // k = 16 with oy = 16 puts the ring's fractions into the lower 16 by 16 half of the
            // 32-pixel sprite.
            Scaled base{icon, 16.0, 0, 16};
            base.Ellipse(0.5, 0.6, 0.44, 0.34, StoneDark);
            base.Ellipse(0.5, 0.6, 0.3, 0.2, Energy);
            icon.Rect(6, 4, 4, 24, Metal);
            icon.Rect(7, 6, 2, 18, Energy);
            icon.Ellipse(8, 4, 3, 2.5, Energy);
        } else {
            icon.Rect(1, 25, 14, 5, StoneDark);
            icon.Rect(3, 21, 10, 5, Stone);
            icon.Polygon({5, 22, 7, 2, 9, 2, 11, 22}, Metal);
            icon.Rect(7, 6, 2, 14, Energy);
            icon.Ellipse(8, 2.5, 1.5, 1.5, Energy);
        }
        icon.Render(sheet, ax, ay - 16, ExtraMaterials(l), l.outline, l.flat);
    } else {
        Sprite icon(16, 16);
        // k = 14 and a 1-pixel offset leave a 1-pixel margin on every side of the small copy.
        st.draw(Scaled{icon, 14.0, 1, 1});
        icon.Render(sheet, ax, ay, ExtraMaterials(l), l.outline, l.flat);
    }
}

void DrawSingles(Pixmap& sheet, const TilesetLook& l)
{
    // Grounds the id's cell and returns a blank sprite; the cell's position is looked up again
    // before rendering.
    auto single = [&](int id, int height) {
        int x, y;
        CellOf(id, x, y);
        Ground(sheet, x, y, 16, 16, l, false);
        return Sprite(16, height);
    };
    std::vector<Ramp> m = ExtraMaterials(l);
    int x, y;
    { // 900: a sandbag wall
        Sprite s = single(900, 16);
        // Row 0 is the bottom one, at y = 12, with three bags moved 1.6 to the right; rows 1 and
        // 2, each 2.6 pixels higher, hold four.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 4 - (row == 0); ++i)
                s.Ellipse(3 + i * 3.3 + (row == 0 ? 1.6 : 0), 12 - row * 2.6, 1.8, 1.3, Bags);
        CellOf(900, x, y);
        s.Render(sheet, x, y, m, l.outline, l.flat);
    }
    { // 901: a crater
        Sprite s = single(901, 16);
        s.Ellipse(8, 9, 6.5, 5, StoneDark);
        s.Ellipse(8, 9.5, 4.5, 3.3, Hole);
        CellOf(901, x, y);
        s.Render(sheet, x, y, m, l.outline, l.flat);
    }
    { // 902: ruins
        Sprite s = single(902, 16);
        s.Polygon({2, 14, 2, 5, 4, 3, 5, 7, 7, 6, 7, 14}, Stone);
        s.Polygon({9, 14, 9, 9, 11, 7, 12, 10, 14, 9, 14, 14}, StoneDark);
        s.Rect(4, 9, 2, 2, Hole);
        CellOf(902, x, y);
        s.Render(sheet, x, y, m, l.outline, l.flat);
    }
    { // 920: a fuel tank
        Sprite s = single(920, 16);
        s.Ellipse(8, 9, 6, 5, Metal);
        s.Rect(2, 8, 12, 2, Warning);
        s.Rect(11, 2, 2, 4, Metal);
        CellOf(920, x, y);
        s.Render(sheet, x, y, m, l.outline, l.flat);
    }
    { // 921: a radar dish
        Sprite s = single(921, 16);
        s.Rect(6, 10, 4, 4, StoneDark);
        s.Rect(7.5, 6, 1, 4, Metal);
        s.Polygon({2, 7, 5, 2, 13, 2, 14, 5, 8, 8}, Stone);
        s.Rect(8, 3, 2, 2, Energy);
        CellOf(921, x, y);
        s.Render(sheet, x, y, m, l.outline, l.flat);
    }
    { // 923, tall: a beacon mast on a stone foot
        // The mast is 32 pixels tall: only its own cell is grounded, and rendering starts 16
        // pixels higher, in the cell of 903.
        CellOf(923, x, y);
        Ground(sheet, x, y, 16, 16, l, false);
        Sprite s(16, 32);
        s.Rect(3, 24, 10, 6, StoneDark);
        s.Rect(5, 20, 6, 4, Stone);
        s.Polygon({6, 21, 7, 4, 9, 4, 10, 21}, Metal);
        s.Rect(7, 8, 2, 1, Warning);
        s.Rect(7, 13, 2, 1, Warning);
        s.Ellipse(8, 3, 2.5, 2, Energy);
        s.Render(sheet, x, y - 16, m, l.outline, l.flat);
    }
}

} // namespace

Pixmap DrawExtraSheet(int tileset)
{
    const TilesetLook& look = LookOf(tileset);
    // Singles and structures each ground their own cells only, so parts of the sheet that no tile
    // uses are not drawn on here.
    Pixmap sheet(ExtraColumns * 16, ExtraRows * 16);
    DrawSingles(sheet, look);
    for (const Structure& st : structures)
        DrawStructure(sheet, look, st);
    // Only pixels directly below an outline pixel are considered; y starts at 1 because the row
    // above is read.
    if (look.snowCaps) // snow on the tops of things, without changing their outline
        for (int y = 1; y < sheet.Height(); ++y)
            for (int x = 0; x < sheet.Width(); ++x)
                if (sheet.IsOpaque(x, y) && sheet.Get(x, y - 1) == look.outline &&
                    sheet.Get(x, y) != look.outline && Hash(x, y, 8) < 160)
                    sheet.Set(x, y, look.peak);
    return sheet;
}
