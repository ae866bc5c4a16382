#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "keno/convolution.h"

namespace keno {

// A card as the band counts it: its marked spots and its wager.
struct PlayedCard {
  int spots = 0;
  long long wagerCents = 0;
};

// What chance alone gives the cards a player played: the exact distribution
// of their total pay, bonus rounds included, as the convolution of every
// card's own distribution, and where the player's total stands in it. The
// work is long at thousands of cards, so it is done a budget of products at a
// time (advance) until counted.
class ReturnBand {
 public:
  ReturnBand() = default;  // no cards: counted at once, nothing to show
  ReturnBand(const std::vector<PlayedCard>& cards, long long paidCents);

  // Goes on with the counting for about `budget` multiplications.
  void advance(long long budget);
  void countAll();
  bool counted() const { return counted_; }
  bool any() const { return wageredCents_ > 0; }

  // Returns (pay over wager) at the 2.5th, 50th and 97.5th percentiles.
  double low() const { return low_; }
  double median() const { return median_; }
  double high() const { return high_; }
  double yours() const;
  // The chance that fair play of the same cards returns less than the
  // player's, and at most the player's.
  double worse() const { return worse_; }
  double atMost() const { return atMost_; }
  // True when the return is worked out on the cards' own whole-number pays;
  // false when wagers so different that a finer grid would be too long share
  // a grid of slightly coarser steps.
  bool exact() const { return exact_; }

 private:
  struct Group {
    int spots = 0;
    long long wagerCents = 0;
    long long cards = 0;
  };
  void plan();
  long long startGroup();  // returns the products it cost
  bool nextConvolution();
  void finishGroup();
  void land();
  void finish();
  std::vector<double> onGrid(const std::vector<double>& chances, double step,
                             std::size_t cap) const;

  std::vector<Group> groups_;
  long long wageredCents_ = 0, paidCents_ = 0;
  double mean_ = 0, sd_ = 0, spread_ = 0;  // cents
  double bin_ = 1;                         // cents per element of the total's distribution
  std::size_t cap_ = 0;                    // last element of the total's distribution
  bool exact_ = true;

  // The counting in progress.
  std::size_t group_ = 0;
  bool groupStarted_ = false;
  double groupBin_ = 1;  // cents per element of the group's distribution
  std::size_t groupCap_ = 0;
  long long power_ = 0;   // bits of the group's card count not yet used
  bool bitUsed_ = false;  // the lowest of them is in the product already
  std::vector<double> base_, product_, total_;
  bool productIsOne_ = true;
  enum class Into { Product, Base, Total } into_ = Into::Product;
  std::unique_ptr<Convolution> running_;

  bool counted_ = true;
  double low_ = 0, median_ = 0, high_ = 0, worse_ = 0, atMost_ = 0;
};

}  // namespace keno
