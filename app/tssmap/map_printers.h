#pragma once

#include "formats/map_file.h"

#include <iosfwd>

class Map;
struct ArmyPairs;
struct BalanceReport;
struct MapComparison;
struct MapStatus;

// What tssmap prints about maps, as text or as one line of JSON. Map texts are
// Windows-1252 in the maps and UTF-8 in the output; text output keeps every
// line on one line, whatever the texts hold.

// "TSM", "TS2", "TSR", "TSS" or "unidentified".
const char* FormatName(MapFormat format);

// The head of info for a map already read.
MapFileSummary SummaryOf(const Map& map, MapFormat format);

// info's lines: format, size, tileset and the three texts.
void PrintInfoText(std::ostream& out, const MapFileSummary& map, const char* format);
// info --json: the head and the terrain, display and unit layers, a column an
// array from the north.
void PrintInfoJson(std::ostream& out, const Map& map, const char* format);

// dump's rows after info's lines: a line a row from the north, each cell's
// terrain and /UNIT where a unit stands.
void PrintDumpRows(std::ostream& out, const Map& map);

// status: the Map Status report's table, lines and warnings.
void PrintStatusText(std::ostream& out, const MapStatus& status);
void PrintStatusJson(std::ostream& out, const MapStatus& status);

// diff: a line a difference, or one JSON object.
void PrintComparisonText(std::ostream& out, const MapComparison& comparison);
void PrintComparisonJson(std::ostream& out, const MapComparison& comparison);

// balance: each army's holdings, the neutral properties' nearest armies and
// the symmetry verdict; the pairing as the command line gave it.
void PrintBalanceText(std::ostream& out, const BalanceReport& report, const ArmyPairs& pairs);
void PrintBalanceJson(std::ostream& out, const BalanceReport& report, const ArmyPairs& pairs);
