#pragma once

#include <string>

namespace engine {

// The user's data folder for the game: $XDG_DATA_HOME/bopwick, or $HOME/.local/share/bopwick
// when XDG_DATA_HOME is unset, empty or relative (the XDG rules ignore relative values).
// Empty when neither variable gives an absolute folder. Nothing is created.
std::string dataFolderFor(const char* xdgDataHome, const char* home);

// dataFolderFor the process's environment, created if missing; empty when there is no
// usable home or the folder cannot be made.
std::string defaultDataFolder();

// Makes `folder` and its parents; true when it is a folder afterwards.
bool ensureFolder(const std::string& folder);

}  // namespace engine
