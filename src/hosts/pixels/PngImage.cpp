/*
 * Encodes an image through libpng's simplified API. The image is checked first, then described in
 * a png_image, then written twice: once to learn the size, once into a buffer of that size. Each
 * refusal, here or in libpng, leaves as a std::runtime_error.
 */
#include "hosts/pixels/PngImage.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace zz {

std::vector<std::uint8_t> encodePng(const IndexedImage& image) {
  const std::size_t count = image.indices.size();
  // The signs are tested before the casts, which would turn a negative side into a huge unsigned
  // number.
  if (image.widthPixels <= 0 || image.heightPixels <= 0 ||
      count != static_cast<std::size_t>(image.widthPixels) *
                   static_cast<std::size_t>(image.heightPixels)) {
    throw std::runtime_error("PNG: the image has no pixels or not as many as its size");
  }
  if (image.palette.empty() || image.palette.size() > 256) {
    throw std::runtime_error("PNG: a palette of 1 to 256 colours is needed");
  }
  for (const std::uint8_t index : image.indices) {
    if (index >= image.palette.size()) throw std::runtime_error("PNG: an index beyond the palette");
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.widthPixels);
  png.height = static_cast<png_uint_32>(image.heightPixels);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(image.palette.size());
  // Rgb is three bytes in that order, as the colour map's format.
  static_assert(sizeof(Rgb) == 3);
  const void* colormap = image.palette.data();

  png_alloc_size_t size = 0;
  // With a null buffer libpng only stores the byte count in `size`. The row stride of 0 means rows
  // packed without padding, as `indices` holds them.
  if (png_image_write_to_memory(&png, nullptr, &size, 0, image.indices.data(), 0, colormap) == 0) {
    const std::string message = png.message;
    png_image_free(&png);
    throw std::runtime_error("PNG: " + message);
  }
  std::vector<std::uint8_t> bytes(size);
  if (png_image_write_to_memory(&png, bytes.data(), &size, 0, image.indices.data(), 0, colormap) ==
      0) {
    const std::string message = png.message;
    png_image_free(&png);
    throw std::runtime_error("PNG: " + message);
  }
  // The second call sets `size` to the bytes really written.
  bytes.resize(size);
  return bytes;
}

}  // namespace zz
