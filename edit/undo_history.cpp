#include "edit/undo_history.h"

#include "model/editor_config.h"

#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct BlockRef
{
    const void* id;
    std::size_t bytes;
};

std::vector<BlockRef> BlocksOf(const Map& map)
{
    std::vector<BlockRef> blocks;
    map.ForEachBlock([&blocks](const void* id, std::size_t bytes) {
        blocks.push_back({id, bytes});
    });
    return blocks;
}

// The bytes of the snapshot's blocks that the newer map (the one taken after
// it, or the current map) does not hold in the same place; runs of slots that
// share a block count once.
std::size_t BytesApart(const std::vector<BlockRef>& snapshot, const std::vector<BlockRef>& newer)
{
    const bool sameShape = snapshot.size() == newer.size();
    std::size_t bytes = 0;
    const void* previous = nullptr;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        const void* id = snapshot[i].id;
        if (id != previous && !(sameShape && newer[i].id == id))
            bytes += snapshot[i].bytes;
        previous = id;
    }
    return bytes;
}

} // namespace

std::size_t UndoHistory::DefaultMemoryBudget()
{
    constexpr std::size_t cap = std::size_t(512) << 20;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return cap;
    return std::min(cap, static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize));
}

std::size_t UndoHistory::SnapshotBytes(const Map& current) const
{
    // Newest first, each against its neighbour towards the current map.
    std::size_t bytes = 0;
    std::vector<BlockRef> newer = BlocksOf(current);
    for (auto it = redoStack.rbegin(); it != redoStack.rend(); ++it) {
        std::vector<BlockRef> blocks = BlocksOf(*it);
        bytes += BytesApart(blocks, newer);
        newer = std::move(blocks);
    }
    newer = BlocksOf(current);
    for (auto it = undoStack.rbegin(); it != undoStack.rend(); ++it) {
        std::vector<BlockRef> blocks = BlocksOf(*it);
        bytes += BytesApart(blocks, newer);
        newer = std::move(blocks);
    }
    return bytes;
}

bool UndoHistory::PushUndo(const Map& current)
{
    redoStack.clear();
    // The bytes each snapshot holds apart from the next are fixed once the
    // next is taken, so a push compares one pair of maps, not all of them.
    if (apartFromNext.size() + 1 != undoStack.size() && !undoStack.empty()) {
        apartFromNext.clear();
        for (std::size_t i = 0; i + 1 < undoStack.size(); ++i)
            apartFromNext.push_back(BytesApart(BlocksOf(undoStack[i]), BlocksOf(undoStack[i + 1])));
    }
    if (!undoStack.empty())
        apartFromNext.push_back(BytesApart(BlocksOf(undoStack.back()), BlocksOf(current)));
    undoStack.push_back(current);
    if (undoStack.size() > static_cast<std::size_t>(TheEditorConfig().undoLimit)) {
        undoStack.pop_front();
        apartFromNext.pop_front();
    }
    std::size_t bytes = 0;
    for (const std::size_t apart : apartFromNext)
        bytes += apart;
    bool dropped = false;
    while (undoStack.size() > 1 && bytes > memoryBudget) {
        bytes -= apartFromNext.front();
        apartFromNext.pop_front();
        undoStack.pop_front();
        dropped = true;
    }
    return dropped;
}

bool UndoHistory::TakeUndo(Map& current)
{
    if (undoStack.empty())
        return false;
    redoStack.push_back(current);
    current = std::move(undoStack.back());
    undoStack.pop_back();
    if (!apartFromNext.empty())
        apartFromNext.pop_back();
    return true;
}

bool UndoHistory::TakeRedo(Map& current)
{
    if (redoStack.empty())
        return false;
    undoStack.push_back(current);
    current = std::move(redoStack.back());
    redoStack.pop_back();
    // The map that came back from redo is worked out at the next push.
    return true;
}

void UndoHistory::ClearHistory()
{
    undoStack.clear();
    redoStack.clear();
    apartFromNext.clear();
}

void UndoHistory::MarkAllModified()
{
    for (Map& snapshot : undoStack)
        snapshot.SetModified(true);
    for (Map& snapshot : redoStack)
        snapshot.SetModified(true);
}
