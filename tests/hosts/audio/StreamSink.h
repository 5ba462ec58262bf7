#pragma once

#include <optional>
#include <ostream>

#include "hosts/audio/ByteSink.h"

namespace zz {

// A C++ stream as a recording's sink, for the tests that keep what they record in a string or
// a file of their own.
class StreamSink : public ByteSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}

  bool write(std::span<const char> bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const bool written = static_cast<bool>(out_);
    out_.clear();
    return written;
  }
  std::optional<std::int64_t> seek(std::int64_t offset, From from) override {
    const std::ios::seekdir direction = from == From::Start  ? std::ios::beg
                                        : from == From::Here ? std::ios::cur
                                                             : std::ios::end;
    const std::ostream::pos_type before = out_.tellp();
    if (!out_.seekp(offset, direction)) {
      out_.clear();
      out_.seekp(before);
      return std::nullopt;
    }
    return static_cast<std::int64_t>(out_.tellp());
  }

 private:
  std::ostream& out_;
};

}  // namespace zz
