#pragma once
#include <span>

#include "platform/canvas.h"

// The game's type faces, by the role each plays on screen.
namespace art {

enum Font : platform::FontId {
  kCaptionFace,       // captions of the game screen: BET, PAID, CREDIT ...
  kCoinValueFace,     // the coin value in the right-hand column
  kCoinButtonFace,    // the coin values on the title screen's buttons
  kReadOutFace,       // values, pay column, headers, last-number caption, bonus read-outs
  kPromptFace,        // the prompt between the card's two blocks
  kSpotFace,          // the numbers on the spots
  kButtonFace,        // labels on buttons
  kTitleFace,         // the title screen's lines
  kOverlayLargeFace,  // the bonus total
  kOverlayCaptionFace,
  kPanelFace,       // the help panels' small print
  kCatalogueFace,   // the lines of the unlock catalogue
  kStatsNoteFace,   // the statistics screen's notes, labels and column headers
  kBoxCaptionFace,  // BET, PAID, CREDIT, MARKED, HIT: sized so that each sits on
                    // the baseline of its value in the read-out face
  kCallOutFace,     // the newest ball's number, called out large while balls fall
  kFontCount
};

std::span<const platform::FontInfo> fontCatalogue();

}  // namespace art
