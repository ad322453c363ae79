// The game's side of --record and --replay: what a replay's header is made from, and how a
// replayed run is set up as the recorded one was (the mission, the vehicle, the advertising and
// whether the level's opening could be skipped).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/app/App.h"
#include "launch/PlayOptions.h"

namespace gh {

class PrefsStore;

// With --replay, the run set up as the replay recorded it (the mission, the vehicle, the
// advertising), or why the file is refused; without, nothing to do.
std::optional<std::string> prepareReplay(PlayOptions& play, Options& run, const std::string& gameVersion);
// The store as the recorded run found it, once the level has been prepared.
void prepareReplayStore(PrefsStore& store, const PlayOptions& play, const std::string& gameVersion);
std::unique_ptr<AppPlayer> makeReplayer(World& world, Input& input, const Options& options, const PlayOptions& play,
                                        const std::string& gameVersion);
std::unique_ptr<AppPlayer> makeRecorder(World& world, Input& input, const Options& run, const PlayOptions& play,
                                        std::unique_ptr<AppPlayer> inner, const std::string& gameVersion);

}  // namespace gh
