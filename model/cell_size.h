#pragma once

// The side of a map cell in pixels: every tile sprite is drawn on this grid
// (tall sprites reach one more cell up).
constexpr int CellSize = 16;
