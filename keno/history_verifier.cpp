/*
 * Walks the card history from its front, a few records per call, and stays stopped at the first
 * that fails. Each record meets the order and commitment tests here before those of the rules. The
 * position, the card counts and the last number carry over between calls.
 */
#include "keno/history_verifier.h"

#include <algorithm>

#include "keno/record_rules.h"

namespace keno {

int HistoryVerifier::cards() const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [](const state::PlayRecord& r) { return r.isCard(); }));
}

std::string HistoryVerifier::whyNot(const state::PlayRecord& r) {
  if (r.isCard() && r.card != 0) {
    // An equal number fails too: after card 7, neither 7 nor 6 may follow.
    if (r.card <= lastNumber_)
      return "it comes after card " + std::to_string(lastNumber_) + ", yet numbers only grow";
    lastNumber_ = r.card;
  }
  if (r.isCard() && r.commitment.empty() && committed_ > 0)
    return "it has no commitment, yet a card before it has one";
  return whyNotByTheRules(r);
}

bool HistoryVerifier::checkNext(std::size_t count) {
  for (; count > 0 && !done(); --count) {
    const state::PlayRecord& r = records_[next_++];
    bonusPlay_ = r.isCard() ? 0 : bonusPlay_ + 1;
    // The two counts hold only cards already passed, so a failing card adds one for itself, while
    // a bonus play's card is already counted.
    if (const std::string why = whyNot(r); !why.empty()) {
      // Records of the earliest versions carry no number: their place names them.
      failure_ = r.card != 0 ? "card " + std::to_string(r.card)
                             : "the card at place " +
                                   std::to_string(committed_ + earlier_ + (r.isCard() ? 1 : 0)) +
                                   " of the history";
      if (!r.isCard()) failure_ += ", bonus play " + std::to_string(bonusPlay_);
      failure_ += ": " + why;
      return false;
    }
    if (!r.isCard()) continue;
    if (r.commitment.empty()) {
      ++earlier_;
    } else {
      ++committed_;
    }
  }
  return !done();
}

}  // namespace keno
