#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "hosts/pc/Opened.h"

namespace zz {

// The recording's file, written straight to its descriptor through a stream. Opening never
// waits: a FIFO that nobody reads is refused at once. A write that fails (a full disk, the file
// size limit, a reader gone away) fails the stream instead of ending the process with SIGPIPE
// or SIGXFSZ, and its reason is kept; what came before it stays in the file, which can still
// be sought in where it is a plain file.
class RecordingFile : private std::streambuf {
 public:
  // Creates or empties `path`, or says why it cannot.
  static Opened<std::unique_ptr<RecordingFile>> open(const std::string& path);
  ~RecordingFile() override;
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  std::ostream& stream() { return stream_; }
  // Closes the file. Why it is incomplete (the first write, or the close, that failed), or
  // empty when all went in.
  std::string close();

 private:
  explicit RecordingFile(int fd) : fd_(fd) {}

  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) override;
  pos_type seekpos(pos_type position, std::ios::openmode) override;
  // Writes as much of `bytes` as the file takes; the count written.
  std::streamsize writeBytes(const char* bytes, std::streamsize count);

  int fd_ = -1;
  int failedErrno_ = 0;  // the first failure's
  std::ostream stream_{this};
};

}  // namespace zz
