#pragma once
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>

#include "platform/ini_store.h"
#include "state/game_state.h"

namespace state {

// The 25 keys of "savedata.ini", in the order start-up reads them.
enum class SaveKey {
  denom, music, theme, speedpick, showcredits, firstlaunch,
  level, levelhealth, unlockscarab, unlockfaces, unlockeyes, unlockmouths, unlockpendants,
  unlockhairs, unlockrandombonuses, unlockautoroll, unlockanimatedneska, unlockhiddenbet,
  unlocknoads,
  credit, overall, wins, losses, gooseeggs, bestwin,
};

struct SaveKeyInfo {
  SaveKey key;
  std::string_view section;
  std::string_view name;
  std::variant<int GameState::*, double GameState::*> member;
};

std::span<const SaveKeyInfo> saveKeys();
const SaveKeyInfo& saveKeyInfo(SaveKey key);

inline constexpr std::string_view kSaveFileName = "savedata.ini";

// The save file: read once at start-up, then written key by key the moment a
// value changes, each write one open, the keys in their fixed order, one close.
class SaveFile {
 public:
  explicit SaveFile(const std::filesystem::path& folder);

  // Start-up's one read: every key into its variable, 0 when missing.
  void readAll(GameState& s);
  // Writes the given keys from `s` in the order given, in one opening.
  void save(const GameState& s, std::initializer_list<SaveKey> keys);

  platform::IniStore& store() { return store_; }
  const std::filesystem::path& path() const { return store_.path(); }
  int commits() const { return commits_; }

 private:
  platform::IniStore store_;
  int commits_ = 0;
};

}  // namespace state
