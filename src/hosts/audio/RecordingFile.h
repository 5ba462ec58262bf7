#pragma once

#include <memory>
#include <string>

#include "hosts/audio/ByteSink.h"
#include "hosts/pc/Opened.h"

namespace zz {

// The recording's file, written straight to its descriptor. Opening never waits: a FIFO that
// nobody reads is refused at once. A write that fails (a full disk, the file size limit, a
// reader gone away) only fails, instead of ending the process with SIGPIPE or SIGXFSZ, and its
// reason is kept; what came before it stays in the file, which can still be sought in where it
// is a plain file.
class RecordingFile : public ByteSink {
 public:
  // Creates or empties `path`, or says why it cannot.
  static Opened<std::unique_ptr<RecordingFile>> open(const std::string& path);
  ~RecordingFile() override;
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  bool write(std::span<const char> bytes) override;
  std::optional<std::int64_t> seek(std::int64_t offset, From from) override;
  // Closes the file. Why it is incomplete (the first write, or the close, that failed), or
  // empty when all went in.
  std::string close();

 private:
  explicit RecordingFile(int fd) : fd_(fd) {}

  int fd_ = -1;
  int failedErrno_ = 0;  // the first failure's
};

}  // namespace zz
