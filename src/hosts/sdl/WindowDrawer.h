#pragma once

#include "hosts/pixels/ScreenPicture.h"

namespace zz {

// What puts the picture on the window's output.
class WindowDrawer {
 public:
  virtual ~WindowDrawer() = default;
  // Shows what the picture's last draw changed; all of it, on black, where `whole` (the output
  // is new, resized or was covered).
  virtual void show(const ScreenPicture& picture, bool whole) = 0;
};

}  // namespace zz
