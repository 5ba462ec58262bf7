/*
 * Times the console layer over a headless host: one row printed, a full screen redrawn and
 * presented, and a run of tones; the item rates count cells in the first two and tones in the
 * last.
 */
#include <benchmark/benchmark.h>

#include "console/Console.h"
#include "hosts/headless/HeadlessHost.h"

namespace zz {
namespace {

void BM_PrintLine40(benchmark::State& state) {
  HeadlessHost host;
  Console console(host);
  const std::string text(40, 'Z');
  for (auto _ : state) {
    // Back to row 3 each time, so every iteration writes the row read below.
    console.locate(3, 1, 0);
    console.printLine(text);
    benchmark::DoNotOptimize(console.screen().at(3, 40));
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_PrintLine40);

// Every cell written, as a screen drawn from scratch does, then presented to the host.
void BM_FullScreenRedraw(benchmark::State& state) {
  HeadlessHost host;
  Console console(host);
  const std::string text(40, '\xC4');
  for (auto _ : state) {
    console.setColor(3, 0);
    console.clearScreen();
    for (int row = 1; row <= 25; ++row) {
      console.setColor(row % 16, row % 8);
      console.locate(row, 1, 0);
      console.printText(text);
    }
    host.present(console.screen());
  }
  // 25 rows of 40 cells; the clear is timed but not counted.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FullScreenRedraw);

void BM_Thousand_PlayTone(benchmark::State& state) {
  for (auto _ : state) {
    // Built anew so that tones do not pile up across iterations; this setup is timed too.
    HeadlessHost host;
    Console console(host);
    // From 50 Hz at i = 0 to 1250 at i = 240, then 50 again at 241.
    for (int i = 0; i < 1000; ++i) console.playTone(50 + (i % 241) * 5, 0.5f);
    benchmark::DoNotOptimize(host.tones().size());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Thousand_PlayTone);

}  // namespace
}  // namespace zz
