// Writes the program's icon at every size a desktop looks for, as
// <folder>/<N>x<N>/apps/zibozabo.png, the tree the icon theme's folder holds; with --page, the
// web page's icons instead (icon-192.png and icon-512.png, the sizes a home screen asks for).
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "hosts/pixels/AppIcon.h"
#include "hosts/pixels/PngImage.h"

namespace {

bool writeIcon(int sizePixels, const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  const std::vector<std::uint8_t> png = zz::encodePng(zz::appIcon(sizePixels));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (file.flush()) return true;
  std::cerr << "zz_make_icons: cannot write " << path << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool page = argc == 3 && std::string(argv[1]) == "--page";
  if (argc != 2 && !page) {
    std::cerr << "usage: zz_make_icons FOLDER | zz_make_icons --page FOLDER\n";
    return 2;
  }
  const std::filesystem::path root = argv[argc - 1];
  try {
    if (page) {
      for (const int size : std::array{192, 512}) {
        if (!writeIcon(size, root / ("icon-" + std::to_string(size) + ".png"))) return 1;
      }
      return 0;
    }
    for (const int size : zz::kAppIconSizesPixels) {
      const std::string name = std::to_string(size) + "x" + std::to_string(size);
      if (!writeIcon(size, root / name / "apps" / "zibozabo.png")) return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "zz_make_icons: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
