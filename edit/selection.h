#pragma once

#include "edit/edit_target.h"
#include "edit/selection_buffer.h"
#include "model/map.h"

class TilePlacer;

// How a selection ends: its floating content dropped into the map, its
// source area cleared (the content is gone), or simply forgotten (the map is
// left as it stands).
enum class SelectionEnd
{
    Commit,
    Remove,
    Forget
};

// The selection of the map view: a rectangle of cells whose content floats in
// a buffer above the map. It is intact while the map still holds the content;
// the first move or change lifts it (the source area is cleared), and it is
// dropped back into the map (stamped through PlaceTile) when committed.
class Selection
{
public:
    bool IsActive() const { return active; }
    bool IsIntact() const { return intact; }
    // A pasted part, whose drop places its images under the symmetry.
    bool IsPasted() const { return pasted; }
    int GetX() const { return x; }
    int GetY() const { return y; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetPreviousX() const { return previousX; }
    int GetPreviousY() const { return previousY; }
    const Map& GetBuffer() const { return buffer; }
    bool Contains(int cellX, int cellY) const
    {
        return active && cellX >= x && cellY >= y && cellX < x + width && cellY < y + height;
    }

    // An area becomes the selection, intact, its content copied into the buffer.
    void Make(EditTarget& target, int cellX, int cellY, int w, int h);
    // Selects the whole map (the caller switches to the Selection Tool).
    void SelectAll(EditTarget& target);
    // Commit drops a lifted selection; Remove clears an intact one's source
    // area. False without a selection.
    bool End(EditTarget& target, SelectionEnd how, bool shift);
    // Clears the source area of an intact selection, which then floats.
    void Lift(EditTarget& target);
    bool Flip(EditTarget& target, bool horizontally);
    void Rotate(EditTarget& target, bool clockwise);
    bool DeleteUnits(EditTarget& target);
    // A pasted part becomes a lifted selection with its top-left at the cell.
    // Each time it is dropped it is also stamped at its images under the
    // target's symmetry (a selection made from the map never is).
    void Paste(EditTarget& target, const MapPart& part, PasteKind kind, int cellX, int cellY);

    // A move starts where the selection stands. With copy, the content is
    // first stamped there, and the move leaves the source area alone.
    void StartMove(EditTarget& target, bool copy, bool shift);
    // Puts the selection the given cells away from where the move started;
    // an intact selection is lifted as soon as it leaves its place.
    void MoveBy(EditTarget& target, int cellsX, int cellsY);
    // Redraws the place the selection was last drawn at and the new one.
    void RefreshMoved(EditTarget& target);

    // Refreshes the selection's cells grown by a margin of cells.
    void Refresh(EditTarget& target, int margin) const;

private:
    void ClearSourceArea(EditTarget& target);
    // Stamps the buffer into the map at the selection's place.
    void Drop(EditTarget& target, bool shift);
    // Stamps the buffer, its cells placed where place(cell, tile) says.
    template <typename Place> void Stamp(Place place) const;
    // Stamps the buffer at the selection's place through the placer. True
    // when it passed over a cell whose ground would have gone in and out
    // again: the cell ends as it was, but the map counts as changed.
    bool StampInPlace(TilePlacer& placer, const Map& map, bool shift) const;

    bool active = false;
    bool intact = false;
    // The content came from a paste.
    bool pasted = false;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int moveOriginX = 0, moveOriginY = 0;
    int previousX = 0, previousY = 0;
    Map buffer{1, 1};
};
