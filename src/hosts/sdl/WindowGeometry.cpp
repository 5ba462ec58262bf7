/*
 * Fits a 4:3 picture into a window's output and picks the window's opening size, by integer
 * arithmetic on the sizes passed in.
 */
#include "hosts/sdl/WindowGeometry.h"

#include <algorithm>

namespace zz {

OutputRect pictureRect(int outputWidth, int outputHeight) {
  // An output of 1000x700 gives min(3, 2) = 2: a 640x480 picture at (180, 110).
  const int scale = std::min(outputWidth / kShownWidth, outputHeight / kShownHeight);
  int width = kShownWidth * scale;
  int height = kShownHeight * scale;
  if (scale == 0) {
    width = std::min(outputWidth, outputHeight * 4 / 3);
    height = width * 3 / 4;
  }
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

WindowSize firstWindowSize(int desktopWidth, int desktopHeight) {
  constexpr int kUnknownScale = 3;
  int scale = kUnknownScale;
  if (desktopWidth > 0 && desktopHeight > 0) {
    // On a 1920x1080 desktop, min(5, 4) = 4 opens 1280x960.
    scale = std::max(
        1, std::min(desktopWidth * 9 / 10 / kShownWidth, desktopHeight * 9 / 10 / kShownHeight));
  }
  return {kShownWidth * scale, kShownHeight * scale};
}

}  // namespace zz
