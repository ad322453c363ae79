#include "engine/ui/UiBatches.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gh {

namespace {
// The screen's cells, this many pixels square, list the triangles whose bounds touch them.
constexpr float kCell = 32;
constexpr int kFills = 3;
}  // namespace

Fill fillOf(const UiVertex* t, Vec2 white) {
  if (t[0].uv != white || t[1].uv != white || t[2].uv != white) return Fill::Atlas;
  return t[0].colour.a == 255 && t[1].colour.a == 255 && t[2].colour.a == 255 ? Fill::Opaque : Fill::Plain;
}

void UiBatches::build(std::span<const UiVertex> vertices, Vec2 screen, Vec2 white) {
  ordered_.clear();
  runs_.clear();
  const size_t triangles = vertices.size() / 3;
  if (triangles == 0) return;
  const int columns = std::max(1, int(std::ceil(screen.x / kCell))), rows = std::max(1, int(std::ceil(screen.y / kCell)));
  lastInCell_.assign(size_t(columns) * size_t(rows), -1);
  entries_.clear();
  bounds_.resize(triangles);
  layerOf_.resize(triangles);
  fills_.resize(triangles);
  // Each triangle's layer: above every earlier one of another fill whose bounds overlap its own,
  // and no lower than earlier ones of its own fill there (a run keeps its triangles' order). The
  // earlier ones are found through the cells of the screen that their bounds touch.
  int layers = 0;
  for (size_t t = 0; t < triangles; ++t) {
    const UiVertex* v = &vertices[t * 3];
    const Fill fill = fillOf(v, white);
    const UiRect box{glm::min(glm::min(v[0].position, v[1].position), v[2].position),
                     glm::max(glm::max(v[0].position, v[1].position), v[2].position)};
    // The second triangle of a quad lies where the first does and goes with it: its cells already
    // hold one of its fill and bounds on that layer.
    if (t > 0 && fills_[t - 1] == fill && bounds_[t - 1].min == box.min && bounds_[t - 1].max == box.max) {
      bounds_[t] = box;
      layerOf_[t] = layerOf_[t - 1];
      fills_[t] = fill;
      continue;
    }
    const int x0 = std::clamp(int(std::floor(box.min.x / kCell)), 0, columns - 1), x1 = std::clamp(int(std::floor(box.max.x / kCell)), 0, columns - 1);
    const int y0 = std::clamp(int(std::floor(box.min.y / kCell)), 0, rows - 1), y1 = std::clamp(int(std::floor(box.max.y / kCell)), 0, rows - 1);
    int layer = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (int e = lastInCell_[size_t(y) * size_t(columns) + size_t(x)]; e >= 0; e = entries_[size_t(e)].next) {
          const size_t other = entries_[size_t(e)].triangle;
          const UiRect& o = bounds_[other];
          if (o.min.x >= box.max.x || box.min.x >= o.max.x || o.min.y >= box.max.y || box.min.y >= o.max.y) continue;
          layer = std::max(layer, layerOf_[other] + (fills_[other] == fill ? 0 : 1));
        }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        int& last = lastInCell_[size_t(y) * size_t(columns) + size_t(x)];
        entries_.push_back({t, last});
        last = int(entries_.size() - 1);
      }
    bounds_[t] = box;
    layerOf_[t] = layer;
    fills_[t] = fill;
    layers = std::max(layers, layer + 1);
  }
  // Layer by layer, a run for each fill; the fills' order turns about each layer so that the
  // last run of one layer and the first of the next may be one.
  std::vector<std::vector<size_t>> bins(size_t(layers) * kFills);
  for (size_t t = 0; t < triangles; ++t) bins[size_t(layerOf_[t]) * kFills + size_t(fills_[t])].push_back(t);
  ordered_.reserve(vertices.size());
  const std::array<Fill, kFills> order = {Fill::Opaque, Fill::Plain, Fill::Atlas};
  for (int layer = 0; layer < layers; ++layer)
    for (int k = 0; k < kFills; ++k) {
      const Fill fill = order[size_t(layer % 2 == 0 ? k : kFills - 1 - k)];
      const std::vector<size_t>& bin = bins[size_t(layer) * kFills + size_t(fill)];
      if (bin.empty()) continue;
      if (runs_.empty() || runs_.back().fill != fill) runs_.push_back({fill, ordered_.size(), 0});
      for (size_t t : bin) ordered_.insert(ordered_.end(), vertices.begin() + ptrdiff_t(t * 3), vertices.begin() + ptrdiff_t(t * 3 + 3));
      runs_.back().count = ordered_.size() - runs_.back().first;
    }
}

}  // namespace gh
