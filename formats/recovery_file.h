#pragma once

#include "model/map.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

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
//                                      (each varint in its fewest bytes)
//   the byte count of all the above    4 bytes (a file cut short never reads)
// Runs keep the copy of a mostly uniform large map small.
std::string EncodeRecovery(const RecoveryCopy& copy);
// False for anything that is not a whole, well-formed recovery file; copy is
// then unspecified. The map is made only once the runs are known to fill it,
// so a few bytes declaring a huge map cost no memory.
bool DecodeRecovery(const std::string& bytes, RecoveryCopy& copy);

// Reads recovery files from disk. Only a regular file is read, never through
// a link and never waiting on a pipe or device, and never more bytes than
// the file had when opened nor than a copy of the map it declares can take.
class RecoveryFileReader
{
public:
    virtual ~RecoveryFileReader() = default;

    // False when the file cannot be read or is not a whole copy; reason then
    // says why in a few words ("is not a regular file").
    bool Read(const std::string& fileName, RecoveryCopy& copy, std::string& reason);

protected:
    // One read(2); tests override it to fail as a bad disk does.
    virtual ssize_t ReadSome(int fd, char* data, std::size_t size);
};

// Reads a recovery file with the reader above; false when it cannot be read
// or is not one, with the reason where asked for.
bool ReadRecoveryFile(const std::string& fileName, RecoveryCopy& copy,
                      std::string* reason = nullptr);

// The name recovery files end with.
constexpr const char* RecoveryExtension = ".tssrecovery";
// What is added to the name of a copy that cannot be read, so that it is
// kept but no longer offered.
constexpr const char* SetAsideName = ".unreadable";
