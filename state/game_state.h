#pragma once
#include "state/one_based.h"
#include "state/spot.h"

namespace state {

// Every game-wide variable, under its own name. Handlers read and write it
// directly. Money is in dollars (double) unless noted as coins; codes, counts
// and switches are whole numbers.
struct GameState {
  // Saved: "prefs".
  int denom = 0;  // coin value in cents
  int music = 0;  // 1 sound on, 2 off
  int theme = 0;
  int speedpick = 0;    // 1 slow, 2 middle, 3 fast
  int showcredits = 0;  // 1 coins, 2 dollars
  int firstlaunch = 0;
  // Saved: "achievements".
  int level = 0;
  double levelhealth = 0;  // percent towards the next level
  int unlockscarab = 0;
  int unlockfaces = 0;
  int unlockeyes = 0;
  int unlockmouths = 0;
  int unlockpendants = 0;
  int unlockhairs = 0;
  int unlockrandombonuses = 0;
  int unlockautoroll = 0;
  int unlockanimatedneska = 0;
  int unlockhiddenbet = 0;
  int unlocknoads = 0;
  // Saved: "fakemoney".
  double credit = 0;
  double overall = 0;
  int wins = 0;
  int losses = 0;
  int gooseeggs = 0;
  double bestwin = 0;

  // The game screen and its cards.
  double denom2 = 0;      // coin value in dollars
  int bet = 0;            // coins
  long long credits = 0;  // credit in coins
  long long paid = 0;     // coins
  double session = 0;
  OneBased<Spot, 80> n;  // the card's spots
  int numberspicked = 0;
  OneBased<int, 80> swipe;
  int shuffleup = 0;
  int same = 0;
  OneBased<int, 20> z;  // draw list
  int marked = 0;
  int last = 0;
  int hit = 0;
  int tempsound = 0;
  int ispicking = 0;
  int gameover = 0;
  int runthru = 0;
  int bonusauto = 0;
  int spins = 0;
  long long bonuspaid = 0;  // coins
  int bigbonus = 0;
  OneBased<Spot, 80> b;  // the card's spots, kept while a bonus round plays over it
  int hit2 = 0;
  long long paid2 = 0;  // coins
  int spincount = 0;
  int adisready = 0;
  double sessionwagered = 0;
  double sessionmoney = 0;
  double sessionpercent = 0;
  int colorchange = 0;
  int statsscroll = 0;
  int nextunlockable = 0;
  int levelflasher = 0;
  int comingfromhome = 0;
  int showinginfo = 0;
  int showinginfo2 = 0;
  int showinginfo3 = 0;
  int autorollisactive = 0;
};

}  // namespace state
