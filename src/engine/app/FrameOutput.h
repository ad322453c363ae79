// Where the frames of a run rendered to pictures go: numbered PNGs in a folder (--frames DIR) or
// a video made by ffmpeg (--video OUT.mp4), which is an optional tool found on the PATH.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/render/RenderSurface.h"

namespace gh {

class FrameOutput {
 public:
  virtual ~FrameOutput() = default;
  // Takes the next frame; an empty string or why it could not be kept.
  virtual std::string write(const Picture& frame) = 0;
  // Ends the output (the video is finished); an empty string or why it failed.
  virtual std::string finish() = 0;
  virtual std::string describe() const = 0;

  // PNG frames DIR/frame-000001.png on (the folder is made if missing), or why not.
  static std::variant<std::unique_ptr<FrameOutput>, std::string> toFolder(const std::string& dir);
  // A video of size at fps frames a second through ffmpeg, or why not (no ffmpeg on the PATH).
  static std::variant<std::unique_ptr<FrameOutput>, std::string> toVideo(const std::string& file, PixelSize size, int fps);
};

// The full path of program on the PATH, or empty when none is there.
std::string findOnPath(const std::string& program);

}  // namespace gh
