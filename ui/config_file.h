#pragma once

// Reads the preferences from ./TSSMapEditor.ini into TheEditorConfig();
// never fails and shows nothing.
void LoadConfig();

// Writes every preference to ./TSSMapEditor.ini; drawCursor is the value to
// store for "DrawCursor" (the running value only changes at the next start).
void SaveConfig(bool drawCursor);

// The cursor style the file holds, the one the next start will use; fallback
// when the file has none. Reads quietly, like LoadConfig.
bool ReadSavedDrawCursor(bool fallback);
