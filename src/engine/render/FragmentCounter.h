// How many fragments each part of a frame writes, for finding overdraw: set GOLDEN_HOUR_OVERDRAW=1
// and --profile-frames (or any run that prints the frame summary) tells the fragments each layer
// wrote per pixel of the screen. On the software rasteriser a fragment's cost is most of a
// frame's, so this says where a frame's time goes.
//
// GOLDEN_HOUR_OVERDRAW=all counts every fragment rasterised instead, the hidden ones too: the
// world is drawn without its depth test (and looks wrong), so that the counts are its depth
// complexity.
//
// It counts with occlusion queries, read back at once: the counting frame waits for the
// rasteriser, so it is a debugging aid, off unless asked for. OpenGL ES 3.0 has no query that
// counts samples, so there it counts nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/render/GlResources.h"
#include "engine/render/ShaderSource.h"

namespace gh {

class FragmentCounter {
 public:
  // The parts of a frame counted apart, in the order they are drawn.
  enum class Layer { Movers, City, Sky, SeeThrough, Overlays, Count };

  // On when GOLDEN_HOUR_OVERDRAW=1 and the dialect can count.
  explicit FragmentCounter(GlDialect dialect);
  ~FragmentCounter();
  FragmentCounter(const FragmentCounter&) = delete;
  FragmentCounter& operator=(const FragmentCounter&) = delete;

  bool on() const { return on_; }
  // Whether the world is to be drawn without its depth test, so that every fragment counts.
  bool countsHidden() const { return hidden_; }
  // Counts what is drawn from here until the next begin or end into the layer.
  void begin(Layer layer);
  void end();
  // Reads this frame's counts (waiting for the rasteriser) and starts the next frame's.
  void finishFrame(int pixels);
  // The last frame counted, as fragments per pixel of each layer and in all: empty when off.
  std::string summary() const;

 private:
  bool on_ = false;
  bool hidden_ = false;
  std::array<GLuint, size_t(Layer::Count)> queries_{};
  std::array<bool, size_t(Layer::Count)> used_{};
  std::array<uint64_t, size_t(Layer::Count)> counted_{};  // this frame's so far
  std::array<uint64_t, size_t(Layer::Count)> last_{};     // the last frame's
  bool counting_ = false;
  int pixels_ = 0;
};

}  // namespace gh
