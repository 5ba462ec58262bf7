#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "console/Speaker.h"
#include "hosts/audio/SampleClock.h"
#include "hosts/audio/SquareOscillator.h"

namespace zz {

// The tone timeline as sound. Each tone is a square wave at the PIT's pitch over exactly the
// samples its start and end map to, so joined tones share their boundary sample; they glide
// from one pitch to the next keeping the phase. A short fade smooths only the places where
// sound starts from, or falls to, silence.
class ToneSynthesizer {
 public:
  static constexpr int kFadeSamples = 96;  // 2 ms
  static constexpr float kLevel = 0.15f;   // of full scale: comfortable and never clipped

  explicit ToneSynthesizer(SampleClock clock = {}) : clock_(clock) {}

  // The clock tones are placed with; tones already given keep their times and move with it.
  void setClock(SampleClock clock) { clock_ = clock; }
  const SampleClock& clock() const { return clock_; }

  // In the order the console places them; tones never overlap.
  void toneStarted(const Tone& tone);
  void toneStopped(Nanos at);

  // Fills `out` with the timeline's samples from `firstSample` on. Calls normally follow one
  // another; one that jumps elsewhere (an underrun, a clock correction) first fades out what
  // was sounding, so a jump never clicks.
  void render(std::int64_t firstSample, std::span<float> out);
  std::int64_t nextSample() const { return nextSample_; }

  // Nothing sounds, fades or is due over the samples [from, to).
  bool silentBetween(std::int64_t from, std::int64_t to) const;
  // One tone sounds at full level over [from, to), with no fade or change of pitch.
  bool steadyBetween(std::int64_t from, std::int64_t to) const;
  // Goes on from `sample` without a fade: where the sound is silent or steady over the samples
  // skipped or repeated, this only makes a silence or a tone a little shorter or longer.
  void moveTo(std::int64_t sample) { nextSample_ = sample; }

 private:
  struct Entry {
    std::uint64_t id = 0;
    Nanos startNanos = 0;
    Nanos endNanos = 0;
    double frequencyHz = 0.0;
  };

  std::int64_t startOf(const Entry& entry) const { return clock_.sampleAt(entry.startNanos); }
  std::int64_t endOf(const Entry& entry) const { return clock_.sampleAt(entry.endNanos); }
  // Where the run of joined tones from the first entry on falls silent, looked for no
  // further than `limit`.
  std::int64_t runEnd(std::int64_t limit) const;
  // Renders [from, from + out.size()) of the first entry, or of silence (fading out whatever
  // still sounds) when `sounding` is false.
  void renderSpan(std::int64_t from, std::span<float> out, bool sounding, std::int64_t runEnd);
  // Fades out what sounds, at its pitch, into the start of `out`; returns the samples used.
  std::size_t fadeOut(std::span<float> out);
  float stepGain(float target);

  SampleClock clock_;
  std::deque<Entry> entries_;
  std::uint64_t nextId_ = 1;
  SquareOscillator oscillator_;
  std::int64_t nextSample_ = 0;
  std::uint64_t currentId_ = 0;           // the entry being rendered, 0 when none
  std::int64_t previousEnd_ = INT64_MIN;  // end sample of the last tone rendered
  std::int64_t runStart_ = 0;             // where the sound now playing began
  float gain_ = 0.0f;
};

}  // namespace zz
