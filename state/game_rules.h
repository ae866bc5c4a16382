#pragma once

// The rules of the bonus round and of the interstitial, each written once.
// They live in state/ because the save's ranges and the card history bound
// what they may hold by them; the card, the return maths, the screens and the
// tools read them from here too. The pay table is keno/pay_table.h.
namespace state {

// A bonus round is this many free plays of the card that opened it.
inline constexpr int kBonusPlays = 12;

// Every multiplier of a bonus play is the table's times this.
inline constexpr int kBonusPayFactor = 2;

// Once unlocked, a losing card is followed by a random bonus round one time
// in this many.
inline constexpr int kRandomBonusOneIn = 50;

// Every this-many-th losing card in a row brings the interstitial instead of
// a chance of a random bonus; the count (`spincount`) then starts again at 0.
inline constexpr int kLossesPerInterstitial = 12;

// The interstitial is asked for this many losing cards before it is shown, so
// that it has loaded by then.
inline constexpr int kInterstitialLoadAhead = 2;

}  // namespace state
