#pragma once

#include "model/map.h"

#include <deque>

// Undo and redo as two stacks of whole-map snapshots, oldest first. The undo
// stack is bounded by the configured undo limit when a snapshot is pushed.
// Snapshots share storage with the map they were copied from until either
// changes (the layers copy on write), so a step costs little.
class UndoHistory
{
public:
    // Records the map before a change; empties the redo stack.
    void PushUndo(const Map& current);
    // Swap the current map with the newest snapshot of one stack, pushing the
    // current map onto the other. False (nothing changes) when it is empty.
    bool TakeUndo(Map& current);
    bool TakeRedo(Map& current);
    void ClearHistory();
    // After a save, every snapshot counts as differing from the file.
    void MarkAllModified();

    bool CanUndo() const { return !undoStack.empty(); }
    bool CanRedo() const { return !redoStack.empty(); }
    const std::deque<Map>& GetUndoStack() const { return undoStack; }
    const std::deque<Map>& GetRedoStack() const { return redoStack; }

private:
    std::deque<Map> undoStack;
    std::deque<Map> redoStack;
};
