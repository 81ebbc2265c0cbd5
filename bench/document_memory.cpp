// Drives a document through whole-map steps so that its peak memory can be
// read with /usr/bin/time -v: `document_memory SIDE STEPS` resizes the new map
// to SIDE x SIDE, fills it twice, selects all, then takes STEPS more whole-map
// fills (each an undo step). With a third argument `mixed` each step is a
// fill with a road drawn across it, so no step's layers are of one tile.
#include "edit/map_document.h"
#include "model/editor_config.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

int main(int argc, char** argv)
{
    const int side = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 0;
    const bool mixed = argc > 3 && std::string(argv[3]) == "mixed";
    MapDocument document;
    document.Resize(side, side);
    document.Fill(Tiles::Sea);
    document.Fill(Tiles::Plain);
    document.SelectAll();
    document.EndSelection(SelectionEnd::Forget, false);
    for (int step = 0; step < steps; ++step) {
        if (!mixed) {
            document.Fill(step % 2 ? Tiles::Wood : Tiles::Sea);
            continue;
        }
        Map edited = document.GetMap();
        edited.Fill(step % 2 ? Tiles::Wood : Tiles::Sea);
        for (int x = 0; x < side; ++x)
            edited.SetTerrain(x, (x + step) % side, Tiles::Road, false);
        document.TakeOver(std::move(edited));
    }
    std::printf("%zu undo steps kept\n", document.GetHistory().GetUndoStack().size());
    return 0;
}
