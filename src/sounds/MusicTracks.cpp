#include "sounds/MusicTracks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gh {

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A sine read from a table: start-up makes every sample of the loop, four voices each.
double sine(double phase) {
  static const auto table = [] {
    std::array<double, 1025> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(kTau * double(i) / 1024);
    return t;
  }();
  const double x = phase * 1024;
  const size_t i = std::min(size_t(x), size_t(1023));
  return table[i] + (table[i + 1] - table[i]) * (x - double(i));
}

}  // namespace

std::shared_ptr<const AudioClip> drivingTheme() {
  constexpr double beat = 60.0 / 96.0;
  constexpr int bars = 8;
  const int roots[bars] = {0, -4, -9, -2, 0, -4, -9, -2};  // A4 F4 C4 G4, relative to A4
  const bool minor[bars] = {true, false, false, false, true, false, false, false};
  const double length = bars * 4 * beat;
  // Each voice's frequency is worked out once per bar; a phase per voice keeps the waves smooth
  // across the changes of chord.
  auto clip = std::make_shared<AudioClip>();
  clip->rate = kRate;
  const size_t n = size_t(std::lround(length * kRate));
  clip->samples.resize(n);
  double steps[bars][4];  // cycles per sample of the bass and the pad's three notes, per bar
  for (int b = 0; b < bars; ++b) {
    const int root = roots[b];
    const int notes[4] = {root - 24, root - 12, root + (minor[b] ? 3 : 4) - 12, root + 7 - 12};
    for (int v = 0; v < 4; ++v) steps[b][v] = noteHz(notes[v]) / kRate;
  }
  double phases[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    const int bar = std::min(int(t / (4 * beat)), bars - 1);
    for (int v = 0; v < 4; ++v) {
      phases[v] += steps[bar][v];
      if (phases[v] >= 1) phases[v] -= 1;
    }
    // The bass pulses in eighths; the pad swells at each bar.
    const double eighth = std::fmod(t, beat / 2);
    const double inBar = t - bar * 4 * beat;
    double s = sine(phases[0]) * std::exp(-eighth / 0.12) * 0.32;
    for (int v = 1; v < 4; ++v) s += sine(phases[v]) * 0.07 * std::min(inBar / 0.6, 1.0);
    // Fade the last moment into the first so the loop has no click.
    const double edge = std::min(t, length - t);
    clip->samples[i] = float(s * std::min(edge / 0.02, 1.0));
  }
  return clip;
}

}  // namespace gh
