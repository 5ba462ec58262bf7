#include "app/WordFilePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/Printable.h"
#include "data/WordFile.h"

namespace zz {
namespace {

std::string unreadableLine(std::string_view shownName, int error) {
  return std::string(shownName) + " : lecture impossible / cannot be read (" +
         std::strerror(error) + ")";
}

std::string notRegularLine(std::string_view shownName) {
  return std::string(shownName) + " : ce n'est pas un fichier ordinaire / not a regular file";
}

// Closes the descriptor on every way out of the read.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Up to kMaxWordFileBytes + 1 bytes of `fd`, one more than a word file may hold, so that a
// larger one is known for what it is without reading it all.
Opened<std::vector<std::uint8_t>> readUpToLimit(int fd, std::string_view shownName) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[16384];
  while (bytes.size() <= kMaxWordFileBytes) {
    const std::size_t wanted = std::min(sizeof chunk, kMaxWordFileBytes + 1 - bytes.size());
    const ssize_t got = ::read(fd, chunk, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return OpenFailure{unreadableLine(shownName, errno)};
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  if (bytes.size() > kMaxWordFileBytes) return OpenFailure{tooLargeLine(shownName)};
  return bytes;
}

}  // namespace

Opened<std::vector<std::uint8_t>> readFileBytes(const std::string& path,
                                                std::string_view shownName) {
  // Not blocking: a FIFO would wait in open() for a writer. Not taking a terminal for the
  // process's own either, nor leaking into a child.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // A socket cannot be opened at all; it is still no word file rather than unreadable.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
      return OpenFailure{notRegularLine(shownName)};
    }
    return OpenFailure{unreadableLine(shownName, error)};
  }
  const OpenFile file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) return OpenFailure{unreadableLine(shownName, errno)};
  // A FIFO, a device or a folder: a read could wait for ever, never end, or fail.
  if (!S_ISREG(status.st_mode)) return OpenFailure{notRegularLine(shownName)};
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
    return OpenFailure{unreadableLine(shownName, errno)};
  }
  return readUpToLimit(fd, shownName);
}

std::string shownPath(std::string_view path) {
  return printable(path);
}

TakenWordFile takeWordFileAt(const std::string& path) {
  const std::string shownName = shownPath(path);
  const auto bytes = readFileBytes(path, shownName);
  if (!bytes) return {std::nullopt, {bytes.failure()}, {}};
  return takeWordFile(*bytes, shownName);
}

std::vector<std::string> offerWordFileAt(GameDataSlot& slot, const std::string& path) {
  std::string_view ownName = path;
  if (const std::size_t slash = ownName.find_last_of('/'); slash != std::string_view::npos) {
    ownName.remove_prefix(slash + 1);
  }
  const std::string shownName = printable(ownName);
  const auto bytes = readFileBytes(path, shownName);
  if (!bytes) return {bytes.failure()};
  return offerWordFile(slot, *bytes, shownName);
}

}  // namespace zz
