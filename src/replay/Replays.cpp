/*
 * Carries a replay's header into a run's settings, and a run's settings into a new header. For
 * playback, prepareReplay fills the options, prepareReplayStore then sets the opening's flag, and
 * makeReplayer builds the player. Each of the three reads the file afresh, so nothing parsed is
 * handed between them.
 */
#include "replay/Replays.h"

#include <iostream>

#include "mission/OpeningSkip.h"
#include "replay/ReplayFile.h"
#include "replay/RunRecorder.h"
#include "replay/RunReplayer.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "progress/ProgressKeys.h"

namespace gh {

namespace {

// A run that cannot be recorded ends at once with its reason.
class Refusal : public AppPlayer {
 public:
  explicit Refusal(std::string why) { std::cerr << "golden-hour: " << why << '\n'; }
  void beforeFrame() override {}
  std::optional<int> exitStatus() const override { return 2; }
};

}  // namespace

std::optional<std::string> prepareReplay(PlayOptions& play, Options& run, const std::string& gameVersion) {
  if (play.replay.empty()) return std::nullopt;
  // The header h below refers into this result, which therefore has to outlive the copying.
  auto read = replay::readFile(play.replay, gameVersion);
  if (auto* refusal = std::get_if<std::string>(&read)) return *refusal;
  const replay::Header& h = std::get<replay::Replay>(read).header;
  play.playLevel = h.level;
  play.vehicle = h.vehicle;
  // The recorded input is to drive the run, so automatic play is turned off whatever the options
  // asked.
  play.autoplay = false;
  run.noAds = !h.ads;
  run.adFill = h.adFill;
  return std::nullopt;
}

void prepareReplayStore(PrefsStore& store, const PlayOptions& play, const std::string& gameVersion) {
  auto read = replay::readFile(play.replay, gameVersion);
  // A refused file leaves the store untouched. The header counts levels from 1 and the key from 0,
  // so level 2 sets the key for 1.
  if (const auto* r = std::get_if<replay::Replay>(&read))
    store.set(OpeningSkip::seenKey(r->header.level - 1), r->header.openingSeen ? 1 : 0);
}

std::unique_ptr<AppPlayer> makeReplayer(World& world, Input& input, const Options& options, const PlayOptions& play,
                                        const std::string& gameVersion) {
  auto read = replay::readFile(play.replay, gameVersion);
  // A refusal still yields a player, whose exit status of 2 differs from the replayer's 0 and 1.
  if (auto* refusal = std::get_if<std::string>(&read)) return std::make_unique<Refusal>(*refusal);
  const auto shown = options.headless || options.wantsPictures() ? RunReplayer::Shown::Headless : RunReplayer::Shown::Watched;
  return std::make_unique<RunReplayer>(world, input, std::move(std::get<replay::Replay>(read)), std::cout, shown);
}

std::unique_ptr<AppPlayer> makeRecorder(World& world, Input& input, const Options& run, const PlayOptions& play,
                                        std::unique_ptr<AppPlayer> inner, const std::string& gameVersion) {
  if (play.playLevel < 1) return std::make_unique<Refusal>("--record keeps a mission's run: give it --play-level too");
  const PrefsStore* store = world.service<PrefsStore>();
  replay::Header h;
  h.gameVersion = gameVersion;
  h.level = play.playLevel;
  // The store's vehicle wins over the option, which counts only when the world has no store; with
  // neither it is 0.
  h.vehicle = store ? store->get(keys::ActivePlayer) : play.vehicle.value_or(0);
  h.ads = !run.noAds;
  h.adFill = run.adFill;
  h.openingSeen = store && store->get(OpeningSkip::seenKey(play.playLevel - 1)) == 1;
  return std::make_unique<RunRecorder>(world, input, play.record, h, std::move(inner));
}

}  // namespace gh
