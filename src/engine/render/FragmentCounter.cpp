/*
 * Counts the samples that pass in each layer with one GL query per layer, and turns the last
 * finished frame's totals into fragments per pixel. begin() closes whichever query is still open,
 * finishFrame() closes the last one and collects the results, and summary() words them. Unless the
 * environment variable asks for it under Core33, no query is made and the calls do nothing.
 */
#include "engine/render/FragmentCounter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gh {

namespace {
// Indexed by layer number, so the order has to follow Layer's.
constexpr const char* kLayerNames[] = {"movers", "city", "sky", "see-through", "overlays"};
}  // namespace

FragmentCounter::FragmentCounter(GlDialect dialect) {
  const char* asked = std::getenv("GOLDEN_HOUR_OVERDRAW");
  hidden_ = asked && std::strcmp(asked, "all") == 0;
  on_ = asked && (std::strcmp(asked, "1") == 0 || hidden_) && dialect == GlDialect::Core33;
  hidden_ = hidden_ && on_;
  if (on_) glGenQueries(GLsizei(queries_.size()), queries_.data());
}

FragmentCounter::~FragmentCounter() {
  if (on_) glDeleteQueries(GLsizei(queries_.size()), queries_.data());
}

void FragmentCounter::begin(Layer layer) {
  if (!on_) return;
  // GL allows one active query per target, so the previous layer's must end first.
  end();
  // A layer drawn in two parts adds up: its query is read and restarted in between.
  const size_t i = size_t(layer);
  // Restarting a query discards its result, so the earlier part is banked here; reading it waits
  // for the GPU.
  if (used_[i]) {
    GLuint64 so_far = 0;
    glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &so_far);
    counted_[i] += so_far;
  }
  glBeginQuery(GL_SAMPLES_PASSED, queries_[i]);
  used_[i] = true;
  counting_ = true;
}

void FragmentCounter::end() {
  if (!on_ || !counting_) return;
  glEndQuery(GL_SAMPLES_PASSED);
  counting_ = false;
}

void FragmentCounter::finishFrame(int pixels) {
  if (!on_) return;
  end();
  for (size_t i = 0; i < queries_.size(); ++i) {
    if (!used_[i]) continue;
    GLuint64 last = 0;
    glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &last);
    counted_[i] += last;
  }
  last_ = counted_;
  counted_ = {};
  used_ = {};
  pixels_ = pixels;
}

std::string FragmentCounter::summary() const {
  if (!on_ || pixels_ <= 0) return {};
  std::string out = hidden_ ? "fragments rasterised per pixel:" : "fragments per pixel:";
  uint64_t all = 0;
  char part[64];
  for (size_t i = 0; i < last_.size(); ++i) {
    all += last_[i];
    // 3,000,000 samples over 2,000,000 pixels print as 1.50.
    std::snprintf(part, sizeof part, " %s %.2f", kLayerNames[i], double(last_[i]) / pixels_);
    out += part;
  }
  std::snprintf(part, sizeof part, ", in all %.2f", double(all) / pixels_);
  return out + part;
}

}  // namespace gh
