#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zz {

// A recording's WAV stream read back independently of the writer: its format fields and its
// samples (as -1 to 1).
struct WavFile {
  int channels = 0;
  int sampleRateHz = 0;
  int bitsPerSample = 0;
  std::uint32_t riffSize = 0;
  std::uint32_t dataSize = 0;
  std::vector<float> samples;
};

// The `count` bytes from `at`, least significant first.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count);

// The stream as the game writes it: 16-bit PCM, its data chunk right after the format chunk.
// All fields 0 and no samples where it is not.
WavFile readWav(const std::string& bytes);

// Where the header of the data chunk starts, found from chunk to chunk after "RIFF", its size
// and "WAVE"; none where the chunks run out first.
std::optional<std::size_t> dataChunkAt(const std::string& bytes);

}  // namespace zz
