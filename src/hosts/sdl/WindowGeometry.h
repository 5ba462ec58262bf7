#pragma once

namespace zz {

// A rectangle of the window's output, in its pixels.
struct OutputRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const OutputRect&, const OutputRect&) = default;
};

// The PC's monitor shows its 320x200 picture as 4:3: a pixel is 1.2 times taller than wide.
inline constexpr int kShownWidth = 320;
inline constexpr int kShownHeight = 240;

// Where the picture goes in an output of that size, centred on black: the largest whole scale of
// 320x240 that fits, so every pixel column is as wide as the next; in an output smaller than
// that, the largest 4:3 rectangle.
OutputRect pictureRect(int outputWidth, int outputHeight);

struct WindowSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The window's first size: the largest whole scale that leaves a tenth of the desktop free for
// its panels and the window's frame; three times where the desktop's size is not known.
WindowSize firstWindowSize(int desktopWidth, int desktopHeight);

}  // namespace zz
