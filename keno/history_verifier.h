#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "state/card_history.h"

namespace keno {

// Checks a card history record by record, as keno-verify and the "IS IT
// FAIR?" page do: each record by the rules (keno::whyNotByTheRules: its
// commitment is its seed's, its balls its draw's, its pay the table's), card
// numbers that only grow, and no card without a commitment once one has had
// it (a record stripped of its seed would otherwise pass as an earlier
// version's). It stops at the first record that does not verify. The work can
// be spread: checkNext takes a few records at a time.
class HistoryVerifier {
 public:
  // The records must stay as they are while they are checked.
  explicit HistoryVerifier(const std::deque<state::PlayRecord>& records) : records_(records) {}

  // Checks up to `count` more records; false once every record is checked or
  // one has failed.
  bool checkNext(std::size_t count);
  bool done() const { return !failure_.empty() || next_ == records_.size(); }
  bool failed() const { return !failure_.empty(); }
  // What failed, naming the card ("card 12: ball 5 is 23 where its draw
  // gives 41"); empty while nothing has.
  const std::string& failure() const { return failure_; }
  // Cards checked so far: those with a commitment, and those of earlier
  // versions (no commitment, so their seeds were never shown before them).
  int committedCards() const { return committed_; }
  int earlierCards() const { return earlier_; }
  int cards() const;

 private:
  std::string whyNot(const state::PlayRecord& r);

  const std::deque<state::PlayRecord>& records_;
  std::size_t next_ = 0;
  int committed_ = 0;
  int earlier_ = 0;
  int bonusPlay_ = 0;
  std::uint64_t lastNumber_ = 0;
  std::string failure_;
};

}  // namespace keno
