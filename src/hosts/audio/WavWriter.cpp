#include "hosts/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "hosts/audio/SampleClock.h"

namespace zz {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint32_t kUnknownSize = 0xFFFFFFFFu - kHeaderBytes;

void put(std::ostream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void put(std::ostream& out, std::string_view tag) {
  out.write(tag.data(), 4);
}

}  // namespace

WavWriter::WavWriter(std::ostream& out) : out_(out) {
  headerAt_ = out_.tellp();
  writeHeader(kUnknownSize);
}

void WavWriter::writeHeader(std::uint32_t dataBytes) {
  constexpr std::uint32_t kBytesPerSample = 2;
  put(out_, "RIFF");
  put(out_, dataBytes + kHeaderBytes - 8, 4);
  put(out_, "WAVE");
  put(out_, "fmt ");
  put(out_, 16, 4);  // the format chunk's size
  put(out_, 1, 2);   // integer PCM
  put(out_, 1, 2);   // mono
  put(out_, kSampleRateHz, 4);
  put(out_, kSampleRateHz * kBytesPerSample, 4);
  put(out_, kBytesPerSample, 2);  // bytes per frame
  put(out_, 16, 2);               // bits per sample
  put(out_, "data");
  put(out_, dataBytes, 4);
}

void WavWriter::write(std::span<const float> samples) {
  bytes_.resize(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const long value = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    bytes_[2 * i] = static_cast<char>(value & 0xFF);
    bytes_[2 * i + 1] = static_cast<char>((value >> 8) & 0xFF);
  }
  out_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  sampleCount_ += static_cast<std::int64_t>(samples.size());
}

void WavWriter::writeSilence(std::int64_t count) {
  if (count <= 0) return;
  // Seeking past the end leaves a hole that reads as zeros; the last sample is written so
  // that the file reaches that far.
  if (headerAt_ != std::ostream::pos_type(-1) &&
      out_.seekp(static_cast<std::streamoff>((count - 1) * 2), std::ios::cur)) {
    out_.write("\0\0", 2);
    sampleCount_ += count;
    return;
  }
  out_.clear();  // a stream that cannot seek so: zeros, a block at a time
  constexpr std::int64_t kBlock = 8192;
  const std::vector<float> zeros(static_cast<std::size_t>(std::min(count, kBlock)), 0.0f);
  for (std::int64_t left = count; left > 0; left -= kBlock) {
    write(std::span<const float>(zeros).first(static_cast<std::size_t>(std::min(left, kBlock))));
  }
}

void WavWriter::finish() {
  out_.flush();
  if (headerAt_ == std::ostream::pos_type(-1)) return;
  const std::ostream::pos_type end = out_.tellp();
  const std::int64_t dataBytes = std::min<std::int64_t>(sampleCount_ * 2, kUnknownSize);
  out_.seekp(headerAt_);
  if (!out_) {
    out_.clear();
    return;
  }
  writeHeader(static_cast<std::uint32_t>(dataBytes));
  out_.seekp(end);
  out_.flush();
}

}  // namespace zz
