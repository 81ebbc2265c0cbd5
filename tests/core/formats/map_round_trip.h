#pragma once

#include "core/formats/recording_prompt.h"
#include "core/formats/same_map.h"
#include "core/formats/scratch_folder.h"
#include "formats/map_file.h"
#include "model/editor_config.h"

#include <string>

// Reads the file's summary and checks that it tells what reading the whole map
// told: the same result and messages (calls) and, once read, the same format,
// size, tileset and texts. Returns the first difference, or an empty string.
inline std::string CheckSummaryAgrees(const std::string& fileName, int result,
                                      const std::vector<std::string>& calls, const Map& map,
                                      MapFormat format)
{
    RecordingPrompt prompt;
    MapFileSummary summary;
    const int summaryResult = ReadMapFileSummary(fileName, summary, prompt);
    if (summaryResult != result)
        return "the summary's result is " + std::to_string(summaryResult);
    if (prompt.calls != calls)
        return "the summary spoke otherwise";
    if (result != MapReadOk)
        return "";
    if (summary.format != format || summary.width != map.GetWidth() ||
        summary.height != map.GetHeight() || summary.tileset != map.GetTileset())
        return "the summary tells another format, size or tileset";
    if (summary.name != map.GetName() || summary.author != map.GetAuthor() ||
        summary.description != map.GetDescription())
        return "the summary tells other texts";
    return "";
}

// Feeds bytes to the reader as a file and checks what it promises for any
// input: it loads (0, silently), refuses the file untouched (1) or fails with
// its message (2). A loaded map holds a known tileset and only units in its
// unit layer, saves as TSS without a question, and reads back the same; the
// file's summary tells the same as the read. An
// empty name or author comes back as its default, as a zero length does.
// Returns the first broken promise, or an empty string. Shared by the fuzz
// target and the test that replays its corpus.
inline std::string CheckMapFileRoundTrip(const std::string& bytes, const std::string& folder)
{
    const std::string input = folder + "/input.map";
    const std::string output = folder + "/output.tss";
    WriteBytes(input, bytes);

    RecordingPrompt prompt;
    Map map(3, 2);
    map.SetName("before");
    const Map before = map;
    MapFormat format = MapFormat::Unidentified;
    const int result = ReadMapFile(input, map, prompt, format);
    const std::string summary = CheckSummaryAgrees(input, result, prompt.calls, map, format);
    if (!summary.empty())
        return summary;
    if (result == 1) {
        if (prompt.calls != std::vector<std::string>{Messages::NotIdentified})
            return "refused without its message";
        return MapDifference(before, map).empty() ? "" : "a refused file changed the map";
    }
    if (result == 2)
        return prompt.calls == std::vector<std::string>{Messages::ReadFailed}
                   ? ""
                   : "failed without its message";
    if (result != 0)
        return "unknown result " + std::to_string(result);
    if (!prompt.calls.empty())
        return "a successful read spoke: " + prompt.calls.front();
    if (map.GetTileset() < 0 || map.GetTileset() > 5)
        return "tileset " + std::to_string(map.GetTileset());
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            if (map.GetUnit(x, y) != NoUnit && !map.GetUnit(x, y).IsUnit())
                return "unit layer holds " + std::to_string(map.GetUnit(x, y).GetValue());

    if (!WriteMapFile(output, map, prompt) || !prompt.calls.empty())
        return "saving as TSS failed or asked";
    Map again(3, 2);
    if (ReadMapFile(output, again, prompt) != 0)
        return "the saved file does not read";
    if (map.GetName().empty())
        map.SetName("[untitled]");
    if (map.GetAuthor().empty())
        map.SetAuthor(TheEditorConfig().defaultAuthor);
    const std::string difference = MapDifference(map, again);
    return difference.empty() ? "" : "read back differently: " + difference;
}
