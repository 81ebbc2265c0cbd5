#pragma once

// The six looks a map can be drawn in, by number.
constexpr int TilesetCount = 6;

// The tilesets' names, as the dialogs and tssmap show them.
inline constexpr const char* TilesetNames[TilesetCount] = {"Normal",    "Snow", "Desert",
                                                           "Wasteland", "TS1",  "TS2"};
