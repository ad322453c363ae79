// Links into the phone's app store: a package's details page and the publisher's list of games.
// A link is opened with the platform's URL opener; an identifier that is not a package name is
// refused with a console line and nothing is opened.
#pragma once

#include <string>
#include <string_view>

namespace gh {

class World;

inline constexpr const char* kStoreDetails = "market://details?id=";
inline constexpr const char* kPublisherGames = "market://search?q=pub:Quorvane";

// A package name: two or more dot-separated words, each a lower-case letter followed by
// lower-case letters, digits or underscores ("com.example.goldenhour").
bool isPackageName(std::string_view id);
// The details page of a package.
std::string storeDetailsLink(std::string_view packageId);
// Opens the details page of packageId, or refuses it; true if it was handed on.
bool openStorePage(World& world, const std::string& packageId);

}  // namespace gh
