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
    std::string fileName; // relative to art/, perhaps in a subfolder
    std::string text;     // the file's bytes
};

// The names the desktop knows the editor's icons by; the desktop entry, the file types and the
// package use the same.
constexpr const char* DesktopAppId = "io.github.tessarch.TSSMapEditor";
constexpr const char* MapFileIconName = "application-x-tessarch-map";
// The size the scalable application icon is drawn at, in pixels.
constexpr int ScalableIconPixels = 64;

// Every file under art/, in a fixed order.
std::vector<ArtFile> BuildArtFiles(const SheetSet& sheets);
