// Plays scripted games on the headless host and writes the screens a child would recognise as
// the window shows them, as PNG files: the menu, a board in play, the champions table; and the
// window's font, a chart of the 256 codes.
//   zz_pictures FOLDER   writes FOLDER/menu.png, board.png, champions.png and cp437.png
//   zz_pictures --screen KEYS FOLDER
//                        types KEYS, each character when the game next waits for a key, and
//                        writes the screen it then waits on as FOLDER/shown.png and hidden.png:
//                        blinking texts and the cursor in either phase, as a display drawing
//                        the screen at that moment of its blink shows them
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/Keyboard.h"
#include "game/Program.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/pc/ShownScreen.h"
#include "hosts/pixels/Glyph.h"
#include "hosts/pixels/IndexedImage.h"
#include "hosts/pixels/PcFont.h"
#include "hosts/pixels/PngImage.h"
#include "hosts/pixels/ScreenPicture.h"

namespace zz {
namespace {

// Keeps the screen as it was each time the program waited for a key: the screen the player
// had before them when typing the next key of the script.
class PictureHost : public HeadlessHost {
 public:
  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override {
    if (wakeOnKey) keyWaitScreens.push_back(lastPresented());
    HeadlessHost::wait(deadline, wakeOnKey, input);
  }

  std::vector<Screen> keyWaitScreens;
};

struct Moment {
  const char* file;
  int keyWait;             // the screen when the program waited for this key of the script
  std::string_view shows;  // a text on it that tells the moment was the one meant
};

bool screenShows(const Screen& screen, std::string_view text) {
  for (const std::string& row : screenText(screen)) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// The screen as the window shows it in one phase of the blink: blinking texts and the cursor
// both shown or both hidden.
std::vector<std::uint8_t> screenPng(const Screen& screen, bool phaseShown) {
  ShownScreen shown;
  shown.update(screen, phaseShown);
  ScreenPicture picture;
  picture.draw(shown, phaseShown);
  return encodePng(monitorImage(picture.pixels()));
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) {
    std::cerr << "zz_pictures: cannot write " << path << '\n';
    return false;
  }
  return true;
}

// Every code of code page 437 in the window's font, 16 to a row, half a glyph apart so that
// each shows whole; the hexadecimal digits of the codes along the top and down the left.
// Each PC pixel as the monitor showed it, like the screens.
IndexedImage codePageChart() {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  constexpr int kPitchPixels = kGlyphWidthPixels * 3 / 2;
  constexpr int kGapPixels = kPitchPixels - kGlyphWidthPixels;
  constexpr int kSidePixels = 17 * kPitchPixels + kGapPixels;
  constexpr std::uint8_t kLabelColour = 3;
  constexpr std::uint8_t kGlyphColour = 7;
  IndexedImage chart{.widthPixels = kSidePixels * kMonitorPixelWidth,
                     .heightPixels = kSidePixels * kMonitorPixelHeight,
                     .palette = pcPalette(),
                     .indices = {}};
  chart.indices.resize(static_cast<std::size_t>(chart.widthPixels) *
                       static_cast<std::size_t>(chart.heightPixels));
  // The glyph of `code` with its top left corner at grid cell (column, row).
  const auto draw = [&](std::uint8_t code, int column, int row, std::uint8_t colour) {
    const Glyph& glyph = kPcFont[code];
    for (int y = 0; y < kGlyphHeightPixels * kMonitorPixelHeight; ++y) {
      const std::uint8_t bits = glyph[static_cast<std::size_t>(y / kMonitorPixelHeight)];
      for (int x = 0; x < kGlyphWidthPixels * kMonitorPixelWidth; ++x) {
        if ((bits & (0x80 >> (x / kMonitorPixelWidth))) == 0) continue;
        const int imageX = (kGapPixels + column * kPitchPixels) * kMonitorPixelWidth + x;
        const int imageY = (kGapPixels + row * kPitchPixels) * kMonitorPixelHeight + y;
        chart.indices[static_cast<std::size_t>(imageY) *
                          static_cast<std::size_t>(chart.widthPixels) +
                      static_cast<std::size_t>(imageX)] = colour;
      }
    }
  };
  for (int digit = 0; digit < 16; ++digit) {
    const auto digitCode = static_cast<std::uint8_t>(kHexDigits[static_cast<std::size_t>(digit)]);
    draw(digitCode, digit + 1, 0, kLabelColour);
    draw(digitCode, 0, digit + 1, kLabelColour);
    for (int low = 0; low < 16; ++low) {
      draw(static_cast<std::uint8_t>(16 * digit + low), low + 1, digit + 1, kGlyphColour);
    }
  }
  return chart;
}

int makeScreenPictures(std::string_view keys, const std::filesystem::path& folder) {
  HeadlessHost host;
  host.typeWhenWaiting(keys);
  try {
    runZiboZabo(host);
  } catch (const HeadlessHost::ScriptEnded&) {
  }
  std::filesystem::create_directories(folder);
  return writeFile(folder / "shown.png", screenPng(host.lastPresented(), true)) &&
                 writeFile(folder / "hidden.png", screenPng(host.lastPresented(), false))
             ? 0
             : 1;
}

int makePictures(const std::filesystem::path& folder) {
  PictureHost host;
  int keys = 0;
  const auto type = [&](std::string_view characters) {
    host.typeWhenWaiting(characters);
    keys += static_cast<int>(characters.size());
  };
  const auto press = [&](KeyStroke key) {
    host.typeWhenWaiting(key);
    ++keys;
  };
  const KeyStroke enter = characterKey(13);

  const int menu = keys;
  // The birds of prey: BUSE with its first letter given, two letters typed.
  type("62bu");
  const int board = keys;
  // BUSE found, HIBOU found without help, the next word given up: 8 points, a champion.
  type("se1hibou1");
  press(extendedKey(scan::kF2));
  type("lucie");
  press(enter);
  const int champions = keys;
  press(enter);

  try {
    runZiboZabo(host);
  } catch (const HeadlessHost::ScriptEnded&) {
  }
  const Moment moments[] = {{"menu.png", menu, "Z I B O - Z A B O"},
                            {"board.png", board, "DEBUT = B"},
                            {"champions.png", champions, "LUCIE"}};
  std::filesystem::create_directories(folder);
  for (const Moment& moment : moments) {
    if (moment.keyWait >= static_cast<int>(host.keyWaitScreens.size()) ||
        !screenShows(host.keyWaitScreens[static_cast<std::size_t>(moment.keyWait)], moment.shows)) {
      std::cerr << "zz_pictures: the game no longer shows \"" << moment.shows << "\" for "
                << moment.file << "; change the script\n";
      return 1;
    }
    const std::vector<std::uint8_t> png =
        screenPng(host.keyWaitScreens[static_cast<std::size_t>(moment.keyWait)], true);
    const std::filesystem::path path = folder / moment.file;
    if (!writeFile(path, png)) return 1;
    std::cout << path.string() << ": " << png.size() << " bytes\n";
  }
  const std::vector<std::uint8_t> chart = encodePng(codePageChart());
  const std::filesystem::path chartPath = folder / "cp437.png";
  if (!writeFile(chartPath, chart)) return 1;
  std::cout << chartPath.string() << ": " << chart.size() << " bytes\n";
  return 0;
}

}  // namespace
}  // namespace zz

int main(int argc, char** argv) {
  const bool screen = argc == 4 && std::string_view(argv[1]) == "--screen";
  if (argc != 2 && !screen) {
    std::cerr << "usage: zz_pictures FOLDER\n       zz_pictures --screen KEYS FOLDER\n";
    return 2;
  }
  try {
    return screen ? zz::makeScreenPictures(argv[2], argv[3]) : zz::makePictures(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "zz_pictures: " << error.what() << '\n';
    return 1;
  }
}
