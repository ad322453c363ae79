/*
 * Copies the house cards' texts into matching labels each time the object is enabled.
 */
#include "frontend/PromoLines.h"

#include "ads/HouseCards.h"
#include "engine/scene/FieldBinding.h"
#include "frontend/MenuSteps.h"

namespace gh {

void PromoLines::onEnable() {
  // Cards without a matching label are skipped; an empty brief falls back to the line.
  for (const AdCard& card : houseCards())
    if (GameObject* line = gameObject().findChild("Card/" + card.title + "/Line"))
      menu::setText(line, card.brief.empty() ? card.line : card.brief);
}

void PromoLines::describe(ComponentRegistry& registry) { registry.add<PromoLines>("PromoLines"); }

}  // namespace gh
