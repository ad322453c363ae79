/*
 * Checks a package name before building a store link from it, so that a malformed setting ends in
 * a console line and a false result.
 */
#include "ads/StoreLinks.h"

#include "engine/app/UrlOpener.h"
#include "engine/core/World.h"

namespace gh {

bool isPackageName(std::string_view id) {
  int words = 0;
  size_t start = 0;
  // The test is <= so that an empty last word is still seen: "com." reaches start 4 at size 4 and
  // is refused, as is "".
  while (start <= id.size()) {
    const size_t dot = std::min(id.find('.', start), id.size());
    const std::string_view word = id.substr(start, dot - start);
    if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
    for (char c : word)
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    ++words;
    start = dot + 1;
  }
  return words >= 2;
}

std::string storeDetailsLink(std::string_view packageId) { return kStoreDetails + std::string(packageId); }

bool openStorePage(World& world, const std::string& packageId) {
  if (!isPackageName(packageId)) {
    world.console().log("store link refused: '" + packageId + "' is not a package name");
    return false;
  }
  openUrl(world, storeDetailsLink(packageId));
  return true;
}

}  // namespace gh
