/*
 * Keeps tones in a queue and turns them into samples by walking each block in spans of one tone or
 * one silence. render() drops ended tones, picks the span and its pitch, and renderSpan() shapes
 * it with the planned fades. All gain changes go through stepGain(), so gain_ carries over between
 * spans and calls, and a fade cut off by a block's end resumes in the next.
 */
#include "hosts/audio/ToneSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zz {
namespace {

// The fade's shape: a quarter sine over kFadeSamples; `i` samples in from the edge of the sound.
float fadeGain(std::int64_t i) {
  constexpr int kFade = ToneSynthesizer::kFadeSamples;
  if (i >= kFade) return 1.0f;
  if (i < 0) return 0.0f;
  // The + 1 keeps the edge samples audible: i = 0 gives about 0.016 and i = 95 just under 1.
  return static_cast<float>(std::sin(std::numbers::pi / 2 * (i + 1) / (kFade + 1)));
}

// The steepest the gain may move per sample: a little faster than the planned fades, which it
// thus leaves alone, yet smooth when a stop or a jump comes too late to be planned.
constexpr float kSlewPerSample = 2.0f / ToneSynthesizer::kFadeSamples;

// A sound from silence starts in the middle of the high half-cycle: its first sample is heard.
constexpr double kStartPhase = 0.25;

}  // namespace

void ToneSynthesizer::toneStarted(const Tone& tone) {
  entries_.push_back({nextId_++, tone.startNanos, tone.endNanos, tone.pitFrequencyHz});
}

void ToneSynthesizer::toneStopped(Nanos at) {
  for (Entry& entry : entries_) {
    // A tone of 100 to 200 stopped at 150 ends there; stopped at 50 it shrinks to nothing and is
    // erased below. The max keeps an end from falling before its start.
    if (entry.endNanos > at) entry.endNanos = std::max(entry.startNanos, at);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.endNanos <= e.startNanos; });
}

bool ToneSynthesizer::silentBetween(std::int64_t from, std::int64_t to) const {
  // A gain above zero means a fade-out is still owed, even with no tone left in the queue.
  if (gain_ > 0.0f) return false;
  return std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // The last test passes over tones so short that both ends map to the same sample.
    return startOf(e) < to && endOf(e) > from && startOf(e) < endOf(e);
  });
}

bool ToneSynthesizer::steadyBetween(std::int64_t from, std::int64_t to) const {
  // The exact comparison with 1 works because stepGain() lands on its target. The id test makes
  // sure the front entry is the one already being rendered.
  if (gain_ != 1.0f || entries_.empty() || entries_.front().id != currentId_) return false;
  const Entry& entry = entries_.front();
  return startOf(entry) <= from && from - runStart_ >= kFadeSamples && to <= endOf(entry) &&
         runEnd(to + kFadeSamples) - to >= kFadeSamples;
}

// Needs at least one entry. Tones of samples 0-100, 100-200 and 250-300 give 200: the gap ends the
// run. Looking stops once `limit` is reached, so the result may be a tone's end beyond it, or
// short of the real end of the run.
std::int64_t ToneSynthesizer::runEnd(std::int64_t limit) const {
  std::int64_t end = endOf(entries_.front());
  for (std::size_t i = 1; i < entries_.size() && end < limit; ++i) {
    if (startOf(entries_[i]) > end) break;
    end = endOf(entries_[i]);
  }
  return end;
}

// From 0 towards 1 the gain climbs by 1/48 a sample, so about 48 samples. Within one step it takes
// the target itself, so it reaches exactly 0 or 1, as the comparisons elsewhere require.
float ToneSynthesizer::stepGain(float target) {
  if (target > gain_ + kSlewPerSample) {
    gain_ += kSlewPerSample;
  } else if (target < gain_ - kSlewPerSample) {
    gain_ -= kSlewPerSample;
  } else {
    gain_ = target;
  }
  return gain_;
}

std::size_t ToneSynthesizer::fadeOut(std::span<float> out) {
  std::size_t used = 0;
  while (gain_ > 0.0f && used < out.size()) {
    // One sample at a time, so that the phase stops advancing where the gain reaches zero.
    oscillator_.render(&out[used], 1);
    out[used] *= stepGain(0.0f) * kLevel;
    ++used;
  }
  return used;
}

void ToneSynthesizer::renderSpan(std::int64_t from, std::span<float> out, bool sounding,
                                 std::int64_t end) {
  if (!sounding) {
    const std::size_t faded = fadeOut(out);
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(faded), out.end(), 0.0f);
    return;
  }
  oscillator_.render(out.data(), static_cast<int>(out.size()));
  const std::int64_t to = from + static_cast<std::int64_t>(out.size());
  // Well inside a run both fade gains are 1, so the samples need only the level.
  const bool steady = gain_ == 1.0f && from - runStart_ >= kFadeSamples && end - to >= kFadeSamples;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (steady) {
      out[i] *= kLevel;
      continue;
    }
    const std::int64_t s = from + static_cast<std::int64_t>(i);
    // Both fades apply, so a run too short for them peaks below full gain. The last sample, s =
    // end - 1, gets the same gain as the first.
    out[i] *= stepGain(fadeGain(s - runStart_) * fadeGain(end - 1 - s)) * kLevel;
  }
}

void ToneSynthesizer::render(std::int64_t firstSample, std::span<float> out) {
  std::size_t done = 0;
  if (firstSample != nextSample_) {
    done = fadeOut(out);
    // No entry has id 0, so a tone under the new position is taken as new, and the lowest
    // previousEnd_ makes it start a run. In mid-tone its planned gain is already 1, and only the
    // slew limit softens the entry.
    currentId_ = 0;
    previousEnd_ = INT64_MIN;
  }
  std::int64_t position = firstSample + static_cast<std::int64_t>(done);
  const std::int64_t blockEnd = firstSample + static_cast<std::int64_t>(out.size());
  while (position < blockEnd) {
    // After this the front entry ends beyond `position`, so each span below holds at least one
    // sample and the loop advances.
    while (!entries_.empty() && endOf(entries_.front()) <= position) {
      if (entries_.front().id == currentId_) previousEnd_ = endOf(entries_.front());
      entries_.pop_front();
    }
    const bool sounding = !entries_.empty() && startOf(entries_.front()) <= position;
    std::int64_t spanEnd = blockEnd;
    std::int64_t end = 0;
    if (sounding) {
      const Entry& entry = entries_.front();
      if (entry.id != currentId_) {
        currentId_ = entry.id;
        // A tone starting at sample 1440 after one that ended at 1440 continues the run, with no
        // new fade and the phase kept. One starting at 1500 begins a new run.
        if (startOf(entry) > previousEnd_) {
          runStart_ = startOf(entry);
          if (gain_ == 0.0f) oscillator_.setPhase(kStartPhase);
        }
        oscillator_.setFrequency(entry.frequencyHz);
      }
      spanEnd = std::min(blockEnd, endOf(entry));
      // A fade-out reaches back kFadeSamples from the run's end, so an end further off can't
      // affect this span.
      end = runEnd(spanEnd + kFadeSamples);
    } else if (!entries_.empty()) {
      spanEnd = std::min(blockEnd, startOf(entries_.front()));
    }
    renderSpan(position,
               out.subspan(static_cast<std::size_t>(position - firstSample),
                           static_cast<std::size_t>(spanEnd - position)),
               sounding, end);
    position = spanEnd;
  }
  nextSample_ = blockEnd;
}

}  // namespace zz
