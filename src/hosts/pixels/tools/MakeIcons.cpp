// Writes the program's icon at every size a desktop looks for, as
// <folder>/<N>x<N>/apps/zibozabo.png, the tree the icon theme's folder holds.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "hosts/pixels/AppIcon.h"
#include "hosts/pixels/PngImage.h"

// Takes one folder argument, encodes the icon in memory for each size, and writes it into that
// size's own subfolder, replacing a file already there. It stops at the first failure, so sizes
// written before it stay. The exit status is 2 for wrong usage, 1 for a failure and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zz_make_icons FOLDER\n";
    return 2;
  }
  try {
    for (const int size : zz::kAppIconSizesPixels) {
      const std::string name = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
      std::filesystem::create_directories(folder);
      const std::vector<std::uint8_t> png = zz::encodePng(zz::appIcon(size));
      std::ofstream file(folder / "zibozabo.png", std::ios::binary | std::ios::trunc);
      file.write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
      // The flush pushes out buffered bytes, and a failed open or write shows here too.
      if (!file.flush()) {
        std::cerr << "zz_make_icons: cannot write " << (folder / "zibozabo.png") << '\n';
        return 1;
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "zz_make_icons: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
