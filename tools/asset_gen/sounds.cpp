// The three event sounds, synthesised: a soft wooden click for a move, a sharper double knock
// for a capture and a two-tone chime for check.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "asset_writer.h"
#include "assets.h"
#include "wav_file.h"

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A ringing mode of the struck wood or bell: frequency, amplitude and decay time.
struct Mode {
  double hz, gain, decaySeconds;
};

class Track {
 public:
  explicit Track(double seconds) : samples_(std::size_t(seconds * kRate), 0.0f) {}

  // A strike at `start`: the modes ring out and a burst of noise gives the contact.
  void Strike(double start, std::initializer_list<Mode> modes, double noise, double attackSeconds) {
    const auto first = std::size_t(start * kRate);
    for (std::size_t i = first; i < samples_.size(); ++i) {
      const double t = double(i - first) / kRate;
      const double attack = std::min(1.0, t / attackSeconds);
      double v = 0;
      for (const Mode& m : modes) v += m.gain * std::exp(-t / m.decaySeconds) * std::sin(kTwoPi * m.hz * t);
      v += noise * std::exp(-t / 0.0025) * NextNoise();
      samples_[i] += float(attack * v);
    }
  }

  // Scales to `peak` and fades the last milliseconds, so the end makes no click.
  std::vector<float> Finish(double peak) {
    float loudest = 1e-6f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    const std::size_t fade = kRate / 50;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      const std::size_t left = samples_.size() - i;
      const double tail = left < fade ? double(left) / fade : 1.0;
      samples_[i] = float(samples_[i] / loudest * peak * tail);
    }
    return samples_;
  }

 private:
  // A fixed pseudo-random sequence, so that every build writes the same bytes.
  double NextNoise() {
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1u << 23) - 1.0;
  }

  std::vector<float> samples_;
  std::uint32_t state_ = 12345;
};

std::vector<float> Move() {
  Track track(0.13);
  track.Strike(0, {{190, 0.5, 0.012}, {820, 1.0, 0.026}, {1430, 0.55, 0.017}, {2350, 0.3, 0.011}, {3600, 0.12, 0.007}},
               0.5, 0.0008);
  return track.Finish(0.55);
}

std::vector<float> Capture() {
  Track track(0.23);
  for (auto [start, gain] : {std::pair{0.0, 1.0}, std::pair{0.075, 0.8}})
    track.Strike(start,
                 {{260, 0.4 * gain, 0.010},
                  {1180, gain, 0.022},
                  {2080, 0.7 * gain, 0.015},
                  {3300, 0.45 * gain, 0.010},
                  {4700, 0.25 * gain, 0.006}},
                 0.9 * gain, 0.0004);
  return track.Finish(0.8);
}

std::vector<float> Check() {
  Track track(0.3);
  // A rising fourth; the partial at 2.76 times the note gives the bell its colour.
  track.Strike(0, {{1318.5, 1.0, 0.12}, {1318.5 * 2.76, 0.25, 0.04}}, 0.0, 0.003);
  track.Strike(0.11, {{1760.0, 1.0, 0.12}, {1760.0 * 2.76, 0.25, 0.04}}, 0.0, 0.003);
  return track.Finish(0.6);
}

}  // namespace

void WriteSounds(const AssetWriter& out) {
  out.Bytes("snd/mov.wav", EncodeWav16(Move(), kRate));
  out.Bytes("snd/cap.wav", EncodeWav16(Capture(), kRate));
  out.Bytes("snd/check.wav", EncodeWav16(Check(), kRate));
}
