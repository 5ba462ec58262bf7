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

// Made whole and written at once: one system call, not 44.
std::array<char, kHeaderBytes> header(std::uint32_t dataBytes) {
  constexpr std::uint32_t kBytesPerSample = 2;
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
  return header;
}

}  // namespace

WavWriter::WavWriter(ByteSink& out) : out_(out) {
  headerAt_ = out_.seek(0, ByteSink::From::Here);
  failed_ = !out_.write(header(kUnknownSize));
}

bool WavWriter::append(std::span<const char> bytes) {
  failed_ = failed_ || !out_.write(bytes);
  return !failed_;
}

void WavWriter::write(std::span<const float> samples) {
  sampleCount_ += static_cast<std::int64_t>(samples.size());
  if (failed_) return;
  bytes_.resize(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const long value = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    bytes_[2 * i] = static_cast<char>(value & 0xFF);
    bytes_[2 * i + 1] = static_cast<char>((value >> 8) & 0xFF);
  }
  append(bytes_);
}

void WavWriter::writeSilence(std::int64_t count) {
  if (count <= 0) return;
  if (failed_) {
    sampleCount_ += count;
    return;
  }
  if (headerAt_) {
    // Seeking past the end leaves a hole that reads as zeros; the last sample is written so
    // that the file reaches that far.
    const std::optional<std::int64_t> silenceAt = out_.seek(0, ByteSink::From::Here);
    if (silenceAt && out_.seek((count - 1) * 2, ByteSink::From::Here)) {
      static constexpr char kZeroSample[2] = {};
      if (out_.write(kZeroSample)) {
        sampleCount_ += count;
        return;
      }
      // The file cannot reach so far (its size limit, a full disk): it takes the zeros that
      // fit, from where the silence starts.
      out_.seek(*silenceAt, ByteSink::From::Start);
    }
  }
  // Zeros a block at a time: what fits of a silence cut short, or a silence on a sink that
  // cannot seek so.
  constexpr std::int64_t kBlock = 8192;
  const std::vector<float> zeros(static_cast<std::size_t>(std::min(count, kBlock)), 0.0f);
  for (std::int64_t left = count; left > 0; left -= kBlock) {
    write(std::span<const float>(zeros).first(static_cast<std::size_t>(std::min(left, kBlock))));
  }
}

void WavWriter::finish() {
  if (!headerAt_) return;
  // After a failed write, the sizes are set for what came before it.
  const std::optional<std::int64_t> end = out_.seek(0, ByteSink::From::End);
  if (!end || *end - *headerAt_ < kHeaderBytes) return;
  const std::int64_t dataBytes = *end - *headerAt_ - kHeaderBytes;
  if (!out_.seek(*headerAt_, ByteSink::From::Start)) return;
  // Whole samples only: a failed write may have left half of one.
  out_.write(
      header(static_cast<std::uint32_t>(std::min<std::int64_t>(dataBytes / 2 * 2, kUnknownSize))));
  out_.seek(*end, ByteSink::From::Start);
}

}  // namespace zz
