#pragma once

// The level from which each item of the unlockables screen can be used; its
// button and its preview both go by it (the coin values keep theirs with the
// coin-value buttons).
namespace progression {

inline constexpr int kFacesLevel = 10;
inline constexpr int kSunMarkerLevel = 20;
inline constexpr int kEyesLevel = 30;
inline constexpr int kFlagMarkerLevel = 40;
inline constexpr int kLionMarkerLevel = 60;
inline constexpr int kMouthsLevel = 70;
inline constexpr int kPyramidMarkerLevel = 80;
inline constexpr int kPendantsLevel = 90;
inline constexpr int kDogHeadMarkerLevel = 125;
inline constexpr int kHairsLevel = 175;
inline constexpr int kRandomBonusesLevel = 250;
inline constexpr int kAutoRollingLevel = 400;
inline constexpr int kAnimatedNeskaLevel = 500;
inline constexpr int kHiddenBetLevel = 750;
inline constexpr int kNoAdsLevel = 999;

}  // namespace progression
