/*
 * Reads WAV bytes in two ways, both through littleEndian: readWav takes fields at fixed offsets,
 * dataChunkAt walks the chunk headers.
 */
#include "support/WavFile.h"

namespace zz {

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    // Without the unsigned cast, a byte such as 0xFF could sign-extend over the higher bits. Bytes
    // 34 12 (hex) give 0x12, then 0x1234.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

WavFile readWav(const std::string& bytes) {
  WavFile wav;
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 ||
      bytes.compare(8, 8, "WAVEfmt ") != 0 || bytes.compare(36, 4, "data") != 0 ||
      littleEndian(bytes, 20, 2) != 1) {
    return wav;
  }
  wav.riffSize = littleEndian(bytes, 4, 4);
  wav.channels = static_cast<int>(littleEndian(bytes, 22, 2));
  wav.sampleRateHz = static_cast<int>(littleEndian(bytes, 24, 4));
  wav.bitsPerSample = static_cast<int>(littleEndian(bytes, 34, 2));
  wav.dataSize = littleEndian(bytes, 40, 4);
  // Runs to the end of the bytes, whatever dataSize says; an odd last byte is left out.
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    const auto value = static_cast<std::int16_t>(littleEndian(bytes, at, 2));
    wav.samples.push_back(static_cast<float>(value) / 32767.0f);
  }
  return wav;
}

std::optional<std::size_t> dataChunkAt(const std::string& bytes) {
  std::size_t chunk = 12;
  while (chunk + 8 <= bytes.size() && bytes.compare(chunk, 4, "data") != 0) {
    chunk += 8 + littleEndian(bytes, chunk + 4, 4);
  }
  // The loop also stops on a match, so the bound is tested again to tell the two apart.
  if (chunk + 8 > bytes.size()) return std::nullopt;
  return chunk;
}

}  // namespace zz
