// Reading word files: the largest a file may hold, and one of a class's size.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/WordFile.h"

namespace {

// Eight lists of 999 different words of 22 characters, 9 consonants and 10 vowels, with
// accents to fold: every bound at once, and no word given twice.
std::string largestFile() {
  const std::string consonants = "bcdfghjklmnpqrstvwxz";
  const auto consonant = [&consonants](int k) { return std::string(1, consonants[k % 20]); };
  std::string text;
  for (int list = 1; list <= 8; ++list) {
    text += "# les mots de la s" + std::to_string(list) + "\n";
    for (int word = 0; word < 999; ++word) {
      text += "écureuil " + consonant(word / 400) + "olant à " + consonant(word / 20) + "ô" +
              consonant(word) + "é\n";
    }
  }
  return text;
}

std::string classFile() {
  std::string text = "; this week's words\n# les jours\n";
  for (const char* word :
       {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"}) {
    text += std::string(word) + "\n";
  }
  return text;
}

void readFile(benchmark::State& state, const std::string& text) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  std::size_t blockBytes = 0;
  for (auto _ : state) {
    zz::WordFile file = zz::readWordFile(bytes);
    if (!file.data) state.SkipWithError("the file was refused");
    blockBytes = file.data ? file.data->block.size() : 0;
    benchmark::DoNotOptimize(file);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["fileBytes"] = static_cast<double>(text.size());
  state.counters["blockBytes"] = static_cast<double>(blockBytes);
}

void BM_ReadLargestWordFile(benchmark::State& state) {
  readFile(state, largestFile());
}
BENCHMARK(BM_ReadLargestWordFile)->Unit(benchmark::kMillisecond);

void BM_ReadClassWordFile(benchmark::State& state) {
  readFile(state, classFile());
}
BENCHMARK(BM_ReadClassWordFile)->Unit(benchmark::kMicrosecond);

}  // namespace
