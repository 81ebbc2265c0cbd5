#include "looks.h"
#include "object_art.h"
#include "sprite.h"

namespace {

enum UnitMaterial
{
    Body = 1,
    BodyDark,
    Metal,
    Tread,
    Glass,
    Skin,
    Rotor,
    Foam,
    Missile
};

struct UnitShape
{
    Sprite sprite{16, 16};
    int markX = -1, markY = -1; // top-left of the 3x3 mark
};

void Wheel(Sprite& s, double x, double y)
{
    s.Disc(x, y, 1.8, Tread);
    s.Dot(int(x), int(y), Metal);
}

void Track(Sprite& s, double x0, double x1, double y)
{
    s.Ellipse((x0 + x1) / 2, y, (x1 - x0) / 2, 2.0, Tread);
    for (double x = x0 + 1.5; x < x1 - 1; x += 2.5)
        s.Dot(int(x), int(y), Metal);
}

void Soldier(Sprite& s, int gear)
{
    s.Rect(5, 12, 2, 3, BodyDark); // legs
    s.Rect(8, 12, 2, 3, BodyDark);
    s.Rect(4, 7, 6, 5, Body); // torso
    s.Disc(7, 5, 2.2, Skin);  // face
    s.Rect(5, 2, 5, 2, Body); // helmet
    s.Rect(4, 3, 7, 1, Body);
    if (gear == 0) { // rifle
        s.Rect(8, 8, 6, 1, Metal);
        s.Dot(10, 9, Metal);
    } else if (gear == 1) { // launcher tube on the shoulder, pack on the back
        s.Rect(3, 5, 11, 2, Metal);
        s.Rect(13, 4, 2, 4, Metal);
        s.Rect(2, 8, 2, 4, BodyDark);
    } else { // tanks on the back, a long nozzle
        s.Rect(1, 6, 3, 6, Missile);
        s.Rect(9, 9, 5, 1, Metal);
        s.Rect(13, 8, 2, 3, Metal);
        s.Rect(10, 2, 1, 2, Metal); // antenna
        s.Dot(10, 1, Metal);
    }
}

UnitShape Shape(int slot)
{
    UnitShape u;
    Sprite& s = u.sprite;
    switch (slot) {
    case 0: // rifleman
        Soldier(s, 0);
        u.markX = 5, u.markY = 8;
        break;
    case 20: // heavy infantry with a launcher
        Soldier(s, 1);
        u.markX = 5, u.markY = 8;
        break;
    case 12: // specialist with tanks and a nozzle
        Soldier(s, 2);
        u.markX = 5, u.markY = 8;
        break;
    case 1: // scout car: light, wheeled, a small gun
        s.Polygon({2, 11, 3, 8, 9, 8, 13, 10, 14, 11.5, 14, 12.5, 2, 12.5}, Body);
        s.Rect(6, 6, 3, 2, Glass);
        s.Rect(8, 5, 5, 1, Metal);
        Wheel(s, 4.5, 12.5);
        Wheel(s, 11.5, 12.5);
        u.markX = 9, u.markY = 9;
        break;
    case 2: // light tank
        Track(s, 2, 14, 12);
        s.Rect(3, 8, 10, 3, Body);
        s.Rect(5, 6, 5, 2, BodyDark);
        s.Rect(10, 6, 4, 1, Metal);
        u.markX = 4, u.markY = 8;
        break;
    case 3: // heavy tank: larger hull and turret, long gun
        Track(s, 1, 13, 12);
        s.Rect(2, 7, 11, 4, Body);
        s.Rect(3, 4, 7, 3, BodyDark);
        s.Rect(10, 5, 5, 1, Metal);
        s.Rect(14, 4, 1, 3, Metal);
        u.markX = 4, u.markY = 8;
        break;
    case 4: // artillery: tracked, a long barrel raised high
        Track(s, 2, 13, 12);
        s.Rect(3, 8, 9, 3, Body);
        s.Rect(4, 6, 5, 2, BodyDark);
        s.Line(8, 6, 14, 1, Metal);
        s.Line(8, 7, 14, 2, Metal);
        u.markX = 5, u.markY = 8;
        break;
    case 9: // giant tank: two long guns, a tall hull
        Track(s, 1, 13, 12.5);
        s.Rect(1, 6, 12, 5, Body);
        s.Rect(3, 3, 7, 3, BodyDark);
        s.Rect(10, 3, 5, 1, Metal);
        s.Rect(10, 5, 5, 1, Metal);
        u.markX = 3, u.markY = 7;
        break;
    case 10: // radar car: three axles and a dish
        s.Rect(1, 8, 13, 4, Body);
        s.Rect(10, 6, 4, 2, Glass);
        Wheel(s, 3, 12.5);
        Wheel(s, 7, 12.5);
        Wheel(s, 11, 12.5);
        s.Ellipse(5, 4, 3.5, 1.5, Rotor);
        s.Rect(5, 5, 1, 3, Metal);
        u.markX = 6, u.markY = 8;
        break;
    case 21: // carrier truck: boxy, no gun
        s.Rect(1, 5, 9, 7, Body);
        s.Rect(10, 7, 4, 5, BodyDark);
        s.Rect(11, 8, 2, 2, Glass);
        Wheel(s, 3.5, 12.5);
        Wheel(s, 11.5, 12.5);
        u.markX = 4, u.markY = 7;
        break;
    case 22: // rocket truck: a rack of tubes raised at the back
        s.Rect(1, 9, 13, 3, Body);
        s.Rect(10, 6, 4, 3, BodyDark);
        s.Rect(11, 7, 2, 1, Glass);
        s.Polygon({1, 9, 6, 3, 9, 5, 4, 9}, Metal);
        s.Line(3, 7, 7, 4, Missile);
        Wheel(s, 3.5, 12.5);
        Wheel(s, 11.5, 12.5);
        u.markX = 5, u.markY = 9;
        break;
    case 23: // anti-air: tracked, twin barrels pointing up
        Track(s, 2, 14, 12);
        s.Rect(3, 8, 10, 3, Body);
        s.Rect(5, 5, 5, 3, BodyDark);
        s.Line(9, 5, 13, 1, Metal);
        s.Line(10, 6, 14, 2, Metal);
        u.markX = 4, u.markY = 8;
        break;
    case 24: // missile truck: one big missile on a long bed
        s.Rect(1, 9, 13, 3, Body);
        s.Rect(11, 6, 3, 3, BodyDark);
        s.Rect(12, 7, 1, 1, Glass);
        s.Rect(2, 6, 8, 2, Missile);
        s.Polygon({10, 6, 12, 7, 10, 8}, Body);
        Wheel(s, 3, 12.5);
        Wheel(s, 7, 12.5);
        Wheel(s, 12, 12.5);
        u.markX = 5, u.markY = 9;
        break;
    case 5: // transport helicopter: fat body, long rotor
        s.Rect(1, 2, 14, 1, Rotor);
        s.Rect(7, 3, 1, 2, Metal);
        s.Ellipse(8, 8, 5, 3, Body);
        s.Rect(1, 7, 4, 2, Body);
        s.Rect(1, 5, 1, 3, Body);
        s.Rect(10, 6, 2, 2, Glass);
        s.Rect(5, 12, 7, 1, Metal);
        u.markX = 6, u.markY = 7;
        break;
    case 6: // attack helicopter: slim, a gun pod under the nose
        s.Rect(2, 3, 12, 1, Rotor);
        s.Rect(8, 4, 1, 2, Metal);
        s.Polygon({1, 8, 6, 6, 12, 6, 14, 8.5, 12, 10, 6, 10, 1, 9}, Body);
        s.Rect(1, 6, 1, 3, Body);
        s.Rect(11, 7, 2, 1, Glass);
        s.Rect(10, 10, 4, 1, Metal);
        s.Rect(5, 11, 5, 1, Metal);
        u.markX = 6, u.markY = 7;
        break;
    case 25: // fighter: swept wings, a sharp nose
        s.Polygon({1, 7, 12, 6.5, 15, 8, 12, 9.5, 1, 9}, Body);
        s.Polygon({5, 7, 8, 7, 4, 1, 2, 1}, BodyDark);
        s.Polygon({5, 9, 8, 9, 4, 15, 2, 15}, BodyDark);
        s.Rect(9, 7, 2, 1, Glass);
        u.markX = -1;
        break;
    case 26: // bomber: long straight wings, a fat body, engines
        s.Ellipse(8, 8, 6.5, 2.3, Body);
        s.Polygon({6, 7, 10, 7, 9, 1, 7, 1}, BodyDark);
        s.Polygon({6, 9, 10, 9, 9, 15, 7, 15}, BodyDark);
        s.Rect(9, 3, 2, 1, Metal);
        s.Rect(9, 12, 2, 1, Metal);
        s.Rect(1, 5, 2, 6, BodyDark);
        s.Rect(12, 7, 2, 1, Glass);
        u.markX = 4, u.markY = 7;
        break;
    case 31: // flying wing
        s.Polygon({1, 3, 14, 8, 1, 13, 4, 8}, Body);
        s.Polygon({6, 7, 11, 8, 6, 9}, BodyDark);
        s.Rect(10, 8, 2, 1, Glass);
        u.markX = 3, u.markY = 7;
        break;
    case 32: // propeller plane: straight wings, a spinning disc at the nose
        s.Rect(2, 7, 11, 3, Body);
        s.Rect(6, 2, 3, 12, BodyDark);
        s.Rect(1, 5, 2, 6, BodyDark);
        s.Rect(13, 4, 1, 9, Rotor);
        s.Rect(9, 7, 2, 1, Glass);
        u.markX = -1;
        break;
    case 7: // battleship: long hull, two turrets, tall bridge
        s.Polygon({1, 10, 15, 10, 13, 13, 3, 13}, Body);
        s.Rect(6, 6, 4, 4, BodyDark);
        s.Rect(7, 3, 2, 3, Metal);
        s.Rect(2, 8, 3, 2, Metal);
        s.Rect(11, 8, 3, 2, Metal);
        s.Rect(4, 8, 2, 1, Metal);
        s.Rect(13, 8, 2, 1, Metal);
        s.Rect(2, 14, 12, 1, Foam);
        u.markX = 6, u.markY = 10;
        break;
    case 8: // landing craft: flat, square bow with a ramp
        s.Rect(1, 9, 12, 4, Body);
        s.Polygon({13, 9, 15, 10, 15, 13, 13, 13}, BodyDark);
        s.Rect(2, 6, 3, 3, BodyDark);
        s.Rect(3, 7, 1, 1, Glass);
        s.Rect(6, 8, 6, 1, Metal);
        s.Rect(1, 14, 14, 1, Foam);
        u.markX = 7, u.markY = 10;
        break;
    case 27: // cruiser: medium hull, radar mast, missile cells
        s.Polygon({1, 10, 15, 9, 13, 13, 2, 13}, Body);
        s.Rect(5, 6, 5, 3, BodyDark);
        s.Rect(7, 2, 1, 4, Metal);
        s.Rect(5, 3, 5, 1, Metal);
        s.Rect(11, 7, 2, 2, Missile);
        s.Rect(2, 8, 2, 1, Metal);
        s.Rect(2, 14, 12, 1, Foam);
        u.markX = 6, u.markY = 10;
        break;
    case 28: // submarine: low in the water, a conning tower
        s.Ellipse(8, 12, 7, 1.6, Body);
        s.Rect(6, 8, 3, 3, BodyDark);
        s.Rect(7, 6, 1, 2, Metal);
        s.Rect(1, 14, 14, 1, Foam);
        u.markX = -1;
        break;
    case 29: // gunboat: a small fast hull, one gun
        s.Polygon({3, 10, 15, 10, 13, 13, 4, 13}, Body);
        s.Rect(6, 7, 3, 3, BodyDark);
        s.Rect(7, 8, 1, 1, Glass);
        s.Rect(10, 8, 4, 1, Metal);
        s.Rect(3, 14, 11, 1, Foam);
        u.markX = 9, u.markY = 10;
        break;
    case 30: // carrier: a long flat deck, the island to one side
        s.Polygon({1, 9, 15, 9, 14, 13, 2, 13}, Body);
        s.Rect(9, 5, 3, 4, BodyDark);
        s.Rect(10, 3, 1, 2, Metal);
        s.Rect(2, 8, 6, 1, Metal);
        s.Rect(1, 14, 14, 1, Foam);
        u.markX = 4, u.markY = 10;
        break;
    default: // 11, the pipe runner: a cannon car riding a rail
        s.Rect(1, 13, 14, 1, Metal);
        s.Rect(2, 7, 11, 5, Body);
        s.Rect(4, 4, 6, 3, BodyDark);
        s.Rect(9, 4, 6, 1, Metal);
        Wheel(s, 4, 12.5);
        Wheel(s, 11, 12.5);
        u.markX = 6, u.markY = 8;
        break;
    }
    return u;
}

std::vector<Ramp> UnitMaterials(const ArmyLook& army, bool flat)
{
    Ramp dark = {army.ramp[1], army.ramp[2], army.ramp[3], Scale(army.ramp[3], 0.7)};
    if (army.mark == Mark::Cross) // the charcoal army's pale trim
        dark = flat ? Ramp{MakeRgb(208, 208, 184), MakeRgb(208, 208, 184), MakeRgb(208, 208, 184),
                           MakeRgb(144, 144, 120)}
                    : MakeRamp(MakeRgb(196, 196, 176));
    return {Ramp{},
            army.ramp,
            dark,
            MakeRamp(flat ? MakeRgb(176, 176, 176) : MakeRgb(160, 166, 176)),
            MakeRamp(flat ? MakeRgb(64, 64, 64) : MakeRgb(62, 64, 72)),
            Ramp{MakeRgb(220, 244, 255), MakeRgb(180, 226, 250), MakeRgb(110, 180, 230),
                 MakeRgb(60, 110, 160)},
            MakeRamp(MakeRgb(236, 188, 148)),
            MakeRamp(MakeRgb(200, 204, 210)),
            Ramp{MakeRgb(255, 255, 255), MakeRgb(255, 255, 255), MakeRgb(220, 240, 250),
                 MakeRgb(170, 210, 235)},
            MakeRamp(MakeRgb(236, 236, 230))};
}

} // namespace

Pixmap DrawUnitSheet(bool flat)
{
    Pixmap sheet(UnitColumns * 16, UnitRows * 16);
    Rgb outline = flat ? MakeRgb(0, 0, 0) : MakeRgb(24, 24, 30);
    for (int army = 0; army < ArmyCount; ++army) {
        const ArmyLook& look = ArmyOf(army, flat);
        std::vector<Ramp> materials = UnitMaterials(look, flat);
        for (int half = 0; half < 2; ++half)
            for (int column = 0; column < UnitColumns; ++column) {
                int slot = half * 20 + column;
                int ox = column * 16, oy = (army * 2 + half) * 16;
                UnitShape u = Shape(slot);
                u.sprite.Render(sheet, ox, oy, materials, outline, flat);
                if (u.markX >= 0)
                    DrawMark(sheet, ox + u.markX, oy + u.markY, look.mark, 3, look.markColour);
            }
    }
    return sheet;
}
