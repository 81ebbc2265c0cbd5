/*
 * Holds the one preferences record and the rules for which stored values each setting accepts.
 */
#include "model/editor_config.h"

#include "model/map_text_limits.h"

EditorConfig& TheEditorConfig()
{
    static EditorConfig config;
    return config;
}

bool IsAcceptedVolume(long value)
{
    return value >= 0 && value <= 100;
}

bool IsAcceptedMapWidth(long value)
{
    return value >= 1 && value <= MaxMapSide;
}

bool IsAcceptedMapHeight(long value)
{
    return value >= 1 && value <= MaxMapSide;
}

bool IsAcceptedDefaultTerrain(long value)
{
    // A set, not a range: 2 is refused.
    return value == 0 || value == 1 || value == 60 || value == 90 || value == 150;
}

bool IsAcceptedTileset(long value)
{
    return value >= 0 && value <= 5;
}

bool IsAcceptedAuthorLength(std::size_t characters)
{
    return characters <= MaxAuthorLength;
}

bool IsAcceptedUndoLimit(long value)
{
    // Fixed choices, not a range: 25 is refused.
    return value == 10 || value == 20 || value == 30 || value == 40 || value == 50 || value == 100;
}

bool IsAcceptedAutosaveSeconds(long value)
{
    // Up to one day (86400 seconds); 0 turns recovery copies off.
    return value >= 0 && value <= 24 * 60 * 60;
}
