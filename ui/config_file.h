#pragma once

#include <memory>

class wxFileConfig;

// Reads the preferences from ./TSSMapEditor.ini into TheEditorConfig();
// never fails and shows nothing.
void LoadConfig();

class SafeFileWriter;

// Writes every preference to ./TSSMapEditor.ini; drawCursor is the value to
// store for "DrawCursor" (the running value only changes at the next start).
// The file is replaced whole or not at all, through writer when one is given;
// a failure reaches the toolkit's log.
void SaveConfig(bool drawCursor);
bool SaveConfig(bool drawCursor, SafeFileWriter& writer);

// The cursor style the file holds, the one the next start will use; fallback
// when the file has none. Reads quietly, like LoadConfig.
bool ReadSavedDrawCursor(bool fallback);

// The file as a config object (variables in values are not expanded); for the
// editor's own groups beside the preferences.
std::unique_ptr<wxFileConfig> OpenConfigFile();
// Writes everything the object holds to ./TSSMapEditor.ini, replacing the file
// whole or not at all; a failure reaches the toolkit's log.
bool WriteConfigFile(wxFileConfig& config, SafeFileWriter& writer);
