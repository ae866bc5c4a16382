#include "state/save_file.h"

#include <array>

#include "state/whole_number.h"

namespace state {

namespace {
using G = GameState;
constexpr std::string_view kPrefs = "prefs";
constexpr std::string_view kAchievements = "achievements";
constexpr std::string_view kFakeMoney = "fakemoney";
#define KEY(section, name) SaveKeyInfo{SaveKey::name, section, #name, &G::name}
const std::array kKeys{
    KEY(kPrefs, denom),
    KEY(kPrefs, music),
    KEY(kPrefs, theme),
    KEY(kPrefs, speedpick),
    KEY(kPrefs, showcredits),
    KEY(kPrefs, firstlaunch),
    KEY(kAchievements, level),
    KEY(kAchievements, levelhealth),
    KEY(kAchievements, unlockscarab),
    KEY(kAchievements, unlockfaces),
    KEY(kAchievements, unlockeyes),
    KEY(kAchievements, unlockmouths),
    KEY(kAchievements, unlockpendants),
    KEY(kAchievements, unlockhairs),
    KEY(kAchievements, unlockrandombonuses),
    KEY(kAchievements, unlockautoroll),
    KEY(kAchievements, unlockanimatedneska),
    KEY(kAchievements, unlockhiddenbet),
    KEY(kAchievements, unlocknoads),
    KEY(kFakeMoney, credit),
    KEY(kFakeMoney, overall),
    KEY(kFakeMoney, wins),
    KEY(kFakeMoney, losses),
    KEY(kFakeMoney, gooseeggs),
    KEY(kFakeMoney, bestwin),
};
#undef KEY
static_assert(kKeys.size() == 25);
}  // namespace

std::span<const SaveKeyInfo> saveKeys() { return kKeys; }

const SaveKeyInfo& saveKeyInfo(SaveKey key) { return kKeys[static_cast<std::size_t>(key)]; }

SaveFile::SaveFile(const std::filesystem::path& folder) : store_(folder / kSaveFileName) {}

void SaveFile::readAll(GameState& s) {
  store_.open();
  for (const SaveKeyInfo& k : kKeys) {
    const double v = store_.read(k.section, k.name, 0);
    std::visit(
        [&](auto member) {
          using M = std::remove_cvref_t<decltype(s.*member)>;
          if constexpr (std::is_same_v<M, double>) {
            s.*member = v;
          } else {
            s.*member = toWhole<M>(v);
          }
        },
        k.member);
  }
  store_.close();
}

void SaveFile::save(const GameState& s, std::initializer_list<SaveKey> keys) {
  store_.open();
  for (SaveKey key : keys) {
    const SaveKeyInfo& k = saveKeyInfo(key);
    std::visit([&](auto member) { store_.write(k.section, k.name, static_cast<double>(s.*member)); },
               k.member);
  }
  store_.close();
  ++commits_;
}

}  // namespace state
