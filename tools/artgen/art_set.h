#pragma once

#include "pixmap.h"

#include <string>
#include <vector>

// Every sheet as the editor's thirty entries address them: family f in tileset t.
struct SheetSet
{
    Pixmap sheets[5][6];
};

SheetSet BuildSheets();

struct ArtFile
{
    std::string fileName; // relative to art/
    std::string text;
};

// Every file under art/, in a fixed order.
std::vector<ArtFile> BuildArtFiles(const SheetSet& sheets);
