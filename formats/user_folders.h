#pragma once

#include <string>

// The per-user folders of the XDG base directories for a program's own files:
// $XDG_CONFIG_HOME/<program> for settings the user may carry along and
// $XDG_STATE_HOME/<program> for state it leaves behind, or ~/.config/<program>
// and ~/.local/state/<program> where the variable is unset or not an absolute
// path. Empty when neither can be named.
std::string UserConfigFolder(const std::string& program);
std::string UserStateFolder(const std::string& program);

// Creates each missing folder of the absolute path, the new ones readable by
// the user alone; true when the path then names a folder.
bool MakePrivateFolders(const std::string& path);
