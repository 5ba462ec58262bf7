#pragma once

#include <cstdint>
#include <ostream>
#include <span>

namespace zz {

// Writes sound as a WAV stream: mono, 16-bit, 48 kHz. The header first gives the sizes as
// unknown (the largest), so that a recording cut short still plays; finish() sets them right
// where the stream can seek back.
class WavWriter {
 public:
  explicit WavWriter(std::ostream& out);

  // Samples of -1 to 1; beyond that they are clipped.
  void write(std::span<const float> samples);
  void finish();

  std::int64_t sampleCount() const { return sampleCount_; }

 private:
  void writeHeader(std::uint32_t dataBytes);

  std::ostream& out_;
  std::ostream::pos_type headerAt_{};
  std::int64_t sampleCount_ = 0;
};

}  // namespace zz
