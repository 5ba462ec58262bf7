// The process's hold on its terminal, on pseudo-terminals in this process: what is given back,
// in which order, and that only one session holds the terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <string>
#include <utility>

#include "Pty.h"
#include "hosts/terminal/TerminalCapabilities.h"
#include "hosts/terminal/TerminalSession.h"

namespace zz {
namespace {

TerminalCapabilities xterm() {
  auto caps = TerminalCapabilities::load("xterm-256color", "");
  EXPECT_TRUE(caps) << caps.failure();
  return caps ? std::move(*caps) : TerminalCapabilities{};
}

bool rawModes(const Pty& pty) {
  termios modes{};
  tcgetattr(pty.slave, &modes);
  return (modes.c_lflag & ICANON) == 0;
}

bool endRequestsTaken() {
  struct sigaction current {};
  sigaction(SIGTERM, nullptr, &current);
  return current.sa_handler != SIG_DFL;
}

// A terminal's modes live per screen: each mode taken is left, the last taken first, while the
// game's alternate screen is still on, and only then is the alternate screen left.
TEST(TerminalSessionTest, TheRestoreLeavesTheModesBeforeTheAlternateScreen) {
  const TerminalCapabilities caps = xterm();
  ASSERT_FALSE(caps.exitAltScreen.empty());
  Pty pty;
  auto session = TerminalSession::open(pty.slave, pty.slave, caps);
  ASSERT_TRUE(session) << session.failure();
  ASSERT_TRUE(session->addMode("\x1b[>13u", "\x1b[<u"));
  ASSERT_TRUE(session->addMode("\x1b]4;1;rgb:aa/00/00\x1b\\", "\x1b]104\x1b\\"));
  pty.drain();
  session->restore();
  const std::string given = pty.drain();
  const std::size_t palette = given.find("\x1b]104\x1b\\");
  const std::size_t keyboard = given.find("\x1b[<u");
  const std::size_t screen = given.find(caps.exitAltScreen);
  ASSERT_NE(palette, std::string::npos) << given;
  ASSERT_NE(keyboard, std::string::npos) << given;
  ASSERT_NE(screen, std::string::npos) << given;
  EXPECT_LT(palette, keyboard);
  EXPECT_LT(keyboard, screen);
  EXPECT_EQ(given.substr(screen), caps.exitAltScreen);
  EXPECT_FALSE(rawModes(pty));
}

// The signal handlers give the terminal back from bytes made beforehand, in a room of their
// own: a mode whose way back would not fit there is not taken, so no restore is ever cut.
TEST(TerminalSessionTest, AModeWhoseWayBackWouldNotFitIsNotTaken) {
  const TerminalCapabilities caps = xterm();
  Pty pty;
  auto session = TerminalSession::open(pty.slave, pty.slave, caps);
  ASSERT_TRUE(session) << session.failure();
  pty.drain();
  const std::string longWayBack(600, 'x');
  EXPECT_FALSE(session->addMode("\x1b[?1000h", longWayBack));
  EXPECT_EQ(pty.drain(), "");  // not entered
  session->restore();
  const std::string given = pty.drain();
  EXPECT_EQ(given.find('x'), std::string::npos);
  EXPECT_NE(given.find(caps.exitAltScreen), std::string::npos);
}

// One session holds the terminal: a second is refused, for it would keep the first's raw modes
// as the user's own. Moved, the hold goes along, whatever moves after it; once the holder is
// gone a new session may open.
TEST(TerminalSessionTest, OneSessionHoldsTheTerminalAndItsMoveKeepsIt) {
  const TerminalCapabilities caps = xterm();
  Pty pty;
  Pty other;
  {
    auto first = TerminalSession::open(pty.slave, pty.slave, caps);
    ASSERT_TRUE(first) << first.failure();
    const auto second = TerminalSession::open(other.slave, other.slave, caps);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.failure(), "the terminal is already taken");
    EXPECT_FALSE(rawModes(other));

    TerminalSession holder(std::move(*first));
    { TerminalSession movedFromMovedFrom(std::move(*first)); }
    EXPECT_TRUE(rawModes(pty));
    EXPECT_TRUE(endRequestsTaken());
  }
  EXPECT_FALSE(rawModes(pty));
  EXPECT_FALSE(endRequestsTaken());
  auto again = TerminalSession::open(other.slave, other.slave, caps);
  EXPECT_TRUE(again) << again.failure();
}

}  // namespace
}  // namespace zz
