#pragma once
#include <string_view>

#include "platform/number_format.h"
#include "state/game.h"

namespace keno {

// A coin-value button of the title screen. Each value is a kind of its own
// (De1 .. De10000), locked below its level.
class DenominationButton : public state::GameObject {
 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

  virtual int cents() const = 0;
  // Whether the player may not choose this value now.
  virtual bool locked() const = 0;
  // Whether the title screen puts a lock badge on it at its start.
  virtual bool badged() const { return locked(); }
};

// The coin value as the screens write it: 25¢, $1, $100.
platform::NumberText coinValueText(int cents);

// The values unlocked by level: locked while the level is below `Level`.
template <int Cents, int Level>
class LevelDenomination : public DenominationButton {
 public:
  int cents() const override { return Cents; }
  bool locked() const override { return gs().level < Level; }
};

#define KENO_DENOMINATION(Name, Cents, Level)                 \
  class Name final : public LevelDenomination<Cents, Level> { \
    KENO_KIND(Name)                                           \
  };

KENO_DENOMINATION(De1, 1, 0)
KENO_DENOMINATION(De5, 5, 0)
KENO_DENOMINATION(De10, 10, 0)
KENO_DENOMINATION(De25, 25, 0)
KENO_DENOMINATION(De50, 50, 0)
KENO_DENOMINATION(De100, 100, 50)
KENO_DENOMINATION(De500, 500, 100)
KENO_DENOMINATION(De1000, 1000, 150)
KENO_DENOMINATION(De2500, 2500, 200)
KENO_DENOMINATION(De5000, 5000, 300)
#undef KENO_DENOMINATION

// The hidden $100 value: not on the screen at all below level 750, and from
// there on locked until the hidden-bet switch is on.
class De10000 final : public DenominationButton {
  KENO_KIND(De10000)

 public:
  int cents() const override { return 10000; }
  bool locked() const override { return gs().level >= 750 && gs().unlockhiddenbet != 1; }
  void onCreate() override;
  void onStep() override;
};

// Places the eleven buttons of the title screen's coin-value chooser.
void createDenominationButtons(platform::World& world);

}  // namespace keno
