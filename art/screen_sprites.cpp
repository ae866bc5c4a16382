#include "art/screen_sprites.h"

#include <array>

namespace art {

namespace {
// name, file stem, frames, width, height, origin x, origin y; in the order of
// the ids in screen_sprites.h, the first at kScreenSprites.
constexpr std::array<platform::SpriteInfo, kScreenSpritesEnd - kScreenSprites> kPart{{
    {"UnlockablesBackdrop", "unlockables_backdrop", 1, 960, 640, 0, 0},
    // One curtain for both wipes; their objects slide it (screens/wipe_curtain.h).
    {"WipeOut", "wipe", 10, 1036, 640, 38, 0},
    {"WipeIn", "wipe", 10, 1036, 640, 38, 0},
    {"MusicSwitch", "music_switch", 2, 64, 56, 32, 28},
    {"ExitButton", "exit_button", 1, 64, 56, 32, 28},
    {"HomeButton", "home_button", 1, 64, 56, 32, 28},
    {"UnlockablesKey", "unlockables_key", 1, 64, 56, 32, 28},
    {"UnlockablesButton", "unlockables_button", 1, 220, 64, 110, 32},
    {"ReturnButton", "return_button", 2, 52, 60, 26, 30},
    {"LookButton", "look_button", 3, 56, 44, 28, 22},
    {"MarkerTile", "marker_tile", 3, 64, 64, 32, 32},
    {"CycleButton", "cycle_button", 2, 64, 44, 32, 22},
    {"FeatureSwitch", "feature_switch", 3, 64, 36, 32, 18},
    {"TinyHelpButton", "tiny_help_button", 2, 28, 28, 0, 0},
    {"CatalogueButton", "catalogue_button", 2, 52, 60, 26, 30},
    // A little wider than its lines' centre line suggests, and down to the
    // screen's foot, so that the twenty-one lines stand clear of the rim.
    {"CataloguePanel", "catalogue_panel", 1, 238, 330, 19, 0},
    {"SmallPanel", "small_panel", 1, 200, 148, 0, 0},
    {"RandomBonusIcon", "random_bonus_icon", 1, 52, 52, 0, 0},
    {"AutoRollingIcon", "auto_rolling_icon", 1, 52, 52, 0, 0},
    {"AnimatedNeskaIcon", "animated_neska_icon", 4, 52, 52, 0, 0},
    {"HiddenBetIcon", "hidden_bet_icon", 1, 52, 52, 0, 0},
    {"NoAdsIcon", "no_ads_icon", 1, 52, 52, 0, 0},
    {"StatsBackdrop", "stats_backdrop", 1, 960, 640, 0, 0},
    {"StatsButton", "stats_button", 1, 64, 56, 32, 28},
    {"StatsTab", "stats_tab", 2, 170, 58, 85, 29},
    {"OwnedTick", "owned_tick", 1, 16, 16, 8, 8},
    {"LockedMark", "locked_dot", 1, 16, 16, 8, 8},
}};
}  // namespace

std::span<const platform::SpriteInfo> screenSprites() { return kPart; }

}  // namespace art
