#include "ads/simulated_ad_network.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/ad_sprites.h"
#include "art/fonts.h"
#include "platform/canvas.h"
#include "platform/number_format.h"
#include "state/game_rules.h"

namespace ads {

namespace {

using platform::Align;
using platform::Color;

// Game time arrives in sixtieths of a second; a countdown that has run its
// length may still hold a rounding crumb.
constexpr double kTimeCrumb = 1e-9;

constexpr Color kGold{245, 215, 110};
constexpr Color kSand{230, 207, 154};
constexpr Color kShadow{0, 0, 0, 170};

struct HouseBanner {
  const char* headline;
  const char* line;
};

// The house advertisements name the bonus round's rules; a change of them
// rewords these.
static_assert(state::kBonusPlays == 12 && state::kBonusPayFactor == 2,
              "the house advertisements say 12 free plays, every win doubled");

// In the order of the banner picture's frames.
constexpr std::array<HouseBanner, 3> kHouseBanners{{
    {"THE BONUS ROUND", "12 FREE PLAYS - EVERY WIN DOUBLED"},
    {"1000 LEVELS TO CLIMB", "NEW LOOKS, MARKERS AND COINS"},
    {"AUTOMATIC ROLLING", "CARD AFTER CARD FROM LEVEL 400"},
}};

struct HouseAd {
  const char* headline;
  std::array<const char*, 3> lines;
};

// In the order of the full-screen picture's frames.
constexpr std::array<HouseAd, SimulatedAdNetwork::kHouseAdCount> kHouseAds{{
    {"THE BONUS ROUND",
     {"WIN WITH A HIT ON THE LAST BALL", "AND THE DOORS OPEN ON 12 FREE PLAYS",
      "WHERE EVERY WIN PAYS DOUBLE"}},
    {"CLIMB 1000 LEVELS",
     {"EVERY CARD YOU PLAY EARNS EXPERIENCE", "UNLOCK LOOKS FOR NESKA AND NEW MARKERS",
      "AND BIGGER COINS ALONG THE WAY"}},
    {"AUTOMATIC ROLLING",
     {"REACH LEVEL 400 AND SWITCH IT ON", "CARD AFTER CARD PLAYS BY ITSELF",
      "WHILE YOU WATCH THE BALLS FALL"}},
}};

bool runOut(double left) { return left <= kTimeCrumb; }

void shadowed(platform::Canvas& canvas, std::string_view text, platform::FontId face, Color color,
              double x, double y, Align align) {
  canvas.text(text, face, kShadow, x + 2, y + 2, align);
  canvas.text(text, face, color, x, y, align);
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(const NetworkSettings& settings)
    : settings_(settings), random_(settings.seed) {
  settings_.failChance = std::clamp(settings_.failChance, 0.0, 1.0);
}

void SimulatedAdNetwork::initialise() { initialised_ = true; }

void SimulatedAdNetwork::bannerSetUp(std::string_view adUnitId) { adUnit_ = adUnitId; }

// A banner needs the network started and an ad unit to fill it; a later
// create replaces the banner on show. Each new banner starts on the next
// house banner, so every visit to the game screen advertises something else.
// Position and flag name the one place the network knows (see kBannerBox).
void SimulatedAdNetwork::bannerCreate(int /*position*/, bool /*flag*/) {
  if (!initialised_ || adUnit_.empty()) return;
  banner_ = Banner::Shown;
  bannerPicture_ = bannersCreated_ % static_cast<int>(kHouseBanners.size());
  bannersCreated_ += 1;
  bannerLeft_ = settings_.bannerTurnSeconds;
}

void SimulatedAdNetwork::bannerShow() {
  if (banner_ == Banner::Hidden) banner_ = Banner::Shown;
}

void SimulatedAdNetwork::bannerHide() {
  if (banner_ == Banner::Shown) banner_ = Banner::Hidden;
}

void SimulatedAdNetwork::bannerRemove() { banner_ = Banner::None; }

// A request while one is loading or waiting to be shown changes nothing: the
// network holds one interstitial at a time.
void SimulatedAdNetwork::interstitialLoad() {
  if (!initialised_ || slot_ != Interstitial::None) return;
  slot_ = Interstitial::Loading;
  pending_ = nextOutcome();
  loadLeft_ = settings_.loadSeconds;
  if (runOut(loadLeft_)) advanceLoad(0);
}

bool SimulatedAdNetwork::interstitialLoaded() { return slot_ == Interstitial::Ready; }

// Shows the loaded interstitial once; with nothing loaded, or one already up,
// the request is ignored.
void SimulatedAdNetwork::interstitialShow() {
  if (slot_ != Interstitial::Ready || showing_) return;
  slot_ = Interstitial::None;
  showing_ = true;
  showingAd_ = readyAd_;
  closeLeft_ = settings_.closeAfterSeconds;
  if (settings_.closesItself && runOut(closeLeft_)) close();
}

void SimulatedAdNetwork::scriptLoads(std::initializer_list<LoadOutcome> outcomes) {
  scripted_.insert(scripted_.end(), outcomes.begin(), outcomes.end());
}

bool SimulatedAdNetwork::closable() const { return showing_ && runOut(closeLeft_); }

SimulatedAdNetwork::LoadOutcome SimulatedAdNetwork::nextOutcome() {
  if (!scripted_.empty()) {
    const LoadOutcome next = scripted_.front();
    scripted_.pop_front();
    return next;
  }
  std::bernoulli_distribution fails(settings_.failChance);
  return fails(random_) ? LoadOutcome::Fails : LoadOutcome::Fills;
}

void SimulatedAdNetwork::tick(double seconds) {
  advanceLoad(seconds);
  advanceFullScreen(seconds);
  advanceBanner(seconds);
}

void SimulatedAdNetwork::advanceLoad(double seconds) {
  if (slot_ != Interstitial::Loading) return;
  loadLeft_ -= seconds;
  if (!runOut(loadLeft_)) return;
  if (pending_ == LoadOutcome::Fails) {
    slot_ = Interstitial::None;
    return;
  }
  slot_ = Interstitial::Ready;
  readyAd_ = adsFilled_ % kHouseAdCount;
  adsFilled_ += 1;
}

void SimulatedAdNetwork::advanceFullScreen(double seconds) {
  if (!showing_) return;
  closeLeft_ = std::max(0.0, closeLeft_ - seconds);
  if (settings_.closesItself && runOut(closeLeft_)) close();
}

// Only a banner on show turns to the next picture.
void SimulatedAdNetwork::advanceBanner(double seconds) {
  if (banner_ != Banner::Shown || settings_.bannerTurnSeconds <= 0) return;
  bannerLeft_ -= seconds;
  if (!runOut(bannerLeft_)) return;
  bannerPicture_ = (bannerPicture_ + 1) % static_cast<int>(kHouseBanners.size());
  bannerLeft_ = settings_.bannerTurnSeconds;
}

void SimulatedAdNetwork::close() {
  showing_ = false;
  closeLeft_ = 0;
}

// While the full-screen advertisement is up every touch is its own: a press
// on its close button once counted down closes it, and the rest of that touch
// stays with it after it closes. A touch the game already held when the
// advertisement came up may still end, so the game never keeps a finger that
// has lifted. The back key closes it as the close button would, and the
// window's quit always goes through.
bool SimulatedAdNetwork::takesTouch(const platform::InputEvent& event) {
  using T = platform::InputEvent::Type;
  switch (event.type) {
    case T::Down:
      touch_ = showing_ ? TouchOwner::Advert : TouchOwner::Game;
      if (closable() && kCloseBox.contains(event.x, event.y)) close();
      return touch_ == TouchOwner::Advert;
    case T::Move:
      return showing_ || touch_ == TouchOwner::Advert;
    case T::Up: {
      const TouchOwner owner = touch_;
      touch_ = TouchOwner::None;
      return owner == TouchOwner::Advert || (showing_ && owner == TouchOwner::None);
    }
    case T::Back: {
      const bool up = showing_;
      if (closable()) close();
      return up;
    }
    case T::Quit:
      return false;
    case T::Key:
      return showing_;  // a control's key is a touch on it, which the advertisement takes
  }
  return false;
}

void SimulatedAdNetwork::draw(platform::Canvas& canvas) {
  if (banner_ == Banner::Shown) drawBanner(canvas);
  if (showing_) drawFullScreen(canvas);
}

void SimulatedAdNetwork::drawBanner(platform::Canvas& canvas) const {
  const HouseBanner& b = kHouseBanners[static_cast<std::size_t>(bannerPicture_)];
  const double textX = kBannerBox.x + 82;
  canvas.sprite(art::kAdBanner, bannerPicture_, kBannerBox.x, kBannerBox.y);
  shadowed(canvas, b.headline, art::kButtonFace, kGold, textX, kBannerBox.y + 5, Align::Left);
  canvas.text(b.line, art::kReadOutFace, kSand, textX, kBannerBox.y + 33, Align::Left);
}

void SimulatedAdNetwork::drawFullScreen(platform::Canvas& canvas) const {
  const HouseAd& ad = kHouseAds[static_cast<std::size_t>(showingAd_)];
  canvas.sprite(art::kAdHouse, showingAd_, 0, 0);
  canvas.text("ADVERTISEMENT", art::kReadOutFace, kSand, 48, 20, Align::Left);
  shadowed(canvas, ad.headline, art::kOverlayCaptionFace, kGold, 480, 370, Align::Center);
  double y = 448;
  for (const char* line : ad.lines) {
    shadowed(canvas, line, art::kTitleFace, platform::colors::kWhite, 480, y, Align::Center);
    y += 42;
  }
  drawCloseButton(canvas);
}

void SimulatedAdNetwork::drawCloseButton(platform::Canvas& canvas) const {
  const double cx = kCloseBox.x + kCloseBox.width / 2, cy = kCloseBox.y + kCloseBox.height / 2;
  if (closable()) {
    canvas.sprite(art::kAdClose, 1, cx, cy);
    return;
  }
  canvas.sprite(art::kAdClose, 0, cx, cy);
  const double secondsLeft = std::ceil(closeLeft_ - kTimeCrumb);
  canvas.text(platform::screenNumber(secondsLeft), art::kButtonFace, kSand, cx, cy - 14,
              Align::Center);
}

}  // namespace ads
