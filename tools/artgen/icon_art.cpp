/*
 * Draws the editor's toolbar icons, the palette highlight frame, the window icon and the map-file
 * icon into Pixmaps, one function per picture. Each function starts from a blank Pixmap, where
 * every pixel is transparent, and paints it pixel by pixel. A later Set on the same pixel replaces
 * the earlier one, so the order of the drawing steps decides what lies on top. Page, TextLines and
 * Shade are shared by several icons. The window and map-file icons scale a 16-unit design to any
 * size through the factor k.
 */
#include "icon_art.h"

#include "sprite.h"

#include <cmath>

namespace {

constexpr int IconWidth = 16;
constexpr int IconHeight = 15;

const Rgb ink = MakeRgb(36, 40, 52);

// Picks colour number step of a ramp of steps colours from light to dark, with t = step / (steps -
// 1): step 0 is light, step steps - 1 is dark, and step 7 of 15 gives t = 0.5. A ramp of one step
// or less always gives light, which also avoids dividing by zero.
Rgb Shade(Rgb light, Rgb dark, int step, int steps)
{
    return Mix(light, dark, steps <= 1 ? 0.0 : double(step) / double(steps - 1));
}

// Draws a sheet w by h at (x0, y0), shaded from white at the top to pale blue at the bottom, with
// its top right corner folded over along a diagonal of size fold.
void Page(Pixmap& p, int x0, int y0, int w, int h, int fold)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Cuts the corner: with w = 11 and fold = 4, row 0 keeps x < 7, row 3 keeps x < 10,
            // and from row 4 on the whole width is kept.
            if (x >= w - fold + y)
                continue;
            // The last term outlines the pixel just inside the cut, so the diagonal gets a border
            // like the other sides.
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1 || x == w - fold + y - 1;
            Rgb c = edge ? MakeRgb(90, 96, 110)
                         : Shade(MakeRgb(255, 255, 255), MakeRgb(214, 222, 236), y, h);
            p.Set(x0 + x, y0 + y, c);
        }
    // The flap fills the lower left half of the fold square, from x = w - fold up to the diagonal,
    // over the sheet already drawn; the part beyond the diagonal stays transparent. With w = 11
    // and fold = 4 that is x = 7 on row 0, widening to x = 7..10 on row 3.
    for (int y = 0; y < fold; ++y) // the folded corner
        for (int x = w - fold; x <= w - fold + y && x < w; ++x)
            p.Set(x0 + x, y0 + y,
                  (x == w - fold + y || y == fold - 1 || x == w - fold) ? MakeRgb(90, 96, 110)
                                                                        : MakeRgb(196, 204, 220));
}

// Rows sit two pixels apart and odd rows are two pixels shorter, so w = 6 gives lines of 6, 4, 6
// and 4 pixels.
void TextLines(Pixmap& p, int x0, int y0, int w, int rows)
{
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < w - (r % 2) * 2; ++x)
            p.Set(x0 + x, y0 + r * 2, MakeRgb(150, 170, 200));
}

Pixmap New()
{
    Pixmap p(IconWidth, IconHeight);
    // The sheet spans x 2..12 and the full height; the spark sits on and beyond its right edge, so
    // it has to be drawn after the page.
    Page(p, 2, 0, 11, 15, 4);
    TextLines(p, 4, 5, 6, 4);
    // A small spark: something new.
    p.Set(13, 9, MakeRgb(255, 200, 40));
    p.Set(12, 10, MakeRgb(255, 200, 40));
    p.Set(13, 10, MakeRgb(255, 240, 160));
    p.Set(14, 10, MakeRgb(255, 200, 40));
    p.Set(13, 11, MakeRgb(255, 200, 40));
    return p;
}

Pixmap Open()
{
    Pixmap p(IconWidth, IconHeight);
    // Back of the folder with its tab, a sheet inside, the front flap tilted open.
    for (int y = 2; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            // Rows 2 and 3 keep only x 1..5, which forms the tab above the back of the folder.
            if (y < 4 && (x < 1 || x > 5))
                continue;
            // The top edge is row 2 over the tab and row 4 to the right of it.
            bool edge = x == 0 || x == 13 || y == 13 || (y == 2) || (y == 4 && x > 5);
            p.Set(x, y,
                  edge ? MakeRgb(140, 96, 20)
                       : Shade(MakeRgb(250, 210, 110), MakeRgb(214, 160, 50), y - 2, 12));
        }
    // The sheet is drawn after the back and before the flap, so the flap hides its lower rows.
    for (int y = 4; y < 10; ++y)
        for (int x = 3; x < 12; ++x)
            p.Set(x, y,
                  (x == 3 || x == 11 || y == 4) ? MakeRgb(120, 126, 140) : MakeRgb(250, 252, 255));
    for (int y = 7; y < 14; ++y)
        for (int x = 0; x < 16; ++x) {
            // Both sides move one pixel left every two rows: row 7 spans 3..15 and row 13 spans
            // 0..12, which tilts the flap.
            int left = 3 - (y - 7) / 2, right = 15 - (y - 7) / 2;
            if (x < left || x > right)
                continue;
            bool edge = x == left || x == right || y == 7 || y == 13;
            p.Set(x, y,
                  edge ? MakeRgb(150, 100, 20)
                       : Shade(MakeRgb(255, 230, 140), MakeRgb(232, 176, 60), y - 7, 7));
        }
    return p;
}

Pixmap Save()
{
    Pixmap p(IconWidth, IconHeight);
    for (int y = 0; y < 15; ++y)
        for (int x = 1; x < 15; ++x) {
            // Leaves the top right pixel transparent, clipping that corner of the body.
            if (x == 14 && y == 0)
                continue;
            bool edge = x == 1 || x == 14 || y == 0 || y == 14;
            p.Set(x, y,
                  edge ? MakeRgb(20, 40, 90)
                       : Shade(MakeRgb(80, 130, 220), MakeRgb(40, 80, 170), y, 15));
        }
    for (int y = 1; y < 7; ++y) // label
        for (int x = 3; x < 13; ++x)
            p.Set(x, y, y == 6 ? MakeRgb(180, 190, 210) : MakeRgb(250, 250, 252));
    // The red stripe on row 3 lies over the label drawn just before it.
    for (int x = 4; x < 12; x += 1)
        p.Set(x, 3, MakeRgb(200, 60, 60));
    // The shutter reaches row 14, so it replaces the body's bottom edge along x 4..11.
    for (int y = 9; y < 15; ++y) // shutter
        for (int x = 4; x < 12; ++x)
            p.Set(x, y,
                  (x == 4 || x == 11 || y == 9) ? MakeRgb(90, 96, 110) : MakeRgb(200, 206, 216));
    p.Set(9, 11, MakeRgb(40, 44, 56));
    p.Set(9, 12, MakeRgb(40, 44, 56));
    return p;
}

Pixmap Cut()
{
    Pixmap p(IconWidth, IconHeight);
    // Two blades crossing at the pivot, ring handles below.
    for (int i = 0; i < 8; ++i) {
        Rgb c = Shade(MakeRgb(236, 240, 246), MakeRgb(130, 136, 150), i, 8);
        // Each blade is a one-pixel diagonal with an ink pixel beside it. The blades start from
        // opposite top corners and cross near rows 3 and 4, where the later Set calls decide which
        // pixels show.
        p.Set(4 + i, i, c);
        p.Set(5 + i, i, ink);
        p.Set(11 - i, i, c);
        p.Set(10 - i, i, ink);
    }
    // Two dark pixels mark the pivot where the blades end.
    p.Set(7, 7, MakeRgb(40, 40, 40));
    p.Set(8, 7, MakeRgb(40, 40, 40));
    for (int k = 0; k < 2; ++k) {
        // Each handle is a ring around (4.5, 11) or (11.5, 11) made of pixels whose centre lies
        // 1.6 to 3.4 from it. Past 2.7 the ring is dark red, and inside that it is brighter above
        // the centre row than below.
        double cx = k ? 11.5 : 4.5, cy = 11;
        // Rows 7..14 hold the whole ring, which reaches from 7.6 to 14.4.
        for (int y = 7; y < 15; ++y)
            for (int x = 0; x < 16; ++x) {
                double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d < 3.4 && d >= 1.6)
                    p.Set(x, y,
                          d > 2.7 ? MakeRgb(120, 20, 20)
                                  : (y < 11 ? MakeRgb(236, 70, 60) : MakeRgb(196, 40, 36)));
            }
    }
    return p;
}

Pixmap Copy()
{
    Pixmap p(IconWidth, IconHeight);
    // The second sheet, offset by (5, 4), is drawn after the first and covers its lower right
    // part; each TextLines call follows its own page.
    Page(p, 0, 0, 10, 11, 3);
    TextLines(p, 2, 4, 5, 3);
    Page(p, 5, 4, 10, 11, 3);
    TextLines(p, 7, 8, 5, 3);
    return p;
}

Pixmap Paste()
{
    Pixmap p(IconWidth, IconHeight);
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 12; ++x) {
            bool edge = x == 1 || x == 11 || y == 1 || y == 14;
            // y / 3 turns rows 1..14 into steps 0..4, so the board darkens every three rows and
            // reaches the darkest shade from row 12.
            p.Set(x, y,
                  edge ? MakeRgb(96, 60, 24)
                       : Shade(MakeRgb(214, 160, 96), MakeRgb(170, 112, 56), y / 3, 5));
        }
    for (int x = 4; x < 9; ++x) { // the clip
        // The clip overlaps the board's top edge on row 1.
        p.Set(x, 0, MakeRgb(90, 96, 110));
        p.Set(x, 1, MakeRgb(180, 186, 196));
        p.Set(x, 2, MakeRgb(140, 146, 160));
    }
    // The sheet covers x 6..14 and y 5..14, lying over the right part of the board.
    Page(p, 6, 5, 9, 10, 3);
    TextLines(p, 8, 9, 4, 3);
    return p;
}

Pixmap Arrow(bool redo)
{
    Pixmap p(IconWidth, IconHeight);
    // A curved arrow: an arc from the right, turning back with the head on the left.
    for (int y = 0; y < IconHeight; ++y)
        for (int x = 0; x < IconWidth; ++x) {
            double cx = 8.5, cy = 9.5;
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // The arc is the part of a ring of radii 3.2 to 6.4 around (8.5, 9.5) whose pixel
            // centres lie above 11 and whose x is 5 or more, leaving the left end open for the
            // head.
            bool arc = d >= 3.2 && d < 6.4 && y + 0.5 < cy + 1.5 && x >= 5;
            if (!arc)
                continue;
            // band counts 0.8-wide rings outward. Filled pixels have band 0..3 and y / 3 at most
            // 3, so the shade index stays at 6 or below of the 8 steps.
            int band = int((d - 3.2) / 0.8);
            // The innermost and outermost rims form the dark outline.
            Rgb c = d < 3.7 || d >= 5.9
                        ? MakeRgb(20, 60, 30)
                        : Shade(MakeRgb(140, 230, 120), MakeRgb(40, 150, 60), band + (y / 3), 8);
            // Redo mirrors every column, x to 15 - x, so undo and redo share one drawing.
            p.Set(redo ? IconWidth - 1 - x : x, y, c);
        }
    // The head, pointing down-left.
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i <= j; ++i) {
            // The head is a right triangle on rows 4..10: its vertical side is on column 1, its
            // bottom row spans x 1..7, and its point is at (1, 4).
            int px = i + 1, py = 4 + j;
            bool edge = i == 0 || i == j || j == 6;
            Rgb c = edge ? MakeRgb(20, 60, 30)
                         : Shade(MakeRgb(150, 236, 130), MakeRgb(50, 160, 70), j, 7);
            // The head is mirrored the same way as the arc.
            p.Set(redo ? IconWidth - 1 - px : px, py, c);
        }
    return p;
}

Pixmap Pencil()
{
    Pixmap p(IconWidth, IconHeight);
    // A pencil lying from the top right to the bottom left, shaded across its width.
    for (int y = 0; y < IconHeight; ++y)
        for (int x = 0; x < IconWidth; ++x) {
            // u and v turn the grid by 45 degrees. u measures across the pencil from its centre
            // line x + y = 14, and v = x - y measures along it. Pixel (1, 13) has u = 0 and v =
            // -12, a point in the lead.
            double u = (x + 0.5 + (y + 0.5)) / 2.0 - 7.5; // across
            double v = ((x + 0.5) - (y + 0.5));           // along, tip at the low end
            // Keeps a band 4.6 units wide for v from -13 to 14.
            if (std::fabs(u) > 2.3 || v < -13 || v > 14)
                continue;
            // across runs from 0 on one side to 1 on the other and picks the shade within each
            // section.
            double across = (u + 2.3) / 4.6;
            Rgb c;
            // The sharpened end: its half-width grows from 0 at v = -13 to 2.45 at v = -9.5. Below
            // v = -11.5 it is dark lead; above that it is bare wood.
            if (v < -9.5) {
                if (std::fabs(u) > (v + 13.0) * 0.7)
                    continue;
                c = v < -11.5
                        ? MakeRgb(40, 40, 44)
                        : Shade(MakeRgb(250, 226, 190), MakeRgb(190, 150, 100), int(across * 8), 9);
            } else if (v > 10.5) {
                // From v = 10.5 on the pencil is the pink eraser, with the grey band of v
                // 8.5..10.5 below it.
                c = Shade(MakeRgb(255, 170, 180), MakeRgb(200, 90, 110), int(across * 9), 10);
            } else if (v > 8.5) {
                c = Shade(MakeRgb(230, 232, 240), MakeRgb(130, 134, 150), int(across * 9), 10);
            } else {
                // The body shade depends mostly on across and a little on v. t stays below 0.98,
                // so int(t * 40) never passes the last of the 41 steps.
                double t = across * 0.8 + (v + 9.5) / 20.0 * 0.2;
                c = Shade(MakeRgb(255, 226, 90), MakeRgb(196, 130, 20), int(t * 40), 41);
            }
            // The outer 0.4 units on each side are pulled 70% toward ink, which outlines the
            // pencil.
            if (std::fabs(u) > 1.9)
                c = Mix(c, ink, 0.7);
            p.Set(x, y, c);
        }
    return p;
}

Pixmap LineIcon()
{
    Pixmap p(IconWidth, IconHeight);
    // Two parallel lines one pixel apart, dark then light, form the stroke. The 2 by 2 ink squares
    // drawn after them cap both ends and cover the lines' end pixels.
    p.DrawLine(2, 12, 13, 2, MakeRgb(30, 60, 140));
    p.DrawLine(3, 12, 14, 2, MakeRgb(110, 160, 240));
    p.FillRect(1, 12, 2, 2, ink);
    p.FillRect(13, 1, 2, 2, ink);
    return p;
}

Pixmap SquareIcon(bool filled)
{
    Pixmap p(IconWidth, IconHeight);
    for (int y = 2; y < 13; ++y)
        for (int x = 2; x < 14; ++x) {
            // The outer ring is ink and the ring inside it light blue; edge is tested first, so
            // the corners stay ink.
            bool edge = x == 2 || x == 13 || y == 2 || y == 12;
            bool inner = x == 3 || x == 12 || y == 3 || y == 11;
            // Filled interiors get light diagonal streaks where x + y is a multiple of 5, over a
            // lighter top (rows 4..6) and a darker bottom. Empty squares keep their interior
            // transparent.
            if (edge)
                p.Set(x, y, ink);
            else if (inner)
                p.Set(x, y, MakeRgb(110, 160, 240));
            else if (filled)
                p.Set(x, y,
                      (x + y) % 5 == 0 ? MakeRgb(150, 200, 255)
                                       : (y < 7 ? MakeRgb(70, 130, 230) : MakeRgb(40, 96, 200)));
        }
    // The pixel at (4, 4) becomes a dark dot on the empty square and a highlight on the filled
    // one.
    if (!filled)
        p.FillRect(4, 4, 1, 1, MakeRgb(30, 60, 140));
    else
        p.Set(4, 4, MakeRgb(150, 200, 255));
    return p;
}

Pixmap Bucket()
{
    Pixmap p(IconWidth, IconHeight);
    // A pail tipped to the right, paint pouring from its mouth into a puddle.
    Sprite s(IconWidth, IconHeight);
    s.Polygon({1, 8, 7, 2.5, 12.5, 7.5, 6.5, 13}, 1);
    s.Polygon({7, 3.2, 12, 7.6, 10.6, 9, 5.8, 4.6}, 2);
    s.Rect(11, 8, 2, 4, 2);
    s.Ellipse(11, 12.6, 4, 1.6, 2);
    s.Line(2, 6, 4, 2, 3);
    s.Line(4, 2, 7, 1, 3);
    // Render receives an empty ramp first, then the grey, red and dark ramps, in the order of the
    // tags 1, 2 and 3 used above.
    s.Render(p, 0, 0,
             {Ramp{}, MakeRamp(MakeRgb(176, 184, 200)), MakeRamp(MakeRgb(220, 40, 60)),
              MakeRamp(MakeRgb(70, 74, 86))},
             ink, false);
    return p;
}

Pixmap Selection()
{
    Pixmap p(IconWidth, IconHeight);
    for (int y = 1; y < 14; ++y)
        for (int x = 1; x < 15; ++x) {
            bool edge = x == 1 || x == 14 || y == 1 || y == 13;
            if (!edge)
                continue;
            // The colour flips every two steps of x + y, giving two-pixel dashes: (1, 1) and (2,
            // 1) are black, while (3, 1) and (4, 1) are white.
            p.Set(x, y, ((x + y) / 2) % 2 ? MakeRgb(0, 0, 0) : MakeRgb(255, 255, 255));
        }
    return p;
}

} // namespace

std::vector<ToolbarIcon> DrawToolbarIcons()
{
    // The colour counts and characters per pixel are literals here. Nothing in this file counts
    // the colours of the pictures, so these numbers do not follow a change to a drawing.
    return {{"tool_new", 29, 1, New()},
            {"tool_open", 36, 1, Open()},
            {"tool_save", 21, 1, Save()},
            {"tool_cut", 25, 1, Cut()},
            {"tool_copy", 23, 1, Copy()},
            {"tool_paste", 25, 1, Paste()},
            {"tool_undo", 37, 1, Arrow(false)},
            {"tool_redo", 37, 1, Arrow(true)},
            {"tool_pencil", 89, 1, Pencil()},
            {"tool_line", 4, 1, LineIcon()},
            {"tool_square", 4, 1, SquareIcon(false)},
            {"tool_filled_square", 6, 1, SquareIcon(true)},
            {"tool_paint_bucket", 128, 2, Bucket()},
            {"tool_selection", 3, 1, Selection()}};
}

Pixmap DrawPaletteHighlight()
{
    // A warm bevelled ring: bright toward the top left, deep toward the bottom right, so the
    // chosen tile sits in a lit frame.
    Pixmap p(23, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 23; ++x) {
            // d is the distance to the nearest border: 0 on the outer ring and 11 at the centre.
            int d = std::min(std::min(x, y), std::min(22 - x, 22 - y));
            double light = 1.0 - (x + y) / 44.0;
            // The outer ring is dark brown. Rings 1..3 run from orange toward yellow, getting only
            // two thirds of the way at ring 3, and everything from ring 4 inward is pale cream.
            Rgb base =
                d == 0
                    ? MakeRgb(120, 60, 0)
                    : (d >= 4 ? MakeRgb(255, 250, 220)
                              : Mix(MakeRgb(255, 150, 20), MakeRgb(255, 236, 120), (d - 1) / 3.0));
            // light falls from 1 at the top left to 0 at the bottom right and is cut into 16
            // steps. The colour runs from 80% of base at step 0 to base at step 16, so (0, 0)
            // keeps base and (22, 22) is base scaled by 0.8.
            int step = int(light * 16);
            p.Set(x, y, Mix(Scale(base, 0.8), base, step / 16.0));
        }
    return p;
}

Pixmap DrawWindowIcon(int size)
{
    // An island on a tile of sea, a road across it and a flag planted on it.
    Pixmap p(size, size);
    // k is pixels per icon unit, and u and v place each pixel centre on the 16-unit design; size
    // 32 gives k = 2.
    double k = size / 16.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double u = (x + 0.5) / k, v = (y + 0.5) / k;
            // Pixels within 1.2 units of two sides at once stay transparent, which rounds the
            // corners.
            bool cornerCut = (u < 1.2 || u > 14.8) && (v < 1.2 || v > 14.8);
            if (cornerCut)
                continue;
            // The frame is half a unit plus one pixel wide: at size 16 only columns 0 and 15, at
            // size 32 two pixels on each side.
            bool edge = u < 0.5 + 0.5 / k * 2 || v < 1.0 / k + 0.5 || u > 15.5 - 1.0 / k ||
                        v > 15.5 - 1.0 / k;
            Rgb c = edge ? MakeRgb(20, 40, 80) : MakeRgb(56, 120, 206);
            // island reaches 1 on an ellipse of radii 6 and 5 units around (7.5, 8.5). Beyond 0.82
            // is a sand rim, and inside it is grass.
            double island = std::hypot((u - 7.5) / 6.0, (v - 8.5) / 5.0);
            if (!edge && island < 1.0)
                c = island > 0.82 ? MakeRgb(232, 214, 150) : MakeRgb(118, 184, 78);
            // The road is a band about 1.8 units high around v = 10.5, kept to the grass.
            if (!edge && island < 0.82 && std::fabs(v - 10.5) < 0.9)
                c = MakeRgb(112, 112, 116);
            // Light wave pixels on every seventh diagonal appear only from size 32 up, where k >=
            // 2.
            if (!edge && ((x + y) % 7 == 0) && island >= 1.0 && k >= 2)
                c = MakeRgb(120, 176, 236);
            p.Set(x, y, c);
        }
    // The flag.
    Sprite s(size, size);
    // The pole is at least one pixel wide at any size.
    s.Rect(6 * k, 2 * k, std::max(1.0, k * 0.8), 7 * k, 2);
    s.Polygon({6.8 * k, 2 * k, 12 * k, 3.6 * k, 6.8 * k, 5.4 * k}, 1);
    s.Render(p, 0, 0, {Ramp{}, MakeRamp(MakeRgb(210, 40, 50)), MakeRamp(MakeRgb(90, 70, 50))},
             MakeRgb(20, 20, 26), size < 32);
    return p;
}

Pixmap DrawMapFileIcon(int size)
{
    // The sheet, its top right corner folded down, in icon units of a 16-pixel grid.
    Pixmap p(size, size);
    const double k = size / 16.0;
    const double line = 1.0 / k; // one pixel, in icon units
    // The sheet covers units 2.5..13.5 by 0.5..15.5. At size 16 that is columns 2..13, with column
    // 2 as the left border.
    const double left = 2.5, right = 13.5, top = 0.5, bottom = 15.5, fold = 4.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / k, v = (y + 0.5) / k;
            if (u < left || u > right || v < top || v > bottom)
                continue;
            // diagonal is the signed offset from the fold line, which runs from (9.5, 0.5) to
            // (13.5, 4.5). Pixels past the line are cut, and those within 1.5 pixels of it are
            // drawn as border.
            const double diagonal = (u - (right - fold)) - (v - top); // > 0 beyond the fold
            if (diagonal > 0)
                continue;
            const bool edge = u < left + line || u > right - line || v < top + line ||
                              v > bottom - line || diagonal > -line * 1.5;
            p.Set(x, y,
                  edge ? MakeRgb(90, 96, 110)
                       : Shade(MakeRgb(255, 255, 255), MakeRgb(214, 222, 236), y, size));
        }
    for (int y = 0; y < size; ++y) // the folded-down flap
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / k, v = (y + 0.5) / k;
            const double du = u - (right - fold), dv = v - top;
            // Keeps the triangle of the corner square below the fold line, between its left side
            // at u = 9.5 and its bottom at v = 4.5, drawn over the sheet.
            if (du < 0 || dv > fold || du > dv)
                continue;
            const bool edge = du < line || dv > fold - line || dv - du < line * 1.5;
            p.Set(x, y, edge ? MakeRgb(90, 96, 110) : MakeRgb(196, 204, 220));
        }
    // The map: a tile of sea framed dark, an island with a road and a flag, as on the window
    // icon.
    const double mapLeft = 4.0, mapRight = 12.0, mapTop = 6.0, mapBottom = 14.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / k, v = (y + 0.5) / k;
            if (u < mapLeft || u > mapRight || v < mapTop || v > mapBottom)
                continue;
            const bool edge = u < mapLeft + line || u > mapRight - line || v < mapTop + line ||
                              v > mapBottom - line;
            Rgb c = edge ? MakeRgb(20, 40, 80) : MakeRgb(56, 120, 206);
            // The island is an ellipse of radii 3.2 and 2.7 units around (8, 10.3), with a sand
            // rim beyond 0.75.
            const double island = std::hypot((u - 8.0) / 3.2, (v - 10.3) / 2.7);
            if (!edge && island < 1.0)
                c = island > 0.75 ? MakeRgb(232, 214, 150) : MakeRgb(118, 184, 78);
            // The road's half-height is half a unit or 0.6 pixel, whichever is larger: 0.6 units
            // at size 16 and 2 pixels at size 64.
            if (!edge && island < 0.75 && std::fabs(v - 11.2) < std::max(0.5, line * 0.6))
                c = MakeRgb(112, 112, 116);
            p.Set(x, y, c);
        }
    Sprite s(size, size);
    // The flag is a smaller copy of the window icon's flag, planted on the map's island.
    s.Rect(7 * k, 7 * k, std::max(1.0, k * 0.6), 3.6 * k, 2);
    s.Polygon({7.6 * k, 7 * k, 10.4 * k, 7.9 * k, 7.6 * k, 8.8 * k}, 1);
    s.Render(p, 0, 0, {Ramp{}, MakeRamp(MakeRgb(210, 40, 50)), MakeRamp(MakeRgb(90, 70, 50))},
             MakeRgb(20, 20, 26), size < 32, size >= 24);
    return p;
}
