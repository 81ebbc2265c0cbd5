#pragma once

#include "core/edit/recording_target.h"
#include "edit/map_part_block.h"
#include "edit/selection.h"
#include "edit/selection_buffer.h"
#include "model/map.h"

#include <string>

// Takes bytes as they would come from the clipboard: the first byte chooses
// the paste kind, the cell the part lands on and the flips and turns it takes;
// the rest is the block. A block that decodes is pasted into a small map,
// transformed and dropped. Checks what holds for any input: a decoded part has
// a cell for each place, the map keeps its size, and the pasted buffer encodes
// to a block that decodes to the same cells. Returns the first broken promise,
// or an empty string. Shared by the fuzz target and the test that replays its
// corpus.
inline std::string CheckMapPartPaste(const std::string& bytes)
{
    if (bytes.empty())
        return "";
    const auto control = static_cast<unsigned char>(bytes[0]);
    MapPart part;
    if (!DecodeMapPart(reinterpret_cast<const unsigned char*>(bytes.data()) + 1, bytes.size() - 1,
                       part))
        return "";
    if (part.width <= 0 || part.height <= 0 || !part.kept || part.kept->GetWidth() != part.width ||
        part.kept->GetHeight() != part.height)
        return "a decoded part whose cells do not fill its size";

    const auto kind = static_cast<PasteKind>(control % 3);
    Map start(12, 10);
    start.Fill(Tiles::Plain);
    RecordingTarget target(start);
    Selection selection;
    selection.Paste(target, part, kind, (control >> 2) % 16 - 3, (control >> 4) % 14 - 3);
    if (control & 0x40)
        selection.Flip(target, (control & 0x01) != 0);
    if (control & 0x80)
        selection.Rotate(target, (control & 0x02) != 0);
    const Map buffer = selection.GetBuffer();
    selection.End(target, SelectionEnd::Commit, (control & 0x20) != 0);
    if (target.map.GetWidth() != 12 || target.map.GetHeight() != 10)
        return "dropping a part changed the map's size";

    const MapPartBlock block = EncodeMapPart(buffer);
    MapPart again;
    if (!DecodeMapPart(block.data(), block.size(), again))
        return "an encoded buffer does not decode";
    if (!again.kept || again.width != buffer.GetWidth() || again.height != buffer.GetHeight())
        return "an encoded buffer decodes to another size";
    for (int x = 0; x < buffer.GetWidth(); ++x) {
        for (int y = 0; y < buffer.GetHeight(); ++y) {
            const Map& cells = *again.kept;
            if (cells.GetTerrain(x, y) != buffer.GetTerrain(x, y) ||
                cells.GetDisplay(x, y) != buffer.GetDisplay(x, y) ||
                cells.GetUnit(x, y) != buffer.GetUnit(x, y))
                return "an encoded buffer decodes to other cells";
        }
    }
    return "";
}
