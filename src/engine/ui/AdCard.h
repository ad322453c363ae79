// One house advertisement: a promotion card of the publisher's own (a sibling app, a corner of
// the game), as the local advertising services serve it on a banner, an interstitial or a video.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace gh {

struct AdCard {
  std::string title;
  std::string line;               // a sentence under the title
  std::string brief;              // a few words for a banner's strip; empty: the line
  std::string action;             // the label of the card's button, such as "Get it"; empty: none
  std::string link;               // what the button opens; empty: the button only closes the card
  std::string icon = "star";      // a sprite of the sheet, drawn white on the card's colour
  Vec4 colour{0.16f, 0.45f, 0.85f, 1};
};

}  // namespace gh
