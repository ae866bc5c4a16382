#include "keno/start_roll.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/auto_stop.h"
#include "keno/banners.h"
#include "keno/bonus_doors.h"
#include "keno/button_label.h"
#include "keno/card_layout.h"
#include "keno/card_sequences.h"
#include "keno/crown.h"
#include "keno/open_button_longest.h"
#include "keno/pick_balls.h"
#include "keno/quick_pick.h"
#include "keno/settlement.h"
#include "platform/frames.h"
#include "state/game_rules.h"
#include "state/whole_number.h"

namespace keno {

namespace {
using state::kBonusPlays;
using state::kLossesPerInterstitial;
constexpr double kBonusBallInterval = 0.08;
constexpr double kBonusPlayPause = 2.0;
constexpr double kRandomBonusDelay = 4.0;
constexpr double kNextAutomaticCard = 2.0;
constexpr double kNextAutomaticCardAfterBonus = 1.5;
constexpr double kOverlayAfterShow = 0.5;  // the overlay closes this long after the show request
}  // namespace

void StartRoll::onCreate() { setSprite(art::kStartRoll); }

// An active automatic roll blocks only the button: the next automatic card goes straight to
// cardStart without asking here.
bool StartRoll::refused() const {
  const state::GameState& s = gs();
  return s.bet == 0 || s.numberspicked < 3 || s.ispicking == 1 || s.autorollisactive == 1;
}

void StartRoll::onStep() { frame = refused() ? 1 : 0; }

void StartRoll::onPress() {
  // During a quick pick numberspicked already holds the final count while the
  // marks are still being placed: a card started then would miss some.
  if (refused() || QuickPick::running(world())) return;
  cardStart(game(), *this, CardStarter::StartPress);
}

void StartRoll::onDraw(platform::Canvas& canvas) { drawLabelledButton(canvas, *this, "START"); }

void StartRoll::onTimer(int timer) {
  switch (timer) {
    case kDrawBall:
      drawBall();
      break;
    case kSettle:
      settle();
      break;
    case kBonusBegin:
      beginBonus();
      break;
    case kBonusBall:
      drawBonusBall();
      break;
    case kBonusSettle:
      settleBonusPlay();
      break;
    case kBonusNextPlay:
      nextBonusPlay();
      break;
    case kBonusEnd:
      endBonus();
      break;
    case kPostLoss:
      postLoss();
      break;
    case kRandomBonusOrNextCard:
      randomBonusOrNextCard();
      break;
    default:
      interstitialStep(timer);
      break;
  }
}

// One ball of a draw; after the twentieth the draw ends and `afterDraw` runs
// on the next frame.
StartRoll::Ball StartRoll::drawOneBall(int afterDraw) {
  // marked counts the ball about to be drawn, so the draw ends on the call after the last ball:
  // marked goes from 20 to 21, is put back to 0 for the next draw, and no ball is picked.
  state::GameState& s = gs();
  s.marked += 1;
  if (s.marked == kBalls + 1) {
    s.marked = 0;
    s.gameover = 1;
    setTimer(afterDraw, 1);
    return Ball::AllOut;
  }
  PickBalls(game());
  // A repeat gives its count back: marked went from 7 to 8 and returns to 7, so the retry is again
  // for the eighth ball.
  if (s.same == 1) {
    s.same = 0;
    s.marked -= 1;
    return Ball::Repeated;
  }
  playSound(s.tempsound == 1 ? art::kDing : art::kDong);
  s.tempsound = 0;
  return Ball::Drawn;
}

// A repeated number costs one frame, not a draw interval.
void StartRoll::drawWith(int drawTimer, int afterDraw, int interval) {
  switch (drawOneBall(afterDraw)) {
    case Ball::Repeated:
      setTimer(drawTimer, 1);
      break;
    case Ball::Drawn:
      setTimer(drawTimer, interval);
      break;
    case Ball::AllOut:
      // drawOneBall has already set afterDraw; setting drawTimer as well would begin another draw
      // from marked 0.
      break;
  }
}

void StartRoll::drawBall() {
  // No ball shows before the charge that decides them is on disk: a stop
  // after the first ball then always finds the card to finish. At a window's
  // pace the commit is long done by the first ball, so this costs nothing;
  // headless play shows nothing, and its script waits instead.
  if (gs().marked == 0 && !game().config.headless) game().save.waitUntilWritten();
  drawWith(kDrawBall, kSettle, drawIntervalFrames(gs().speedpick));
}

void StartRoll::settle() {
  state::GameState& s = gs();
  world().create<Crown>(kLastNumberLegend.x, kLastNumberLegend.y);
  const Point onCard = spotCentre(s.last);
  world().create<Crown>(onCard.x, onCard.y);
  // An opened bonus round keeps the card open: endOfCard is not called here, and the card's pay
  // reaches sessionmoney only in endBonus.
  if (settleCard(game(), *this) == Settled::BonusStarted) return;
  if (s.paid > 0) {
    s.sessionmoney += static_cast<double>(s.paid) * s.denom2;
    endOfCard(game());
  } else {
    setTimer(kPostLoss, 1);
  }
}

void StartRoll::postLoss() {
  state::GameState& s = gs();
  s.spincount += 1;
  // With the ads switched off for this visit the cards are still counted, and
  // the last of the row ends as any losing card.
  const bool adsOn = !game().adsOffThisVisit;
  if (s.spincount == kLossesPerInterstitial - state::kInterstitialLoadAhead && adsOn)
    game().ads.interstitialLoad();
  if (s.spincount == kLossesPerInterstitial) {
    s.spincount = 0;
    if (adsOn && game().ads.interstitialLoaded()) s.adisready = 1;
    if (s.adisready == 1) {
      // The card stays open under the overlay; its end, after the
      // interstitial, schedules any next automatic card.
      setTimer(kOverlayShow, 1);
      return;
    }
    endOfCard(game());
  } else if (game().randomBonusAhead) {
    // Asked when the loss was counted (keno::countCard), which the file holds.
    announceRandomBonus();
    return;
  } else {
    endOfCard(game());
  }
  if (s.autorollisactive == 1)
    setTimer(kRandomBonusOrNextCard, platform::frames(kNextAutomaticCard));
}

void StartRoll::announceRandomBonus() {
  playSound(art::kStrumming);
  world().removeAll<AutoRollText>();
  double x = 0, y = 0;
  bannerPlace(world(), x, y);
  world().create<RandomBonusText>(x, y);
  setTimer(kRandomBonusOrNextCard, platform::frames(kRandomBonusDelay));
  autoStopAtRandomBonus(game());
}

void StartRoll::randomBonusOrNextCard() {
  // One timer serves both cases, told apart by whether the announcement still exists; removing
  // that text early would start a card instead of opening the doors.
  if (world().exists<RandomBonusText>()) {
    createStartDoors(world());
    return;
  }
  cardStart(game(), *this, CardStarter::NextAutomaticCard);
}

// --- the bonus round -----------------------------------------------------------

void StartRoll::beginBonus() {
  state::GameState& s = gs();
  world().forEach<Crown>([](Crown& c) { c.visible = false; });
  for (int k = 1; k <= kSpots; ++k) {
    s.b[k] = s.n[k];
    s.n[k] = state::markOnly(s.n[k]);
  }
  s.bonusauto = 1;
  s.hit2 = s.hit;
  s.hit = 0;
  s.paid2 = s.paid;
  s.paid = 0;
  beginPlay(game(), 1);
  setTimer(kBonusBall, 1);
}

void StartRoll::drawBonusBall() {
  drawWith(kBonusBall, kBonusSettle, platform::frames(kBonusBallInterval));
}

void StartRoll::settleBonusPlay() {
  // The qualifier is needed: inside the class the bare name finds this member, which takes no
  // argument.
  keno::settleBonusPlay(game());
  gs().spins += 1;
  setTimer(kBonusNextPlay, platform::frames(kBonusPlayPause));
}

void StartRoll::nextBonusPlay() {
  state::GameState& s = gs();
  for (int k = 1; k <= kSpots; ++k) s.n[k] = state::markOnly(s.n[k]);
  s.hit = 0;
  s.paid = 0;
  s.z.fill(0);
  if (s.spins < kBonusPlays) {
    beginPlay(game(), s.spins + 1);
    setTimer(kBonusBall, 1);
    return;
  }
  world().removeAll<BonusText>();
  playSound(art::kDoorCreak);
  countBonusEnd(game());
  if (s.bonuspaid == 0) {
    createLoseDoors(world());
    autoStopAfterBonus(game());
    return;
  }
  createWinDoors(world());
  const double total = static_cast<double>(s.bonuspaid) * s.denom2;
  s.credits = creditInCoins(s.credit, s.denom2);
  s.sessionmoney += total;
  autoStopAfterBonus(game());
}

void StartRoll::endBonus() {
  state::GameState& s = gs();
  s.ispicking = 0;
  s.runthru = 0;
  s.credits = creditInCoins(s.credit, s.denom2);
  s.bonusauto = 0;
  // The card's own pay was left out of the session's winnings when it opened
  // the round; it counts now, beside the round's total.
  s.sessionmoney += static_cast<double>(s.paid2) * s.denom2;
  // Must come before bonuspaid is cleared: a paid2 of 5 and a bonuspaid of 40 give 45. The round's
  // total is not added to sessionmoney again, as nextBonusPlay did that.
  s.paid = s.paid2 + s.bonuspaid;
  s.hit = s.hit2;
  s.bonuspaid = 0;
  s.spins = 0;
  s.z.fill(0);
  world().forEach<Crown>([](Crown& c) { c.visible = true; });
  // Puts back the marks beginBonus stored, over those left from the bonus plays.
  for (int k = 1; k <= kSpots; ++k) s.n[k] = s.b[k];
  if (s.autorollisactive == 1) {
    if (!world().exists<AutoRollText>()) {
      double x = 0, y = 0;
      bannerPlace(world(), x, y);
      world().create<AutoRollText>(x, y);
    }
    setTimer(kRandomBonusOrNextCard, platform::frames(kNextAutomaticCardAfterBonus));
  }
}

// --- the interstitial -----------------------------------------------------------

void StartRoll::interstitialStep(int timer) {
  switch (timer) {
    case kOverlayShow:
      showOverlay();
      break;
    case kInterstitialShow:
      showInterstitial();
      break;
    case kInterstitialEnd:
      endInterstitial();
      break;
    default:
      break;
  }
}

void StartRoll::showOverlay() {
  gs().adisready = 0;
  game().hooks.overlayDue(world());
}

void StartRoll::showInterstitial() {
  game().ads.interstitialShow();
  // The wait is 30 frames, counted from the request and not from any sign that the interstitial
  // has closed.
  setTimer(kInterstitialEnd, platform::frames(kOverlayAfterShow));
}

// The card left open for the interstitial ends here; no automatic card ran
// under the overlay, so one that is still wanted starts from here.
void StartRoll::endInterstitial() {
  game().hooks.overlayEnded(world());
  endOfCard(game());
  if (gs().autorollisactive == 1)
    setTimer(kRandomBonusOrNextCard, platform::frames(kNextAutomaticCard));
}

}  // namespace keno
