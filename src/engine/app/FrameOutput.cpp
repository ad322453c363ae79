/*
 * Keeps rendered frames either as numbered PNGs or by piping their raw bytes to an ffmpeg child
 * process. A caller gets an output, or the reason there is none, from toFolder or toVideo, passes
 * each picture to write in order and then calls finish. The video output owns the pipe's write end
 * and the child process; closing that pipe is what tells ffmpeg that the video is complete.
 */
#include "engine/app/FrameOutput.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace gh {
namespace fs = std::filesystem;

namespace {

class FolderOutput : public FrameOutput {
 public:
  explicit FolderOutput(fs::path dir) : dir_(std::move(dir)) {}
  std::string write(const Picture& frame) override {
    char name[32];
    // The count goes up before it is used, so numbering starts at 1; past 999999 the name just
    // grows wider, and still fits the buffer.
    std::snprintf(name, sizeof name, "frame-%06d.png", ++count_);
    return writePng(frame, (dir_ / name).string());
  }
  std::string finish() override { return {}; }
  std::string describe() const override { return std::to_string(count_) + " frames in " + dir_.string(); }

 private:
  fs::path dir_;
  int count_ = 0;
};

// ffmpeg reads raw RGBA frames from a pipe; it is started with an argument vector, not a shell.
class VideoOutput : public FrameOutput {
 public:
  VideoOutput(std::string file, pid_t pid, int pipe) : file_(std::move(file)), pid_(pid), pipe_(pipe) {}
  // An output dropped without finish still closes its pipe and reaps ffmpeg. After an explicit
  // finish this does nothing, since pid_ is 0 by then.
  ~VideoOutput() override { finish(); }
  std::string write(const Picture& frame) override {
    // The picture must have the size given to toVideo: ffmpeg cuts the raw stream into frames by
    // byte count alone, so another size would shift every later frame.
    const uint8_t* at = frame.rgba.data();
    size_t left = frame.rgba.size();
    while (left > 0) {
      // A pipe may take only part of a frame, so the loop goes on from where the last write
      // stopped.
      const ssize_t n = ::write(pipe_, at, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return "ffmpeg stopped taking frames for " + file_;
      at += n;
      left -= size_t(n);
    }
    ++count_;
    return {};
  }
  std::string finish() override {
    // The pipe is closed before the wait: ffmpeg reads its input to the end, so with the pipe
    // still open both processes would wait for ever.
    if (pid_ <= 0) return {};
    ::close(pipe_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    pid_ = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "ffmpeg could not make the video " + file_;
    return {};
  }
  std::string describe() const override { return std::to_string(count_) + " frames in " + file_; }

 private:
  std::string file_;
  pid_t pid_;
  int pipe_;
  int count_ = 0;
};

}  // namespace

std::string findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string dirs = path;
  // "/bin:/usr/bin" gives starts 0 and 5, then 14, which is past the length of 13 and ends the
  // loop.
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

std::variant<std::unique_ptr<FrameOutput>, std::string> FrameOutput::toFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The folder's existence decides, not the error from creating it, so a folder that was already
  // there will do.
  if (!fs::is_directory(dir, ec)) return "cannot make the folder " + dir + " for the frames";
  return std::make_unique<FolderOutput>(dir);
}

std::variant<std::unique_ptr<FrameOutput>, std::string> FrameOutput::toVideo(const std::string& file, PixelSize size, int fps) {
  const std::string ffmpeg = findOnPath("ffmpeg");
  if (ffmpeg.empty()) return "--video needs ffmpeg, and there is none on the PATH (--frames DIR writes PNGs without it)";
  int fds[2];
  if (::pipe(fds) != 0) return std::string("cannot start ffmpeg: ") + std::strerror(errno);
  const std::string dims = std::to_string(size.width) + "x" + std::to_string(size.height);
  const std::string rate = std::to_string(fps);
  // yuv420p halves the colour planes both ways and needs even sizes, so the pad filter rounds up:
  // 853x480 becomes 854x480.
  std::vector<std::string> args = {ffmpeg, "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
                                   "-s", dims, "-r", rate, "-i", "-", "-pix_fmt", "yuv420p",
                                   "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", file};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  // Were the child to keep its own copy of the write end, it would never see the end of its input.
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t pid = 0;
  const int fault = posix_spawn(&pid, ffmpeg.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (fault != 0) {
    ::close(fds[1]);
    return "cannot start " + ffmpeg + ": " + std::strerror(fault);
  }
  // A video that ffmpeg gives up on must fail the write, not kill the game.
  std::signal(SIGPIPE, SIG_IGN);
  return std::make_unique<VideoOutput>(file, pid, fds[1]);
}

}  // namespace gh
