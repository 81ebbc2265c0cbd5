/*
 * Reports the first mismatch between two maps as readable text, for test assertions that compare a
 * loaded or rebuilt map with an expected one. Checks run in a fixed order: size, tileset, name,
 * author, description, then the cells column by column. The first mismatch wins, so an empty
 * string means the two maps agree on every checked field.
 */
#pragma once

#include "model/map.h"

#include <sstream>
#include <string>

// The first difference between two maps in size, tileset, texts or any cell
// of the three layers; empty when they are the same.
inline std::string MapDifference(const Map& a, const Map& b)
{
    std::ostringstream out;
    // Size is checked first and returns early, because the cell loop below walks only a's width
    // and height.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
        out << "size " << a.GetWidth() << "x" << a.GetHeight() << " against " << b.GetWidth() << "x"
            << b.GetHeight();
        return out.str();
    }
    if (a.GetTileset() != b.GetTileset())
        return "tileset " + std::to_string(a.GetTileset()) + " against " +
               std::to_string(b.GetTileset());
    if (a.GetName() != b.GetName())
        return "name '" + a.GetName() + "' against '" + b.GetName() + "'";
    if (a.GetAuthor() != b.GetAuthor())
        return "author '" + a.GetAuthor() + "' against '" + b.GetAuthor() + "'";
    if (a.GetDescription() != b.GetDescription())
        return "description '" + a.GetDescription() + "' against '" + b.GetDescription() + "'";
    for (int x = 0; x < a.GetWidth(); ++x) {
        for (int y = 0; y < a.GetHeight(); ++y) {
            // Within one cell, terrain is checked before display and display before unit, so a
            // cell that differs in several layers reports only its terrain.
            const char* layer = nullptr;
            int va = 0, vb = 0;
            if (a.GetTerrain(x, y) != b.GetTerrain(x, y)) {
                layer = "terrain";
                va = a.GetTerrain(x, y).GetValue(), vb = b.GetTerrain(x, y).GetValue();
            } else if (a.GetDisplay(x, y) != b.GetDisplay(x, y)) {
                layer = "display";
                va = a.GetDisplay(x, y).GetValue(), vb = b.GetDisplay(x, y).GetValue();
            } else if (a.GetUnit(x, y) != b.GetUnit(x, y)) {
                layer = "unit";
                va = a.GetUnit(x, y).GetValue(), vb = b.GetUnit(x, y).GetValue();
            }
            if (layer) {
                // For example, a terrain mismatch in column 2, row 5 reads "terrain at (2, 5): 1
                // against 3", giving the raw values of both maps.
                out << layer << " at (" << x << ", " << y << "): " << va << " against " << vb;
                return out.str();
            }
        }
    }
    return "";
}
