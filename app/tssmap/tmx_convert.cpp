#include "tmx_convert.h"

#include "model/map.h"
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
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".tmx";
}

bool LoadTmx(const std::string& fileName, Map& map, std::ostream& err)
{
    std::string error;
    if (ReadTmxFile(fileName, map, error))
        return true;
    err << "tssmap: " << fileName << ": " << error << "\n";
    return false;
}

int SaveTmx(const std::string& fileName, const Map& map, std::ostream& err)
{
    StreamPrompt prompt(err, false);
    return WriteTmxFiles(fileName, map, SpritePixels(), prompt) ? 0 : prompt.FailureStatus();
}
