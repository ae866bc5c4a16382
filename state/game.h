#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_extension.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "state/auto_stop_rules.h"
#include "state/card_history.h"
#include "state/card_seeds.h"
#include "state/game_hooks.h"
#include "state/game_state.h"
#include "state/next_card_seed.h"
#include "state/save_file.h"

namespace state {

// The banner's ad-unit identifier unless the command line or KENO_BANNER_AD_UNIT
// names another.
inline constexpr std::string_view kDefaultBannerAdUnit = "keno-house-banner-01";

struct GameConfig {
  std::filesystem::path saveFolder;
  std::optional<std::uint64_t> seed;  // a fixed seed for start-up's reseed
  std::string bannerAdUnit{kDefaultBannerAdUnit};
  // No window shows the balls: a script's lines wait for the writer instead
  // of each card's first ball (automation/script_runner.cpp).
  bool headless = false;
};

// One running game: its world, its state, its save file and the services the
// objects use. Objects reach it through GameObject.
class Game {
 public:
  // `hooks` joins the game to the layers above it (see GameHooks); every entry
  // must be set.
  Game(platform::Audio& audio, platform::AdExtension& ads, const GameConfig& config,
       const GameHooks& hooks);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Start-up, then the first screen. False when the save file is there but
  // cannot be read: the game must not be played over it (the reason is in
  // save.readProblem()).
  bool boot();
  // One frame of the game; draws into `canvas` when one is given.
  void frame(platform::Canvas* canvas);
  // Plays the named sound when the sound switch is on; a control pressed by its
  // key does not click, as no key does.
  void playSound(platform::SoundId sound);

  platform::World world;
  GameState gs;
  SaveFile save;
  // The cards played, kept beside the save file for the player's statistics.
  CardHistory history;
  // The cosmetic randomness: quick picks, the avatar, the doors' voice, the
  // random bonus's chance, the ads. No card's balls come from it.
  platform::Random random;
  // Where the cards' seeds come from.
  CardSeeds cardSeeds;
  platform::Audio& audio;
  platform::AdExtension& ads;
  GameConfig config;
  const GameHooks hooks;
  // The marker look of this visit to the game screen, chosen at its start.
  platform::SpriteId markerLook = platform::kNoSprite;
  // The ads-off switch as it stood when this visit to the game screen began:
  // no banner and no interstitial for the whole visit.
  bool adsOffThisVisit = false;
  // What start-up did that the player must know (a card the last run left in
  // play, a save kept aside), one line each, separated by '\n'; empty when
  // there was nothing. The title screen shows it once.
  std::string startUpNotice;
  // Whether the card now in play began with a top-up of the play money.
  bool cardToppedUp = false;
  // The card in play as its record in the save file holds it, with its seed,
  // and the key its balls follow from (keno::CardDraw::key); `cardSeeded`
  // false when its draw follows no seed (balls queued by a test).
  CardInPlay card;
  CardSeed drawKey{};
  bool cardSeeded = false;
  // The next card's seed, fixed before it is marked.
  NextCardSeed nextSeed;
  // The player's own word, mixed into every card's draw; empty when none.
  std::string drawWord;
  // The play being drawn (0 the card, 1 to 12 the bonus plays) and the next
  // candidate of its draw.
  int drawPlay = 0;
  std::uint32_t drawCounter = 0;
  // The number of the last card charged.
  std::uint64_t lastCard = 0;
  // The losing card just counted is followed by a random bonus round.
  bool randomBonusAhead = false;
  // The plays of the bonus round under way, for the history at its end.
  std::vector<PlayRecord> roundPlays;
  // The player's rules for automatic rolling to stop by itself (set on the
  // statistics screen), and the cards played since it was last switched on.
  AutoStopRules autoStop;
  int autoCardsPlayed = 0;
  // The statistics screen's page on show and the card size its odds show
  // (0 until chosen: the size played most), kept between visits.
  int statsPage = 0;
  // True while a desktop key presses its control.
  bool pressingByKey = false;
  int statsOddsSpots = 0;
};

// The base of the game's objects: a runtime object that knows its game.
class GameObject : public platform::Object {
 protected:
  Game& game() const { return *static_cast<Game*>(world().owner()); }
  GameState& gs() const { return game().gs; }
  void playSound(platform::SoundId sound) const { game().playSound(sound); }
};

}  // namespace state
