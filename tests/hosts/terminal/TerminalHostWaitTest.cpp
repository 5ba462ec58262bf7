// The terminal host's wait, run in this process on pseudo-terminals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Pty.h"
#include "hosts/terminal/TerminalHost.h"

namespace {

using zz::Pty;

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
