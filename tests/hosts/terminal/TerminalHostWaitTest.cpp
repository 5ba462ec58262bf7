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
#include "support/KeyRecorder.h"

namespace {

using zz::Pty;

TEST(TerminalHostWaitTest, ABreakEndsAWaitForTheDeadlineAlone) {
  Pty input;
  Pty output;
  setenv("TERM", "xterm-256color", 1);
  auto opened = zz::TerminalHost::open({.inputFd = input.slave, .outputFd = output.slave});
  ASSERT_TRUE(opened) << opened.failure();
  auto& host = *opened;
  // Ctrl+\ is the player's Ctrl+Break; it waits on the pty until the host reads it.
  const char breakByte = 0x1c;
  ASSERT_EQ(write(input.master, &breakByte, 1), 1);
  // A wait as a tone's: no key ends it. Its deadline is the test's only timeout.
  const zz::Nanos deadline = host->now() + 30'000'000'000;
  zz::KeyRecorder delivered;
  host->wait(deadline, false, delivered);
  EXPECT_LT(host->now(), deadline);
  EXPECT_EQ(delivered.breaks, 1);
  EXPECT_EQ(delivered.keys.size(), 0u);
}

}  // namespace
