#pragma once

#include <cstdint>
#include <vector>

#include "hosts/pixels/ScreenPicture.h"
#include "hosts/sdl/WindowGeometry.h"

namespace zz {

// Pixels over the picture at the output's own resolution (a message box), 0xRRGGBB, rows one
// after the other.
struct OutputOverlay {
  OutputRect place{};
  std::vector<std::uint32_t> pixels;
};

// What puts the picture on the window's output.
class WindowDrawer {
 public:
  virtual ~WindowDrawer() = default;
  // The output's size, in its pixels.
  virtual WindowSize outputSize() = 0;
  // Shows what the picture's last draw changed; all of it, on black, where `whole` (the output
  // is new, resized or was covered); then `overlay`, where there is one, over it.
  virtual void show(const ScreenPicture& picture, bool whole, const OutputOverlay* overlay) = 0;
};

}  // namespace zz
