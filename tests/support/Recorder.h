// A component that writes every lifecycle call and operation it receives into a shared journal,
// so that tests can compare whole sequences at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace gh::test {

struct Journal {
  std::vector<std::string> lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class Recorder : public Component {
 public:
  Journal* journal = nullptr;
  std::string label = "r";

  void ping() { note("ping"); }
  void note(const std::string& what) {
    if (journal) journal->add(label + "." + what);
  }

 protected:
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
};

// A recorder whose class starts before the others.
class EarlyRecorder : public Recorder {};

inline const ComponentRegistry& testRegistry() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    r.add<Recorder>("Recorder").op("ping", &Recorder::ping);
    r.add<EarlyRecorder>("EarlyRecorder").startOrder(-100).op("ping", &Recorder::ping);
    return r;
  }();
  return registry;
}

// Adds a recorder that is wired before it is attached, so that its awake is recorded too.
template <class R = Recorder>
R& addRecorder(GameObject& o, Journal& j, std::string label, bool enabled = true) {
  auto r = std::make_shared<R>();
  r->journal = &j;
  r->label = std::move(label);
  if (!enabled) r->setEnabled(false);
  R& ref = *r;
  o.addComponent(r);
  return ref;
}

constexpr double kFrame = 1.0 / 60.0;

inline void runFrames(World& w, int n, double dt = kFrame) {
  for (int i = 0; i < n; ++i) w.frame(dt);
}

}  // namespace gh::test
