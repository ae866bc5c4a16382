#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <string>

#include "platform/ad_extension.h"

namespace ads {

// How the simulated network behaves; durations are seconds of game time.
struct NetworkSettings {
  double loadSeconds = 4.0;         // an interstitial is ready this long after its request
  double failChance = 0.15;         // the chance that a request comes back with nothing
  double closeAfterSeconds = 5.0;   // the countdown before the close button works
  double bannerTurnSeconds = 20.0;  // each house banner stays this long before the next
  bool closesItself = false;        // nobody to touch close (headless): closes when counted down
  std::uint64_t seed = 1;           // its own random source, apart from the game's
};

// The advertising network the game ships with. There is no server: every
// advertisement is one of the house's own, for the game's features, and
// loading an interstitial is a delay of game time that may end with nothing.
// It reaches the game only through the answers of its operations, draws
// itself over everything, and while its full-screen advertisement is up it
// keeps every touch from the game.
class SimulatedAdNetwork final : public platform::AdExtension {
 public:
  enum class Banner { None, Shown, Hidden };
  enum class Interstitial { None, Loading, Ready };
  enum class LoadOutcome { Fills, Fails };

  struct Box {
    double x, y, width, height;
    bool contains(double px, double py) const {
      return px >= x && px < x + width && py >= y && py < y + height;
    }
  };
  // The game creates its banner with position 6 and the flag off. We read 6
  // as the top centre and the flag off as the standard 468 x 60 banner, a
  // strip centred at the top of the 960 x 640 screen; it is the only place
  // the network knows, so every banner goes there.
  static constexpr Box kBannerBox{246, 0, 468, 60};
  // The full-screen advertisement's close button, a little larger than its
  // picture so a finger finds it.
  static constexpr Box kCloseBox{880, 8, 72, 72};
  static constexpr int kHouseAdCount = 3;

  explicit SimulatedAdNetwork(const NetworkSettings& settings = {});

  void initialise() override;
  void bannerSetUp(std::string_view adUnitId) override;
  void bannerCreate(int position, bool flag) override;
  void bannerShow() override;
  void bannerHide() override;
  void bannerRemove() override;
  void interstitialLoad() override;
  bool interstitialLoaded() override;
  void interstitialShow() override;
  void tick(double seconds) override;
  void draw(platform::Canvas& canvas) override;
  bool takesTouch(const platform::InputEvent& event) override;

  // The outcomes of the next requests, in order, before the fail chance decides.
  void scriptLoads(std::initializer_list<LoadOutcome> outcomes);

  bool initialised() const { return initialised_; }
  const std::string& bannerAdUnit() const { return adUnit_; }
  Banner banner() const { return banner_; }
  int bannerPicture() const { return bannerPicture_; }
  Interstitial interstitial() const { return slot_; }
  bool fullScreenUp() const { return showing_; }
  int houseAd() const { return showingAd_; }
  // Seconds until the close button works; 0 once it does.
  double closeCountdown() const { return showing_ ? closeLeft_ : 0; }
  bool closable() const;

 private:
  enum class TouchOwner { None, Game, Advert };
  LoadOutcome nextOutcome();
  void advanceLoad(double seconds);
  void advanceFullScreen(double seconds);
  void advanceBanner(double seconds);
  void close();
  void drawBanner(platform::Canvas& canvas) const;
  void drawFullScreen(platform::Canvas& canvas) const;
  void drawCloseButton(platform::Canvas& canvas) const;

  NetworkSettings settings_;
  std::mt19937_64 random_;
  std::deque<LoadOutcome> scripted_;
  bool initialised_ = false;
  std::string adUnit_;
  Banner banner_ = Banner::None;
  int bannerPicture_ = 0;
  int bannersCreated_ = 0;
  double bannerLeft_ = 0;
  Interstitial slot_ = Interstitial::None;
  LoadOutcome pending_ = LoadOutcome::Fills;
  double loadLeft_ = 0;
  int readyAd_ = 0;
  int adsFilled_ = 0;
  bool showing_ = false;
  int showingAd_ = 0;
  double closeLeft_ = 0;
  TouchOwner touch_ = TouchOwner::None;
};

}  // namespace ads
