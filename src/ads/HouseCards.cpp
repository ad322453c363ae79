/*
 * Builds the cards that AdManager::start() gives to the advertisement supply. Cards for other
 * games can carry a button with a store link, while cards about this game carry neither. The list
 * is made afresh on each call and belongs to the caller.
 */
#include "ads/HouseCards.h"

#include "ads/Promos.h"
#include "ads/StoreLinks.h"

namespace gh {

namespace {

AdCard sibling(const char* title, const char* line, const char* brief, const std::string& packageId, const char* icon,
               Vec4 colour) {
  // A package name that is not well formed gets no button rather than a link the store refuses.
  const bool linked = isPackageName(packageId);
  // Button text and link are filled or left empty together, so a card never has one without the
  // other. With a malformed package name the card still appears, with its title, texts, icon and
  // colour.
  return {title, line, brief, linked ? "Get it" : "", linked ? storeDetailsLink(packageId) : "", icon, colour};
}

AdCard ourOwn(const char* title, const char* line, const char* brief, const char* icon, Vec4 colour) {
  // The two empty strings take the places of button text and link.
  return {title, line, brief, "", "", icon, colour};
}

}  // namespace

std::vector<AdCard> houseCards() {
  // The package names are read when the function is called, so this list does not depend on the
  // order of static initialisation as long as it is first called after program start.
  return {
      sibling("Tarrow", "Steer the river barges home before the lock gates close.", "River barges, lock by lock",
              Promos::TARROW_BUNDLE_ID, "arrow", {0.11f, 0.47f, 0.62f, 1}),
      ourOwn("Free play", "Your last mission again, in any vehicle you own. Pick one in the showroom.",
             "Your last mission, any vehicle", "vehicle", {0.18f, 0.55f, 0.24f, 1}),
      sibling("Corvend", "Build the tram lines of a city that never sleeps.", "Trams for a sleepless city",
              Promos::CORVEND_BUNDLE_ID, "gate", {0.42f, 0.27f, 0.62f, 1}),
      sibling("Mossvale", "Tend a valley farm through four slow seasons.", "A farm, four seasons", Promos::MOSSVALE_BUNDLE_ID,
              "home", {0.33f, 0.5f, 0.2f, 1}),
      ourOwn("The showroom", "Rescue trucks, SUVs and a rapid-response car wait to be unlocked with your coins.",
             "Unlock new rescue vehicles", "coin", {0.85f, 0.55f, 0.1f, 1}),
      sibling("Belquin", "Slide the penguins across the ice, one tile at a time.", "Penguins on the ice",
              Promos::BELQUIN_BUNDLE_ID, "star", {0.16f, 0.4f, 0.75f, 1}),
      sibling("Ulmira", "A lighthouse keeper's puzzles, lamp by lamp.", "A lighthouse of puzzles", Promos::ULMIRA_BUNDLE_ID,
              "circle", {0.7f, 0.3f, 0.22f, 1}),
      sibling("Pendrick", "Deliver the post across the hills by bicycle.", "The post, by bicycle", Promos::PENDRICK_BUNDLE_ID,
              "check", {0.55f, 0.2f, 0.4f, 1}),
  };
}

}  // namespace gh
