#pragma once

#include <cstdint>
#include <vector>

#include "hosts/pixels/ScreenPicture.h"
#include "hosts/sdl/WindowGeometry.h"

namespace zz {

// The 320x200 picture stretched over a rectangle of an output by nearest neighbour, a part at a
// time: each output pixel shows the picture's pixel under its centre, so a frame copies only the
// output pixels that show the picture's changed area.
class PictureScaler {
 public:
  // The picture goes to `place`, in the output's pixels.
  void setPlace(OutputRect place);
  const OutputRect& place() const { return place_; }

  // The output's pixels that show `area` of the picture: empty where none do (an area narrower
  // than a pixel of an output smaller than the picture).
  OutputRect outputArea(PixelArea area) const;

  // Draws `area` of `picture` as the output shows it, each pixel ORed with `extraBits` (an
  // alpha channel): `first` is the output pixel at outputArea(area)'s top left corner, rows
  // `pitchPixels` apart.
  void draw(const ScreenPicture& picture, PixelArea area, std::uint32_t* first, int pitchPixels,
            std::uint32_t extraBits) const;

 private:
  OutputRect place_{};
  // The picture's column and row under each output column and row of the place.
  std::vector<int> sourceColumn_;
  std::vector<int> sourceRow_;
};

}  // namespace zz
