#pragma once

#include "model/map.h"

// A map that shows every kind of tile: coasts and shoals, reefs, rivers with
// bridges and mouths, roads, pipes with seams, woods and mountains, the
// properties of every army, units of every slot and the third edition's
// extras and structures. Used for the documentation pictures, the look
// checks and the drawing benchmarks. With a size larger than the picture,
// the picture repeats.
Map MakeDemoMap(int width = 0, int height = 0);

// The demo map's cells, side by side cells, in a random but fixed order: a
// busier picture than the demo's own, like the random maps a peer program is
// measured on.
Map MakeShuffledDemoMap(int side);
