#pragma once

#include "model/map.h"

#include <cstddef>
#include <deque>

// Undo and redo as two stacks of whole-map snapshots, oldest first. The undo
// stack is bounded by the configured undo limit when a snapshot is pushed,
// and by a memory budget: the oldest snapshots go while the cells the
// snapshots hold apart from the current map take more than the budget (the
// newest snapshot always stays). Snapshots share storage with the map they
// were copied from until either changes (the layers copy on write), so a step
// costs little more than the cells it changes.
class UndoHistory
{
public:
    UndoHistory() : memoryBudget(DefaultMemoryBudget()) {}
    explicit UndoHistory(std::size_t memoryBudget) : memoryBudget(memoryBudget) {}

    // A quarter of the machine's memory, at most 512 MiB. A whole-map step on
    // a 10000 x 10000 map that leaves no layer of one tile holds 800 MB (two
    // layers of 4-byte cells) to 1.2 GB apart from the map after it; the map,
    // the newest snapshot and a step's own new copy are not counted, so with
    // one such older step more the peak would pass 3 GB. Smaller maps keep more:
    // 30 steps of a 1000 x 1000 map take at most 360 MB.
    static std::size_t DefaultMemoryBudget();

    // Records the map before a change; empties the redo stack. True when
    // older snapshots were dropped to stay within the memory budget.
    bool PushUndo(const Map& current);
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

    // The bytes of cells the snapshots hold that the current map does not
    // share with them. Blocks shared between neighbouring snapshots, or
    // between the columns of one layer, count once; a block shared in any
    // other way may count more than once, so this errs on the side of more.
    std::size_t SnapshotBytes(const Map& current) const;
    std::size_t GetMemoryBudget() const { return memoryBudget; }
    void SetMemoryBudget(std::size_t bytes) { memoryBudget = bytes; }

private:
    std::deque<Map> undoStack;
    std::deque<Map> redoStack;
    // For each undo snapshot but the newest, SnapshotBytes' share of it: the
    // bytes it holds apart from the snapshot after it. Rebuilt when its
    // length does not fit the stack.
    std::deque<std::size_t> apartFromNext;
    std::size_t memoryBudget;
};
