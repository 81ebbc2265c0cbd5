#pragma once

#include "edit/drawing_tools.h"
#include "edit/gesture.h"
#include "model/cell_size.h"

#include <benchmark/benchmark.h>

// Pencil presses on cells spread over a map of side cells, alternating two
// tiles: each takes an undo snapshot and places its first cell.
template <typename Target> void RunPencilPresses(benchmark::State& state, Target& target, int side)
{
    Gesture gesture;
    PencilTool pencil;
    int turn = 0;
    for (auto _ : state) {
        PointerEvent event;
        event.x = CellSize * ((turn * 37) % side) + 4;
        event.y = CellSize * ((turn * 53) % side) + 4;
        event.leftDown = true;
        event.tile = turn++ % 2 ? Tiles::Wood : Tiles::Road;
        gesture.dragging = true;
        pencil.Press(target, gesture, event);
        pencil.Drag(target, gesture, event);
    }
}
