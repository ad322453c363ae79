/*
 * Follows links from the button to the journal, where an opened page appears as "open: " and its
 * address. One part checks that each operation leads to its own page, another that the identifiers
 * and the name check hold to the same rules, and the last goes through a shown advertisement's
 * button.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdIds.h"
#include "ads/AdsFixture.h"
#include "ads/Promos.h"
#include "ads/StoreLinks.h"
#include "engine/ui/Button.h"

namespace gh::test {
namespace {

using Journal = std::vector<std::string>;

TEST(StoreLinks, EachButtonOpensItsOwnPage) {
  AdsFixture f;
  // Replaces the scene that the fixture wrote with one that also has Promos. It must come before
  // enterFirstScene, which loads the file.
  f.dir.write("scenes/First.scene", "object AdManager\n  component AdManager\nobject Promos\n  component Promos\n");
  f.enterFirstScene();
  f.take();
  Promos& promos = *f.world.find("Promos")->getComponent<Promos>();
  const std::string details = "market://details?id=";
  const std::pair<const char*, std::string> cases[] = {
      {"TarrowPromo", details + Promos::TARROW_BUNDLE_ID},     {"BelquinPromo", details + Promos::BELQUIN_BUNDLE_ID},
      {"MossvalePromo", details + Promos::MOSSVALE_BUNDLE_ID}, {"CorvendPromo", details + Promos::CORVEND_BUNDLE_ID},
      {"UlmiraPromo", details + Promos::ULMIRA_BUNDLE_ID},     {"PendrickPromo", details + Promos::PENDRICK_BUNDLE_ID},
  };
  for (const auto& [operation, link] : cases) {
    ASSERT_TRUE(promos.callOperation(operation, OpArg::none()));
    // take() also empties the journal, so each pass sees only its own link and two swapped
    // identifiers would fail.
    EXPECT_EQ(f.take(), Journal{"open: " + link}) << operation;
  }
  f.manager().RateUs();
  EXPECT_EQ(f.take(), Journal{"open: " + details + AdIds::GAME_BUNDLE_ID});
  f.manager().MoreGames();
  EXPECT_EQ(f.take(), Journal{"open: market://search?q=pub:Quorvane"});
}

TEST(StoreLinks, TheShippedIdentifiersAreWellFormedAndDistinct) {
  const std::string ids[] = {AdIds::GAME_BUNDLE_ID,       Promos::TARROW_BUNDLE_ID, Promos::CORVEND_BUNDLE_ID,
                             Promos::MOSSVALE_BUNDLE_ID,  Promos::BELQUIN_BUNDLE_ID, Promos::ULMIRA_BUNDLE_ID,
                             Promos::PENDRICK_BUNDLE_ID};
  for (const std::string& id : ids) {
    EXPECT_TRUE(isPackageName(id)) << id;
    // Each identifier finds itself once; a copied one would give 2.
    EXPECT_EQ(std::count(std::begin(ids), std::end(ids), id), 1) << id;
  }
}

TEST(StoreLinks, OnlyWellFormedPackageNamesAreOpened) {
  // A digit or underscore may stand later in a part, as in "app_2", but "com.2example" fails
  // because a part begins with a digit, and "goldenhour" because it has no dot.
  for (const char* good : {"com.example.goldenhour", "org.example.app_2", "a.b"}) EXPECT_TRUE(isPackageName(good)) << good;
  for (const char* bad : {"", "goldenhour", "com.", ".com.example", "com..example", "Com.Example", "com.2example",
                          "com.example.golden hour", "com.example/../x", "com.example;rm", "com.example&q=1"})
    EXPECT_FALSE(isPackageName(bad)) << bad;

  AdsFixture f;
  f.enterFirstScene();
  f.take();
  // The "&" would add a second parameter to the link, so the name is refused whole, with a console
  // line and no page opened.
  EXPECT_FALSE(openStorePage(f.world, "com.example&referrer=x"));
  EXPECT_EQ(f.take(), Journal{"console: store link refused: 'com.example&referrer=x' is not a package name"});
}

TEST(StoreLinks, AnAdvertisementsButtonOpensItsAppsPage) {
  AdsFixture f(readiness(true, false));
  f.enterFirstScene();
  f.run(0.5);
  f.manager().MainMenuPlay();
  f.frame();
  f.take();
  ASSERT_TRUE(Button::pressAt(f.world, "HouseAds/FullScreen/Card/Action"));
  const Journal opened = f.take();
  ASSERT_EQ(opened.size(), 1u);
  // Finding the prefix at position 0 means that the line starts with it. The rest depends on which
  // app the advertisement is for, so it is left open.
  EXPECT_EQ(opened[0].rfind("open: market://details?id=", 0), 0u) << opened[0];
}

}  // namespace
}  // namespace gh::test
