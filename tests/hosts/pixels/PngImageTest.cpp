#include <gtest/gtest.h>
#include <png.h>

#include <bit>
#include <stdexcept>

#include "console/PcColors.h"
#include "hosts/pixels/AppIcon.h"
#include "hosts/pixels/PcFont.h"
#include "hosts/pixels/PngImage.h"
#include "hosts/pixels/ScreenPicture.h"

namespace zz {
namespace {

// A PNG file read back with libpng: its header's facts and its pixels as palette indices.
struct DecodedPng {
  int bitDepth = 0;
  int colorType = 0;
  IndexedImage image;
};

DecodedPng decode(const std::vector<std::uint8_t>& bytes) {
  DecodedPng decoded;
  // IHDR comes first, after the 8-byte signature and its length and type: width, height, then
  // the bit depth and the colour type.
  EXPECT_GE(bytes.size(), 26u);
  decoded.bitDepth = bytes.at(24);
  decoded.colorType = bytes.at(25);

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
    ADD_FAILURE() << png.message;
    return decoded;
  }
  EXPECT_NE(png.format & PNG_FORMAT_FLAG_COLORMAP, 0u) << "not a palette image";
  png.format = PNG_FORMAT_RGB_COLORMAP;
  decoded.image.widthPixels = static_cast<int>(png.width);
  decoded.image.heightPixels = static_cast<int>(png.height);
  decoded.image.palette.resize(png.colormap_entries);
  decoded.image.indices.resize(PNG_IMAGE_SIZE(png));
  EXPECT_NE(png_image_finish_read(&png, nullptr, decoded.image.indices.data(), 0,
                                  decoded.image.palette.data()),
            0)
      << png.message;
  return decoded;
}

// The screen as the window shows it, as the PNG file of it.
DecodedPng screenPng(const Screen& screen) {
  ShownScreen shown;
  shown.update(screen, true);
  ScreenPicture picture;
  picture.draw(shown, true);
  return decode(encodePng(monitorImage(picture.pixels())));
}

// Whether the 5x6 block of the PC pixel (x, y) of the cell at `row`, `column` is all `color`.
bool pcPixelIs(const IndexedImage& image, int row, int column, int x, int y, int color) {
  const int left = ((column - 1) * 8 + x) * 5;
  const int top = ((row - 1) * 8 + y) * 6;
  for (int dy = 0; dy < 6; ++dy) {
    for (int dx = 0; dx < 5; ++dx) {
      if (image.at(left + dx, top + dy) != color) return false;
    }
  }
  return true;
}

// Whether the cell shows `code`'s glyph in `foreground` on `background`, pixel for pixel.
void expectCell(const IndexedImage& image, int row, int column, std::uint8_t code, int foreground,
                int background) {
  const Glyph& glyph = kPcFont[code];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool set = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
      EXPECT_TRUE(pcPixelIs(image, row, column, x, y, set ? foreground : background))
          << "cell " << row << "," << column << " pixel " << x << "," << y;
    }
  }
}

TEST(PngImageTest, ScreenIsTheMonitorsPictureInSixteenColours) {
  Screen screen;
  screen.fill({.foreground = color::kYellow, .background = color::kBlue});
  screen.put(
      1, 1,
      {.code = 'Z', .attribute = {.foreground = color::kLightRed, .background = color::kBrown}});
  screen.put(
      13, 20,
      {.code = 130, .attribute = {.foreground = color::kWhite, .background = color::kBlack}});  // é
  screen.put(
      25, 40,
      {.code = 'A', .attribute = {.foreground = color::kBlack, .background = color::kLightGrey}});
  const DecodedPng png = screenPng(screen);

  EXPECT_EQ(png.image.widthPixels, 1600);
  EXPECT_EQ(png.image.heightPixels, 1200);
  EXPECT_EQ(png.bitDepth, 4);  // the 16 colours at their smallest
  EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.image.palette.size(), 16u);
  for (int color = 0; color < 16; ++color) {
    EXPECT_EQ(png.image.palette[static_cast<std::size_t>(color)], pcColorRgb(color)) << color;
  }
  expectCell(png.image, 1, 1, 'Z', color::kLightRed, color::kBrown);
  expectCell(png.image, 13, 20, 130, color::kWhite, color::kBlack);
  expectCell(png.image, 25, 40, 'A', color::kBlack, color::kLightGrey);
  expectCell(png.image, 12, 20, ' ', color::kYellow, color::kBlue);
}

TEST(PngImageTest, RefusesImagesItCannotWrite) {
  const IndexedImage good{.widthPixels = 2,
                          .heightPixels = 1,
                          .palette = {{0, 0, 0}, {255, 255, 255}},
                          .indices = {0, 1}};
  EXPECT_EQ(decode(encodePng(good)).bitDepth, 1);

  IndexedImage beyondPalette = good;
  beyondPalette.indices[1] = 2;
  IndexedImage noPalette = good;
  noPalette.palette.clear();
  IndexedImage tooFewPixels = good;
  tooFewPixels.indices.pop_back();
  IndexedImage empty = good;
  empty.widthPixels = 0;
  empty.indices.clear();
  for (const IndexedImage& bad : {beyondPalette, noPalette, tooFewPixels, empty}) {
    EXPECT_THROW(encodePng(bad), std::runtime_error);
  }
}

TEST(PngImageTest, MonitorImageRefusesAColourThePcHasNot) {
  std::array<std::uint32_t, kScreenPixels> pixels{};
  pixels[kScreenPixels - 1] = 0x123456;
  EXPECT_THROW(monitorImage(pixels), std::invalid_argument);
}

// The icon at every size is the title's Z, light red on brown with a black shadow, its font
// pixels at least three icon pixels wide so that it reads at 32 px.
TEST(AppIconTest, EverySizeIsTheTitlesZ) {
  const Glyph& z = kPcFont['Z'];
  int zPixels = 0;
  for (const std::uint8_t row : z) zPixels += std::popcount(row);
  for (const int size : kAppIconSizesPixels) {
    const IndexedImage icon = decode(encodePng(appIcon(size))).image;
    ASSERT_EQ(icon.widthPixels, size);
    ASSERT_EQ(icon.heightPixels, size);
    int counts[16] = {};
    for (const std::uint8_t index : icon.indices) ++counts[index];
    const int scale = size * 3 / 4 / 7;  // the font's Z is 7 pixels across
    EXPECT_GE(scale, 3);
    EXPECT_EQ(counts[color::kLightRed], zPixels * scale * scale) << size;
    EXPECT_GT(counts[color::kBlack], 0) << size;
    EXPECT_EQ(counts[color::kBrown] + counts[color::kBlack] + counts[color::kLightRed],
              size * size);
    // A brown frame: the letter and its shadow keep off the edges.
    for (int i = 0; i < size; ++i) {
      for (const auto& [x, y] : {std::pair{i, 0}, {i, size - 1}, {0, i}, {size - 1, i}})
        ASSERT_EQ(icon.at(x, y), color::kBrown) << size << " at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace zz
