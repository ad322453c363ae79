#include "sounds/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "sounds/MusicTracks.h"

namespace gh {

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

// A clip of `seconds` filled by f(t) for each sample time t.
std::shared_ptr<const AudioClip> make(double seconds, const std::function<double(double)>& f) {
  auto clip = std::make_shared<AudioClip>();
  clip->rate = kRate;
  const size_t n = size_t(std::lround(seconds * kRate));
  clip->samples.resize(n);
  for (size_t i = 0; i < n; ++i) clip->samples[i] = float(f(double(i) / kRate));
  return clip;
}

// Repeatable noise: the same clips every run.
struct Noise {
  uint32_t state = 0x9e3779b9u;
  double next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return double(state) / 2147483648.0 - 1.0;
  }
};

double triangle(double phase) { return 2.0 * std::abs(2.0 * (phase - std::floor(phase + 0.5))) - 1.0; }

// One cycle of a wave, sampled once and read with linear interpolation: several times faster
// than calling sin for every sample of every voice, which start-up notices.
class Wavetable {
 public:
  explicit Wavetable(double (*wave)(double)) {
    for (size_t i = 0; i <= kSize; ++i) table_[i] = wave(double(i) / kSize);
  }
  double operator()(double phase) const {
    const double x = (phase - std::floor(phase)) * kSize;
    const size_t i = std::min(size_t(x), kSize - 1);
    return table_[i] + (table_[i + 1] - table_[i]) * (x - double(i));
  }

 private:
  static constexpr size_t kSize = 2048;
  std::array<double, kSize + 1> table_;
};

// Waves by phase in cycles (frequency times time).
double sine(double phase) {
  static const Wavetable table([](double p) { return std::sin(kTau * p); });
  return table(phase);
}
double softSquare(double phase) {
  static const Wavetable table([](double p) { return std::tanh(3.0 * std::sin(kTau * p)); });
  return table(phase);
}
// Equal temperament from four octaves below A4 to four above, worked out once: music asks for a
// handful of notes at every sample.
double note(int semitonesFromA4) {
  static const auto table = [] {
    std::array<double, 97> t{};
    for (int i = 0; i < 97; ++i) t[size_t(i)] = 440.0 * std::pow(2.0, (i - 48) / 12.0);
    return t;
  }();
  return table[size_t(std::clamp(semitonesFromA4 + 48, 0, 96))];
}
// Attack then exponential decay.
double pluck(double t, double attack, double decay) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); }

std::shared_ptr<const AudioClip> click() {
  Noise noise;
  return make(0.05, [&](double t) { return (sine(1400 * t) * 0.6 + noise.next() * 0.2) * pluck(t, 0.001, 0.012); });
}

std::shared_ptr<const AudioClip> fanfare() {
  // C5 E5 G5, then a held C6 over a C major chord.
  const int steps[] = {3, 7, 10, 15};
  const double starts[] = {0.0, 0.14, 0.28, 0.42};
  return make(1.6, [&](double t) {
    double v = 0;
    for (int i = 0; i < 4; ++i) {
      const double local = t - starts[i];
      if (local < 0) continue;
      const double decay = i == 3 ? 0.5 : 0.16;
      v += softSquare(note(steps[i]) * local) * pluck(local, 0.01, decay) * 0.3;
      if (i == 3) v += triangle(note(steps[i] - 12) * local) * pluck(local, 0.02, 0.6) * 0.25;
    }
    return v;
  });
}

std::shared_ptr<const AudioClip> failTune() {
  const int steps[] = {-2, -5, -9};  // G4, E4, C4
  return make(1.3, [&](double t) {
    const int i = std::min(int(t / 0.3), 2);
    const double local = t - i * 0.3;
    const double bend = i == 2 ? std::pow(2.0, -local * 0.15) : 1.0;
    return triangle(note(steps[i]) * bend * local) * pluck(local, 0.01, i == 2 ? 0.45 : 0.18) * 0.5;
  });
}

// Two cars meeting: a deep thump, the crunch of metal (low-passed noise), a scrape that rings on
// and glass breaking in bright ticks over the first second.
std::shared_ptr<const AudioClip> crash() {
  Noise noise;
  double low = 0, mid = 0;
  return make(1.8, [&](double t) {
    const double n = noise.next();
    low += (n - low) * 0.12;  // a one-pole low-pass: crunch rather than hiss
    mid += (n - mid) * 0.45;
    const double thump = sine(62 * t * (1.0 - t * 0.3)) * pluck(t, 0.002, 0.18);
    const double crunch = low * 3.2 * pluck(t, 0.003, 0.5);
    const double scrape = (sine(430 * t + 0.3 * sine(7 * t)) * 0.5 + sine(1170 * t) * 0.25) * pluck(t, 0.05, 0.45) * 0.35;
    // Glass: a few short high rings at set moments, each a decaying burst of filtered noise.
    double glass = 0;
    for (double at : {0.04, 0.11, 0.19, 0.3, 0.44, 0.62, 0.85}) {
      const double local = t - at;
      if (local >= 0 && local < 0.12) glass += (n - mid) * 1.6 * std::exp(-local / 0.025);
    }
    return std::tanh((crunch + thump * 0.9 + scrape + glass * 0.5) * 1.2) * 0.8;
  });
}

// The moment after a crash: a car's horn stuck on, its two notes wavering as the battery sags,
// over the last pieces of glass settling. Fades away over two seconds.
std::shared_ptr<const AudioClip> stuckHorn() {
  Noise noise;
  return make(2.2, [&](double t) {
    const double sag = 1.0 - 0.04 * t;
    const double horn = (softSquare(415 * sag * t) + softSquare(523 * sag * t)) * 0.16;
    const double tinkle = noise.next() * 0.15 * std::exp(-std::fmod(t, 0.37) / 0.02) * std::exp(-t / 0.8);
    const double envelope = std::min(t / 0.02, 1.0) * std::exp(-t / 1.4);
    return horn * envelope + tinkle;
  });
}

// A car braking hard into something soft: a tyre's screech (a wavering high tone over hiss)
// and a dull thump in the middle of it.
std::shared_ptr<const AudioClip> thud() {
  Noise noise;
  double low = 0;
  return make(1.0, [&](double t) {
    const double n = noise.next();
    low += (n - low) * 0.08;
    const double screech = (sine(1850 * t + 2.5 * sine(11 * t)) * 0.5 + n * 0.2) * std::min(t / 0.03, 1.0) * std::exp(-t / 0.45);
    const double hit = t < 0.18 ? 0 : (sine(70 * (t - 0.18)) * 0.8 + low * 2.5) * pluck(t - 0.18, 0.003, 0.09);
    return std::tanh(screech * 0.35 + hit) * 0.8;
  });
}

// A patient handed over at the door: the hospital's doors opening with a soft two-note chime,
// and the rattle of a trolley's wheels under it.
std::shared_ptr<const AudioClip> handOff() {
  Noise noise;
  return make(1.3, [&](double t) {
    double v = sine(note(7) * t) * pluck(t, 0.005, 0.35) * 0.3;  // E5
    if (t > 0.22) v += sine(note(3) * (t - 0.22)) * pluck(t - 0.22, 0.005, 0.45) * 0.3;  // C5
    const double rattle = noise.next() * (0.5 + 0.5 * softSquare(14 * t)) * 0.06 * std::min(t / 0.2, 1.0) * std::exp(-t / 0.7);
    return v + rattle;
  });
}

std::shared_ptr<const AudioClip> siren() {
  // Two tones, half a second each, with whole cycles so that the loop joins up.
  return make(1.0, [](double t) {
    const double f = t < 0.5 ? 960.0 : 770.0;
    const double local = t < 0.5 ? t : t - 0.5;
    return softSquare(f * local) * 0.35;
  });
}

// The engine in two layers that the vehicle mixes by throttle, both at 150 Hz, pitched by the
// engine's revs from about 105 to 240 Hz: a phone's speaker plays that, as it does not 50 Hz.
// Whole cycles of 150 Hz and of the 25 Hz firing pulse fit the second, so both loops join up.
std::shared_ptr<const AudioClip> engine() {
  // Idling and coasting: a warm hum, its harmonics falling away quickly.
  return make(1.0, [](double t) {
    const double base = 150.0;
    double v = 0;
    for (int h = 1; h <= 4; ++h) v += sine(base * h * t + h / kTau) / (h * h);
    const double pulse = 0.8 + 0.2 * sine(25.0 * t);
    return std::tanh(v * pulse * 1.1) * 0.5;
  });
}

std::shared_ptr<const AudioClip> engineLoad() {
  // Under throttle: a rasp of strong upper harmonics over the same note, driven into saturation.
  return make(1.0, [](double t) {
    const double base = 150.0;
    double v = 0;
    for (int h = 1; h <= 10; ++h) v += sine(base * h * t + h * 0.37) / std::sqrt(double(h));
    const double pulse = 0.7 + 0.3 * softSquare(25.0 * t);
    return std::tanh(v * pulse * 0.9) * 0.45;
  });
}

std::shared_ptr<const AudioClip> footstep() {
  Noise noise;
  double low = 0;
  return make(0.12, [&](double t) {
    low += (noise.next() - low) * 0.25;
    return (low * 1.4 + sine(90 * t) * 0.35) * pluck(t, 0.004, 0.03);
  });
}

// Coins landing: two bright bell notes, B6 then E7, the second ringing on.
std::shared_ptr<const AudioClip> coin() {
  return make(0.45, [](double t) {
    const double second = t - 0.07;
    double v = (sine(1976 * t) + 0.3 * sine(3952 * t)) * pluck(t, 0.002, 0.05);
    if (second > 0) v += (sine(2637 * second) + 0.3 * sine(5274 * second)) * pluck(second, 0.002, 0.12);
    return v * 0.35;
  });
}

// Something won: a rising major arpeggio (C E G C) over a soft shimmer.
std::shared_ptr<const AudioClip> unlock() {
  return make(1.1, [](double t) {
    double v = 0;
    const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6 from A4
    for (int i = 0; i < 4; ++i) {
      const double at = t - 0.09 * i;
      if (at > 0) v += (triangle(note(steps[i]) * at) * 0.6 + sine(2 * note(steps[i]) * at) * 0.2) * pluck(at, 0.005, 0.35);
    }
    return v * 0.22;
  });
}

std::shared_ptr<const AudioClip> music() {
  // Eight bars of I V vi IV in C at 112 bpm: bright, and short enough to make in a few
  // milliseconds. Bass on the beat, a chord pad per bar, an arpeggio in eighths.
  constexpr double beat = 60.0 / 112.0;
  const int roots[] = {-9, -2, 0, -4, -9, -2, 0, -4};  // C4 G4 A4 F4 (relative to A4)
  const bool minor[] = {false, false, true, false, false, false, true, false};
  const double length = 8 * 4 * beat;
  return make(length, [&](double t) {
    const int bar = std::min(int(t / (4 * beat)), 7);
    const double inBar = t - bar * 4 * beat;
    const int root = roots[bar];
    const int third = root + (minor[bar] ? 3 : 4), fifth = root + 7;
    const double beatT = std::fmod(inBar, beat);
    double v = triangle(note(root - 24) * t) * pluck(beatT, 0.01, 0.25) * 0.35;
    for (int n : {root, third, fifth}) v += sine(note(n) * t) * 0.06 * std::min(inBar / 0.3, 1.0);
    const int arp[] = {root + 12, third + 12, fifth + 12, third + 12};
    const int eighth = int(inBar / (beat / 2));
    const double eighthT = inBar - eighth * beat / 2;
    v += softSquare(note(arp[eighth % 4]) * t) * pluck(eighthT, 0.005, 0.09) * 0.08;
    // Fade the last moment into the first so the loop has no click.
    const double edge = std::min(t, length - t);
    return v * std::min(edge / 0.01, 1.0);
  });
}

}  // namespace

// Every clip the game can name, with how it is made.
const SoundRecipes& gameSounds() {
  static const SoundRecipes recipes = [] {
    SoundRecipes r;
    r.add("click", click).add("success", fanfare).add("fail", failTune).add("crash", crash);
    r.add("accident", stuckHorn).add("siren", siren).add("engine", engine);
    r.add("engineLoad", engineLoad).add("footstep", footstep).add("music", music);
    r.add("thud", thud).add("handoff", handOff);
    r.add("music-drive", drivingTheme);
    r.add("coin", coin).add("unlock", unlock);
    return r;
  }();
  return recipes;
}

}  // namespace gh
