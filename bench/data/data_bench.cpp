#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/BuiltInData.h"
#include "data/DataStream.h"

namespace {

// One game's worth of reading when every word is found: seek the list, read up to its "*".
std::size_t readList(zz::DataStream& stream, int list) {
  stream.seekRecord(zz::wordListStart[list]);
  std::size_t words = 0;
  while (stream.readItem() != "*") ++words;
  return words;
}

void BM_SeekAndReadList(benchmark::State& state) {
  const int list = static_cast<int>(state.range(0));
  zz::DataStream stream(zz::builtInBlock());
  std::size_t words = 0;
  for (auto _ : state) {
    words = readList(stream, list);
    benchmark::DoNotOptimize(words);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words));
}
BENCHMARK(BM_SeekAndReadList)->DenseRange(1, 8)->ArgName("list");

void BM_ReadAllWords(benchmark::State& state) {
  zz::DataStream stream(zz::builtInBlock());
  std::size_t words = 0;
  for (auto _ : state) {
    words = 0;
    for (int list = 1; list <= 8; ++list) words += readList(stream, list);
    benchmark::DoNotOptimize(words);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words));
  state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_ReadAllWords);

// The check that every stream makes of its block when it is built.
void BM_CheckBuiltInBlock(benchmark::State& state) {
  for (auto _ : state) {
    zz::DataStream stream(zz::builtInBlock());
    benchmark::DoNotOptimize(stream);
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * zz::builtInBlock().size()));
}
BENCHMARK(BM_CheckBuiltInBlock);

}  // namespace
