/*
 * Turns the window's pixels into a PNG held in memory, then creates a file for it under a name
 * built from the local time, trying numbered names while one is taken. A missing folder, a failed
 * encoding or a failed write comes back as the error text of SavedPicture, and screenshotNote
 * makes one line of title text from either outcome.
 */
#include "hosts/sdl/Screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/Printable.h"
#include "hosts/pixels/IndexedImage.h"
#include "hosts/pixels/PngImage.h"
#include "hosts/sdl/PicturesFolder.h"

namespace zz {
namespace {

// Enough for a child holding the key down for a while within one second.
constexpr int kMaxAttempts = 1000;

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string pictureFileName(std::time_t time, int attempt) {
  std::tm local{};
  localtime_r(&time, &local);
  // One formatted write: GCC 12 misjudges chained string concatenations here (-Wrestrict).
  char suffix[16] = "";
  if (attempt > 1) std::snprintf(suffix, sizeof suffix, "-%d", attempt);
  char name[80];
  std::snprintf(name, sizeof name, "zibozabo-%04d-%02d-%02d-%02d%02d%02d%s.png",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec, suffix);
  return name;
}

SavedPicture writeNewPicture(const std::string& folder, std::time_t time,
                             std::span<const std::uint8_t> bytes) {
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::string path = folder + "/" + pictureFileName(time, attempt);
    // O_EXCL makes the check and the creation one step, so two savers cannot both take the same
    // name; EEXIST moves on to the next number.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {.saved = false, .path = path, .error = std::strerror(errno)};
    const bool written = writeAll(fd, bytes);
    // Kept before close, which may change errno. A failed close counts as a failed save too.
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
      ::unlink(path.c_str());
      return {.saved = false, .path = path, .error = std::strerror(written ? errno : writeErrno)};
    }
    return {.saved = true, .path = path, .error = {}};
  }
  // Reached only when every one of the 1000 names for that second exists.
  return {.saved = false, .path = folder, .error = "too many pictures in that second"};
}

SavedPicture saveScreenshot(std::span<const std::uint32_t, kScreenPixels> pixels,
                            std::time_t time) {
  const auto folder = picturesFolder(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"));
  if (!folder) return {.saved = false, .path = {}, .error = "no home folder"};
  try {
    return writeNewPicture(*folder, time, encodePng(monitorImage(pixels)));
  } catch (const std::exception& error) {
    return {.saved = false, .path = *folder, .error = error.what()};
  }
}

std::string screenshotNote(const SavedPicture& picture, std::string_view home) {
  if (!picture.saved) return printable("image non enregistr\u00e9e : " + picture.error);
  std::string_view path = picture.path;
  while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
  std::string shown;
  // The slash check stops home /home/a from matching /home/ab/x.png, while /home/a/Pictures/x.png
  // is shown as ~/Pictures/x.png.
  if (!home.empty() && home != "/" && path.starts_with(home) && path.size() > home.size() &&
      path[home.size()] == '/') {
    shown = "~";
    path.remove_prefix(home.size());
  }
  shown += path;
  return printable("image enregistr\u00e9e : " + shown);
}

}  // namespace zz
