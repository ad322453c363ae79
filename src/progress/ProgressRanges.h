// The values each fixed progress key can hold in play (see ProgressKeys.h). The store reads a
// value outside its key's range as the nearest end of it and says so: a SavedLevel of 2147483647
// would overflow the level map's lock test and lock every level, a Level of -5 start no mission.
#pragma once

namespace gh {

class PrefsStore;

void declareProgressRanges(PrefsStore& store);

}  // namespace gh
