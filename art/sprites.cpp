/*
 * Holds the table of the game's base pictures and joins it with the avatar, screen and
 * advertisement parts into one catalogue indexed by sprite id. The joined table is built on the
 * first request and only read afterwards. Ids are positions, so the row order here must match the
 * `Sprite` enum exactly.
 */
#include "art/sprites.h"

#include <array>
#include <vector>

namespace art {

namespace {
// name, file stem, frames, width, height, origin x, origin y
constexpr std::array<platform::SpriteInfo, kSpriteCount> kCatalogue{{
    {"TitleBackdrop", "title_backdrop", 1, 960, 640, 0, 0},
    {"GameBoard", "game_board", 1, 960, 640, 0, 0},
    {"Spot", "spot", 4, 60, 44, 30, 22},
    {"SpotBonus", "spot_bonus", 4, 60, 44, 30, 22},
    {"MarkerDefault", "marker_default", 1, 40, 40, 20, 20},
    {"MarkerSun", "marker_sun", 1, 40, 40, 20, 20},
    {"MarkerFlag", "marker_flag", 1, 40, 40, 20, 20},
    {"MarkerLion", "marker_lion", 1, 40, 40, 20, 20},
    {"MarkerPyramid", "marker_pyramid", 1, 40, 40, 20, 20},
    {"MarkerDogHead", "marker_dog_head", 1, 40, 40, 20, 20},
    {"BetOne", "bet_one", 2, 120, 52, 60, 26},
    {"BetMax", "bet_max", 2, 120, 52, 60, 26},
    {"QuickPick", "quick_pick", 2, 120, 52, 60, 26},
    {"Erase", "erase", 2, 120, 52, 60, 26},
    {"StartRoll", "start_roll", 2, 160, 60, 80, 30},
    {"SpeedPick", "speed_pick", 3, 76, 60, 38, 30},
    {"CreditSwitch", "credit_switch", 1, 270, 44, 135, 22},
    // Frame 1 has a shorter coin-value well, clear of the auto-roll button below it.
    {"OpsRightBack", "ops_right_back", 2, 84, 540, 0, 0},
    {"CoinButton", "coin_button", 3, 84, 52, 42, 26},
    {"ItsLocked", "its_locked", 1, 30, 34, 15, 17},
    {"Play", "play", 4, 220, 84, 110, 42},
    {"DoorStartLeft", "door_start_left", 1, 480, 640, 0, 0},
    {"DoorStartRight", "door_start_right", 1, 480, 640, 0, 0},
    {"DoorWinLeft", "door_win_left", 1, 480, 640, 0, 0},
    {"DoorWinRight", "door_win_right", 1, 480, 640, 0, 0},
    {"DoorLoseLeft", "door_lose_left", 1, 480, 640, 0, 0},
    {"DoorLoseRight", "door_lose_right", 1, 480, 640, 0, 0},
    {"BonusText", "bonus_text", 6, 960, 64, 0, 0},
    {"RandomBonusText", "random_bonus_text", 6, 144, 36, 72,
     18},                                                      // fits the band between the blocks
    {"AutoRollText", "auto_roll_text", 4, 172, 33, -143, 16},  // right of its anchor, in the band
    {"NeskaFlying", "neska_flying", 2, 186, 53, 0, 0},
    {"AutoRollButton", "auto_roll_button", 4, 76, 60, 38, 30},
    {"AvatarBody", "avatar_body", 1, 180, 200, 0, 0},
    {"MarkerRing", "marker_ring", 1, 70, 54, 35, 27},
    {"MarkerBadge", "marker_badge", 1, 28, 28, 14, 14},
    {"BallCallout", "ball_callout", 1, 60, 60, 30, 30},
    {"WinPlaque", "win_plaque", 1, 440, 130, 220, 65},
    {"WinRays", "win_rays", 1, 640, 430, 320, 215},
    {"BandSide", "band_side", 1, 240, 640, 0, 0},
    {"BandAcross", "band_across", 1, 960, 160, 0, 0},
}};
}  // namespace

// Row k describes the sprite with id k; kPlay, for example, is 20 and finds the "Play" row. A
// surplus row does not compile, but a forgotten one leaves a zeroed entry at the end and a swapped
// pair shows the wrong pictures, with no complaint from the compiler. A new picture thus needs its
// enum value and its row at the same position.
std::span<const platform::SpriteInfo> baseSprites() { return kCatalogue; }

// The table is a function-local static, so it is built once, even if several threads ask first,
// and the returned span stays valid while the program runs. Nothing may resize the vector later,
// as that would leave earlier spans dangling.
std::span<const platform::SpriteInfo> spriteCatalogue() {
  static const std::vector<platform::SpriteInfo> all = [] {
    // Starts with every id as a blank entry of zero frames and zero size, so ids in the gaps
    // between parts can still be looked up.
    std::vector<platform::SpriteInfo> v(kCatalogueSize,
                                        platform::SpriteInfo{"", "", 0, 0, 0, 0, 0});
    // Copies a part to consecutive ids from `first`: entry 5 of the avatar part lands at 105.
    // There is no bounds check, so each part must end before the next range begins; the avatar's
    // may hold at most 100 entries, and the advertisements' must stop before 400.
    auto place = [&v](platform::SpriteId first, std::span<const platform::SpriteInfo> part) {
      for (std::size_t i = 0; i < part.size(); ++i)
        v[static_cast<std::size_t>(first) + i] = part[i];
    };
    place(0, baseSprites());
    place(kAvatarSprites, avatarSprites());
    place(kScreenSprites, screenSprites());
    place(kAdSprites, adSprites());
    return v;
  }();
  return all;
}

}  // namespace art
