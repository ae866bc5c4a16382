#include <type_traits>

#include "progression/animated_neska.h"
#include "progression/avatar_looks.h"
#include "progression/feature_switches.h"
#include "progression/ran_bon.h"
#include "progression/shiow_unlockable_levels.h"
#include "progression/unlock_cyclers.h"
#include "progression/unlock_look_choosers.h"
#include "progression/unlock_pictures.h"
#include "progression/unlock_scarabs.h"
#include "screens/controller_unlockables.h"
#include "screens/layouts.h"
#include "screens/return_to_whatever.h"
#include "screens/save_failure_notice.h"
#include "screens/side_bands.h"

namespace screens {

namespace {
using progression::ActivateAnimatedNeska;
using progression::ActivateAutoRolling;
using progression::ActivateHiddenBet;
using progression::ActivateNoAds;
using progression::ActivateRanBon;
using progression::AllEyes;
using progression::AllMouths;
using progression::AllPendants;
using progression::AnimatedNeska;
using progression::AutoRolling;
using progression::Face1;
using progression::Hair1;
using progression::HiddenBiggerBet;
using progression::NoAds;
using progression::RanBon;
using progression::ScarabDog;
using progression::ScarabFlaag;
using progression::ScarabLion;
using progression::ScarabPyramid;
using progression::ScarabSun;
using progression::ShiowUnlockableLevels;
using progression::UnlockEyes;
using progression::UnlockFaces1;
using progression::UnlockFaces2;
using progression::UnlockFaces3;
using progression::UnlockFaces4;
using progression::UnlockFaces5;
using progression::UnlockHairs1;
using progression::UnlockHairs2;
using progression::UnlockHairs3;
using progression::UnlockHairs4;
using progression::UnlockHairs5;
using progression::UnlockMouths;
using progression::UnlockPendants;
using progression::UnlockScarabs1;
using progression::UnlockScarabs2;
using progression::UnlockScarabs3;
using progression::UnlockScarabs4;
using progression::UnlockScarabs5;
using progression::UnlockScarabsDefault;
using screens::ControllerUnlockables;

struct Point {
  double x, y;
};

// The avatar's looks are whole pictures of its size, laid over its body from
// the top-left corner. The faces and hairs are shown smaller, in the portrait
// frames of the backdrop. The eyes, mouth and pendant are shown at life size,
// each on its dish: the preview stands where its lock badge falls on the dish,
// and its picture is drawn from where the part lands there.
constexpr double kPortraitScale = 0.8;
constexpr Point kFacePortrait{62, 8};
constexpr Point kHairPortrait{62, 296};
constexpr Point kEyesInAvatar{90, 69};
constexpr Point kMouthInAvatar{90, 99};
constexpr Point kPendantInAvatar{90, 150};

template <class T>
void portrait(platform::World& w, Point topLeft) {
  w.create<T>(topLeft.x, topLeft.y).placePicture(0, 0, kPortraitScale);
}

template <class T>
void onDish(platform::World& w, Point dish, Point partInAvatar) {
  const Point at{dish.x - T::kLook.badgeDx, dish.y - T::kLook.badgeDy};
  w.create<T>(at.x, at.y)
      .placePicture(dish.x - partInAvatar.x - at.x, dish.y - partInAvatar.y - at.y);
}

// Beside each portrait, five numbered looks.
constexpr double kLookButtonsX = 250, kLookButtonPitch = 62;
constexpr double kFaceButtonsY = 88, kHairButtonsY = 370;

template <class One, class Two, class Three, class Four, class Five>
void lookButtons(platform::World& w, double y) {
  double x = kLookButtonsX;
  w.create<One>(x, y);
  w.create<Two>(x += kLookButtonPitch, y);
  w.create<Three>(x += kLookButtonPitch, y);
  w.create<Four>(x += kLookButtonPitch, y);
  w.create<Five>(x += kLookButtonPitch, y);
}

// The second row: the white dishes of ShiowUnlockableLevels, each with its
// cycling button to the right.
constexpr Point kEyesDish{115, 194};
constexpr Point kMouthDish{334, 216};
constexpr Point kPendantDish{554, 239};
constexpr double kCycleButtonDx = 75;

// The marker tiles along the foot of the screen.
constexpr double kTilesX = 120, kTilePitch = 84, kTilesY = 566;

template <class Tile, class Preview = void>
void markerTile(platform::World& w, int index) {
  const double x = kTilesX + kTilePitch * index;
  w.create<Tile>(x, kTilesY);
  if constexpr (!std::is_void_v<Preview>) w.create<Preview>(x, kTilesY);
}

// The features down the right edge: picture, switch, one row each.
constexpr double kFeatureIconX = 756, kFeatureSwitchX = 880;
constexpr double kFeatureTop = 10, kFeaturePitch = 62;

template <class Picture, class Switch>
void feature(platform::World& w, int row) {
  const double top = kFeatureTop + kFeaturePitch * row;
  w.create<Picture>(kFeatureIconX, top);
  w.create<Switch>(kFeatureSwitchX, top + 26);
}
}  // namespace

void layOutUnlockablesRoom(platform::World& w) {
  // First, so that its dishes lie under the part previews.
  w.create<ShiowUnlockableLevels>(933, 372);

  portrait<Face1>(w, kFacePortrait);
  lookButtons<UnlockFaces1, UnlockFaces2, UnlockFaces3, UnlockFaces4, UnlockFaces5>(w,
                                                                                    kFaceButtonsY);

  onDish<AllEyes>(w, kEyesDish, kEyesInAvatar);
  w.create<UnlockEyes>(kEyesDish.x + kCycleButtonDx, kEyesDish.y);
  onDish<AllMouths>(w, kMouthDish, kMouthInAvatar);
  w.create<UnlockMouths>(kMouthDish.x + kCycleButtonDx, kMouthDish.y);
  onDish<AllPendants>(w, kPendantDish, kPendantInAvatar);
  w.create<UnlockPendants>(kPendantDish.x + kCycleButtonDx, kPendantDish.y);

  portrait<Hair1>(w, kHairPortrait);
  lookButtons<UnlockHairs1, UnlockHairs2, UnlockHairs3, UnlockHairs4, UnlockHairs5>(w,
                                                                                    kHairButtonsY);

  markerTile<UnlockScarabsDefault>(w, 0);
  markerTile<UnlockScarabs1, ScarabSun>(w, 1);
  markerTile<UnlockScarabs2, ScarabFlaag>(w, 2);
  markerTile<UnlockScarabs3, ScarabLion>(w, 3);
  markerTile<UnlockScarabs4, ScarabPyramid>(w, 4);
  markerTile<UnlockScarabs5, ScarabDog>(w, 5);

  feature<RanBon, ActivateRanBon>(w, 0);
  feature<AutoRolling, ActivateAutoRolling>(w, 1);
  feature<AnimatedNeska, ActivateAnimatedNeska>(w, 2);
  feature<HiddenBiggerBet, ActivateHiddenBet>(w, 3);
  feature<NoAds, ActivateNoAds>(w, 4);

  w.create<ReturnToWhatever>(933, 584);
  w.create<ControllerUnlockables>(0, 0);
  w.create<SaveFailureNotice>(0, 0);
  w.create<SideBands>(0, 0);
}

}  // namespace screens
