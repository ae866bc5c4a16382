#pragma once
#include <string>
#include <vector>

#include "platform/ad_extension.h"

namespace platform {

// An ad extension that only writes down what the game asked of it; whether an
// interstitial counts as loaded is set by the test.
class RecordingAdExtension final : public AdExtension {
 public:
  void initialise() override { calls_.emplace_back("initialise"); }
  void bannerSetUp(std::string_view id) override {
    calls_.push_back("bannerSetUp " + std::string(id));
  }
  void bannerCreate(int position, bool flag) override {
    calls_.push_back("bannerCreate " + std::to_string(position) + (flag ? " true" : " false"));
  }
  void bannerShow() override { calls_.emplace_back("bannerShow"); }
  void bannerHide() override { calls_.emplace_back("bannerHide"); }
  void bannerRemove() override { calls_.emplace_back("bannerRemove"); }
  void interstitialLoad() override { calls_.emplace_back("interstitialLoad"); }
  bool interstitialLoaded() override {
    calls_.emplace_back("interstitialLoaded");
    return loaded;
  }
  void interstitialShow() override { calls_.emplace_back("interstitialShow"); }

  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  bool loaded = false;

 private:
  std::vector<std::string> calls_;
};

}  // namespace platform
