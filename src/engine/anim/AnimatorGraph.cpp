/*
 * Turns a controller's text lines into a graph of indexes. parse() splits a line into words and
 * picks the LineReader method by the first one; that method adds to the graph or returns a fault,
 * and the first fault ends the parse without a graph. Names become indexes as soon as they are
 * read, which is why declarations must come first. The lists only grow at the end, so indexes
 * already stored stay valid.
 */
#include "engine/anim/AnimatorGraph.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace gh {

namespace {

int indexOf(const std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : int(it - names.begin());
}

// The number must fill the whole word, so "0.7s" is refused. Negative values are refused as well,
// which leaves -1 free to mean that a transition has no exit time.
bool readSeconds(const std::string& word, float& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && out >= 0;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Reads one line into the graph; "" or what is wrong with it.
class LineReader {
 public:
  explicit LineReader(AnimatorGraph& g) : g_(g) {}

  std::string declarations(const std::vector<std::string>& w) {
    // The caller passes one of the three declaration words; whatever is not "states" or "bools"
    // lands in the triggers. A second line of the same kind adds to the list.
    auto& list = w[0] == "states" ? g_.states : w[0] == "bools" ? g_.bools : g_.triggers;
    if (w.size() < 2) return "'" + w[0] + "' names nothing";
    for (size_t i = 1; i < w.size(); ++i) {
      // Only the same list is searched, so a state and a trigger may share a name.
      if (indexOf(list, w[i]) >= 0) return "'" + w[i] + "' is declared twice";
      list.push_back(w[i]);
    }
    return {};
  }

  std::string event(const std::vector<std::string>& w) {
    AnimatorGraph::Event e;
    if (w.size() != 4) return "expected 'event STATE SECONDS OPERATION'";
    if ((e.state = g_.stateIndex(w[1])) < 0) return "no state '" + w[1] + "'";
    if (!readSeconds(w[2], e.at)) return "'" + w[2] + "' is not a time in seconds";
    e.operation = w[3];
    g_.events.push_back(e);
    return {};
  }

  std::string transition(const std::vector<std::string>& w) {
    AnimatorGraph::Transition t;
    if (w.size() < 3 || w[1] != "->") return "expected 'FROM -> TO ...', 'states', 'bools', 'triggers' or 'event'";
    if (w[0] != "any" && (t.from = g_.stateIndex(w[0])) < 0) return "no state '" + w[0] + "'";
    if ((t.to = g_.stateIndex(w[2])) < 0) return "no state '" + w[2] + "'";
    for (size_t i = 3; i < w.size();) {
      const std::string& key = w[i++];
      if (key == "when") {
        // A trailing comma asks for one more condition: in "when !walk, !run" the word "!walk,"
        // continues the loop and "!run" ends it. Without a space after the comma, "walk,run" is
        // looked up as a single name and fails.
        for (bool more = true; more;) {
          if (i >= w.size()) return "'when' needs a condition";
          std::string name = w[i++];
          more = !name.empty() && name.back() == ',';
          if (more) name.pop_back();
          std::string fault = condition(name, t);
          if (!fault.empty()) return fault;
        }
      } else if (key == "after" || key == "fade") {
        // A repeated "after" or "fade" overwrites the earlier value, while a repeated "when" adds
        // conditions that must hold as well.
        float& slot = key == "after" ? t.after : t.fade;
        if (i >= w.size() || !readSeconds(w[i], slot)) return "'" + key + "' needs a time in seconds";
        ++i;
      } else {
        return "unexpected '" + key + "' (expected when, after or fade)";
      }
    }
    g_.transitions.push_back(t);
    return {};
  }

 private:
  std::string condition(const std::string& word, AnimatorGraph::Transition& t) {
    AnimatorGraph::Condition c;
    std::string name = word;
    if (!name.empty() && name[0] == '!') {
      c.wanted = false;
      name.erase(0, 1);
    }
    // Bools are searched first, so a name declared as both a bool and a trigger means the bool.
    if ((c.parameter = g_.boolIndex(name)) >= 0) {
      t.when.push_back(c);
      return {};
    }
    if ((c.parameter = g_.triggerIndex(name)) >= 0) {
      if (!c.wanted) return "trigger '" + name + "' cannot be wanted false";
      c.trigger = true;
      t.when.push_back(c);
      return {};
    }
    return "no bool or trigger '" + name + "'";
  }

  AnimatorGraph& g_;
};

}  // namespace

int AnimatorGraph::stateIndex(const std::string& name) const { return indexOf(states, name); }
int AnimatorGraph::boolIndex(const std::string& name) const { return indexOf(bools, name); }
int AnimatorGraph::triggerIndex(const std::string& name) const { return indexOf(triggers, name); }

std::variant<AnimatorGraph, std::string> AnimatorGraph::parse(const std::vector<std::string>& lines) {
  AnimatorGraph g;
  LineReader reader(g);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> w = words(lines[n]);
    if (w.empty()) continue;
    std::string fault;
    if (w[0] == "states" || w[0] == "bools" || w[0] == "triggers")
      fault = reader.declarations(w);
    else if (w[0] == "event")
      fault = reader.event(w);
    else
      fault = reader.transition(w);
    // Skipped blank lines still count, so the number is the line's place in the list, starting
    // from 1.
    if (!fault.empty()) return "line " + std::to_string(n + 1) + " \"" + lines[n] + "\": " + fault;
  }
  return g;
}

}  // namespace gh
