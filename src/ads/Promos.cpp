/*
 * Turns six parameterless button handlers into store links. A handler passes its own package name,
 * fixed at build time, to openStorePage, which checks it and opens the page. The result is
 * dropped, so a refused name shows up just as a console line.
 */
#include "ads/Promos.h"

#include "ads/StoreLinks.h"
#include "engine/core/ComponentRegistry.h"

namespace gh {

// These strings may be built at start-up, so a static initialiser in another source file must not
// count on them being filled.
const std::string Promos::TARROW_BUNDLE_ID = GOLDEN_HOUR_TARROW_BUNDLE_ID;
const std::string Promos::CORVEND_BUNDLE_ID = GOLDEN_HOUR_CORVEND_BUNDLE_ID;
const std::string Promos::MOSSVALE_BUNDLE_ID = GOLDEN_HOUR_MOSSVALE_BUNDLE_ID;
const std::string Promos::BELQUIN_BUNDLE_ID = GOLDEN_HOUR_BELQUIN_BUNDLE_ID;
const std::string Promos::ULMIRA_BUNDLE_ID = GOLDEN_HOUR_ULMIRA_BUNDLE_ID;
const std::string Promos::PENDRICK_BUNDLE_ID = GOLDEN_HOUR_PENDRICK_BUNDLE_ID;

void Promos::TarrowPromo() { openStorePage(world(), TARROW_BUNDLE_ID); }
void Promos::BelquinPromo() { openStorePage(world(), BELQUIN_BUNDLE_ID); }
void Promos::MossvalePromo() { openStorePage(world(), MOSSVALE_BUNDLE_ID); }
void Promos::CorvendPromo() { openStorePage(world(), CORVEND_BUNDLE_ID); }
void Promos::UlmiraPromo() { openStorePage(world(), ULMIRA_BUNDLE_ID); }
void Promos::PendrickPromo() { openStorePage(world(), PENDRICK_BUNDLE_ID); }

// The registered names are plain text, so renaming a method does not change them.
void Promos::describe(ComponentRegistry& registry) {
  registry.add<Promos>("Promos")
      .op("TarrowPromo", &Promos::TarrowPromo)
      .op("BelquinPromo", &Promos::BelquinPromo)
      .op("MossvalePromo", &Promos::MossvalePromo)
      .op("CorvendPromo", &Promos::CorvendPromo)
      .op("UlmiraPromo", &Promos::UlmiraPromo)
      .op("PendrickPromo", &Promos::PendrickPromo);
}

}  // namespace gh
