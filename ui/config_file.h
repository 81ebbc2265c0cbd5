#pragma once

#include <memory>
#include <string>

class wxFileConfig;

// Reads the preferences from ./TSSMapEditor.ini into TheEditorConfig();
// never fails and shows nothing. autosaveSeconds is left alone: it is one of
// the editor's own settings (ui/editor_settings.h).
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

// The file as a config object (variables in values are not expanded), for
// reading only: nothing but SaveConfig writes ./TSSMapEditor.ini.
std::unique_ptr<wxFileConfig> OpenConfigFile();

// The same for another INI file, and an empty one to fill and write whole.
std::unique_ptr<wxFileConfig> OpenIniFile(const std::string& fileName);
std::unique_ptr<wxFileConfig> NewIniFile();
// Writes everything the object holds to the file, replacing it whole or not
// at all; false when that fails.
bool WriteIniFile(wxFileConfig& config, const std::string& fileName, SafeFileWriter& writer);
