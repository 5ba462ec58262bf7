// A complete headless playthrough: every word of the eight lists found, each game closed by
// its name entry and champions screen, then the program left through the menu.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/BuiltInData.h"
#include "data/DataStream.h"
#include "game/Program.h"
#include "hosts/headless/HeadlessHost.h"

namespace {

std::size_t allocations = 0;

// Out of line, so that the compiler does not pair the free with the replaced new.
[[gnu::noinline]] void release(void* memory) {
  std::free(memory);
}

}  // namespace

// Every allocation of the program counted; the benchmark reports those of a playthrough.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  release(memory);
}

namespace {

constexpr int kCategories = 8;

// The keys of the playthrough, letters typed without Shift (Caps Lock makes them capitals).
std::string playthroughKeys(int& words) {
  std::string keys;
  words = 0;
  for (int category = 1; category <= kCategories; ++category) {
    keys += static_cast<char>('0' + category);
    zz::DataStream stream(zz::builtInBlock());
    stream.seekRecord(zz::wordListStart[category]);
    for (std::string word = stream.readItem(); word != "*"; word = stream.readItem()) {
      keys += static_cast<char>('1' + words % 3);
      for (char c : word) keys += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      ++words;
    }
    keys += "champion\r\r";
  }
  keys += '0';
  return keys;
}

void BM_PlaythroughOfAllLists(benchmark::State& state) {
  int words = 0;
  const std::string keys = playthroughKeys(words);
  std::size_t allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<zz::HeadlessHost>();
    host->typeWhenWaiting(keys);
    const std::size_t before = allocations;
    state.ResumeTiming();

    const int status = zz::runZiboZabo(*host);
    benchmark::DoNotOptimize(status);

    state.PauseTiming();
    allocated = allocations - before;
    if (status != 0 || !host->scriptDone())
      state.SkipWithError("the playthrough did not end at the menu");
    host.reset();
    state.ResumeTiming();
  }
  state.counters["words"] = words;
  state.counters["allocs_per_playthrough"] = static_cast<double>(allocated);
  state.counters["allocs_per_word"] = static_cast<double>(allocated) / words;
  state.counters["time_per_game"] = benchmark::Counter(
      kCategories, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaythroughOfAllLists)->Unit(benchmark::kMillisecond);

}  // namespace
