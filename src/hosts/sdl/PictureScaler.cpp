#include "hosts/sdl/PictureScaler.h"

#include <algorithm>
#include <cstring>

namespace zz {
namespace {

// The source index under the centre of each of `outputs` pixels that show `sources` of them.
std::vector<int> centreSamples(int outputs, int sources) {
  std::vector<int> samples(static_cast<std::size_t>(std::max(outputs, 0)));
  for (int i = 0; i < outputs; ++i) {
    samples[static_cast<std::size_t>(i)] =
        static_cast<int>((2LL * i + 1) * sources / (2LL * outputs));
  }
  return samples;
}

// The output indexes whose source is in [from, to), as [first, last).
std::pair<int, int> outputSpan(const std::vector<int>& samples, int from, int to) {
  const auto first = std::lower_bound(samples.begin(), samples.end(), from);
  const auto last = std::lower_bound(first, samples.end(), to);
  return {static_cast<int>(first - samples.begin()), static_cast<int>(last - samples.begin())};
}

}  // namespace

void PictureScaler::setPlace(OutputRect place) {
  if (place == place_ && !sourceColumn_.empty()) return;
  place_ = place;
  sourceColumn_ = centreSamples(place.width, kScreenWidthPixels);
  sourceRow_ = centreSamples(place.height, kScreenHeightPixels);
}

OutputRect PictureScaler::outputArea(PixelArea area) const {
  if (area.empty()) return {};
  const auto [left, right] = outputSpan(sourceColumn_, area.x, area.x + area.width);
  const auto [top, bottom] = outputSpan(sourceRow_, area.y, area.y + area.height);
  if (left == right || top == bottom) return {};
  return {place_.x + left, place_.y + top, right - left, bottom - top};
}

void PictureScaler::draw(const ScreenPicture& picture, PixelArea area, std::uint32_t* first,
                         int pitchPixels, std::uint32_t extraBits) const {
  const OutputRect out = outputArea(area);
  const auto width = static_cast<std::size_t>(out.width);
  std::uint32_t* row = first;
  for (int y = 0; y < out.height; ++y, row += pitchPixels) {
    const int outputRow = out.y - place_.y + y;
    // Rows that show the same picture row are copies of the first of them.
    if (y > 0 && sourceRow_[outputRow] == sourceRow_[outputRow - 1]) {
      std::memcpy(row, row - pitchPixels, width * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* source =
        picture.pixels().data() +
        static_cast<std::size_t>(sourceRow_[outputRow]) * kScreenWidthPixels;
    const int* column = sourceColumn_.data() + (out.x - place_.x);
    for (std::size_t x = 0; x < width; ++x) row[x] = source[column[x]] | extraBits;
  }
}

}  // namespace zz
