#pragma once

#include "model/map.h"
#include "model/map_format.h"
#include "model/map_text_limits.h"

#include <cstddef>
#include <string>

class SafeFileWriter;
class UserPrompt;

// The format a magic text names: "TSMap 001", "TS2Map001", "TSRMap001" or
// "TSSMap001"; Unidentified for anything else.
MapFormat FormatOfMagic(const std::string& magic);

// The largest side a TSS file can hold (one byte per dimension).
constexpr int MaxTssSide = 255;

// The largest side of a map that WriteMapFile writes to a file of this name,
// so that a reader can refuse a larger map before reading it: MaxTssSide for
// a TSS file, which then sets refusal to what WriteMapFile says; MaxMapSide
// for the formats of 30 x 20 cells, which crop.
int LargestWritableSide(const std::string& fileName, std::string& refusal);

// The longest texts reading keeps: the description as long as the editor can
// hold it, name and author far beyond what the editor lets anyone type. A
// longer text is cut there and the rest of it skipped unread into memory.
constexpr std::size_t MaxReadNameLength = 4096;
constexpr std::size_t MaxReadAuthorLength = 4096;
constexpr std::size_t MaxReadDescriptionLength = MaxDescriptionLength;

// ReadMapFile's results.
enum MapReadResult
{
    // The file's map is now map.
    MapReadOk = 0,
    // The file could not be opened or identified; map is untouched.
    MapNotOpened = 1,
    // Reading failed: the system reported a read error, or the file ended
    // after it was identified; map may be partly replaced and is to be
    // discarded.
    MapReadFailed = 2
};

// Reads a map file of any of the four formats into map; a MapReadResult.
// Every failure has been shown through prompt.
// A name that is not a regular file (a FIFO, /dev/stdin) is read once, as it
// streams; a FIFO without a writer reads as empty rather than being waited on.
int ReadMapFile(const std::string& fileName, Map& map, UserPrompt& prompt);
// The same, also telling the format of the file's magic (Unidentified when it
// could not be opened or identified).
int ReadMapFile(const std::string& fileName, Map& map, UserPrompt& prompt, MapFormat& format);

// A map file's format, size, tileset and texts: what a look at the file shows
// without its cells.
struct MapFileSummary
{
    MapFormat format = MapFormat::Unidentified;
    int width = 0;
    int height = 0;
    int tileset = 0;
    std::string name;
    std::string author;
    std::string description;
};

// What ReadMapFile would make of the file's format, size, tileset and texts,
// with the same result and messages, at a fraction of the time and memory:
// the cells are read past (a file that ends among them still fails), never
// kept or connected. summary is set only on MapReadOk.
int ReadMapFileSummary(const std::string& fileName, MapFileSummary& summary, UserPrompt& prompt);

// What a written file does not hold of the map, as the user agreed before it
// was written.
struct MapWriteLoss
{
    // Only the top left 30 by 20 cells are in the file.
    bool cropped = false;
    // Terrains or units the edition lacks were replaced or left out.
    bool tilesChanged = false;

    bool Any() const { return cropped || tilesChanged; }
};

// Writes map in the format the file name's extension selects (tsm, ts2, tsr in
// any case; TSS otherwise), asking and reporting through prompt. False when
// the user cancelled, the map cannot be stored in that format, or writing
// failed; an existing file is then left as it was and no new one is made.
bool WriteMapFile(const std::string& fileName, const Map& map, UserPrompt& prompt);
bool WriteMapFile(const std::string& fileName, const Map& map, UserPrompt& prompt,
                  SafeFileWriter& writer);
// The same, also telling what the written file lost (nothing when it was not
// written).
bool WriteMapFile(const std::string& fileName, const Map& map, UserPrompt& prompt,
                  SafeFileWriter& writer, MapWriteLoss& lost);
