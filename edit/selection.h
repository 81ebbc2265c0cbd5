#pragma once

#include "edit/edit_target.h"
#include "edit/selection_buffer.h"
#include "model/map.h"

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

    // Copies an area into the buffer; the caller makes the selection active.
    void Make(EditTarget& target, int cellX, int cellY, int w, int h);
    // Selects the whole map (the caller switches to the Selection Tool).
    void SelectAll(EditTarget& target);
    // Commit drops a lifted selection; Remove clears an intact one's source
    // area. False without a selection.
    bool End(EditTarget& target, SelectionEnd how, bool shift);
    void Lift(EditTarget& target);
    void ClearSourceArea(EditTarget& target);
    // Stamps the buffer into the map at the selection's place.
    void Drop(EditTarget& target, bool shift);
    bool Flip(EditTarget& target, bool horizontally);
    void Rotate(EditTarget& target, bool clockwise);
    bool DeleteUnits(EditTarget& target);
    // A pasted part becomes a lifted selection with its top-left at the cell.
    void Paste(EditTarget& target, const MapPart& part, PasteKind kind, int cellX, int cellY);

    // Moving: the position the current move began from, and the new place.
    void BeginMove() { moveOriginX = x, moveOriginY = y; }
    void MoveBy(int cellsX, int cellsY);
    void MarkDrawnAtPosition() { previousX = x, previousY = y; }
    void SetIntact(bool value) { intact = value; }
    void SetActive(bool value) { active = value; }

    // Refreshes the selection's cells grown by a margin of cells.
    void Refresh(EditTarget& target, int margin) const;

private:
    bool active = false;
    bool intact = false;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int moveOriginX = 0, moveOriginY = 0;
    int previousX = 0, previousY = 0;
    Map buffer{1, 1};
};
