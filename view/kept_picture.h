#pragma once

#include "render/map_painter.h"

#include <wx/region.h>

#include <functional>
#include <vector>

class Selection;
class SpritePixels;
struct FootReach;

// The composed picture of an area of map pixels (the area in view), kept
// between paints so that a repaint or a scroll composes only what it lacks.
// It knows which of its parts are up to date; whatever changes the map or the
// floating selection marks the parts it touches stale. It needs no window:
// it composes in software from the map, the selection and the sprites.
class KeptPicture
{
public:
    explicit KeptPicture(const SpritePixels& sprites) : sprites(sprites) {}

    // Covers another area, keeping the up-to-date pixels both share.
    void Follow(const wxRect& area);
    // Keeps nothing of any area, its storage included.
    void Drop(const wxRect& area);
    void MarkStale(const wxRect& mapRect) { valid.Subtract(mapRect); }
    void MarkAllStale() { valid.Clear(); }
    // Tints what is composed from now on by this reach (the territory
    // overlay), or nothing for null; the caller marks stale what must change.
    void SetTerritory(const FootReach* reach) { territory = reach; }
    // Composes the stale parts of a rectangle (within the area): the map's
    // cells and the floating selection with its dotted frame.
    void ComposeMissing(const wxRect& mapRect, const Map& map, const Selection& selection);

    const PixelBuffer& GetPixels() const { return pixels; }
    // Map pixels composed since the count was last reset.
    long GetComposedArea() const { return composedArea; }
    void ResetComposedArea() { composedArea = 0; }

private:
    // Puts the outside colour where the map's cells will not cover a
    // rectangle: beyond the map, and under cells whose sprite has holes.
    void ClearUncovered(const wxRect& mapRect, const Map& map);

    const SpritePixels& sprites;
    PixelBuffer pixels;
    PixelBuffer spare; // the storage Follow moves the picture into
    wxRegion valid;    // map pixels
    // Which tiles cover their whole cell, for the tileset coveringTileset.
    std::vector<bool> covering;
    int coveringTileset = -1;
    long composedArea = 0;
    const FootReach* territory = nullptr;
};

// Draws the floating selection over a rectangle of map pixels into a target,
// its dotted frame's black pixels through `dot` (map pixels).
void ComposeSelection(TileTarget& target, const wxRect& mapRect, const Map& map,
                      const Selection& selection, const std::function<void(int, int)>& dot);
// Calls `dot` for each black pixel of the selection's dotted frame within a
// rectangle of map pixels.
void ForEachSelectionDot(const wxRect& mapRect, const Selection& selection,
                         const std::function<void(int, int)>& dot);
