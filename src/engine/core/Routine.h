// Timed routines: step-wise tasks written as C++20 coroutines.
//
//   Routine Loader::loading() {
//     co_await WaitSeconds{2};   // two seconds of scaled time (stands still at time scale 0)
//     while (!done) co_await NextFrame{};
//   }
//
// A component starts one with startRoutine(name, loading()). The world resumes it after each wait,
// in the frame phase after the updates, and drops it when its owner is destroyed.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace gh {

struct WaitSeconds {
  double seconds;
};
struct NextFrame {};

class Routine {
 public:
  enum class Wait { None, Seconds, Frame };

  struct promise_type {
    Wait wait = Wait::None;
    double seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(WaitSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = Wait::Frame;
      return {};
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool valid() const { return bool(h_); }
  bool done() const { return !h_ || h_.done(); }
  // Runs up to the next wait or the end; returns false once the routine has finished.
  bool step() {
    if (done()) return false;
    h_.promise().wait = Wait::None;
    h_.resume();
    return !h_.done();
  }
  Wait wait() const { return h_ ? h_.promise().wait : Wait::None; }
  double waitSeconds() const { return h_ ? h_.promise().seconds : 0; }
  std::exception_ptr error() const { return h_ ? h_.promise().error : nullptr; }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  std::coroutine_handle<promise_type> h_;
};

}  // namespace gh
