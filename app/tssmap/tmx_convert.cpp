/*
 * Connects tssmap convert to the TMX reader and writer, telling each failure in one line on err
 * and returning an exit status. TmxSizeLimitFor finds the largest side the output's format can
 * hold, and LoadTmx hands that limit to the reader, so a map too large for the output is refused
 * while it is read.
 */
#include "tmx_convert.h"

#include "formats/map_file.h"
#include "model/map.h"
#include "model/printable_text.h"
#include "render/sprite_pixels.h"
#include "stream_prompt.h"
#include "tmx/tmx_reader.h"
#include "tmx/tmx_writer.h"

#include <ostream>

bool IsTmxFileName(const std::string& fileName)
{
    if (fileName.size() < 4)
        return false;
    std::string extension = fileName.substr(fileName.size() - 4);
    // Lower-cases ASCII letters only, so "Isle.TMX" matches, and so does a name that is exactly
    // ".tmx".
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".tmx";
}

TmxSizeLimit TmxSizeLimitFor(const std::string& outName)
{
    TmxSizeLimit limit;
    if (!IsTmxFileName(outName))
        limit.side = LargestWritableSide(outName, limit.refusal);
    return limit;
}

int LoadTmx(const std::string& fileName, Map& map, std::ostream& err, const TmxSizeLimit& limit)
{
    std::string error;
    if (ReadTmxFile(fileName, map, error, limit))
        return 0;
    // A refusal for size is told without the file name, as writing would tell it, and ends with
    // status 1.
    if (limit.side < MaxMapSide && error == limit.refusal) {
        err << "tssmap: " + error + "\n";
        return 1;
    }
    err << "tssmap: " + Printable(fileName) + ": " + Printable(error) + "\n";
    return 2;
}

int SaveTmx(const std::string& fileName, const Map& map, std::ostream& err)
{
    // With yes false, any question the writer asks is answered Cancel.
    StreamPrompt prompt(err, false);
    return WriteTmxFiles(fileName, map, SpritePixels(), prompt) ? 0 : prompt.FailureStatus();
}
