#pragma once
#include <filesystem>

namespace platform {

// The user's data folder by the XDG base-directory rules:
// $XDG_DATA_HOME/keno/keno/, else ~/.local/share/keno/keno/, else the current
// folder. An empty XDG_DATA_HOME counts as unset. On Linux this is the folder
// SDL's preference path gives the game, so the tools find the game's save.
std::filesystem::path defaultSaveFolder();

}  // namespace platform
