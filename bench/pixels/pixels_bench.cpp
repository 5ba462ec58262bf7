// A screenshot's cost: the picture made the monitor's 1600x1200 image, then a PNG file. The
// window makes it between two frames on the game's one thread: it is to take a few frames at
// most.
#include <benchmark/benchmark.h>

#include "hosts/pixels/IndexedImage.h"
#include "hosts/pixels/PngImage.h"
#include "hosts/pixels/ScreenPicture.h"

namespace {

// A blank screen, as between two screens, or every cell a different glyph and colours: the
// least and the most a picture can hold.
zz::ScreenPicture picture(bool busy) {
  zz::Screen screen;
  screen.fill({.foreground = 3, .background = 0});
  if (busy) {
    for (int row = 1; row <= zz::Screen::kRows; ++row) {
      for (int column = 1; column <= zz::Screen::kColumns; ++column) {
        const int n = row * zz::Screen::kColumns + column;
        screen.put(row, column,
                   {.code = static_cast<std::uint8_t>(n),
                    .attribute = {.foreground = static_cast<std::uint8_t>(n % 16),
                                  .background = static_cast<std::uint8_t>(n / 16 % 8)}});
      }
    }
  }
  zz::ShownScreen shown;
  shown.update(screen, true);
  zz::ScreenPicture drawn;
  drawn.draw(shown, true);
  return drawn;
}

void monitorImage(benchmark::State& state) {
  const zz::ScreenPicture drawn = picture(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(zz::monitorImage(drawn.pixels()));
}
BENCHMARK(monitorImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The PNG file's bytes are reported as `bytes`.
void screenshotPng(benchmark::State& state) {
  const zz::ScreenPicture drawn = picture(state.range(0) != 0);
  std::size_t size = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> png = zz::encodePng(zz::monitorImage(drawn.pixels()));
    size = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(screenshotPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
