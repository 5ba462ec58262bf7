/*
 * Checks how a terminal's replies become a TerminalFeatures value, and how the host acts on them.
 * Two tests pass literal strings to the parsing functions; the others open a host on two
 * pseudo-terminals, one for its input and one for its output. The probe's replies are written
 * before the host opens, because nothing on the far side answers its questions.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Pty.h"
#include "hosts/terminal/TerminalHost.h"
#include "hosts/terminal/TerminalProbe.h"
#include "support/KeyRecorder.h"

namespace zz {

// It stands in zz, outside the unnamed namespace, so that EXPECT_EQ finds it by argument-dependent
// lookup. A field left out here could differ without failing a row.
bool operator==(const TerminalFeatures& a, const TerminalFeatures& b) {
  return a.answered == b.answered && a.keyboardProtocol == b.keyboardProtocol &&
         a.trueColor == b.trueColor && a.paletteSettable == b.paletteSettable &&
         a.doubleWidthLines == b.doubleWidthLines && a.version == b.version;
}

void PrintTo(const TerminalFeatures& f, std::ostream* os) {
  *os << "{answered " << f.answered << ", protocol " << f.keyboardProtocol << ", trueColor "
      << f.trueColor << ", palette " << f.paletteSettable << ", doubleWidth " << f.doubleWidthLines
      << ", version \"" << f.version << "\"}";
}

namespace {

// The string terminator, a std::string so that the literals beside it can be joined with +.
const std::string kSt = "\x1b\\";

// What some terminals answer to the questions, as the key decoder hands the replies over.
const std::string kXtermReplies =
    "\x1bP>|XTerm(379)" + kSt + "\x1bP1$r0;38:2::1:2:3m" + kSt + "\x1bP0+r" + kSt + "\x1bP0+r" +
    kSt + "\x1b]4;6;rgb:0000/cdcd/cdcd" + kSt + "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28;29c";
const std::string kKittyReplies = "\x1b[?0u\x1bP>|kitty(0.31.2)" + kSt + "\x1bP0$r" + kSt +
                                  "\x1bP1+r524742=" + kSt + "\x1bP0+r5463" + kSt +
                                  "\x1b]4;6;rgb:2a2a/a1a1/b3b3\x07\x1b[?62;c";

struct ParseCase {
  const char* terminal;
  std::vector<std::string> replies;
  bool konsoleEnvironment;
  TerminalFeatures features;
};

// True colour can come from either of two replies: xterm's row has it from the 1$r report holding
// 38:2::1:2:3, kitty's from a 1+r report although its 0$r is a refusal. Kitty's ?0u counts as
// having the protocol even with the number 0. With no replies at all, the Konsole hint changes
// nothing.
TEST(TerminalProbeTest, TheRepliesSayWhatTheTerminalCanDo) {
  const std::vector<ParseCase> table = {
      {"xterm",
       {"\x1bP>|XTerm(379)" + kSt, "\x1bP1$r0;38:2::1:2:3m" + kSt, "\x1bP0+r" + kSt,
        "\x1b]4;6;rgb:0000/cdcd/cdcd" + kSt, "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28;29c"},
       false,
       {true, false, true, true, true, "XTerm(379)"}},
      {"kitty",
       {"\x1b[?0u", "\x1bP>|kitty(0.31.2)" + kSt, "\x1bP0$r" + kSt, "\x1bP1+r524742=" + kSt,
        "\x1b]4;6;rgb:2a2a/a1a1/b3b3\x07", "\x1b[?62;c"},
       false,
       {true, true, true, true, false, "kitty(0.31.2)"}},
      {"WezTerm, its RGB spelt with semicolons",
       {"\x1b[?1u", "\x1bP>|WezTerm 20240203" + kSt, "\x1bP1$r38;2;1;2;3m" + kSt, "\x1b[?65;4c"},
       false,
       {true, true, true, false, true, "WezTerm 20240203"}},
      // tmux started in Konsole keeps its environment: the name it gives counts, not the hint.
      {"tmux",
       {"\x1bP>|tmux 3.3a" + kSt, "\x1bP1+r5463" + kSt, "\x1b[?1;2c"},
       true,
       {true, false, true, false, false, "tmux 3.3a"}},
      {"VTE",
       {"\x1bP>|VTE(7600)" + kSt, "\x1b]4;6;rgb:0606/9898/9a9a" + kSt, "\x1b[?65;1;9c"},
       false,
       {true, false, false, true, false, "VTE(7600)"}},
      {"Konsole, named by its environment",
       {"\x1b[?62;22c"},
       true,
       {true, false, false, false, true, ""}},
      {"device attributes alone", {"\x1b[?6c"}, false, {true, false, false, false, false, ""}},
      {"no answer", {}, true, {}},
  };
  for (const ParseCase& c : table) {
    EXPECT_EQ(terminalFeatures(c.replies, c.konsoleEnvironment), c.features) << c.terminal;
  }
}

TEST(TerminalProbeTest, TheDeviceAttributesComeLastAndEndTheWait) {
  const std::string questions = terminalProbeQuestions();
  EXPECT_TRUE(questions.ends_with("\x1b[c"));
  // The first match is also the last three bytes, so the request occurs once and nothing is asked
  // after it.
  EXPECT_EQ(questions.find("\x1b[c"), questions.size() - 3);
  EXPECT_NE(questions.find("\x1b[m"), std::string::npos);  // the probe's colour is reset
  EXPECT_TRUE(endsTerminalProbe("\x1b[?62;22c"));
  // A leading ? and a final c are both needed: this reply ends in u, and the next has > as its
  // leader.
  EXPECT_FALSE(endsTerminalProbe("\x1b[?0u"));
  EXPECT_FALSE(endsTerminalProbe("\x1b[>1;4000;29c"));  // secondary attributes
}

// The host opened on a terminal whose answers (and the player's keys) are already waiting.
TEST(TerminalProbeTest, TheHostAsksAtItsStartAndKeepsTheKeysTypedMeanwhile) {
  struct Case {
    const char* terminal;
    std::string answers;
    bool answered;
    bool protocol;
  };
  // The q typed ahead is a plain byte in two rows and an escape sequence with code 113 in kitty's;
  // all must arrive as the same key. The last row has no device attributes, so opening has to
  // finish without them.
  const std::vector<Case> table = {
      {"like xterm", "q" + kXtermReplies, true, false},
      {"like kitty", "\x1b[113u" + kKittyReplies, true, true},
      {"not at all", "q", false, false},
  };
  setenv("TERM", "xterm-256color", 1);
  unsetenv("KONSOLE_VERSION");
  for (const Case& c : table) {
    SCOPED_TRACE(c.terminal);
    Pty input;
    Pty output;
    ASSERT_EQ(write(input.master, c.answers.data(), c.answers.size()),
              static_cast<ssize_t>(c.answers.size()));
    auto opened = TerminalHost::open({.inputFd = input.slave, .outputFd = output.slave});
    ASSERT_TRUE(opened) << opened.failure();
    auto& host = *opened;
    EXPECT_EQ(host->terminal().features().answered, c.answered);
    EXPECT_EQ(host->terminal().features().keyboardProtocol, c.protocol);
    const std::string shown = output.drain();
    const std::size_t asked = shown.find(terminalProbeQuestions());
    // The next search starts at this position, so missing questions must stop the test here.
    ASSERT_NE(asked, std::string::npos);
    // The protocol is taken after the answer said it is there, and only then.
    EXPECT_EQ(shown.find("\x1b[>13u", asked) != std::string::npos, c.protocol);
    KeyRecorder delivered;
    // With true a key ends the wait, so the deadline is reached only if the q was lost.
    host->wait(host->now() + 30'000'000'000, true, delivered);
    EXPECT_EQ(delivered.keys, std::vector<KeyStroke>{characterKey('q')});
    // Destroying the host makes it write its closing output, so the drain has to come after.
    host.reset();
    EXPECT_EQ(output.drain().find("\x1b[<u") != std::string::npos, c.protocol);
  }
}

// Ctrl+C twice within a second ends the run with status 0; the first still reaches the game.
// Both come in one read, so the clock between them is the decoder's, not the machine's load.
TEST(TerminalHostQuitTest, CtrlCTwiceEndsTheRunAfterDeliveringTheFirst) {
  setenv("TERM", "xterm-256color", 1);
  Pty input;
  Pty output;
  auto opened = TerminalHost::open({.inputFd = input.slave, .outputFd = output.slave});
  ASSERT_TRUE(opened) << opened.failure();
  auto& host = *opened;
  ASSERT_EQ(write(input.master, "\x03\x03", 2), 2);
  KeyRecorder delivered;
  // Stays -1 if the wait returns without throwing, which keeps that apart from status 0.
  int closedBy = -1;
  try {
    // With false the first Ctrl+C does not end the wait, so the second is handled in the same
    // call. The recorder is declared outside the try and can still be read after the throw.
    host->wait(host->now() + 30'000'000'000, false, delivered);
  } catch (const HostClosed& closed) {
    closedBy = closed.signal;
  }
  EXPECT_EQ(closedBy, 0);
  EXPECT_EQ(delivered.keys, std::vector<KeyStroke>{characterKey(3)});
}

}  // namespace
}  // namespace zz
