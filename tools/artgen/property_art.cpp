/*
 * Draws the property sheet, with one 16x32 slot for each property column and owner row. Each slot
 * has a 16x16 lot in its lower half, and a building sprite is rendered over the whole slot. Shape
 * builds the building as regions of PropertyMaterial numbers and records where the flag cloth
 * sits. PropertyMaterials turns each number into a shade ramp, taking the Army ramp from the
 * owner's look. DrawPropertySheet draws the lot first, then renders the sprite over it, then
 * paints the owner's mark onto the cloth, and finally adds snow if the look asks for it.
 */
#include "looks.h"
#include "object_art.h"
#include "sprite.h"

namespace {

// Each value indexes the vector from PropertyMaterials, and index 0 means empty, so the order here
// must match that list entry for entry.
enum PropertyMaterial
{
    Army = 1,
    Wall,
    Roof,
    Glass,
    Metal,
    Door,
    Pole,
    Concrete,
    Dome,
    Pit,
    Warhead,
    Water
};

struct PropertyShape
{
    // Sixteen wide and 32 tall, covering the lot cell and the cell above it.
    Sprite sprite{16, 32};
    // A flagX of -1 means no flag. The silo shape never calls Flag, so no mark is drawn for it.
    int flagX = -1, flagY = -1; // top-left of the flag cloth, if any
    bool bigFlag = false;
};

// The pole runs one pixel left of the cloth and is side + 3 tall. The cloth is a square of side 5
// for the big flag and 3 otherwise, the same size DrawMark later uses. Flag(p, 8, 0, true) puts
// the pole at x = 7 for rows 0 to 7 and the cloth at x 8 to 12, y 0 to 4.
void Flag(PropertyShape& s, int x, int y, bool big)
{
    int side = big ? 5 : 3;
    s.sprite.Rect(x - 1, y, 1, side + 3, Pole);
    s.sprite.Rect(x, y, side, side, Army);
    s.flagX = x, s.flagY = y, s.bigFlag = big;
}

// Both bounds are inclusive. Windows(s, 5, 10, 11, 21, 5, 4) puts dots at x 5 and 10 on rows 11,
// 15 and 19, six windows in all.
void Windows(Sprite& s, int x0, int x1, int y0, int y1, int stepX, int stepY)
{
    for (int y = y0; y <= y1; y += stepY)
        for (int x = x0; x <= x1; x += stepX)
            s.Dot(x, y, Glass);
}

// Later calls overwrite earlier ones cell by cell, so the order of the steps sets which part shows
// in front. Any column past 5 draws the lab, and the silo ignores the column.
PropertyShape Shape(int column, bool silo)
{
    PropertyShape p;
    Sprite& s = p.sprite;
    if (silo) {
        // A launch pit: a concrete ring round an open hatch, the nose of a missile in it.
        s.Ellipse(8, 24, 7, 5, Concrete);
        s.Ellipse(8, 24, 4.5, 3, Pit);
        s.Rect(6, 13, 4, 11, Warhead);
        s.Polygon({5.9, 13.2, 8, 8.5, 10.1, 13.2}, Army);
        s.Rect(2, 23, 1, 1, Metal);
        s.Rect(13, 23, 1, 1, Metal);
        return p;
    }
    switch (column) {
    case 0: // HQ: the tallest, a keep with wings, the big flag on top
        s.Rect(1, 18, 14, 11, Wall);
        s.Rect(1, 16, 14, 2, Army);
        s.Rect(4, 9, 8, 20, Wall);
        s.Rect(3, 7, 10, 2, Army);
        s.Rect(6.5, 24, 3, 5, Door);
        Windows(s, 5, 10, 11, 21, 5, 4);
        Windows(s, 2, 13, 20, 24, 11, 4);
        s.Rect(4, 5, 2, 2, Army);
        s.Rect(10, 5, 2, 2, Army);
        Flag(p, 8, 0, true);
        break;
    case 1: // City: two houses
        s.Rect(1, 21, 7, 8, Wall);
        s.Polygon({0.6, 21.2, 4.5, 16.5, 8.4, 21.2}, Army);
        s.Rect(8, 15, 7, 14, Wall);
        s.Polygon({7.6, 15.2, 11.5, 10.5, 15.4, 15.2}, Army);
        Windows(s, 10, 13, 17, 25, 3, 4);
        s.Rect(3, 25, 2, 4, Door);
        s.Dot(6, 23, Glass);
        Flag(p, 5, 8, false);
        break;
    case 2: // Base: a factory with a saw-tooth roof and a chimney
        s.Rect(1, 19, 14, 10, Wall);
        for (int k = 0; k < 3; ++k) {
            double x = 1 + k * 4.5;
            s.Polygon({x, 19.2, x + 4.5, 15.5, x + 4.5, 19.2}, Army);
        }
        s.Rect(11, 5, 3, 11, Metal);
        s.Rect(11, 7, 3, 1, Army);
        s.Rect(11, 10, 3, 1, Army);
        s.Rect(3, 23, 5, 6, Door);
        // With y0 equal to y1 and a step of 1, this is a single row of windows at x 10 and 13.
        Windows(s, 10, 13, 22, 22, 3, 1);
        Flag(p, 3, 8, false);
        break;
    case 3: // Airport: a hangar, a control tower and a runway mark
        s.Ellipse(7, 23, 6, 7, Army);
        // The erase clears rows 23 and below, leaving only the upper half of the ellipse as the
        // hangar's arched roof above the wall.
        s.Erase(0, 23, 16, 9);
        s.Rect(1, 23, 12, 6, Wall);
        s.Rect(3, 24, 8, 5, Door);
        s.Rect(12, 12, 3, 17, Wall);
        s.Rect(11, 9, 5, 3, Glass);
        s.Rect(11, 8, 5, 1, Army);
        Windows(s, 13, 13, 16, 24, 1, 4);
        Flag(p, 3, 10, false);
        break;
    case 4: // Port: a shed on the quay and a crane over the water
        s.Rect(1, 22, 7, 6, Wall);
        s.Rect(1, 20, 7, 2, Army);
        s.Rect(3, 24, 3, 4, Door);
        s.Rect(10, 7, 2, 21, Army);
        s.Rect(3, 6, 12, 2, Army);
        s.Rect(4, 8, 1, 6, Pole);
        s.Rect(3, 14, 3, 1, Metal);
        s.Rect(12, 8, 3, 3, Metal);
        s.Rect(1, 29, 14, 2, Water);
        Flag(p, 2, 13, false);
        break;
    case 5: // Tower: a lattice mast with a dish
        s.Polygon({6.2, 27, 7.6, 3, 8.4, 3, 9.8, 27}, Metal);
        for (int y = 6; y < 26; y += 4)
            s.Rect(7, y, 2, 1, Army);
        s.Rect(7.5, 1, 1, 2, Pole);
        s.Disc(11.5, 9.5, 2.5, Dome);
        s.Dot(11, 9, Army);
        s.Rect(1, 23, 14, 6, Wall);
        s.Rect(1, 21, 14, 2, Army);
        s.Rect(6.5, 25, 3, 4, Door);
        Windows(s, 3, 12, 25, 25, 9, 1);
        Flag(p, 3, 13, false);
        break;
    default: // Lab: a dome on a low block
        s.Ellipse(8, 20, 6, 6, Dome);
        // As with the hangar, only the upper half of the ellipse is kept as the dome.
        s.Erase(0, 20, 16, 12);
        s.Rect(1, 20, 14, 9, Wall);
        s.Rect(1, 20, 14, 2, Army);
        s.Rect(7, 13, 2, 1, Army);
        s.Rect(6.5, 24, 3, 5, Door);
        Windows(s, 3, 12, 24, 24, 9, 1);
        s.Rect(7.5, 10, 1, 4, Pole);
        Flag(p, 12, 8, false);
        break;
    }
    return p;
}

std::vector<Ramp> PropertyMaterials(const TilesetLook& l, const ArmyLook& army)
{
    // The wall colour has a lighter base for flat looks and is then mixed with the army's base
    // shade at weight 0.3, so walls take a little of the owner's colour.
    Rgb wall = Mix(l.flat ? MakeRgb(232, 224, 200) : MakeRgb(222, 212, 190), army.ramp[2], 0.3);
    // Entries in PropertyMaterial order, from empty (0) through Army (1) to Water (12). Glass has
    // a ramp of its own instead of one from MakeRamp.
    return {Ramp{},
            army.ramp,
            MakeRamp(wall),
            MakeRamp(MakeRgb(90, 90, 100)),
            Ramp{MakeRgb(200, 236, 255), MakeRgb(170, 220, 250), MakeRgb(120, 180, 230),
                 MakeRgb(70, 120, 170)},
            MakeRamp(MakeRgb(150, 156, 166)),
            MakeRamp(MakeRgb(84, 64, 52)),
            MakeRamp(MakeRgb(70, 72, 80)),
            MakeRamp(MakeRgb(176, 174, 168)),
            MakeRamp(MakeRgb(236, 240, 244)),
            MakeRamp(MakeRgb(40, 40, 46)),
            MakeRamp(MakeRgb(232, 232, 226)),
            MakeRamp(l.sea)};
}

// The lot is 16x16 with a dark right column and bottom row, plus dark specks chosen by Hash.
// Because the seed depends on the column, each property kind gets its own speck pattern.
void DrawLot(Pixmap& p, int ox, int oy, const TilesetLook& l, int column)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Rgb c = l.lot;
            if (x == 15 || y == 15 || Hash(x, y, 21 + column) < 18)
                c = l.lotDark;
            p.Set(ox + x, oy + y, c);
        }
    // For the airport, pairs of white pixels at x 1–2, 4–5, 7–8, 10–11 and 13–14 on row 14 of the
    // lot.
    if (column == 3)
        for (int x = 1; x < 15; x += 3) // runway mark
            p.Set(ox + x, oy + 14, MakeRgb(250, 250, 250)),
                p.Set(ox + x + 1, oy + 14, MakeRgb(250, 250, 250));
}

} // namespace

Pixmap DrawPropertySheet(int tileset)
{
    const TilesetLook& look = LookOf(tileset);
    Pixmap sheet(PropertyColumns * 16, PropertyRows * 16);
    for (int owner = 0; owner < OwnerCount; ++owner) {
        const ArmyLook& army = ArmyOf(owner, look.flat);
        for (int column = 0; column < PropertyColumns; ++column) {
            // Owner 5 shows a launch pit in the HQ column instead of the keep.
            bool silo = owner == 5 && column == 0;
            // Each owner takes a 32-pixel band of rows. The lot goes in the lower 16 rows, and the
            // sprite starts at the top of the band.
            int ox = column * 16, oy = owner * 32;
            // The lot is drawn first so the building, rendered next, covers it.
            DrawLot(sheet, ox, oy + 16, look, column);
            PropertyShape shape = Shape(column, silo);
            shape.sprite.Render(sheet, ox, oy, PropertyMaterials(look, army), look.outline,
                                look.flat);
            // The mark is drawn after rendering so it lies over the Army-coloured cloth.
            if (shape.flagX >= 0)
                DrawMark(sheet, ox + shape.flagX, oy + shape.flagY, army.mark,
                         shape.bigFlag ? 5 : 3, army.markColour);
            // Snow replaces top-edge Army or Roof pixels, meaning those with an empty cell above.
            // The hash leaves some of them uncovered.
            if (look.snowCaps)
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 16; ++x) {
                        int m = shape.sprite.At(x, y);
                        if ((m == Army || m == Roof) && shape.sprite.At(x, y - 1) == 0 &&
                            Hash(x, y, 4) < 200)
                            sheet.Set(ox + x, oy + y, look.peak);
                    }
        }
    }
    return sheet;
}
