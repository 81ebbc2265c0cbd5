#pragma once

#include "model/map.h"

#include <cstdint>
#include <string>

// What the editor keeps of unsaved work: the whole map, the file it came from
// (empty for a map never saved) and when the copy was taken.
struct RecoveryCopy
{
    Map map{1, 1};
    std::string originalFile;
    std::int64_t savedAt = 0; // seconds since the epoch
};

// The recovery file holds maps of every size the editor allows, which no map
// file format does. Layout, all integers little-endian:
//   "TSSRecov01"                       10 bytes of magic
//   savedAt                            8 bytes, signed
//   width, height                      2 x 4 bytes, 1 to MaxMapSide
//   tileset                            4 bytes, signed
//   original file, name, author,       each a 4-byte length and its bytes
//   description
//   terrain, display and unit layers   each column by column, as runs:
//                                      a varint tile value, a varint count
//   the byte count of all the above    4 bytes (a file cut short never reads)
// Runs keep the copy of a mostly uniform large map small.
std::string EncodeRecovery(const RecoveryCopy& copy);
// False for anything that is not a whole, well-formed recovery file; copy is
// then unspecified.
bool DecodeRecovery(const std::string& bytes, RecoveryCopy& copy);

// Reads a recovery file; false when it cannot be read or is not one.
bool ReadRecoveryFile(const std::string& fileName, RecoveryCopy& copy);

// The name recovery files end with.
constexpr const char* RecoveryExtension = ".tssrecovery";
