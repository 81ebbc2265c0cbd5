#pragma once

#include "model/map_format.h"
#include "render/image_encoder.h"

#include <string>
#include <vector>

// The sizes a screenshot is offered in: the map at full size, at half size,
// and a miniature fitted into 255 by 127 pixels.
enum class ScreenshotScale
{
    Full,
    Half,
    Miniature
};

// The scale code the screenshot writers take for a size: 1, 2 or -1.
int ScaleCode(ScreenshotScale scale);

// The lists of file types the editor's file dialogs offer.
enum class FileTypeList
{
    Open,
    SaveAs,
    Screenshot
};

// What a file of a type holds.
enum class FileContent
{
    AnyMap,  // any of the four map formats, told by the file itself
    MapFile, // one of the four map formats
    TmxMap,  // a TMX map with its tilesets beside it
    Picture  // a screenshot
};

// One entry of a file dialog's type list: what the dialog shows for it, the
// extension a name typed without one takes, and what is read or written.
struct FileType
{
    FileTypeList list;
    // The entry as the dialog's type list has it: "name (*.ext)|patterns".
    const char* entry;
    // Translated together with the entry before it, as one text of the
    // catalogs (the entries the editor always had are translated as whole
    // lists).
    bool sharesText;
    // Given to a name typed without extension; empty where the entry has no
    // extension of its own.
    const char* extension;
    FileContent content;
    MapFormat format;      // for MapFile
    ImageKind image;       // for Picture
    ScreenshotScale scale; // for Picture
};

// The entries of a list in the order the dialog shows them.
std::vector<const FileType*> FileTypesOf(FileTypeList list);

// The entry at a dialog's type index; null where the index names none.
const FileType* FileTypeAt(FileTypeList list, int index);

// The list's texts for the catalogs, in order: each is one or more entries
// joined by "|", as the catalogs translate them; the dialog's type list is
// their translations joined by "|".
std::vector<std::string> FileTypeTexts(FileTypeList list);

// The entry of the list whose extension the file name ends in, case
// ignored; null where none has it.
const FileType* FileTypeOfName(FileTypeList list, const std::string& fileName);

// The extension of a file name's last component in lower case; empty where it
// has none (a leading dot starts a hidden name, not an extension).
std::string LowerExtension(const std::string& fileName);
