#pragma once

#include <string>

// The preferences, read once at start-up and changed by the Preferences
// dialog. The default author is kept in Windows-1252, like the map texts.
struct EditorConfig
{
    int volume = 50;
    bool volumeEnable = true;
    int defaultWidth = 30;
    int defaultHeight = 20;
    int defaultTerrain = 60;
    int defaultTileset = 0;
    std::string defaultAuthor = "[unknown]";
    int undoLimit = 30;
    bool drawCursor = true;
    // The editor's own settings ([Editor] in the file).
    // Seconds between recovery copies of a modified map; 0 keeps none.
    int autosaveSeconds = 120;
};

// The process-wide record.
EditorConfig& TheEditorConfig();

// The values each field accepts; anything else falls back to the default.
bool IsAcceptedVolume(long value);
bool IsAcceptedMapWidth(long value);
bool IsAcceptedMapHeight(long value);
bool IsAcceptedDefaultTerrain(long value);
bool IsAcceptedTileset(long value);
bool IsAcceptedAuthorLength(std::size_t characters);
bool IsAcceptedUndoLimit(long value);
bool IsAcceptedAutosaveSeconds(long value);

constexpr int MaxMapSide = 10000;
