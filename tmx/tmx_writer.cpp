#include "tmx/tmx_writer.h"

#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/map.h"
#include "model/windows1252.h"
#include "render/image_encoder.h"
#include "render/map_painter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>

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

std::string Csv(int width, int height, const std::vector<int>& gids)
{
    std::string text = "\n";
    text.reserve(gids.size() * 5 + height + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            text += std::to_string(gids[static_cast<std::size_t>(y) * width + x]);
            if (x + 1 < width || y + 1 < height)
                text += ',';
        }
        text += '\n';
    }
    return text;
}

void AddLayer(pugi::xml_node map, int id, const char* name, int width, int height,
              const std::vector<int>& gids)
{
    pugi::xml_node layer = map.append_child("layer");
    layer.append_attribute("id") = id;
    layer.append_attribute("name") = name;
    layer.append_attribute("width") = width;
    layer.append_attribute("height") = height;
    pugi::xml_node data = layer.append_child("data");
    data.append_attribute("encoding") = "csv";
    data.append_child(pugi::node_pcdata).set_value(Csv(width, height, gids).c_str());
}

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

// The first cell whose tile no tileset holds, as a message; empty when every
// cell has one.
std::string UnwritableCell(const Map& map)
{
    for (int y = 0; y < map.GetHeight(); ++y) {
        for (int x = 0; x < map.GetWidth(); ++x) {
            TmxTilesetKind kind;
            int local = 0;
            const TileId tile = map.GetDisplay(x, y);
            if (!FindTmxTile(tile, kind, local) || kind == TmxTilesetKind::Unit)
                return "The cell (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") holds tile " + std::to_string(tile.GetValue()) +
                       ", which a TMX map cannot show. The map has not been written.";
        }
    }
    return "";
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

// Draws a tileset's picture and streams it, alpha kept, into the file being
// written; the picture lives only while its file is written.
ContentProducer EncodeTilesetPng(TmxTilesetKind kind, const SpritePixels& sprites, int look)
{
    return [kind, &sprites, look](ByteSink& sink) {
        const TmxTilesetImage image = DrawTmxTileset(kind, sprites, look);
        const auto encoder = MakeRgbaPngEncoder();
        if (!encoder->Refusal(image.width, image.height).empty() ||
            !encoder->Start(sink, image.width, image.height))
            return false;
        for (int y = 0; y < image.height; ++y)
            if (!encoder->WriteRow(image.argb.data() + static_cast<std::size_t>(y) * image.width))
                return false;
        return encoder->Finish();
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

std::string EncodeTmxMap(const Map& map, const std::string& baseName)
{
    const int width = map.GetWidth();
    const int height = map.GetHeight();
    const std::array<int, TilesetKinds> first = FirstGids();
    const std::size_t cells = static_cast<std::size_t>(width) * height;

    std::vector<int> terrain(cells), units(cells);
    std::vector<std::vector<int>> coast;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            const TileId shown = map.GetDisplay(x, y);
            terrain[at] = Gid(shown, first);
            units[at] = Gid(map.GetUnit(x, y), first);
            if (shown != Tiles::Sea)
                continue;
            int pieces[MaxCoastPieces];
            const int count = GetCoastPieces(map, x, y, pieces);
            while (static_cast<int>(coast.size()) < count)
                coast.emplace_back(cells, 0);
            for (int i = 0; i < count; ++i)
                coast[i][at] = Gid(pieces[i], first);
        }
    }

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
    root.append_attribute("nextlayerid") = static_cast<int>(coast.size()) + 3;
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
    int id = 1;
    AddLayer(root, id++, "terrain", width, height, terrain);
    for (const std::vector<int>& layer : coast)
        AddLayer(root, id++, "coast", width, height, layer);
    AddLayer(root, id++, "units", width, height, units);
    return ToText(document);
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
        std::vector<FileToWrite> files;
        for (int k = 0; k < TilesetKinds; ++k) {
            const auto kind = static_cast<TmxTilesetKind>(k);
            files.push_back({folder + TmxTilesetFileName(kind, base, "png"),
                             EncodeTilesetPng(kind, sprites, map.GetTileset())});
            files.push_back(
                {folder + TmxTilesetFileName(kind, base, "tsx"), [kind, &base](ByteSink& sink) {
                     const std::string text = EncodeTmxTileset(kind, base);
                     return sink.Put(text.data(), text.size());
                 }});
        }
        files.push_back({fileName, [&map, &base](ByteSink& sink) {
                             const std::string text = EncodeTmxMap(map, base);
                             return sink.Put(text.data(), text.size());
                         }});
        return WriteShowingFailure(writer, files, prompt);
    } catch (...) {
        prompt.ShowError(FileWriteFailedText);
        return false;
    }
}
