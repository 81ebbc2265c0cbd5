#pragma once

#include <wx/stopwatch.h>

class Map;
struct MapPart;

// Map parts on the system clipboard, in this editor's own format (named by
// its version, so that only the same editor reads them back). Another running
// editor can paste what this one copied.
class MapClipboard
{
public:
    // Puts the cells of buffer on the clipboard and offers them to a clipboard
    // manager at once; false when the clipboard cannot be opened.
    bool Put(const Map& buffer);
    // Reads the map part on the clipboard into part. offered tells whether the
    // clipboard held one at all; false when it held none, or one that could not
    // be read.
    bool Get(MapPart& part, bool& offered);
    // Whether the clipboard offers a map part, for enabling the paste
    // commands: asked of the system at most about once a second, so that idle
    // time stays idle.
    bool HasMapPart();
    // Hands what this editor put on the clipboard to a clipboard manager,
    // where one runs, so that it outlives the editor.
    void KeepAfterExit();

private:
    bool available = false;
    bool known = false;
    wxStopWatch age;
};
