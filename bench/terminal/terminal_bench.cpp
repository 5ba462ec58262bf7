// The terminal host's costs: bytes written for a word turn against the least that the
// changed cells need, the CPU taken while it waits at the menu, and the time from a key to
// its echo.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ProcessCpu.h"
#include "console/Console.h"
#include "game/Program.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/pc/Glyphs.h"
#include "hosts/terminal/ScreenRenderer.h"
#include "hosts/terminal/SecondColumn.h"
#include "hosts/terminal/TerminalHost.h"
#include "support/KeyRecorder.h"

namespace {

// Every screen the game presents from the menu through one word found ("BUSE" at level 2)
// to the next word's level prompt.
std::vector<zz::Screen> wordTurnScreens() {
  zz::HeadlessHost host;
  host.setKeepScreens(true);
  host.typeWhenWaiting("62buse");  // keys as typed: the forced Caps Lock makes capitals
  try {
    zz::runZiboZabo(host);
  } catch (const zz::HeadlessHost::ScriptEnded&) {
  }
  return host.presentedScreens();
}

// The least a terminal must receive for the cells that changed: their glyphs, both columns.
std::size_t minimumBytes(const zz::Screen& before, const zz::Screen& after) {
  std::size_t bytes = 0;
  for (int row = 1; row <= zz::Screen::kRows; ++row) {
    for (int column = 1; column <= zz::Screen::kColumns; ++column) {
      const zz::Cell& cell = after.at(row, column);
      if (cell == before.at(row, column)) continue;
      std::string glyphs;
      zz::appendGlyph(glyphs, cell.code, zz::GlyphSet::Unicode);
      zz::appendGlyph(glyphs, zz::secondColumnCode(cell.code), zz::GlyphSet::Unicode);
      bytes += glyphs.size();
    }
  }
  return bytes;
}

void BM_WordTurnBytes(benchmark::State& state) {
  const auto caps = zz::TerminalCapabilities::load("xterm-256color", "truecolor");
  if (!caps) {
    state.SkipWithError(caps.failure().c_str());
    return;
  }
  const std::vector<zz::Screen> screens = wordTurnScreens();
  // The word turn starts on the fresh board: skip the menu and the board being drawn.
  std::size_t first = 0;
  while (first < screens.size() && screens[first].at(12, 29).code != '(') ++first;
  std::size_t written = 0;
  std::size_t minimum = 0;
  for (auto _ : state) {
    zz::ScreenRenderer renderer(*caps, zz::GlyphSet::Unicode);
    renderer.setTerminalSize({25, 80});
    zz::ShownScreen shown;
    std::string out;
    shown.update(screens[first], true);
    renderer.render(shown, out);
    written = 0;
    minimum = 0;
    for (std::size_t i = first + 1; i < screens.size(); ++i) {
      out.clear();
      shown.update(screens[i], true);
      renderer.render(shown, out);
      written += out.size();
      minimum += minimumBytes(screens[i - 1], screens[i]);
    }
    benchmark::DoNotOptimize(out);
  }
  state.counters["screens"] = static_cast<double>(screens.size() - first);
  state.counters["bytes"] = static_cast<double>(written);
  state.counters["minimum"] = static_cast<double>(minimum);
  state.counters["ratio"] = static_cast<double>(written) / static_cast<double>(minimum);
}
BENCHMARK(BM_WordTurnBytes)->Unit(benchmark::kMicrosecond);

// A terminal host on a pseudo-terminal; the master side stands for the terminal emulator.
struct PtyHost {
  PtyHost() {
    setlocale(LC_ALL, "C.UTF-8");
    setenv("TERM", "xterm-256color", 1);
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return;
    fcntl(master, F_SETFL, O_NONBLOCK);
    auto opened = zz::TerminalHost::open({.inputFd = slave, .outputFd = slave});
    if (opened) {
      host = std::move(*opened);
    } else {
      error = opened.failure();
    }
  }
  ~PtyHost() {
    host.reset();
    drain();
    close(master);
  }
  void drain() const {
    char buffer[65536];
    while (read(master, buffer, sizeof buffer) > 0) {
    }
  }

  int master = -1;
  std::string error = "no pseudo-terminal";
  std::unique_ptr<zz::TerminalHost> host;
};

// range(0): 0 the menu (nothing blinks), 1 the level prompt (blinking).
void BM_IdleWaitCpu(benchmark::State& state) {
  PtyHost pty;
  if (!pty.host) {
    state.SkipWithError(pty.error.c_str());
    return;
  }
  const std::vector<zz::Screen> screens = wordTurnScreens();
  zz::Screen screen = screens.front();
  if (state.range(0) == 1) {
    for (const zz::Screen& s : screens) {
      if (s.at(12, 29).code == '(') screen = s;
    }
  }
  pty.host->present(screen);
  pty.drain();
  zz::KeyRecorder keys;
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    const double cpuBefore = zz::processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    pty.host->wait(pty.host->now() + 3'000'000'000LL, true, keys);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = zz::processCpuSeconds() - cpuBefore;
    pty.drain();
  }
  state.counters["cpu_percent_of_a_core"] = 100.0 * cpu / wall;
}
BENCHMARK(BM_IdleWaitCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// A key written by the terminal until its echo comes back: decoding, the keyboard, the line
// entry's echo, rendering and the write, through the real poll loop.
void BM_KeyToEcho(benchmark::State& state) {
  PtyHost pty;
  if (!pty.host) {
    state.SkipWithError(pty.error.c_str());
    return;
  }
  std::thread game([&] {
    zz::Console console(*pty.host);
    console.setTextMode();
    console.locate(12, 23, 0);
    console.readLine();
  });
  auto echoOf = [&](char key) {
    const auto start = std::chrono::steady_clock::now();
    [[maybe_unused]] const ssize_t written = write(pty.master, &key, 1);
    pollfd fd{pty.master, POLLIN, 0};
    poll(&fd, 1, 1000);
    const auto end = std::chrono::steady_clock::now();
    // Let the rest of the echo arrive before the next key.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pty.drain();
    return std::chrono::duration<double>(end - start).count();
  };
  echoOf('A');  // the first screen
  bool letter = true;
  for (auto _ : state) {
    state.SetIterationTime(echoOf(letter ? 'A' : '\x7f'));
    letter = !letter;
  }
  echoOf('\r');
  game.join();
}
BENCHMARK(BM_KeyToEcho)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
