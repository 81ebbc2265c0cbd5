#pragma once

#include "core/formats/same_map.h"
#include "formats/recovery_file.h"

#include <string>

// Takes the bytes of a recovery file as they might lie on disk. What decodes
// must encode to bytes that decode to the same copy. Maps larger than
// roundTripCells are only decoded (comparing their cells would take long).
// Returns the first broken promise, or an empty string. Shared by the fuzz
// target and the test that replays its corpus.
inline std::string CheckRecoveryRoundTrip(const std::string& bytes,
                                          long long roundTripCells = 1 << 20)
{
    RecoveryCopy copy;
    if (!DecodeRecovery(bytes, copy))
        return "";
    if (!copy.map.IsModified())
        return "a recovered map that does not count as unsaved work";
    if (static_cast<long long>(copy.map.GetWidth()) * copy.map.GetHeight() > roundTripCells)
        return "";
    const std::string again = EncodeRecovery(copy);
    RecoveryCopy back;
    if (!DecodeRecovery(again, back))
        return "a decoded copy that encodes to bytes that do not decode";
    if (back.originalFile != copy.originalFile || back.savedAt != copy.savedAt)
        return "the file name or the time changed in a round trip";
    const std::string difference = MapDifference(back.map, copy.map);
    if (!difference.empty())
        return "the map changed in a round trip: " + difference;
    if (EncodeRecovery(back) != again)
        return "encoding the same copy twice gave different bytes";
    return "";
}
