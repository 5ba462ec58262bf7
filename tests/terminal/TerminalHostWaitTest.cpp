// The terminal host's wait, run in this process on pseudo-terminals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "hosts/terminal/TerminalHost.h"

namespace {

// A pseudo-terminal: its master side stands for the terminal emulator.
struct Pty {
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(slave, TIOCSWINSZ, &size);
  }
  ~Pty() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int master = -1;
  int slave = -1;
};

struct CountedInput : zz::KeyInput {
  bool keyTyped(zz::KeyStroke) override { return ++keys, true; }
  void breakPressed() override { ++breaks; }
  int keys = 0;
  int breaks = 0;
};

TEST(TerminalHostWaitTest, ABreakEndsAWaitForTheDeadlineAlone) {
  Pty input;
  Pty output;
  setenv("TERM", "xterm-256color", 1);
  std::string error;
  const auto host =
      zz::TerminalHost::open({.inputFd = input.slave, .outputFd = output.slave}, error);
  ASSERT_NE(host, nullptr) << error;
  // Ctrl+\ is the player's Ctrl+Break; it waits on the pty until the host reads it.
  const char breakByte = 0x1c;
  ASSERT_EQ(write(input.master, &breakByte, 1), 1);
  // A wait as a tone's: no key ends it. Its deadline is the test's only timeout.
  const zz::Nanos deadline = host->now() + 30'000'000'000;
  CountedInput keys;
  host->wait(deadline, false, keys);
  EXPECT_LT(host->now(), deadline);
  EXPECT_EQ(keys.breaks, 1);
  EXPECT_EQ(keys.keys, 0);
}

}  // namespace
