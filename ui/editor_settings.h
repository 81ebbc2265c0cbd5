#pragma once

#include <wx/arrstr.h>

// The editor's own settings beside the preferences, kept in the [Editor] group
// of ./TSSMapEditor.ini: how the map is viewed and the recently used maps.
struct EditorSettings
{
    int zoom = 100; // percent, one of ZoomLevels
    bool showGrid = false;
    wxArrayString recentMaps; // newest first
};

constexpr int ZoomLevels[] = {50, 100, 200, 300, 400};
constexpr int MaxRecentMaps = 8;

bool IsZoomLevel(long percent);

// Reads the group; missing or unaccepted entries keep their defaults. Quiet.
EditorSettings LoadEditorSettings();
// Writes the group's entries, keeping everything else in the file as it is;
// false after logging a failure.
bool SaveEditorSettings(const EditorSettings& settings);
