#pragma once

#include "edit/cell.h"
#include "edit/symmetry.h"

class Map;

// What the editing operations reach of the document they edit: the map, the
// undo history, and a notice of the cells they changed. Whatever only the
// screen shows (previews, the marquee) is the gesture's own and never passes
// through here.
class EditTarget
{
public:
    virtual ~EditTarget() = default;

    virtual Map& GetMap() = 0;
    // Records the map before a change.
    virtual void PushUndo() = 0;
    // The cells of a rectangle changed (or the floating selection over them).
    virtual void CellsChanged(const CellRect& cells) = 0;
    // How the drawing tools and pastes repeat what they place; none unless
    // the target keeps a symmetry.
    virtual DrawingSymmetry GetSymmetry() const { return {}; }
};
