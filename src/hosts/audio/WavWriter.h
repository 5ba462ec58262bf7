#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace zz {

// Writes sound as a WAV stream: mono, 16-bit, 48 kHz. The header first gives the sizes as
// unknown (the largest), so that a recording cut short still plays; finish() sets them right
// where the stream can seek back.
class WavWriter {
 public:
  explicit WavWriter(std::ostream& out);

  // Samples of -1 to 1; beyond that they are clipped.
  void write(std::span<const float> samples);
  // `count` zero samples. A file gets them as a hole, at no cost however long the silence:
  // the game's thread writes them when the next tone starts.
  void writeSilence(std::int64_t count);
  void finish();

  std::int64_t sampleCount() const { return sampleCount_; }

 private:
  void writeHeader(std::uint32_t dataBytes);

  std::ostream& out_;
  std::ostream::pos_type headerAt_{};
  std::int64_t sampleCount_ = 0;
  std::vector<char> bytes_;  // reused between writes
};

}  // namespace zz
