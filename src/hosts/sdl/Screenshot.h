#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/pixels/ScreenPixels.h"

namespace zz {

// Where a screenshot went, or why it did not.
struct SavedPicture {
  bool saved = false;
  std::string path;   // the file written
  std::string error;  // why not, in a few words
};

// The file's name for a picture taken at `time` (local time): zibozabo-YYYY-MM-DD-HHMMSS.png,
// then -2, -3... for the `attempt`th name when the ones before it are taken.
std::string pictureFileName(std::time_t time, int attempt);

// Writes `bytes` as a new file of `folder` under the first free name for `time`; it never
// replaces nor follows anything there. A failed write leaves no file behind.
SavedPicture writeNewPicture(const std::string& folder, std::time_t time,
                             std::span<const std::uint8_t> bytes);

// The window's picture as a PNG file at the monitor's shape, in the user's pictures folder
// ($HOME and $XDG_CONFIG_HOME as picturesFolder takes them).
SavedPicture saveScreenshot(std::span<const std::uint32_t, kScreenPixels> pixels, std::time_t time);

// What the window's title says after a screenshot: the file, with the home folder as ~, or the
// failure, as printable shows them (no control character nor malformed UTF-8 reaches a title).
std::string screenshotNote(const SavedPicture& picture, std::string_view home);

}  // namespace zz
