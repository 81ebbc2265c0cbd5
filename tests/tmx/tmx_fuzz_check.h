#pragma once

#include "model/editor_config.h"
#include "model/map.h"
#include "tests/core/formats/same_map.h"
#include "tmx/tmx_reader.h"

#include <map>
#include <string>
#include <vector>

// A tileset that the source "t.tsx" of a fuzzed map names: a few tiles of
// each family with their numbers, and one without.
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

// The largest map the fuzzed reader is asked for, as convert to TSS asks.
constexpr int FuzzLargestSide = 255;
constexpr const char* FuzzTooLarge = "larger than the fuzz limit";

// A fuzz input is a map and, after it, the texts of a few tilesets, each
// after a NUL byte; the map names them "1.tsx", "2.tsx", ... (and "t.tsx"
// for FuzzTileset), so that the fuzzer shapes tileset files too.
constexpr std::size_t FuzzTilesetTexts = 4;

inline std::vector<std::string> SplitFuzzInput(const std::string& bytes)
{
    std::vector<std::string> parts(1);
    for (char c : bytes) {
        if (c == '\0' && parts.size() <= FuzzTilesetTexts)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Feeds bytes to the TMX reader and checks what it promises for any input:
// each tileset is asked for once; a map it reads has a size within the
// limits, a known tileset look and only units in its unit layer; a map it
// refuses gets one line of reason and leaves the map as it was; the whole
// text read at once gives the same. Returns the first broken promise, or an
// empty string; `read` tells whether the map was read. Shared by the fuzz
// target and the test that replays its corpus.
inline std::string CheckTmxReader(const std::string& bytes, bool* read = nullptr)
{
    TheEditorConfig() = EditorConfig{};
    const std::vector<std::string> parts = SplitFuzzInput(bytes);
    std::map<std::string, int> asked;
    const auto load = [&](const std::string& source, std::string& text) {
        ++asked[source];
        if (source == "t.tsx") {
            text = FuzzTileset;
            return true;
        }
        for (std::size_t k = 1; k < parts.size(); ++k) {
            if (source == std::to_string(k) + ".tsx") {
                text = parts[k];
                return true;
            }
        }
        text = "no such tileset";
        return false;
    };
    Map map(2, 1);
    map.SetName("before");
    std::string error;
    const bool wasRead =
        ReadTmx(parts[0], load, map, error, TmxSizeLimit{FuzzLargestSide, FuzzTooLarge});
    if (read)
        *read = wasRead;
    for (const auto& [source, times] : asked)
        if (times > 1)
            return "the tileset " + source + " was asked for " + std::to_string(times) + " times";
    // Leaving unused cells out changes nothing: the whole text read at once
    // gives the same map or the same reason.
    Map whole(2, 1);
    whole.SetName("before");
    std::string wholeError;
    if (ReadTmxWhole(parts[0], load, whole, wholeError,
                     TmxSizeLimit{FuzzLargestSide, FuzzTooLarge}) != wasRead ||
        wholeError != error)
        return "read whole, the text gives another outcome: " + wholeError;
    if (wasRead) {
        const std::string difference = MapDifference(map, whole);
        if (!difference.empty())
            return "read whole, the text gives another map: " + difference;
    }
    if (!wasRead) {
        if (error.empty() || error.find_first_of("\r\n") != std::string::npos)
            return "refused without one line of reason: " + error;
        if (map.GetWidth() != 2 || map.GetName() != "before")
            return "a refused map changed the map";
        return "";
    }
    if (map.GetWidth() < 1 || map.GetWidth() > FuzzLargestSide || map.GetHeight() < 1 ||
        map.GetHeight() > FuzzLargestSide)
        return "a map of an impossible size";
    if (map.GetTileset() < 0 || map.GetTileset() > 5)
        return "an unknown tileset look";
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            if (map.GetUnit(x, y) != NoUnit && !map.GetUnit(x, y).IsUnit())
                return "something other than a unit in the unit layer";
    return "";
}
