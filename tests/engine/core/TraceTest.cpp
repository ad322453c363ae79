// Listeners of the trace: one that hears a single kind of event hears only that kind and leaves
// the others unmade (a game that keeps its button presses runs untraced), and is gone once removed.
#include <gtest/gtest.h>

#include "engine/core/Trace.h"

using namespace gh;

TEST(Trace, AListenerOfOneKindHearsOnlyItAndOnlyUntilRemoved) {
  Trace trace;
  EXPECT_FALSE(trace.enabled("button"));
  std::vector<std::string> heard;
  const size_t id = trace.addListener("button", [&](const TraceEvent& e) { heard.push_back(e.kind + " " + e.path); });
  EXPECT_TRUE(trace.enabled("button"));
  EXPECT_FALSE(trace.enabled("activate")) << "no other kind of event is made for it";
  trace.write({0, 1, "activate", "Panel", {}});
  trace.write({0, 1, "button", "Panel/Ok", {}});
  EXPECT_EQ(heard, std::vector<std::string>{"button Panel/Ok"});

  std::vector<std::string> all;
  const size_t everything = trace.addListener([&](const TraceEvent& e) { all.push_back(e.kind); });
  EXPECT_TRUE(trace.enabled("activate"));
  trace.removeListener(id);
  trace.write({0, 2, "button", "Panel/Ok", {}});
  EXPECT_EQ(heard.size(), 1u) << "removed, it hears nothing more";
  EXPECT_EQ(all, std::vector<std::string>{"button"});
  trace.removeListener(everything);
  EXPECT_FALSE(trace.enabled("button"));
}
