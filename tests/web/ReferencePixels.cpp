// The picture the page must show, made without a browser: plays keys on the headless host and
// writes the last screen as the window's renderer draws it, in both blink phases, as one PPM
// of 320x400 pixels (the shown phase above, the hidden one below).
//   zz_web_reference_pixels <keys> <out.ppm>
// Each character of <keys> is typed when the game next waits for a key; the picture is taken
// once the game waits for a key with none left.

#include <cstdio>
#include <fstream>
#include <string>

#include "game/Program.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/pc/ShownScreen.h"
#include "hosts/pixels/ScreenPixels.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <keys> <out.ppm>\n", argv[0]);
    return 2;
  }
  zz::HeadlessHost host;
  host.typeWhenWaiting(std::string_view(argv[1]));
  try {
    zz::runZiboZabo(host);
  } catch (const zz::HeadlessHost::ScriptEnded&) {
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "P6\n" << zz::kScreenWidthPixels << ' ' << 2 * zz::kScreenHeightPixels << "\n255\n";
  for (const bool shown : {true, false}) {
    zz::ShownScreen screen;
    screen.update(host.lastPresented(), shown);
    std::array<std::uint32_t, zz::kScreenPixels> pixels{};
    zz::drawScreenPixels(screen, shown, pixels);
    for (const std::uint32_t pixel : pixels) {
      out.put(static_cast<char>(pixel >> 16));
      out.put(static_cast<char>(pixel >> 8));
      out.put(static_cast<char>(pixel));
    }
  }
  return out ? 0 : 1;
}
