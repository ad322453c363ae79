/*
 * Defines the identifiers from build macros as strings initialised at program start, in no fixed
 * order relative to static initialisers in other source files.
 */
#include "ads/AdIds.h"

namespace gh {

const std::string AdIds::GAME_BUNDLE_ID = GOLDEN_HOUR_GAME_BUNDLE_ID;
const std::string AdIds::VIDEO_ADS_ID = GOLDEN_HOUR_VIDEO_ADS_ID;
const std::string AdIds::ADS_APP_ID = GOLDEN_HOUR_ADS_APP_ID;
const std::string AdIds::ADS_BANNER_ID = GOLDEN_HOUR_ADS_BANNER_ID;
const std::string AdIds::ADS_LEVELMANAGER_BANNER_ID = GOLDEN_HOUR_ADS_LEVELMANAGER_BANNER_ID;
const std::string AdIds::ADS_INTERSITIAL_ID = GOLDEN_HOUR_ADS_INTERSITIAL_ID;

}  // namespace gh
