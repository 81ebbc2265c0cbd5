#pragma once

#include "model/tile_id.h"

#include <string>

// What a tile is called where the editor names it to the user (palette tips,
// the status bar): the kind's name, a property's or unit's army, and a unit's
// movement class. Empty for ids that are not tiles (NoUnit, invalid values).
std::string TileName(TileId tile);

// The name and the number, as the palette's tips show them: "City, Nerith (311)".
std::string TileNameAndNumber(TileId tile);

// The army an owner number stands for; empty outside 0..5.
std::string ArmyName(int owner);
