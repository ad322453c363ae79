// The game's side of --record and --replay: what a replay's header is made from, and how a
// replayed run is set up as the recorded one was (the mission, the vehicle, the advertising and
// whether the level's opening could be skipped).
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/app/App.h"

namespace gh {

class PrefsStore;

// The options of the run a replay recorded, or why the file is refused.
std::variant<Options, std::string> prepareReplay(const Options& options, const std::string& gameVersion);
// The store as the recorded run found it, once the level has been prepared.
void prepareReplayStore(PrefsStore& store, const Options& options, const std::string& gameVersion);
std::unique_ptr<AppPlayer> makeReplayer(World& world, Input& input, const Options& options, const std::string& gameVersion);
std::unique_ptr<AppPlayer> makeRecorder(World& world, Input& input, const Options& options, std::unique_ptr<AppPlayer> inner,
                                        const std::string& gameVersion);

}  // namespace gh
