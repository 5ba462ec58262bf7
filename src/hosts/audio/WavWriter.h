#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hosts/audio/ByteSink.h"

namespace zz {

// Writes sound as a WAV stream: mono, 16-bit, 48 kHz. The header first gives the sizes as
// unknown (the largest), so that a recording cut short still plays; finish() sets them right
// where the sink can seek back. Once a write has failed the sink gets nothing more but those
// sizes, set for what reached it: a hole in the middle would shift the rest in time.
class WavWriter {
 public:
  explicit WavWriter(ByteSink& out);

  // Samples of -1 to 1; beyond that they are clipped.
  void write(std::span<const float> samples);
  // `count` zero samples. A file gets them as a hole, at no cost however long the silence:
  // the game's thread writes them when the next tone starts. Where the file cannot reach the
  // hole's end (its size limit, a full disk), it gets as many zeros as fit.
  void writeSilence(std::int64_t count);
  // Sets the header's sizes for what the sink holds, after a failed write too.
  void finish();

  // The samples given, written or not.
  std::int64_t sampleCount() const { return sampleCount_; }

 private:
  // Writes `bytes` unless a write has failed; false once one has.
  bool append(std::span<const char> bytes);

  ByteSink& out_;
  std::optional<std::int64_t> headerAt_;  // nothing where the sink cannot seek
  bool failed_ = false;
  std::int64_t sampleCount_ = 0;
  std::vector<char> bytes_;  // reused between writes
};

}  // namespace zz
