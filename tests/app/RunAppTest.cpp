// The whole program on a host of the test's own: which host runs, how a run ends, and what is
// refused before anything is drawn.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/App.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/pc/PcHost.h"
#include "hosts/pc/ScreenText.h"
#include "support/FileContents.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

namespace zz {
namespace {

// The headless host as a way to play, and whether the run opened it.
struct Headless {
  std::shared_ptr<HeadlessHost> host = std::make_shared<HeadlessHost>();
  bool opened = false;

  HostEntry entry(std::string_view name = "headless", bool canRun = true) {
    return {.name = name,
            .canRunHere = [canRun] { return canRun; },
            .open = [this](const AppSettings&) -> Opened<AppHost> {
              opened = true;
              return AppHost{.host = host};
            }};
  }
};

HostEntry failingHost(std::string_view name) {
  return {.name = name,
          .canRunHere = [] { return true; },
          .open = [](const AppSettings&) -> Opened<AppHost> {
            return OpenFailure{"no window: no display"};
          }};
}

// What the run said on stderr, and how it ended.
struct Ran {
  AppEnd end;
  std::string said;
};

Ran run(const AppSettings& settings, const std::vector<HostEntry>& hosts) {
  testing::internal::CaptureStderr();
  const AppEnd end = runApp(settings, hosts);
  return {end, testing::internal::GetCapturedStderr()};
}

TEST(RunAppTest, TheGameRunsOnTheHostAskedForOrTheFirstThatCanRunHere) {
  struct Case {
    std::string asked;
    bool firstCanRun;
    bool secondPlays;
  };
  for (const Case& c : {Case{"", true, false}, Case{"", false, true}, Case{"second", true, true}}) {
    SCOPED_TRACE(c.asked + (c.firstCanRun ? " first can run" : " first cannot"));
    Headless first;
    Headless second;
    Headless& player = c.secondPlays ? second : first;
    player.host->typeWhenWaiting("0");  // the menu's choice 0: leave
    const Ran ran = run({.host = c.asked, .mute = true},
                        {first.entry("first", c.firstCanRun), second.entry("second")});
    EXPECT_EQ(ran.end.status, 0);
    EXPECT_EQ(ran.end.signal, 0);
    EXPECT_EQ(ran.said, "");
    EXPECT_TRUE(player.opened);
    EXPECT_FALSE((c.secondPlays ? first : second).opened);
    EXPECT_TRUE(player.host->ended());
    EXPECT_EQ(player.host->endedHow(), ProgramEnd::Normal);
  }
}

TEST(RunAppTest, AHostThatCannotBeHadIsSaidInOneLine) {
  struct Case {
    std::string asked;
    std::vector<HostEntry> hosts;
    std::string said;
  };
  Headless elsewhere;
  const std::vector<Case> cases{
      {"",
       {elsewhere.entry("terminal", false)},
       "zibozabo: standard input and output must be a terminal, or a display be there for a "
       "window\n"},
      {"window",
       {elsewhere.entry("terminal"), failingHost("window")},
       "zibozabo: no window: no display\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const Ran ran = run({.host = c.asked, .mute = true}, c.hosts);
    EXPECT_EQ(ran.end.status, 2);
    EXPECT_EQ(ran.said, c.said);
  }
  EXPECT_FALSE(elsewhere.opened);
}

// The world ends the run at the first wait: the run ends without a status of its own, to die
// of the signal once the display is given back.
TEST(RunAppTest, ARunTheWorldEndsGivesTheSignalToDieOf) {
  Headless closing;
  closing.host->reportAtNextWait(PlatformEvent::closed(SIGTERM));
  const Ran ran = run({.mute = true}, {closing.entry()});
  EXPECT_EQ(ran.end.signal, SIGTERM);
  EXPECT_EQ(ran.said, "");
}

// A real display's loop, whose wait fails with an error that is no end of the world; as it
// closes (the display given back) it notes whether the recording was finished by then.
class FailingPlatform : public Platform {
 public:
  Nanos now() override { return 0; }
  void waitForEvents(Nanos, std::vector<PlatformEvent>&) override {
    throw std::runtime_error("lost");
  }
  void show(const ShownScreen&, bool) override {}
  bool drawsCursor() const override { return false; }
  void showStatus(const StatusNote&, Nanos) override {}
  void end(ProgramEnd, std::string_view, const Screen&) override {}
};

class ClosingHost : public PcHost {
 public:
  ClosingHost(std::filesystem::path recording, bool& finishedWhenClosed)
      : PcHost(std::make_unique<FailingPlatform>(), {}),
        recording_(std::move(recording)),
        finishedWhenClosed_(finishedWhenClosed) {}
  ~ClosingHost() override {
    // The sound the loop was handed is still there: a closing host may still stop its tone.
    toneStopped(0);
    const std::string wav = fileContents(recording_);
    finishedWhenClosed_ = wav.size() >= 44 && littleEndian(wav, 4, 4) == wav.size() - 8;
  }

 private:
  std::filesystem::path recording_;
  bool& finishedWhenClosed_;
};

// Whatever ends the run, the recording is finished and then the display given back, the sound
// outliving the host that points at it; the error goes on to whoever called.
TEST(RunAppTest, AnErrorInTheRunFinishesTheSoundThenClosesTheHost) {
  const TempFolder folder("zz-run-app");
  const std::filesystem::path recording = folder / "sound.wav";
  bool finishedWhenClosed = false;
  const HostEntry failing{.name = "failing",
                          .canRunHere = [] { return true; },
                          .open = [&](const AppSettings&) -> Opened<AppHost> {
                            auto host =
                                std::make_shared<ClosingHost>(recording, finishedWhenClosed);
                            PcHost* loop = host.get();
                            return AppHost{.host = std::move(host), .loop = loop};
                          }};
  EXPECT_THROW(runApp({.mute = true, .recordSound = recording.string()}, {{failing}}),
               std::runtime_error);
  EXPECT_TRUE(finishedWhenClosed);
}

TEST(RunAppTest, WhatIsRefusedBeforeTheRunLeavesTheHostUnopened) {
  const TempFolder folder("zz-run-app");
  const std::filesystem::path refused = folder / "refused-words.txt";
  std::ofstream(refused) << "# les fruits\n";  // a category without words
  const std::filesystem::path noFolder = folder / "no-such-folder" / "sound.wav";
  struct Case {
    AppSettings settings;
    int status;
    std::string saidStart;
    bool hostOpened;
  };
  const std::vector<Case> cases{
      {{.mute = true, .words = refused.string()},
       1,
       "zibozabo: " + refused.string() + " : ",
       false},
      // The host comes first and is given back before the recording's refusal is said.
      {{.mute = true, .recordSound = noFolder.string()}, 2, "zibozabo: ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saidStart);
    Headless headless;
    const Ran ran = run(c.settings, {headless.entry()});
    EXPECT_EQ(ran.end.status, c.status);
    EXPECT_EQ(ran.said.substr(0, c.saidStart.size()), c.saidStart) << ran.said;
    EXPECT_EQ(headless.opened, c.hostOpened);
    EXPECT_EQ(headless.host->waitCount(), 0);
  }
}

}  // namespace
}  // namespace zz
