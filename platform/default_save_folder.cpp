/*
 * Builds the save path from environment variables alone, without creating or checking the folder.
 */
#include "platform/default_save_folder.h"

#include <cstdlib>

namespace platform {

std::filesystem::path defaultSaveFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "keno/keno";
  // An empty HOME counts as unset too, leaving the current folder.
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/keno/keno";
  return ".";
}

}  // namespace platform
