// The window's costs on a private X server: the CPU it takes while it waits at a prompt, the
// frames it draws meanwhile, and the time from a key's SDL event to the end of the frame that
// shows it.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ProcessCpu.h"
#include "console/Console.h"
#include "game/Program.h"
#include "hosts/sdl2/SdlVideoFunctions.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/posix/SteadyClock.h"
#include "hosts/sdl/SdlWindowHost.h"
#include "support/KeyRecorder.h"

// Xlib last: its macros (None, CursorShape...) would rename the game's names.
#include <X11/keysym.h>

#include "support/VirtualDisplay.h"

namespace {

// One X server for the whole run, the window's display.
zz::Xvfb& server() {
  static zz::Xvfb xvfb(800, 600);
  return xvfb;
}

std::unique_ptr<zz::SdlWindowHost> openWindow(bool steady, std::string& error) {
  if (!zz::onPath("Xvfb")) {
    error = "Xvfb is not installed (Debian package xvfb)";
    return nullptr;
  }
  if (server().name().empty()) {
    error = "Xvfb did not start";
    return nullptr;
  }
  setenv("DISPLAY", server().name().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  auto opened = zz::SdlWindowHost::open({.steadyBlink = steady});
  if (!opened) {
    error = opened.failure();
    return nullptr;
  }
  return std::move(*opened);
}

// The frames the window shows, counted and timed as the call that sends one to the display returns
// (SDL_UpdateWindowSurfaceRects, or SDL_RenderPresent where the window draws with a renderer),
// and the first key event SDL made since the last frame, through the SDL table the host shares
// with us.
struct FrameClock {
  static inline decltype(&SDL_RenderPresent) realPresent = nullptr;
  static inline decltype(&SDL_UpdateWindowSurfaceRects) realUpdateRects = nullptr;
  static inline std::mutex mutex;
  static inline std::condition_variable shown;
  static inline int frames = 0;
  // Frames that follow a key event: those a focus change or an exposure redraws do not count.
  static inline int keyFrames = 0;
  static inline zz::Nanos keyEventNanos = 0;
  static inline std::vector<double> keyToFrameMicros;

  static void present(SDL_Renderer* renderer) {
    realPresent(renderer);
    framed();
  }
  static int updateRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    const int result = realUpdateRects(window, rects, count);
    framed();
    return result;
  }
  static void framed() {
    const zz::Nanos now = zz::steadyClockNanos();
    const std::lock_guard lock(mutex);
    ++frames;
    if (keyEventNanos != 0) {
      ++keyFrames;
      keyToFrameMicros.push_back(static_cast<double>(now - keyEventNanos) / 1e3);
    }
    keyEventNanos = 0;
    shown.notify_all();
  }
  static int watch(void*, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN) {
      const std::lock_guard lock(mutex);
      if (keyEventNanos == 0) keyEventNanos = zz::steadyClockNanos();
    }
    return 0;
  }

  // Hooks into the loaded SDL while `sdl` lives.
  explicit FrameClock(std::shared_ptr<zz::SdlVideoFunctions> library) : sdl(std::move(library)) {
    realPresent = sdl->renderPresent;
    sdl->renderPresent = present;
    realUpdateRects = sdl->updateWindowSurfaceRects;
    sdl->updateWindowSurfaceRects = updateRects;
    void* handle = dlopen(zz::SdlLibrary::kFileName, RTLD_NOW | RTLD_NOLOAD);
    addWatch = reinterpret_cast<decltype(&SDL_AddEventWatch)>(dlsym(handle, "SDL_AddEventWatch"));
    delWatch = reinterpret_cast<decltype(&SDL_DelEventWatch)>(dlsym(handle, "SDL_DelEventWatch"));
    dlclose(handle);  // the host's own handle keeps it loaded
    addWatch(watch, nullptr);
  }
  ~FrameClock() {
    delWatch(watch, nullptr);
    sdl->renderPresent = realPresent;
    sdl->updateWindowSurfaceRects = realUpdateRects;
  }
  int count() {
    const std::lock_guard lock(mutex);
    return frames;
  }

  std::shared_ptr<zz::SdlVideoFunctions> sdl;
  decltype(&SDL_AddEventWatch) addWatch = nullptr;
  decltype(&SDL_DelEventWatch) delWatch = nullptr;
};

std::shared_ptr<zz::SdlVideoFunctions> loadedSdl() {
  auto loaded = zz::SdlVideoFunctions::load(zz::SdlLibrary::kFileName);
  return loaded ? std::move(*loaded) : nullptr;
}

// CPU time used so far by process `pid`, in seconds: the nanoseconds each of its threads ran,
// as the scheduler counts them (/proc's clock ticks are 10 ms, too coarse for a few frames).
double processCpuSeconds(pid_t pid) {
  double nanos = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    double ran = 0;
    if (stat >> ran) nanos += ran;
  }
  return nanos / 1e9;
}

// The menu, and the level prompt of the first word of "les rapaces", whose prompt blinks.
zz::Screen promptScreen(bool levelPrompt) {
  zz::HeadlessHost host;
  host.setKeepScreens(true);
  host.typeWhenWaiting("6");
  try {
    zz::runZiboZabo(host);
  } catch (const zz::HeadlessHost::ScriptEnded&) {
  }
  const std::vector<zz::Screen>& screens = host.presentedScreens();
  zz::Screen screen = screens.front();
  if (levelPrompt) {
    for (const zz::Screen& s : screens) {
      if (s.at(12, 29).code == '(') screen = s;
    }
  }
  return screen;
}

// range(0): 0 the menu (nothing blinks), 1 the level prompt (blinking).
void BM_WindowIdleCpu(benchmark::State& state) {
  std::string error;
  auto host = openWindow(false, error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return;
  }
  FrameClock clock(loadedSdl());
  zz::KeyRecorder keys;
  host->present(promptScreen(state.range(0) == 1));
  host->wait(host->now() + 300'000'000, true, keys);  // the window's first events settle
  double cpu = 0;
  double serverCpu = 0;
  double wall = 0;
  int frames = 0;
  for (auto _ : state) {
    const double cpuBefore = zz::processCpuSeconds();
    const double serverBefore = processCpuSeconds(server().pid());
    const int framesBefore = clock.count();
    const auto start = std::chrono::steady_clock::now();
    host->wait(host->now() + 3'000'000'000LL, true, keys);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = zz::processCpuSeconds() - cpuBefore;
    serverCpu = processCpuSeconds(server().pid()) - serverBefore;
    frames = clock.count() - framesBefore;
  }
  state.counters["cpu_percent_of_a_core"] = 100.0 * cpu / wall;
  state.counters["xvfb_cpu_percent"] = 100.0 * serverCpu / wall;
  state.counters["frames_per_second"] = frames / wall;
}
BENCHMARK(BM_WindowIdleCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[at];
}

// Keys typed on the X server's keyboard (XTEST), a letter then Backspace, into the line entry:
// from the key's SDL event to the end of the frame that shows its echo, through the real
// event loop. Blinking steady, so that every frame is a key's.
void BM_WindowKeyToFrame(benchmark::State& state) {
  std::string error;
  auto host = openWindow(true, error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return;
  }
  zz::WindowProbe probe(server().name());
  const Window window = probe.windowOf(getpid());
  if (window == 0) {
    state.SkipWithError("the window is not on the display");
    return;
  }
  FrameClock clock(loadedSdl());
  constexpr int kKeys = 200;
  std::vector<double> serverToFrameMicros;
  std::atomic<bool> lost{false};
  for (auto _ : state) {
    const int framesBefore = clock.count();
    std::thread typist([&] {
      zz::WindowProbe keyboard(server().name());
      {
        // The line entry's first frame: its keys go to the game from then on.
        std::unique_lock lock(FrameClock::mutex);
        lost = !FrameClock::shown.wait_for(lock, std::chrono::seconds(5),
                                           [&] { return FrameClock::frames > framesBefore; });
        FrameClock::keyToFrameMicros.clear();
      }
      for (int i = 0; i < kKeys && !lost; ++i) {
        std::unique_lock lock(FrameClock::mutex);
        const int before = FrameClock::keyFrames;
        lock.unlock();
        const zz::Nanos sent = zz::steadyClockNanos();
        keyboard.typeKey(window, i % 2 == 0 ? XK_a : XK_BackSpace);
        lock.lock();
        // A fail-safe only: a frame comes within milliseconds.
        lost = !FrameClock::shown.wait_for(lock, std::chrono::seconds(5),
                                           [&] { return FrameClock::keyFrames > before; });
        serverToFrameMicros.push_back(static_cast<double>(zz::steadyClockNanos() - sent) / 1e3);
      }
      keyboard.typeKey(window, XK_Return);  // the end of the line entry
    });
    zz::Console console(*host);
    console.setTextMode();
    console.locate(12, 20, 1);
    console.printText("?  ");
    console.readLine();
    typist.join();
  }
  if (lost || FrameClock::keyToFrameMicros.empty()) {
    state.SkipWithError("a key showed no frame");
    return;
  }
  const std::vector<double>& micros = FrameClock::keyToFrameMicros;
  state.counters["keys"] = static_cast<double>(micros.size());
  state.counters["event_to_frame_median_us"] = percentile(micros, 0.5);
  state.counters["event_to_frame_p99_us"] = percentile(micros, 0.99);
  state.counters["event_to_frame_max_us"] = percentile(micros, 1.0);
  state.counters["xtest_to_frame_median_us"] = percentile(serverToFrameMicros, 0.5);
}
BENCHMARK(BM_WindowKeyToFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
