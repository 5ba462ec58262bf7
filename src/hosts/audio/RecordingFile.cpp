#include "hosts/audio/RecordingFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/Printable.h"

namespace zz {

Opened<std::unique_ptr<RecordingFile>> RecordingFile::open(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO waits for a reader: the game would hang before it starts.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  // The path as typed may hold anything: it reaches the terminal printable.
  const std::string cannotWrite = "cannot write " + printable(path) + ": ";
  if (fd < 0) {
    const int failure = errno;
    struct stat status {};
    const bool fifo =
        failure == ENXIO && stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    return OpenFailure{cannotWrite + (fifo ? "no reader" : std::strerror(failure))};
  }
  // From now on a slow reader is waited for, as any file's writes wait.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    OpenFailure failure{cannotWrite + std::strerror(errno)};
    ::close(fd);
    return failure;
  }
  return std::unique_ptr<RecordingFile>(new RecordingFile(fd));
}

RecordingFile::~RecordingFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RecordingFile::close() {
  if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR && failedErrno_ == 0) failedErrno_ = errno;
  fd_ = -1;
  return failedErrno_ == 0 ? std::string() : std::strerror(failedErrno_);
}

bool RecordingFile::write(std::span<const char> bytes) {
  const char* const data = bytes.data();
  const auto count = static_cast<std::int64_t>(bytes.size());
  // SIGPIPE (the reader went away) and SIGXFSZ (past the file size limit) would end the game
  // with the terminal left raw. They are held back in this thread over the write, and the one
  // a failed write raised is taken back, so that the write only fails.
  sigset_t raised;
  sigemptyset(&raised);
  sigaddset(&raised, SIGPIPE);
  sigaddset(&raised, SIGXFSZ);
  sigset_t saved;
  pthread_sigmask(SIG_BLOCK, &raised, &saved);
  sigset_t pendingBefore;
  sigpending(&pendingBefore);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t written = ::write(fd_, data + done, static_cast<std::size_t>(count - done));
    if (written > 0) {
      done += written;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    const int failure = written < 0 ? errno : EIO;
    if (failedErrno_ == 0) failedErrno_ = failure;
    const int signal = failure == EPIPE ? SIGPIPE : failure == EFBIG ? SIGXFSZ : 0;
    if (signal != 0 && sigismember(&pendingBefore, signal) == 0) {
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, signal);
      const timespec noWait{};
      sigtimedwait(&one, nullptr, &noWait);
    }
    break;
  }
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return done == count;
}

std::optional<std::int64_t> RecordingFile::seek(std::int64_t offset, From from) {
  const int whence = from == From::Start ? SEEK_SET : from == From::Here ? SEEK_CUR : SEEK_END;
  const off_t position = lseek(fd_, offset, whence);
  if (position < 0) return std::nullopt;
  return position;
}

}  // namespace zz
