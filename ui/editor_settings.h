#pragma once

#include "edit/symmetry.h"

#include <wx/arrstr.h>

#include <string>

// The editor's own settings beside the preferences. How the map is viewed and
// how often recovery copies are kept live in editor.ini of the user's config
// folder ($XDG_CONFIG_HOME/TSSMapEditor, ~/.config/TSSMapEditor); the recently
// used maps in recent-maps.ini of the user's state folder ($XDG_STATE_HOME/
// TSSMapEditor, ~/.local/state/TSSMapEditor). Neither goes to
// ./TSSMapEditor.ini, which holds the preferences alone: an [Editor] group an
// older editor left there is read in place of a file that does not exist yet,
// and never written.
struct EditorSettings
{
    int zoom = 100; // percent, one of ZoomLevels
    bool showGrid = false;
    bool showTerritory = false; // the view's territory overlay
    int autosaveSeconds = 120; // between recovery copies; 0 keeps none
    // The drawing's symmetry and army pairs, written only when not the default.
    DrawingSymmetry symmetry;
    wxArrayString recentMaps; // newest first
};

constexpr int ZoomLevels[] = {50, 100, 200, 300, 400};
constexpr int MaxRecentMaps = 8;

bool IsZoomLevel(long percent);

// The two files; empty when the user's folders cannot be named.
std::string EditorSettingsFile();
std::string RecentMapsFile();

// Reads both files; missing or unaccepted entries keep their defaults. Quiet.
EditorSettings LoadEditorSettings();
// Writes each file whose part of the settings differs from loaded (what
// LoadEditorSettings gave), whole, through the safe writer, creating the
// folders private to the user; false after logging a failure.
bool SaveEditorSettings(const EditorSettings& settings, const EditorSettings& loaded);
