#include "tmx/tmx_writer.h"

#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "model/windows1252.h"
#include "render/image_encoder.h"
#include "render/map_painter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <future>
#include <sstream>
#include <system_error>
#include <utility>

namespace {

constexpr int TilesetKinds = static_cast<int>(TmxTilesetKind::Count);

// The first global tile id of each tileset, in the order they are listed.
std::array<int, TilesetKinds> FirstGids()
{
    std::array<int, TilesetKinds> first{};
    int next = 1;
    for (int k = 0; k < TilesetKinds; ++k) {
        first[k] = next;
        next += GetTmxTileset(static_cast<TmxTilesetKind>(k)).tileCount;
    }
    return first;
}

// The global id of a tile; 0 (no tile) for NoUnit and for numbers no tileset
// holds.
int Gid(TileId tile, const std::array<int, TilesetKinds>& first)
{
    TmxTilesetKind kind;
    int local = 0;
    if (!FindTmxTile(tile, kind, local))
        return 0;
    return first[static_cast<int>(kind)] + local;
}

// Collects what is written into a text.
class TextSink : public ByteSink
{
public:
    bool Put(const void* data, std::size_t size) override
    {
        text.append(static_cast<const char*>(data), size);
        return true;
    }
    std::string text;
};

// The global id of every tile number, worked out once for a whole map.
class GidTable
{
public:
    explicit GidTable(const std::array<int, TilesetKinds>& first) : gids(0x10000)
    {
        for (int value = 0; value < 0x10000; ++value)
            gids[value] = static_cast<uint16_t>(Gid(TileId(value), first));
    }
    uint16_t Of(TileId tile) const
    {
        const auto value = static_cast<unsigned>(tile.GetValue());
        return value < gids.size() ? gids[value] : 0;
    }
    uint16_t Of(int tile) const { return Of(TileId(tile)); }

private:
    std::vector<uint16_t> gids; // the ids fit: the tilesets hold fewer than 65536 tiles
};

// The coast pieces of a map's sea cells, as the coast layers give them: as
// many layers as a sea cell of the map has pieces around it, the first pieces
// in the first layer. Only the cells with pieces are kept, row by row, since
// most cells have none.
class CoastPieces
{
public:
    CoastPieces(const Map& map, const GidTable& gids) : width(map.GetWidth())
    {
        for (int x = 0; x < width; ++x) {
            const TileId* shown = map.GetDisplayLayer().Column(x);
            for (int y = 0; y < map.GetHeight(); ++y) {
                if (shown[y] != Tiles::Sea)
                    continue;
                int found[MaxCoastPieces];
                const int count = GetCoastPieces(map, x, y, found);
                if (count == 0)
                    continue;
                cells.push_back({static_cast<uint32_t>(static_cast<std::size_t>(y) * width + x),
                                 static_cast<uint32_t>(pieces.size()), count});
                for (int i = 0; i < count; ++i)
                    pieces.push_back(gids.Of(found[i]));
                layers = std::max(layers, count);
            }
        }
        std::sort(cells.begin(), cells.end(),
                  [](const Cell& a, const Cell& b) { return a.at < b.at; });
    }

    int Layers() const { return layers; }

    // Puts layer's ids of rows top to top + rows - 1 into band, row by row;
    // called for each band of a layer in turn, from the top.
    void Band(int layer, uint16_t* band, int top, int rows)
    {
        if (top == 0)
            next = 0;
        const std::size_t first = static_cast<std::size_t>(top) * width;
        const std::size_t end = first + static_cast<std::size_t>(rows) * width;
        std::fill(band, band + (end - first), uint16_t(0));
        for (; next < cells.size() && cells[next].at < end; ++next)
            if (cells[next].count > layer)
                band[cells[next].at - first] = pieces[cells[next].first + layer];
    }

private:
    struct Cell
    {
        uint32_t at;    // row by row
        uint32_t first; // its first piece in pieces
        int count;
    };
    static_assert(uint64_t(MaxMapSide) * MaxMapSide <= UINT32_MAX, "a cell's index fits");

    const int width;
    std::vector<Cell> cells;
    std::vector<uint16_t> pieces;
    int layers = 0;
    std::size_t next = 0;
};

// Writes layers as CSV data, a band of rows at a time: the cells of a band
// are gathered, then printed row by row, with a comma after every cell but
// the layer's last and a line break after every row.
class CsvWriter
{
public:
    CsvWriter(ByteSink& sink, int width, int height)
        : sink(sink), width(width), height(height),
          band(static_cast<std::size_t>(width) * BandRows), numbers(0x10000),
          text(Chunk + static_cast<std::size_t>(width) * sizeof(Number) + 1)
    {
        for (int gid = 0; gid < 0x10000; ++gid) {
            Number& number = numbers[gid];
            const auto made = std::to_chars(number.text, number.text + 5, gid);
            *made.ptr = ',';
            number.length = static_cast<unsigned char>(made.ptr - number.text + 1);
        }
    }

    // gather(band, top, rows) puts the ids of rows top to top + rows - 1
    // into band, row by row.
    template <typename Gather> bool Layer(int id, const char* name, Gather gather)
    {
        const std::string head = " <layer id=\"" + std::to_string(id) + "\" name=\"" + name +
                                 "\" width=\"" + std::to_string(width) + "\" height=\"" +
                                 std::to_string(height) + "\">\n  <data encoding=\"csv\">\n";
        if (!sink.Put(head.data(), head.size()))
            return false;
        for (int top = 0; top < height; top += BandRows) {
            const int rows = std::min(BandRows, height - top);
            gather(band.data(), top, rows);
            for (int row = 0; row < rows; ++row) {
                PrintRow(band.data() + static_cast<std::size_t>(row) * width,
                         top + row + 1 == height);
                if (used >= Chunk && !Flush())
                    return false;
            }
        }
        const std::string tail = "</data>\n </layer>\n";
        return Flush() && sink.Put(tail.data(), tail.size());
    }

private:
    static constexpr int BandRows = 16;
    static constexpr std::size_t Chunk = 1 << 16;

    // A number and the comma after it, in 8 bytes copied whole; only its
    // length is kept, the next number is written over the rest.
    struct Number
    {
        char text[7];
        unsigned char length;
    };

    void PrintRow(const uint16_t* cells, bool last)
    {
        char* at = text.data() + used;
        for (int x = 0; x < width; ++x) {
            const Number& number = numbers[cells[x]];
            std::memcpy(at, &number, sizeof number);
            at += number.length;
        }
        if (last)
            --at; // no comma after the layer's last cell
        *at++ = '\n';
        used = static_cast<std::size_t>(at - text.data());
    }

    bool Flush()
    {
        const bool ok = sink.Put(text.data(), used);
        used = 0;
        return ok;
    }

    ByteSink& sink;
    const int width;
    const int height;
    std::vector<uint16_t> band;
    std::vector<Number> numbers; // the text of every id
    std::vector<char> text;      // a chunk and the longest row, 8 bytes a cell
    std::size_t used = 0;
};

void AddProperty(pugi::xml_node properties, const char* name, const std::string& value,
                 const char* type = nullptr)
{
    pugi::xml_node property = properties.append_child("property");
    property.append_attribute("name") = name;
    if (type)
        property.append_attribute("type") = type;
    property.append_attribute("value") = value.c_str();
}

std::string ToText(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

pugi::xml_document NewDocument()
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    return document;
}

// The first cell, row by row, whose tile no tileset holds, as a message;
// empty when every cell has one. Read column by column, the map's own order.
std::string UnwritableCell(const Map& map)
{
    int firstX = -1, firstY = map.GetHeight();
    for (int x = 0; x < map.GetWidth(); ++x) {
        const TileId* column = map.GetDisplayLayer().Column(x);
        for (int y = 0; y < firstY; ++y) {
            TmxTilesetKind kind;
            int local = 0;
            if (!FindTmxTile(column[y], kind, local) || kind == TmxTilesetKind::Unit) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (firstX < 0)
        return "";
    return "The cell (" + std::to_string(firstX) + ", " + std::to_string(firstY) + ") holds tile " +
           std::to_string(map.GetDisplay(firstX, firstY).GetValue()) +
           ", which a TMX map cannot show. The map has not been written.";
}

std::string DirectoryOf(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

std::string BaseNameOf(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
    return base;
}

// Draws a tileset's picture and encodes it into sink; the picture lives only
// while it is encoded.
bool EncodeTilesetPng(TmxTilesetKind kind, const SpritePixels& sprites, int look, ByteSink& sink)
{
    const TmxTilesetImage image = DrawTmxTileset(kind, sprites, look);
    const auto encoder = MakeRgbaPngEncoder();
    if (!encoder->Refusal(image.width, image.height).empty() ||
        !encoder->Start(sink, image.width, image.height))
        return false;
    for (int y = 0; y < image.height; ++y)
        if (!encoder->WriteRow(image.argb.data() + static_cast<std::size_t>(y) * image.width))
            return false;
    return encoder->Finish();
}

// The pictures of the tilesets from Ahead on, encoded on a second thread
// while the files before them are written; false in the first when one
// could not be encoded.
constexpr int Ahead = TilesetKinds / 2;
using PicturesAhead = std::shared_future<std::pair<bool, std::vector<std::string>>>;

PicturesAhead EncodePicturesAhead(const SpritePixels& sprites, int look)
{
    try {
        return std::async(std::launch::async, [&sprites, look] {
            std::pair<bool, std::vector<std::string>> pictures{true, {}};
            for (int k = Ahead; k < TilesetKinds; ++k) {
                TextSink sink;
                pictures.first = pictures.first && EncodeTilesetPng(static_cast<TmxTilesetKind>(k),
                                                                    sprites, look, sink);
                pictures.second.push_back(std::move(sink.text));
            }
            return pictures;
        });
    } catch (const std::system_error&) {
        return {}; // no second thread: each picture is encoded as its file is written
    }
}

// Streams a tileset's picture, alpha kept, into the file being written: the
// one encoded ahead, or drawn and encoded now.
ContentProducer TilesetPng(TmxTilesetKind kind, const SpritePixels& sprites, int look,
                           const PicturesAhead& ahead)
{
    return [kind, &sprites, look, &ahead](ByteSink& sink) {
        const int k = static_cast<int>(kind);
        if (k < Ahead || !ahead.valid())
            return EncodeTilesetPng(kind, sprites, look, sink);
        const auto& [encoded, pictures] = ahead.get();
        const std::string& picture = pictures[static_cast<std::size_t>(k - Ahead)];
        return encoded && sink.Put(picture.data(), picture.size());
    };
}

std::string HexByte(int byte)
{
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

// What a UTF-8 text holds that XML 1.0 cannot, not even as a character
// reference: a control character other than tab, line feed and carriage
// return, bytes that are not UTF-8, U+FFFE or U+FFFF. Empty when it can be
// written; tab and the line breaks go into attributes as references, so they
// read back as they were.
std::string WhatXmlCannotHold(const std::string& utf8)
{
    const std::string notUtf8 = "bytes that are not UTF-8";
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r')
                return "the control character " + HexByte(lead);
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || at + length > utf8.size())
            return notUtf8;
        uint32_t code = lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(utf8[at + i]);
            if ((next & 0xC0) != 0x80)
                return notUtf8;
            code = code << 6 | (next & 0x3F);
        }
        const uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return notUtf8;
        if (code == 0xFFFE || code == 0xFFFF)
            return code == 0xFFFE ? "the character U+FFFE" : "the character U+FFFF";
        at += length;
    }
    return "";
}

// The first text of the map, or the file name the tilesets are named after,
// that a TMX file cannot hold, as a message; empty when all can be written.
std::string UnwritableText(const Map& map, const std::string& baseName)
{
    const struct
    {
        const char* field;
        std::string utf8;
    } fields[] = {
        {"The map's name", Windows1252ToUtf8(map.GetName())},
        {"The map's author", Windows1252ToUtf8(map.GetAuthor())},
        {"The map's description", Windows1252ToUtf8(map.GetDescription())},
        {"The file name", baseName},
    };
    for (const auto& field : fields) {
        const std::string problem = WhatXmlCannotHold(field.utf8);
        if (!problem.empty())
            return std::string(field.field) + " holds " + problem +
                   ", which a TMX map cannot hold. The map has not been written.";
    }
    return "";
}

} // namespace

std::string TmxTilesetFileName(TmxTilesetKind kind, const std::string& baseName,
                               const char* extension)
{
    return baseName + "-" + GetTmxTileset(kind).name + "." + extension;
}

std::string EncodeTmxTileset(TmxTilesetKind kind, const std::string& baseName)
{
    const TmxTileset& set = GetTmxTileset(kind);
    const int rows = (set.tileCount + set.columns - 1) / set.columns;
    pugi::xml_document document = NewDocument();
    pugi::xml_node tileset = document.append_child("tileset");
    tileset.append_attribute("version") = "1.8";
    tileset.append_attribute("name") = set.name;
    tileset.append_attribute("tilewidth") = set.tileWidth;
    tileset.append_attribute("tileheight") = set.tileHeight;
    tileset.append_attribute("tilecount") = set.tileCount;
    tileset.append_attribute("columns") = set.columns;
    pugi::xml_node image = tileset.append_child("image");
    image.append_attribute("source") = TmxTilesetFileName(kind, baseName, "png").c_str();
    image.append_attribute("width") = set.columns * set.tileWidth;
    image.append_attribute("height") = rows * set.tileHeight;
    for (int local = 0; local < set.tileCount; ++local) {
        pugi::xml_node tile = tileset.append_child("tile");
        tile.append_attribute("id") = local;
        AddProperty(tile.append_child("properties"), TmxTileNumberProperty,
                    std::to_string(TmxTileNumber(kind, local)), "int");
    }
    return ToText(document);
}

bool WriteTmxMap(const Map& map, const std::string& baseName, ByteSink& sink)
{
    const int width = map.GetWidth();
    const int height = map.GetHeight();
    const std::array<int, TilesetKinds> first = FirstGids();
    static const GidTable table(first); // the tilesets never change
    CoastPieces coast(map, table);

    pugi::xml_document document = NewDocument();
    pugi::xml_node root = document.append_child("map");
    root.append_attribute("version") = "1.8";
    root.append_attribute("orientation") = "orthogonal";
    root.append_attribute("renderorder") = "right-down";
    root.append_attribute("width") = width;
    root.append_attribute("height") = height;
    root.append_attribute("tilewidth") = 16;
    root.append_attribute("tileheight") = 16;
    root.append_attribute("infinite") = 0;
    root.append_attribute("nextlayerid") = coast.Layers() + 3;
    root.append_attribute("nextobjectid") = 1;
    pugi::xml_node properties = root.append_child("properties");
    AddProperty(properties, "name", Windows1252ToUtf8(map.GetName()));
    AddProperty(properties, "author", Windows1252ToUtf8(map.GetAuthor()));
    AddProperty(properties, "description", Windows1252ToUtf8(map.GetDescription()));
    AddProperty(properties, "tileset", std::to_string(map.GetTileset()), "int");
    for (int k = 0; k < TilesetKinds; ++k) {
        pugi::xml_node tileset = root.append_child("tileset");
        tileset.append_attribute("firstgid") = first[k];
        tileset.append_attribute("source") =
            TmxTilesetFileName(static_cast<TmxTilesetKind>(k), baseName, "tsx").c_str();
    }
    // The layers come last in the map element and hold nothing but numbers:
    // they are written straight after the rest, row by row, never whole in
    // memory.
    std::string head = ToText(document);
    const std::string end = "</map>\n";
    if (head.size() < end.size() || head.compare(head.size() - end.size(), end.size(), end) != 0)
        return false;
    head.resize(head.size() - end.size());
    // The map's layers are read column by column, their own order.
    const auto columns = [&](const Layer& layer) {
        return [&layer, width](uint16_t* band, int top, int rows) {
            for (int x = 0; x < width; ++x) {
                const TileId* column = layer.Column(x) + top;
                for (int row = 0; row < rows; ++row)
                    band[static_cast<std::size_t>(row) * width + x] = table.Of(column[row]);
            }
        };
    };
    CsvWriter csv(sink, width, height);
    int id = 1;
    bool ok = sink.Put(head.data(), head.size()) &&
              csv.Layer(id++, "terrain", columns(map.GetDisplayLayer()));
    for (int layer = 0; layer < coast.Layers(); ++layer)
        ok = ok && csv.Layer(id++, "coast", [&coast, layer](uint16_t* band, int top, int rows) {
            coast.Band(layer, band, top, rows);
        });
    ok = ok && csv.Layer(id++, "units", columns(map.GetUnitLayer()));
    return ok && sink.Put(end.data(), end.size());
}

std::string EncodeTmxMap(const Map& map, const std::string& baseName)
{
    TextSink sink;
    WriteTmxMap(map, baseName, sink);
    return std::move(sink.text);
}

bool WriteTmxFiles(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                   UserPrompt& prompt)
{
    SafeFileWriter writer;
    return WriteTmxFiles(fileName, map, sprites, prompt, writer);
}

bool WriteTmxFiles(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                   UserPrompt& prompt, SafeFileWriter& writer)
{
    const std::string folder = DirectoryOf(fileName);
    const std::string base = BaseNameOf(fileName);
    std::string refusal = UnwritableCell(map);
    if (refusal.empty())
        refusal = UnwritableText(map, base);
    if (!refusal.empty()) {
        prompt.ShowError(refusal);
        return false;
    }
    try {
        // One set, the map last, so that it never names a missing tileset.
        const PicturesAhead ahead = EncodePicturesAhead(sprites, map.GetTileset());
        std::vector<FileToWrite> files;
        for (int k = 0; k < TilesetKinds; ++k) {
            const auto kind = static_cast<TmxTilesetKind>(k);
            files.push_back({folder + TmxTilesetFileName(kind, base, "png"),
                             TilesetPng(kind, sprites, map.GetTileset(), ahead)});
            files.push_back(
                {folder + TmxTilesetFileName(kind, base, "tsx"), [kind, &base](ByteSink& sink) {
                     const std::string text = EncodeTmxTileset(kind, base);
                     return sink.Put(text.data(), text.size());
                 }});
        }
        files.push_back(
            {fileName, [&map, &base](ByteSink& sink) { return WriteTmxMap(map, base, sink); }});
        return WriteShowingFailure(writer, files, prompt);
    } catch (...) {
        prompt.ShowError(FileWriteFailedText);
        return false;
    }
}
