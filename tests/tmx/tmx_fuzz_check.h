#pragma once

#include "model/editor_config.h"
#include "model/map.h"
#include "tmx/tmx_reader.h"

#include <string>

// A tileset every external source of a fuzzed map resolves to: a few tiles
// of each family with their numbers, and one without.
constexpr const char* FuzzTileset =
    "<tileset name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"10\" columns=\"10\">"
    "<tile id=\"0\"><properties><property name=\"tile\" value=\"0\"/></properties></tile>"
    "<tile id=\"1\"><properties><property name=\"tile\" value=\"1\"/></properties></tile>"
    "<tile id=\"2\"><properties><property name=\"tile\" value=\"60\"/></properties></tile>"
    "<tile id=\"3\"><properties><property name=\"tile\" value=\"3\"/></properties></tile>"
    "<tile id=\"4\"><properties><property name=\"tile\" value=\"301\"/></properties></tile>"
    "<tile id=\"5\"><properties><property name=\"tile\" value=\"500\"/></properties></tile>"
    "<tile id=\"6\"><properties><property name=\"tile\" value=\"507\"/></properties></tile>"
    "<tile id=\"7\"><properties><property name=\"tile\" value=\"941\"/></properties></tile>"
    "<tile id=\"8\"><properties><property name=\"tile\" value=\"4\"/></properties></tile>"
    "</tileset>";

// Feeds bytes to the TMX reader and checks what it promises for any input:
// a map it reads has a size within the limits, a known tileset look and only
// units in its unit layer; a map it refuses gets one line of reason and
// leaves the map as it was. Returns the first broken promise, or an empty
// string. Shared by the fuzz target and the test that replays its corpus.
inline std::string CheckTmxReader(const std::string& bytes)
{
    TheEditorConfig() = EditorConfig{};
    const auto load = [](const std::string& source, std::string& text) {
        if (source != "t.tsx")
            return false;
        text = FuzzTileset;
        return true;
    };
    Map map(2, 1);
    map.SetName("before");
    std::string error;
    if (!ReadTmx(bytes, load, map, error)) {
        if (error.empty() || error.find_first_of("\r\n") != std::string::npos)
            return "refused without one line of reason: " + error;
        if (map.GetWidth() != 2 || map.GetName() != "before")
            return "a refused map changed the map";
        return "";
    }
    if (map.GetWidth() < 1 || map.GetWidth() > MaxMapSide || map.GetHeight() < 1 ||
        map.GetHeight() > MaxMapSide)
        return "a map of an impossible size";
    if (map.GetTileset() < 0 || map.GetTileset() > 5)
        return "an unknown tileset look";
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            if (map.GetUnit(x, y) != NoUnit && !map.GetUnit(x, y).IsUnit())
                return "something other than a unit in the unit layer";
    return "";
}
