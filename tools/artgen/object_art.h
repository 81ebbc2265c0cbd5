#pragma once

#include "pixmap.h"

constexpr int PropertyColumns = 7;
constexpr int PropertyRows = 12;
constexpr int UnitColumns = 13;
constexpr int UnitRows = 10;
constexpr int ExtraColumns = 19;
constexpr int ExtraRows = 8;

// Property sheet: column c (HQ, City, Base, Airport, Port, Tower, Lab; the missile silo in the
// neutral row), owner r on rows 2r (upper half) and 2r + 1 (lower half, on its lot).
Pixmap DrawPropertySheet(int tileset);

// Unit sheet: army a on rows 2a (slots 0..12) and 2a + 1 (slots 20..32). flat: the older look.
Pixmap DrawUnitSheet(bool flat);

// Extra sheet: id n at column (n - 900) mod 20, row (n - 900) div 20.
Pixmap DrawExtraSheet(int tileset);

// Cursor sheet: pointers and the cell, 3x3 and 4x4 frames. style 0: tilesets 0..3, 1: first
// edition, 2: second edition.
Pixmap DrawCursorSheet(int style);
