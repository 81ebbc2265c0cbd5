#pragma once

#include "edit/cell.h"
#include "edit/edit_tool.h"
#include "model/tile_id.h"

class EditTarget;

// The cell edits that the drawing tools and the document's callers (the
// window's commands, tssmap's scripts) share. A tool sees only its edit
// target, so they work on one; MapDocument offers each as a method of its
// own. Every cell goes through PlaceTile (PlaceTile itself is the Pencil's
// placement at one cell), so the repairs are the same wherever an edit comes
// from.

// The Pencil's placement at one cell (PlaceTile), then the same tile at the
// cell's images under the target's symmetry; part of the caller's undo step.
// With ctrl, the images take the counterpart of the variant the cell stepped
// to. True when the tile went into the cell itself.
bool PlaceWithImages(EditTarget& target, int x, int y, TileId tile, bool ctrl, bool shift);

// Under the target's symmetry, each of the following places its cells first
// and then the same tiles at their images (a cell of the edit's own is never
// placed again as an image), within the same undo step.

// The cells take the tile one after another, column by column, as one undo
// step (a Line, Square or Filled Square).
void PlaceCells(EditTarget& target, const CellSet& cells, TileId tile, bool ctrl, bool shift);

// A Line, Square or Filled Square from one cell to another as one undo step.
// The line runs from the middle of one cell to the middle of the other.
void PlaceShape(EditTarget& target, EditTool shape, Cell from, Cell to, TileId tile, bool ctrl,
                bool shift);

// The Paint Bucket at a cell, as one undo step.
void BucketFill(EditTarget& target, int x, int y, TileId tile);

// The Paint Bucket's fill without the undo step: every cell joined to (x, y)
// that holds the same terrain-layer id gets the tile, column by column.
void FillArea(EditTarget& target, int x, int y, TileId tile);
