#include "engine/core/Trace.h"

#include <nlohmann/json.hpp>

namespace gh {

bool Trace::openFile(const std::string& file) { return file_.open(file); }

bool Trace::closeFile() { return file_.close(); }

std::string Trace::toJson(const TraceEvent& e) {
  nlohmann::ordered_json j;
  j["t"] = std::round(e.t * 1000.0) / 1000.0;
  j["frame"] = e.frame;
  j["kind"] = e.kind;
  if (!e.path.empty()) j["path"] = e.path;
  if (!e.detail.empty()) j["detail"] = e.detail;
  // Replace rather than throw on text that is not UTF-8 (a file name in a message, say).
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Trace::write(const TraceEvent& event) {
  // Written at once, unbuffered: a run that is killed or crashes still leaves its trace up to
  // that point.
  if (file_.isOpen()) file_.write(toJson(event) + '\n');
  for (const Heard& h : listeners_)
    if (h.kind.empty() || h.kind == event.kind) h.listener(event);
}

size_t Trace::addListener(std::string kind, Listener listener) {
  listeners_.push_back({nextId_, std::move(kind), std::move(listener)});
  return nextId_++;
}

void Trace::removeListener(size_t id) {
  std::erase_if(listeners_, [id](const Heard& h) { return h.id == id; });
}

bool Trace::enabled(std::string_view kind) const {
  if (file_.isOpen() && !file_.failed()) return true;
  for (const Heard& h : listeners_)
    if (h.kind.empty() || h.kind == kind) return true;
  return false;
}

}  // namespace gh
