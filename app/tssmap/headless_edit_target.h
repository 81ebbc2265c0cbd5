#pragma once

#include "edit/edit_target.h"

// Lets the editing operations work on a map with no view: nothing to refresh,
// preview or ring, and no undo history to keep.
class HeadlessEditTarget : public EditTarget
{
public:
    explicit HeadlessEditTarget(Map& map) : map(map) {}

    Map& GetMap() override { return map; }
    void PushUndo() override {}
    void RefreshMapArea(int, int, int, int) override {}
    void Bell() override {}
    void RepaintNow() override {}
    void DrawPreviewTiles(const std::vector<Cell>&, TileId) override {}
    void DrawMarquee(int, int, int, int) override {}

private:
    Map& map;
};
