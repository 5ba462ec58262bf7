// The cost of making the sound, and how far the sound trails the game's clock on a device.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "ProcessCpu.h"
#include "hosts/audio/RecordingFile.h"
#include "hosts/audio/SdlAudioOutput.h"
#include "hosts/audio/SoundRecorder.h"
#include "hosts/audio/ToneSynthesizer.h"

namespace zz {
namespace {

constexpr int kBlock = 256;

// The timeline of one tune: `first` to `last` Hz in steps of `step`, `units` 32nds of a tick each.
std::vector<Tone> sweep(int first, int last, int step, int units) {
  Speaker speaker;
  std::vector<Tone> tones;
  for (int f = first; f <= last; f += step) tones.push_back(speaker.start(f, units, 0));
  return tones;
}

// CPU time per second of sound, rendered in device-sized blocks.
void renderTune(benchmark::State& state, const std::vector<Tone>& tones) {
  const std::int64_t samples = SampleClock().sampleAt(tones.back().endNanos);
  std::vector<float> block(kBlock);
  for (auto _ : state) {
    ToneSynthesizer synth;
    for (const Tone& tone : tones) synth.toneStarted(tone);
    for (std::int64_t at = 0; at < samples; at += kBlock) {
      synth.render(at, block);
      benchmark::DoNotOptimize(block.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * samples);
  state.counters["sound_s_per_s"] = benchmark::Counter(
      static_cast<double>(samples) / kSampleRateHz, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SynthesisMenuSweep(benchmark::State& state) {
  renderTune(state, sweep(50, 1250, 5, 16));  // 241 tones, 6.6 s
}
BENCHMARK(BM_SynthesisMenuSweep)->Unit(benchmark::kMillisecond);

void BM_SynthesisLowestPitch(benchmark::State& state) {
  renderTune(state, sweep(37, 37, 1, 559));  // one second at 37 Hz: the most harmonics
}
BENCHMARK(BM_SynthesisLowestPitch)->Unit(benchmark::kMillisecond);

void BM_SynthesisSilence(benchmark::State& state) {
  std::vector<float> block(kBlock);
  ToneSynthesizer synth;
  std::int64_t at = 0;
  for (auto _ : state) {
    synth.render(at, block);
    at += kBlock;
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_SynthesisSilence);

// The recorder writes in the game's thread when a tone starts: after ten minutes at a prompt,
// ten minutes of silence go into the file at once, and the tone must not be held up.
void BM_RecorderToneAfterTenMinutesOfSilence(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "zz_bench_record.wav";
  {
    auto file = RecordingFile::open(path.string());
    if (!file) {
      state.SkipWithError(file.failure().c_str());
      return;
    }
    SoundRecorder recorder(**file, 0);
    Speaker speaker;
    Nanos now = 0;
    for (auto _ : state) {
      now += 600'000'000'000;
      const Tone tone = speaker.start(440, 16, now);
      recorder.toneStarted(tone);
      state.PauseTiming();
      now = tone.endNanos;
      recorder.toneStopped(now);
      state.ResumeTiming();
    }
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecorderToneAfterTenMinutesOfSilence)->Unit(benchmark::kMicrosecond);

Nanos steadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Waits until `deadline` as a host's wait does: asleep until then or until the output's next
// wake-up, when it calls wake().
void waitLikeAHost(ToneOutput& output, Nanos deadline) {
  for (;;) {
    const Nanos now = steadyNanos();
    const Nanos wakeAt = output.nextWakeNanos();
    if (now >= wakeAt) {
      output.wake(now);
      continue;
    }
    if (now >= deadline) return;
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(wakeAt, deadline) - now));
  }
}

// The device is taken by the first tone: here one stopped as it starts, which leaves nothing
// to play.
void takeDevice(SdlAudioOutput& output) {
  const Nanos now = steadyNanos();
  output.toneStarted(Tone{1193, pitFrequencyHz(1193), now, now + 1'000'000, 0});
  output.toneStopped(now);
}

// Waits as a host's wait does until the output has let its device go.
void waitForRelease(SdlAudioOutput& output) {
  while (output.holdingDevice()) waitLikeAHost(output, output.nextWakeNanos());
}

// SDL's dummy driver asks for blocks on its own timer; the delay is how far the timeline
// sample that starts each block lies behind the host clock when the block is made (the sound
// comes out one device buffer later). A tune and the silence after it, until the benchmark's
// host-like wait lets the device go, sampled every 5 ms, on a device just opened or, with the
// argument 1, on one let go in a silence and taken back by the tune; first_block_delay_ms is that
// first block's.
void BM_DeviceDelay(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const bool afterRelease = state.range(0) == 1;
  for (auto _ : state) {
    SdlAudioOutput output(&steadyNanos);
    if (afterRelease) {
      takeDevice(output);
      waitForRelease(output);
    }
    const Nanos start = steadyNanos();
    for (const Tone& tone : sweep(50, 1250, 40, 16)) {
      Tone placed = tone;
      placed.startNanos += start;
      placed.endNanos += start;
      output.toneStarted(placed);
    }
    if (!output.playing()) {
      state.SkipWithError(output.problem().c_str());
      return;
    }
    if (afterRelease) {
      while (output.lastDelayNanos() == 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
      state.counters["first_block_delay_ms"] = static_cast<double>(output.lastDelayNanos()) / 1e6;
    }
    std::vector<double> delaysMs;
    while (steadyNanos() - start < 3'000'000'000 && output.holdingDevice()) {
      waitLikeAHost(output, steadyNanos() + 5'000'000);
      delaysMs.push_back(static_cast<double>(output.lastDelayNanos()) / 1e6);
    }
    std::sort(delaysMs.begin(), delaysMs.end());
    state.counters["block_samples"] = output.blockSamples();
    state.counters["delay_min_ms"] = delaysMs.front();
    state.counters["delay_median_ms"] = delaysMs[delaysMs.size() / 2];
    state.counters["delay_max_ms"] = delaysMs.back();
    state.counters["heard_delay_ms"] =
        delaysMs[delaysMs.size() / 2] + 1000.0 * output.blockSamples() / kSampleRateHz;
  }
}
BENCHMARK(BM_DeviceDelay)
    ->ArgName("after_release")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What the sound costs the whole process while the game waits at a prompt, three seconds on
// the dummy driver. With the argument 0 the device is kept open: its thread wakes for every
// block and renders silence. With 1, the game's own setting: the device has been let go, when
// the host-like wait called wake(), which it then no longer asks for.
void BM_IdleDeviceCpu(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const bool released = state.range(0) == 1;
  for (auto _ : state) {
    SdlAudioOutput output(&steadyNanos,
                          released ? IdleRelease::kReleaseAfterNanos : 3'600'000'000'000);
    takeDevice(output);
    if (!output.playing()) {
      state.SkipWithError(output.problem().c_str());
      return;
    }
    waitLikeAHost(output, steadyNanos() + 100'000'000);
    if (released) waitForRelease(output);
    const double before = processCpuSeconds();
    waitLikeAHost(output, steadyNanos() + 3'000'000'000);
    state.counters["cpu_percent_of_a_core"] = (processCpuSeconds() - before) / 3.0 * 100.0;
  }
}
BENCHMARK(BM_IdleDeviceCpu)
    ->ArgName("released")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zz
