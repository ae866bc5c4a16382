/*
 * Multiplies two chance lists row by row, one row for each entry of the first, adding into a
 * shared output. The row reached is kept between calls, so advance can be repeated until done, and
 * take comes last because it moves the output away.
 */
#include "keno/convolution.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace keno {

namespace {
constexpr double kNegligible = 1e-150;
}

Convolution::Convolution(std::vector<double> a, std::vector<double> b, std::size_t cap)
    : a_(std::move(a)), b_(std::move(b)) {
  const std::size_t longest = a_.empty() || b_.empty() ? 0 : a_.size() + b_.size() - 1;
  out_.assign(std::min(longest, cap + 1), 0.0);
  // Rows past the output add nothing, and out_.size() - row_ would wrap around for them.
  if (a_.size() > out_.size()) a_.resize(out_.size());
}

long long Convolution::advance(long long budget) {
  long long made = 0;
  // Rows of zero weight cost no budget, and the last row may overshoot it.
  while (!done() && (made == 0 || made < budget)) {
    const double weight = a_[row_];
    if (weight != 0) {
      const std::size_t length = std::min(b_.size(), out_.size() - row_);
      double* into = out_.data() + row_;
      const double* from = b_.data();
      for (std::size_t j = 0; j < length; ++j) into[j] += weight * from[j];
      made += static_cast<long long>(length);
    }
    ++row_;
  }
  return made;
}

std::vector<double> Convolution::take() {
  for (double& p : out_)
    if (p < kNegligible) p = 0;
  return std::move(out_);
}

std::vector<double> convolve(std::vector<double> a, std::vector<double> b, std::size_t cap) {
  Convolution c(std::move(a), std::move(b), cap);
  c.advance(std::numeric_limits<long long>::max());
  return c.take();
}

}  // namespace keno
