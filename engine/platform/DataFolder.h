#pragma once

#include <string>
#include <string_view>

namespace engine {

// The user's data folder for the game: $XDG_DATA_HOME/bopwick, or $HOME/.local/share/bopwick
// when XDG_DATA_HOME is unset, empty or relative (the XDG rules ignore relative values).
// Empty when neither variable gives an absolute folder. Nothing is created.
std::string dataFolderFor(const char* xdgDataHome, const char* home);

// dataFolderFor the process's environment, created if missing; empty when there is no
// usable home or the folder cannot be made.
std::string defaultDataFolder();

// The pictures folder that the text of an XDG user-dirs.dirs file names
// (XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path), "$HOME" taken as `home`. Empty when
// the text names none, names it relatively, or `home` is needed and not absolute.
std::string picturesFolderFromUserDirs(std::string_view userDirs, const std::string& home);

// Where the game's pictures (screenshots) go: a Bopwick folder in the pictures folder named by
// $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else in ~/Pictures. Empty
// without an absolute home. Nothing is created.
std::string picturesFolderFor(const char* xdgConfigHome, const char* home);
std::string defaultPicturesFolder();

// Makes `folder` and its parents; true when it is a folder afterwards.
bool ensureFolder(const std::string& folder);

}  // namespace engine
