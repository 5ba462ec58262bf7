#include "hosts/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "hosts/audio/SampleClock.h"

namespace zz {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint32_t kUnknownSize = 0xFFFFFFFFu - kHeaderBytes;

// Little-endian, as WAV wants.
char* put(char* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) *at++ = static_cast<char>((value >> (8 * i)) & 0xFF);
  return at;
}

char* put(char* at, std::string_view tag) {
  return std::copy(tag.begin(), tag.end(), at);
}

}  // namespace

WavWriter::WavWriter(std::ostream& out) : out_(out) {
  headerAt_ = out_.tellp();
  writeHeader(kUnknownSize);
}

void WavWriter::writeHeader(std::uint32_t dataBytes) {
  constexpr std::uint32_t kBytesPerSample = 2;
  // Made whole and written at once: one system call on an unbuffered stream, not 44.
  std::array<char, kHeaderBytes> header{};
  char* at = put(header.data(), "RIFF");
  at = put(at, dataBytes + kHeaderBytes - 8, 4);
  at = put(at, "WAVE");
  at = put(at, "fmt ");
  at = put(at, 16, 4);  // the format chunk's size
  at = put(at, 1, 2);   // integer PCM
  at = put(at, 1, 2);   // mono
  at = put(at, kSampleRateHz, 4);
  at = put(at, kSampleRateHz * kBytesPerSample, 4);
  at = put(at, kBytesPerSample, 2);  // bytes per frame
  at = put(at, 16, 2);               // bits per sample
  at = put(at, "data");
  put(at, dataBytes, 4);
  out_.write(header.data(), header.size());
}

void WavWriter::write(std::span<const float> samples) {
  sampleCount_ += static_cast<std::int64_t>(samples.size());
  if (!out_) return;
  bytes_.resize(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const long value = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    bytes_[2 * i] = static_cast<char>(value & 0xFF);
    bytes_[2 * i + 1] = static_cast<char>((value >> 8) & 0xFF);
  }
  out_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
}

void WavWriter::writeSilence(std::int64_t count) {
  if (count <= 0) return;
  if (!out_) {
    sampleCount_ += count;
    return;
  }
  if (headerAt_ != std::ostream::pos_type(-1)) {
    // Seeking past the end leaves a hole that reads as zeros; the last sample is written so
    // that the file reaches that far.
    const std::ostream::pos_type silenceAt = out_.tellp();
    if (out_.seekp(static_cast<std::streamoff>((count - 1) * 2), std::ios::cur)) {
      out_.write("\0\0", 2);
      if (out_) {
        sampleCount_ += count;
        return;
      }
      // The file cannot reach so far (its size limit, a full disk): it takes the zeros that
      // fit, from where the silence starts.
      out_.clear();
      out_.seekp(silenceAt);
    }
  }
  // Zeros a block at a time: what fits of a silence cut short, or a silence on a stream that
  // cannot seek so.
  out_.clear();
  constexpr std::int64_t kBlock = 8192;
  const std::vector<float> zeros(static_cast<std::size_t>(std::min(count, kBlock)), 0.0f);
  for (std::int64_t left = count; left > 0; left -= kBlock) {
    write(std::span<const float>(zeros).first(static_cast<std::size_t>(std::min(left, kBlock))));
  }
}

void WavWriter::finish() {
  out_.flush();
  if (headerAt_ == std::ostream::pos_type(-1)) return;
  out_.clear();  // after a failed write, the sizes are set for what came before it
  const std::ostream::pos_type end = out_.seekp(0, std::ios::end).tellp();
  const std::streamoff dataBytes = end - headerAt_ - kHeaderBytes;
  if (!out_ || dataBytes < 0) {
    out_.clear();
    return;
  }
  out_.seekp(headerAt_);
  if (!out_) {
    out_.clear();
    return;
  }
  // Whole samples only: a failed write may have left half of one.
  writeHeader(
      static_cast<std::uint32_t>(std::min<std::streamoff>(dataBytes / 2 * 2, kUnknownSize)));
  out_.seekp(end);
  out_.flush();
}

}  // namespace zz
