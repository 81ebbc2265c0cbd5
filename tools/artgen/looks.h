#pragma once

#include "sprite.h"

// The colours and small details of one tileset. Shapes never depend on these.
struct TilesetLook
{
    const char* name;
    Rgb ground, groundDark, groundLight, tuft;
    Rgb crownLight, crown, crownDark, trunk;
    Rgb rockLight, rock, rockDark, peak;
    Rgb sea, seaLight, seaDeep;
    Rgb shallow, shallowLight;
    Rgb sand, sandDark;
    Rgb asphalt, kerb, roadMark;
    Rgb river, riverLight, bank;
    Rgb pipeLight, pipe, pipeDark, pipeJoint;
    Rgb lot, lotDark;
    Rgb outline;
    bool flat;            // few shades, heavier outlines
    bool deadTrees;       // bare branches instead of crowns
    bool snowCaps;        // white on crowns and peaks
    bool pines;           // conical trees
    bool outlinedTerrain; // trees and mountains outlined (the older editions)
};

const TilesetLook& LookOf(int tileset);

constexpr int TilesetCount = 6;
constexpr int ArmyCount = 5;
constexpr int OwnerCount = 6; // the five armies and neutral

// An owner's ramp (highlight, light, base, shadow), its mark colour and the mark itself.
enum class Mark
{
    None,
    Dot,
    Bar,
    Diamond,
    Chevron,
    Cross
};

struct ArmyLook
{
    const char* name;
    Ramp ramp;
    Rgb markColour;
    Mark mark;
};

// flat selects the brighter, plainer ramps of the older look.
const ArmyLook& ArmyOf(int owner, bool flat);

// Draws the mark of an owner in a square of side 3 (small) or 5 at (x, y).
void DrawMark(Pixmap& p, int x, int y, Mark mark, int side, Rgb c);
