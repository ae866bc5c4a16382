#pragma once
#include <cstddef>
#include <vector>

namespace keno {

// The distribution of the sum of two independent whole-number amounts, each
// given as its chances by amount (index), worked out a few rows at a time so
// that a long one can be spread over frames. Only amounts up to `cap` are
// kept: as no amount is negative, whatever lies beyond stays beyond in every
// later sum, and the chance missing from the result is exactly the chance of
// a sum above `cap`.
class Convolution {
 public:
  Convolution(std::vector<double> a, std::vector<double> b, std::size_t cap);

  // Works through rows of products until about `budget` have been made (at
  // least one row); returns how many were made.
  long long advance(long long budget);
  bool done() const { return row_ >= a_.size(); }
  // The finished sum; chances too small to matter (below 1e-150) are dropped
  // so that no later product falls into the slow subnormal range.
  std::vector<double> take();

 private:
  std::vector<double> a_, b_, out_;
  std::size_t row_ = 0;
};

// The whole convolution at once.
std::vector<double> convolve(std::vector<double> a, std::vector<double> b, std::size_t cap);

}  // namespace keno
