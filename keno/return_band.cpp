#include "keno/return_band.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "keno/pay_table_return.h"

namespace keno {

namespace {

// The longest distribution of a total: a convolution of two costs up to half
// its square in products, about 20 ms at this length.
constexpr double kMostElements = 6144;
// The first try keeps totals up to the mean and this many standard
// deviations; when more than 2.5% of the chance lies beyond, it doubles.
constexpr double kFirstSpread = 3.5;
constexpr double kWidestSpread = 200;
constexpr double kLowShare = 0.025, kHighShare = 0.975;
// The products the bonus round's plays cost, per multiple of the bet.
constexpr long long kRoundCost = kBonusPlays * 8;

std::vector<double> one() { return {1.0}; }

}  // namespace

ReturnBand::ReturnBand(const std::vector<PlayedCard>& cards, long long paidCents)
    : paidCents_(paidCents), spread_(kFirstSpread) {
  std::map<std::pair<int, long long>, long long> counts;
  double variance = 0;
  for (const PlayedCard& c : cards) {
    if (c.wagerCents <= 0) continue;
    counts[{c.spots, c.wagerCents}] += 1;
    wageredCents_ += c.wagerCents;
    const double wager = static_cast<double>(c.wagerCents);
    mean_ += wager * returnWithBonus(c.spots);
    variance += wager * wager * returnVarianceWithBonus(c.spots);
  }
  sd_ = std::sqrt(variance);
  for (const auto& [key, n] : counts) groups_.push_back({key.first, key.second, n});
  counted_ = groups_.empty();
  if (!counted_) plan();
}

double ReturnBand::yours() const {
  return wageredCents_ > 0 ? static_cast<double>(paidCents_) / wageredCents_ : 0;
}

// Every pay is a whole multiple of its card's wager, so totals fall on steps
// of the wagers' greatest common divisor; when that grid would be too long, a
// coarser one of kMostElements steps is used.
void ReturnBand::plan() {
  long long unit = 0;
  for (const Group& g : groups_) unit = std::gcd(unit, g.wagerCents);
  const double reach = std::max(mean_ + spread_ * sd_, static_cast<double>(paidCents_));
  exact_ = reach / static_cast<double>(unit) <= kMostElements;
  bin_ = exact_ ? static_cast<double>(unit) : reach / kMostElements;
  cap_ = static_cast<std::size_t>(std::ceil(reach / bin_ - 1e-9));
  group_ = 0;
  groupStarted_ = false;
  total_.clear();
  running_.reset();
}

// A chance at amount i (in steps of `step` elements) goes to its element, or
// when it falls between two, to both in proportion, which keeps the mean.
std::vector<double> ReturnBand::onGrid(const std::vector<double>& chances, double step,
                                       std::size_t cap) const {
  std::vector<double> out(cap + 1, 0.0);
  for (std::size_t i = 0; i < chances.size(); ++i) {
    if (chances[i] == 0) continue;
    const double at = static_cast<double>(i) * step;
    const double whole = std::round(at);
    if (std::fabs(at - whole) < 1e-9) {
      if (whole <= static_cast<double>(cap)) out[static_cast<std::size_t>(whole)] += chances[i];
      continue;
    }
    const double below = std::floor(at), share = at - below;
    if (below > static_cast<double>(cap)) continue;
    out[static_cast<std::size_t>(below)] += chances[i] * (1 - share);
    if (below + 1 <= static_cast<double>(cap))
      out[static_cast<std::size_t>(below) + 1] += chances[i] * share;
  }
  return out;
}

// A group of identical cards is counted in steps of its wager when the total's
// grid is no coarser, else on the total's own grid.
long long ReturnBand::startGroup() {
  const Group& g = groups_[group_];
  const double wager = static_cast<double>(g.wagerCents);
  groupBin_ = std::max(wager, bin_);
  groupCap_ = static_cast<std::size_t>(std::floor(static_cast<double>(cap_) * bin_ / groupBin_));
  const auto multiples =
      static_cast<std::size_t>(std::floor(static_cast<double>(cap_) * bin_ / wager));
  const std::vector<double> card = payChances(g.spots, multiples);
  base_ = groupBin_ == wager ? card : onGrid(card, wager / groupBin_, groupCap_);
  power_ = g.cards;
  bitUsed_ = false;
  product_ = one();
  productIsOne_ = true;
  groupStarted_ = true;
  return kRoundCost * static_cast<long long>(multiples);
}

// The group's n cards by binary powers: the product takes the power of the
// card for each bit of n that is set, the power squaring from bit to bit.
bool ReturnBand::nextConvolution() {
  while (power_ > 0) {
    if ((power_ & 1) != 0 && !bitUsed_) {
      bitUsed_ = true;
      if (productIsOne_) {
        product_ = base_;
        productIsOne_ = false;
        continue;
      }
      running_ = std::make_unique<Convolution>(product_, base_, groupCap_);
      into_ = Into::Product;
      return true;
    }
    power_ >>= 1;
    bitUsed_ = false;
    if (power_ > 0) {
      running_ = std::make_unique<Convolution>(base_, base_, groupCap_);
      into_ = Into::Base;
      return true;
    }
  }
  return false;
}

void ReturnBand::finishGroup() {
  std::vector<double> group = onGrid(product_, groupBin_ / bin_, cap_);
  ++group_;
  groupStarted_ = false;
  if (total_.empty()) {
    total_ = std::move(group);
    return;
  }
  running_ = std::make_unique<Convolution>(std::move(total_), std::move(group), cap_);
  into_ = Into::Total;
}

void ReturnBand::land() {
  std::vector<double> done = running_->take();
  running_.reset();
  switch (into_) {
    case Into::Product:
      product_ = std::move(done);
      break;
    case Into::Base:
      base_ = std::move(done);
      break;
    case Into::Total:
      total_ = std::move(done);
      break;
  }
}

void ReturnBand::advance(long long budget) {
  while (!counted_ && budget > 0) {
    if (running_) {
      budget -= running_->advance(budget);
      if (running_->done()) land();
    } else if (group_ < groups_.size() && !groupStarted_) {
      budget -= startGroup();
    } else if (group_ < groups_.size()) {
      if (!nextConvolution()) finishGroup();
    } else {
      finish();
    }
  }
}

void ReturnBand::countAll() { advance(std::numeric_limits<long long>::max()); }

// The percentiles from the total's distribution; a grid that left out more
// than the top 2.5% is made again, reaching further.
void ReturnBand::finish() {
  const double kept = std::accumulate(total_.begin(), total_.end(), 0.0);
  if (kept < kHighShare && spread_ < kWidestSpread) {
    spread_ *= 2;
    plan();
    return;
  }
  const double wagered = static_cast<double>(wageredCents_);
  const double paid = static_cast<double>(paidCents_) / bin_;
  double below = 0;
  bool haveLow = false, haveMedian = false, haveHigh = false;
  high_ = static_cast<double>(cap_) * bin_ / wagered;
  for (std::size_t k = 0; k < total_.size(); ++k) {
    const double at = static_cast<double>(k);
    if (at < paid - 1e-9) worse_ += total_[k];
    if (at <= paid + 1e-9) atMost_ += total_[k];
    below += total_[k];
    const double ratio = at * bin_ / wagered;
    if (!haveLow && below >= kLowShare) low_ = ratio, haveLow = true;
    if (!haveMedian && below >= 0.5) median_ = ratio, haveMedian = true;
    if (!haveHigh && below >= kHighShare) high_ = ratio, haveHigh = true;
  }
  total_.clear();
  base_.clear();
  product_.clear();
  counted_ = true;
}

}  // namespace keno
