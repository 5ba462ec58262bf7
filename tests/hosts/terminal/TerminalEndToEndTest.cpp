// The built program in a real terminal: tmux runs it, send-keys types, capture-pane reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Pty.h"
#include "console/Utf8.h"
#include "hosts/terminal/TerminalCapabilities.h"
#include "hosts/terminal/TerminalHost.h"
#include "hosts/terminal/TerminalSession.h"
#include "support/Eventually.h"
#include "support/FileContents.h"
#include "support/KeyRecorder.h"
#include "support/OnPath.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Runs a command as its child and records how it ended, which a shell's $? cannot tell: an
// exit status of 128 + n, or death by signal n. It stops when the child stops, so that the
// shell's job control sees the stop.
constexpr const char* kLauncher = R"(use POSIX qw(:sys_wait_h);
my $dir = shift;
my $child = fork() // die "fork: $!";
exec { $ARGV[0] } @ARGV or POSIX::_exit(127) if $child == 0;
my $status;
for (;;) {
  waitpid($child, WUNTRACED) == $child or die "waitpid: $!";
  $status = ${^CHILD_ERROR_NATIVE};
  last unless WIFSTOPPED($status);
  kill 'TSTP', $$;
}
if (WIFSIGNALED($status)) {
  open(my $signal, '>', "$dir/signal") or die;
  print $signal WTERMSIG($status);
  close $signal;
  exit 128 + WTERMSIG($status);
}
exit WEXITSTATUS($status);
)";

// One tmux server of its own, running the program through a script that records the
// terminal's modes before and after it, and how it ended. `arguments` may name files in the
// run's own directory as $DIR.
class TmuxRun {
 public:
  TmuxRun(const std::string& name, int columns, int rows, const std::string& arguments = "",
          const std::string& program = ZZ_BINARY)
      : dir_("zz-e2e-" + name + "-" + std::to_string(getpid())) {
    const std::string d = dir_.path().string();
    std::ofstream(dir_ / "launch.pl") << kLauncher;
    // Job control on, as in an interactive shell: a stopped program hands the terminal back
    // to the script, which records the modes then and continues it when the test says so.
    // The arguments' redirections apply to the program alone, not to the launcher; SDL's
    // silent driver takes the sound as a sound card would, and no one hears it.
    std::ofstream script(dir_ / "run.sh");
    script << "set -m\n"
           << "ulimit -c 0\n"  // the crashes leave no core files behind
           << "export DIR=" << d << "\n"
           << "stty -g > " << d << "/before\n"
           << "perl " << d << "/launch.pl " << d << " sh -c 'echo $$ > " << d
           << "/pid; exec env TERM=tmux-256color LANG=C.UTF-8 SDL_AUDIODRIVER=dummy " << program
           << " " << arguments << "'\n"
           << "status=$?\n"
           << "while [ $status -eq 148 ]; do\n"
           << "  stty -g > " << d << "/stopped.tmp && mv " << d << "/stopped.tmp " << d
           << "/stopped\n"
           << "  while [ ! -e " << d << "/continue ]; do sleep 0.05; done\n"
           << "  fg >/dev/null; status=$?\n"
           << "done\n"
           // The modes first: the test reads them as soon as the status is there.
           << "stty -g > " << d << "/after\n"
           << "echo $status > " << d << "/status.tmp && mv " << d << "/status.tmp " << d
           << "/status\n"
           << "sleep 600\n";
    script.close();
    run(tmux() + " -f /dev/null new-session -d -s zz -x " + std::to_string(columns) + " -y " +
        std::to_string(rows) + " 'bash " + d + "/run.sh'");
  }
  // tmux may leave its socket behind, however its server ends: it is in the run's folder.
  ~TmuxRun() { run(tmux() + " kill-server 2>/dev/null"); }

  void keys(const std::string& keys) { run(tmux() + " send-keys -t zz " + keys); }
  void hexKey(const std::string& hex) { run(tmux() + " send-keys -t zz -H " + hex); }
  void resize(int columns, int rows) {
    run(tmux() + " resize-window -t zz -x " + std::to_string(columns) + " -y " +
        std::to_string(rows));
  }

  std::vector<std::u32string> capture() {
    std::vector<std::u32string> rows;
    std::istringstream lines(run(tmux() + " capture-pane -p -t zz"));
    for (std::string line; std::getline(lines, line);) rows.push_back(zz::decodeUtf8(line));
    return rows;
  }

  // The 40x25 screen as the player sees it in the wide layout of an 80x25 terminal: the
  // first of each cell's two columns.
  std::vector<std::u32string> cells() {
    std::vector<std::u32string> screen;
    for (std::u32string& row : capture()) {
      row.resize(80, U' ');
      std::u32string cells;
      for (std::size_t c = 0; c < 80; c += 2) cells += row[c];
      screen.push_back(cells);
    }
    screen.resize(25, std::u32string(40, U' '));
    return screen;
  }

  bool waitFor(const std::function<bool()>& condition) {
    return zz::eventually(condition, std::chrono::seconds(40), std::chrono::milliseconds(50));
  }
  bool waitForText(const std::u32string& text) {
    return waitFor([&] {
      for (const std::u32string& row : capture()) {
        if (row.find(text) != std::u32string::npos) return true;
      }
      return false;
    });
  }
  // A text at its place on the 40x25 screen, row and column from 1.
  bool waitForCells(int row, int column, const std::u32string& text) {
    return waitFor([&] { return cells()[row - 1].substr(column - 1, text.size()) == text; });
  }

  bool ended() {
    return waitFor([&] { return fs::exists(dir_ / "status"); });
  }
  bool stopped() {
    return waitFor([&] { return fs::exists(dir_ / "stopped"); });
  }
  void letContinue() { std::ofstream(dir_ / "continue").close(); }
  std::string modesWhenStopped() { return zz::fileContents(dir_ / "stopped"); }
  int status() { return std::stoi(zz::fileContents(dir_ / "status")); }
  std::string modesBefore() { return zz::fileContents(dir_ / "before"); }
  std::string modesAfter() { return zz::fileContents(dir_ / "after"); }
  int pid() { return std::stoi(zz::fileContents(dir_ / "pid")); }
  // The signal the program died of, or 0 when it exited.
  int killedBy() {
    const std::string signal = zz::fileContents(dir_ / "signal");
    return signal.empty() ? 0 : std::stoi(signal);
  }
  // Whether the pane shows its alternate screen, and whether its cursor is shown: "1 0" while
  // the game plays, "0 1" once it has given the terminal back.
  std::string screenModes() {
    return run(tmux() + " display-message -p -t zz '#{alternate_on} #{cursor_flag}'");
  }
  fs::path file(const std::string& name) const { return dir_ / name; }
  // Closes the window, as the user's click on its close button does: the terminal hangs up.
  void closePane() { run(tmux() + " kill-pane -t zz"); }

 private:
  std::string tmux() const { return "tmux -S " + (dir_ / "tmux.socket").string(); }

  zz::TempFolder dir_;
};

bool haveTools() {
  return zz::onPath("tmux") && zz::onPath("perl");
}

// From the menu to the name screen of a first game of "les rapaces", BUSE missed as BUES.
void playToTheNameEntry(TmuxRun& tmux) {
  ASSERT_TRUE(tmux.waitForCells(5, 10, U" Z I B O - Z A B O "));
  tmux.keys("6");
  ASSERT_TRUE(tmux.waitForCells(12, 29, U"(1 A 3)"));
  EXPECT_EQ(tmux.cells()[4].substr(14, 2), U"BS");
  EXPECT_EQ(tmux.cells()[6].substr(14, 2), U"EU");
  tmux.keys("2");
  ASSERT_TRUE(tmux.waitForCells(10, 4, U"DEBUT = B"));
  tmux.keys("b u e s");  // Caps Lock is on: they come as capitals
  ASSERT_TRUE(tmux.waitForCells(14, 3, U"BUES"));
  ASSERT_TRUE(tmux.waitForCells(10, 2, U"NON, IL FALLAIT TROUVER:"));
  ASSERT_TRUE(tmux.waitForCells(11, 6, U"VEUILLEZ ENTRER VOTRE NOM, SVP"));
  EXPECT_EQ(tmux.cells()[11].substr(5, 16), U"10 LETTRES MAXI:");
}

// The program ended by `signal`: the terminal has its modes back, the user's screen and cursor
// are shown, and the parent saw the process die of the signal itself.
void expectGivenBackAndDeadOf(TmuxRun& tmux, int signal) {
  ASSERT_TRUE(tmux.ended());
  EXPECT_EQ(tmux.killedBy(), signal);
  EXPECT_EQ(tmux.status(), 128 + signal);  // as the shell reports a death by signal
  EXPECT_EQ(tmux.modesAfter(), tmux.modesBefore());
  EXPECT_EQ(tmux.screenModes(), "0 1\n");
}

TEST(TerminalEndToEndTest, MenuGameNameEntryAndLeaving) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  TmuxRun tmux("game", 80, 25);
  ASSERT_TRUE(tmux.waitForCells(5, 10, U" Z I B O - Z A B O "));
  const std::vector<std::u32string> menu = tmux.cells();
  EXPECT_EQ(menu[7].substr(9, 18), U" 0 = retour au dos");
  EXPECT_EQ(menu[12].substr(9, 17), U" 5 = les insectes");
  EXPECT_EQ(menu[15].substr(9, 18), U" 8 = les crustacés");
  EXPECT_EQ(menu[16].substr(9, 18), U" 9 = règles du jeu");
  EXPECT_EQ(menu[19].substr(9, 19), U"VOTRE CHOIX (0 à 9)");
  EXPECT_EQ(menu[5], std::u32string(40, U' '));

  playToTheNameEntry(tmux);
  tmux.keys("z o é");
  ASSERT_TRUE(tmux.waitForCells(12, 23, U"ZOé"));
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitForCells(20, 5, U"Tapez RETURN pour retour au menu"));
  const std::vector<std::u32string> table = tmux.cells();
  EXPECT_EQ(table[1].substr(8, 23), U"CHAMPIONS DE LA JOURNEE");
  EXPECT_EQ(table[0], std::u32string(40, U'─'));
  EXPECT_EQ(table[13].substr(0, 14), U" 6 les rapaces");
  EXPECT_EQ(table[13].substr(20, 10), U"ZOé       ");
  EXPECT_EQ(table[13].substr(34, 4), U"   0");
  EXPECT_EQ(table[3].substr(20, 10), U"PLOVIK/ZED");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitForCells(20, 10, U"VOTRE CHOIX (0 à 9)"));
  tmux.keys("0");
  ASSERT_TRUE(tmux.ended());
  EXPECT_EQ(tmux.status(), 0);
  EXPECT_EQ(tmux.killedBy(), 0);
  EXPECT_EQ(tmux.modesAfter(), tmux.modesBefore());
  EXPECT_EQ(tmux.screenModes(), "0 1\n");
}

TEST(TerminalEndToEndTest, BreakDuringTheNameEntryLeavesItsMessageAndTheModes) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  TmuxRun tmux("break", 80, 25, "--steady");
  playToTheNameEntry(tmux);
  tmux.keys("a b");
  tmux.hexKey("1c");  // Ctrl+\, the player's Ctrl+Break
  ASSERT_TRUE(tmux.ended());
  EXPECT_EQ(tmux.status(), 1);
  EXPECT_EQ(tmux.killedBy(), 0);
  EXPECT_EQ(tmux.modesAfter(), tmux.modesBefore());
  // Back on the user's own screen, the last screen's text stays readable, the message last.
  bool sawPrompt = false;
  bool sawBreak = false;
  for (const std::u32string& row : tmux.capture()) {
    sawPrompt = sawPrompt || row.find(U"10 LETTRES MAXI: AB") != std::u32string::npos;
    sawBreak = sawBreak || row == U"*Break*";
  }
  EXPECT_TRUE(sawPrompt);
  EXPECT_TRUE(sawBreak);
}

TEST(TerminalEndToEndTest, SignalsFromOutsideGiveTheTerminalBack) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  // 40 columns: one terminal column a cell, the screen in its own place.
  TmuxRun tmux("signal", 40, 25);
  // capture-pane drops the blanks that end a row.
  ASSERT_TRUE(tmux.waitForText(U" Z I B O - Z A B O"));
  EXPECT_EQ(tmux.capture()[4], U"          Z I B O - Z A B O");
  // Too small a window asks for more room; grown again, the screen comes back at once.
  tmux.resize(30, 20);
  ASSERT_TRUE(tmux.waitForText(U"Agrandissez la fenêtre (40x25)"));
  tmux.resize(40, 25);
  ASSERT_TRUE(tmux.waitForText(U"VOTRE CHOIX (0 à 9)"));
  EXPECT_EQ(tmux.capture()[4], U"          Z I B O - Z A B O");
  // Stopped from outside: the terminal is handed back as it was; continued, the screen comes
  // back whole.
  kill(tmux.pid(), SIGTSTP);
  ASSERT_TRUE(tmux.stopped());
  EXPECT_EQ(tmux.modesWhenStopped(), tmux.modesBefore());
  EXPECT_TRUE(tmux.waitFor([&] {
    for (const std::u32string& row : tmux.capture()) {
      if (row.find(U"Z I B O") != std::u32string::npos) return false;
    }
    return true;
  }));
  tmux.letContinue();
  ASSERT_TRUE(tmux.waitForText(U"VOTRE CHOIX (0 à 9)"));
  EXPECT_EQ(tmux.capture()[4], U"          Z I B O - Z A B O");
  kill(tmux.pid(), SIGTERM);
  expectGivenBackAndDeadOf(tmux, SIGTERM);
}

TEST(TerminalEndToEndTest, EveryRequestToEndGivesTheTerminalBackAndDiesOfIt) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  // Every signal whose default action ends the process, bar the crashes.
  std::vector<int> requests = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT,  SIGPIPE,
                               SIGXFSZ, SIGXCPU,   SIGUSR1, SIGUSR2,  SIGALRM,
                               SIGPROF, SIGVTALRM, SIGPOLL, SIGRTMIN, SIGRTMAX};
#ifdef SIGSTKFLT
  requests.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
  requests.push_back(SIGPWR);
#endif
  for (int signal : requests) {
    SCOPED_TRACE(signal);
    TmuxRun tmux("request-" + std::to_string(signal), 80, 25);
    ASSERT_TRUE(tmux.waitForCells(20, 10, U"VOTRE CHOIX (0 à 9)"));
    EXPECT_EQ(tmux.screenModes(), "1 0\n");
    kill(tmux.pid(), signal);
    expectGivenBackAndDeadOf(tmux, signal);
  }
}

// The frames of a recursion that never ends. Each frame is read by the next, so none can be
// reused, and the flag, never set, keeps the compiler from calling it endless.
volatile bool gStopOverflow = false;
int overflowStack(const volatile char* caller) {
  volatile char frame[4096] = {};
  frame[0] = caller != nullptr ? caller[0] : 1;
  if (gStopOverflow) return 0;
  return overflowStack(frame) + frame[1];
}

// With ZZ_E2E_STACK_OVERFLOW set, this program is the one the pane runs: once every static
// object is made, it takes the terminal as the game does, says so, and at the first key overflows
// its stack, where only a handler on a stack of its own can still give the terminal back.
class StackOverflowRun : public testing::Environment {
 public:
  void SetUp() override {
    if (std::getenv("ZZ_E2E_STACK_OVERFLOW") == nullptr) return;
    const auto caps = zz::TerminalCapabilities::load(std::getenv("TERM"), "");
    if (!caps) std::_Exit(125);
    auto session = zz::TerminalSession::open(STDIN_FILENO, STDOUT_FILENO, *caps);
    if (!session) std::_Exit(126);
    char key = 0;
    if (!session->write("ready for the overflow") || read(STDIN_FILENO, &key, 1) != 1) {
      std::_Exit(124);
    }
    std::_Exit(overflowStack(nullptr));
  }
};
[[maybe_unused]] testing::Environment* const kStackOverflowRun =
    testing::AddGlobalTestEnvironment(new StackOverflowRun);

TEST(TerminalEndToEndTest, CrashesGiveTheTerminalBackAndDieOfTheirSignal) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP}) {
    SCOPED_TRACE(signal);
    TmuxRun tmux("crash-" + std::to_string(signal), 80, 25);
    ASSERT_TRUE(tmux.waitForCells(20, 10, U"VOTRE CHOIX (0 à 9)"));
    kill(tmux.pid(), signal);
    expectGivenBackAndDeadOf(tmux, signal);
  }
  SCOPED_TRACE("stack overflow");
  TmuxRun tmux("overflow", 80, 25, "",
               "env ZZ_E2E_STACK_OVERFLOW=1 " + fs::read_symlink("/proc/self/exe").string());
  ASSERT_TRUE(tmux.waitForText(U"ready for the overflow"));
  EXPECT_EQ(tmux.screenModes(), "1 0\n");
  tmux.keys("x");
  expectGivenBackAndDeadOf(tmux, SIGSEGV);
}

// The RIFF header gives the file's true size: the recording was finished.
bool recordingFinished(const fs::path& path) {
  const std::string bytes = zz::fileContents(path);
  return bytes.size() >= 12 && zz::littleEndian(bytes, 4, 4) == bytes.size() - 8;
}

// A finished WAV file whose data chunk runs to its end and holds sound.
void expectCompleteRecording(const fs::path& path) {
  const std::string bytes = zz::fileContents(path);
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(zz::littleEndian(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  const std::optional<std::size_t> chunk = zz::dataChunkAt(bytes);
  ASSERT_TRUE(chunk) << "no data chunk";
  const std::uint32_t dataBytes = zz::littleEndian(bytes, *chunk + 4, 4);
  EXPECT_EQ(dataBytes, bytes.size() - *chunk - 8);
  EXPECT_EQ(dataBytes % 2, 0u);
  EXPECT_NE(bytes.find_first_not_of('\0', *chunk + 8), std::string::npos) << "only silence";
}

TEST(TerminalEndToEndTest, EveryWayOutLeavesACompleteRecording) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  enum class Ending { Signal, WindowClosed, MenuChoice };
  struct Case {
    std::string name;
    Ending ending;
    int signal;
    std::string redirections;
  };
  const std::vector<Case> table = {
      {"term", Ending::Signal, SIGTERM, ""},
      {"hup", Ending::Signal, SIGHUP, ""},
      {"window-closed", Ending::WindowClosed, 0, ""},
      {"menu", Ending::MenuChoice, 0, ""},
      // With standard error closed, no file of ours may take its descriptor, which the sound
      // points at /dev/null while the device is open.
      {"no-stderr", Ending::Signal, SIGTERM, "2>&-"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    TmuxRun tmux("record-" + c.name, 80, 25, "--record-sound $DIR/sound.wav " + c.redirections);
    ASSERT_TRUE(tmux.waitForCells(20, 10, U"VOTRE CHOIX (0 à 9)"));
    const fs::path recording = tmux.file("sound.wav");
    if (c.ending == Ending::MenuChoice) {
      tmux.keys("0");  // its sweep, then the end
      ASSERT_TRUE(tmux.ended());
      EXPECT_EQ(tmux.status(), 0);
    } else {
      tmux.keys("6");
      ASSERT_TRUE(tmux.waitForCells(20, 30, U"6"));  // shown as its sweep begins
      if (c.ending == Ending::Signal) {
        kill(tmux.pid(), c.signal);
        expectGivenBackAndDeadOf(tmux, c.signal);
      } else {
        tmux.closePane();
        ASSERT_TRUE(tmux.waitFor([&] { return recordingFinished(recording); }));
      }
    }
    expectCompleteRecording(recording);
  }
}

TEST(TerminalEndToEndTest, ARecordingTheWorldStopsTakingLeavesTheGameGoingAndSaysSo) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  if (!zz::onPath("prlimit")) GTEST_SKIP() << "no prlimit";
  // Either write fails instead of killing the process; the recording ends there, the child
  // plays on, and the end of the run says the recording is incomplete. The sweep of choice 0
  // holds far more than the limit or the reader takes.
  struct Case {
    std::string name;
    std::string program;
    bool fifo;
  };
  const std::vector<Case> table = {
      {"file-size-limit", std::string("prlimit --fsize=65536 ") + ZZ_BINARY, false},
      {"reader-left", ZZ_BINARY, true},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    const zz::TempFolder dir("zz-" + c.name);
    const std::string recording = (dir / "sound.wav").string();
    if (c.fifo) {
      ASSERT_EQ(mkfifo(recording.c_str(), 0600), 0);
      ASSERT_EQ(std::system(("timeout 60 head -c 1000 " + recording + " >/dev/null &").c_str()), 0);
    }
    {
      TmuxRun tmux(c.name, 80, 25, "--record-sound " + recording, c.program);
      ASSERT_TRUE(tmux.waitForCells(20, 10, U"VOTRE CHOIX (0 à 9)"));
      tmux.keys("0");
      ASSERT_TRUE(tmux.ended());
      EXPECT_EQ(tmux.killedBy(), 0);
      EXPECT_EQ(tmux.status(), 0);
      EXPECT_EQ(tmux.modesAfter(), tmux.modesBefore());
      EXPECT_EQ(tmux.screenModes(), "0 1\n");
      std::u32string shown;
      for (const std::u32string& row : tmux.capture()) shown += row;
      EXPECT_NE(shown.find(U"is incomplete"), std::u32string::npos);
    }
    if (!c.fifo) {
      EXPECT_LE(fs::file_size(recording), 65536u);
      expectCompleteRecording(recording);
    }
  }
}

TEST(TerminalEndToEndTest, ARecordingToAFifoNobodyReadsIsRefusedAtOnce) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  const zz::TempFolder dir("zz-fifo");
  const std::string fifo = (dir / "sound.wav").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    TmuxRun tmux("fifo", 80, 25, "--record-sound " + fifo);
    ASSERT_TRUE(tmux.ended());
    EXPECT_EQ(tmux.status(), 2);
    EXPECT_EQ(tmux.modesAfter(), tmux.modesBefore());
    EXPECT_EQ(tmux.screenModes(), "0 1\n");
    std::u32string shown;
    for (const std::u32string& row : tmux.capture()) shown += row;
    EXPECT_NE(shown.find(U"no reader"), std::u32string::npos);
  }
}

TEST(TerminalEndToEndTest, TheLineUnderTheScreenAndCtrlCTwiceToLeave) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  {
    TmuxRun tmux("ctrl-c", 80, 26);
    ASSERT_TRUE(tmux.waitForText(U"F1 efface  F2 passe  son : ?  Ctrl+C deux fois : quitter"));
    tmux.keys("C-c");  // the first only says how to leave, then goes
    ASSERT_TRUE(tmux.waitForText(U"Ctrl+C encore une fois pour quitter"));
    ASSERT_TRUE(tmux.waitForText(U"F1 efface"));
    EXPECT_EQ(tmux.cells()[19].substr(9, 19), U"VOTRE CHOIX (0 à 9)");
    tmux.keys("C-c C-c");
    ASSERT_TRUE(tmux.ended());
    EXPECT_EQ(tmux.killedBy(), 0);
    EXPECT_EQ(tmux.status(), 0);
    EXPECT_EQ(tmux.modesAfter(), tmux.modesBefore());
    EXPECT_EQ(tmux.screenModes(), "0 1\n");
  }
  {
    // Too small a terminal gives the game no key, but the way out is still there.
    TmuxRun tmux("ctrl-c-small", 30, 20);
    ASSERT_TRUE(tmux.waitForText(U"Agrandissez la fenêtre (40x25)"));
    tmux.keys("C-c C-c");
    ASSERT_TRUE(tmux.ended());
    EXPECT_EQ(tmux.killedBy(), 0);
    EXPECT_EQ(tmux.status(), 0);
    EXPECT_EQ(tmux.modesAfter(), tmux.modesBefore());
    EXPECT_EQ(tmux.screenModes(), "0 1\n");
  }
}

// The line says only what the device has answered: nothing is known of it before the first
// tone takes it, then it is heard or there is none; muted is known from the start.
TEST(TerminalEndToEndTest, TheLineSaysTheSoundOnceTheDeviceHasAnswered) {
  if (!haveTools()) GTEST_SKIP() << "tmux or perl is not installed";
  struct Case {
    std::string name;
    std::string program;
    std::string arguments;
    std::u32string before;  // at the menu, before any tone
    std::u32string after;   // once the menu's choice has played its sweep
  };
  const Case table[] = {
      {"card", ZZ_BINARY, "", U"  son : ?  ", U"  son : oui  "},
      {"no-card", std::string("env SDL_AUDIODRIVER=no-such-driver ") + ZZ_BINARY, "",
       U"  son : ?  ", U"  son : pas de carte son  "},
      {"muted", ZZ_BINARY, "--mute", U"  son : coupé  ", U"  son : coupé  "},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    TmuxRun tmux("sound-" + c.name, 80, 26, c.arguments, c.program);
    ASSERT_TRUE(tmux.waitForCells(20, 10, U"VOTRE CHOIX (0 à 9)"));
    EXPECT_TRUE(tmux.waitForText(c.before));
    tmux.keys("9");
    EXPECT_TRUE(tmux.waitForText(c.after));
  }
}

using zz::Pty;

// The terminal host in this process, its keys from one pseudo-terminal and its screen drawn on
// another, so that each side can fail alone.
class PtyHost {
 public:
  PtyHost() {
    setenv("TERM", "xterm-256color", 1);
    auto opened = zz::TerminalHost::open({.inputFd = input.slave, .outputFd = output.slave});
    if (opened) host_ = std::move(*opened);
  }
  ~PtyHost() { host_.reset(); }

  zz::TerminalHost* host() { return host_.get(); }
  void type(const char* bytes) const {
    [[maybe_unused]] const ssize_t n = write(input.master, bytes, std::strlen(bytes));
  }

  Pty input;
  Pty output;

 private:
  std::unique_ptr<zz::TerminalHost> host_;
};

// Asks for the game's thread at a time, and types a key when it gets it, so that a wait for a
// key ends soon after.
class WakingOutput : public zz::ToneOutput {
 public:
  WakingOutput(PtyHost& pty, zz::Nanos wakeAt) : pty_(pty), wakeAt_(wakeAt) {}
  void toneStarted(const zz::Tone&) override {}
  void toneStopped(zz::Nanos) override {}
  zz::Nanos nextWakeNanos() const override { return wakeAt_; }
  void wake(zz::Nanos now) override {
    wokenAt = now;
    wakeAt_ = zz::kNever;
    pty_.type("a");
  }
  zz::Nanos wokenAt = zz::kNever;

 private:
  PtyHost& pty_;
  zz::Nanos wakeAt_;
};

TEST(TerminalHostWaitTest, WakesTheToneOutputWhenItAsks) {
  PtyHost pty;
  ASSERT_NE(pty.host(), nullptr);
  const zz::Nanos asked = pty.host()->now() + 50'000'000;
  WakingOutput output(pty, asked);
  pty.host()->setToneOutput(&output);
  // Nothing else wakes this wait before its deadline: no key, nothing blinking.
  const zz::Nanos deadline = pty.host()->now() + 30'000'000'000;
  zz::KeyRecorder delivered;
  pty.host()->wait(deadline, true, delivered);
  EXPECT_GE(output.wokenAt, asked);
  EXPECT_LT(output.wokenAt, deadline);
  EXPECT_EQ(delivered.keys.size(), 1u);
}

TEST(TerminalHostWaitTest, TheWorldEndingTheRunThrowsHostClosedFromTheWait) {
  struct Case {
    std::string name;
    std::function<void(PtyHost&)> cause;
    int signal;
  };
  const std::vector<Case> table = {
      {"a request to end", [](PtyHost&) { std::raise(SIGTERM); }, SIGTERM},
      {"a timer's", [](PtyHost&) { std::raise(SIGALRM); }, SIGALRM},
      {"the terminal hung up", [](PtyHost& pty) { pty.input.hangUp(); }, SIGHUP},
      {"a screen that cannot be drawn",
       [](PtyHost& pty) {
         pty.output.hangUp();
         zz::Screen screen;
         screen.put(1, 1, zz::Cell{.code = 'A'});
         pty.host()->present(screen);  // its failure ends the run at the next wait
       },
       SIGHUP},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    PtyHost pty;
    ASSERT_NE(pty.host(), nullptr);
    c.cause(pty);
    zz::KeyRecorder delivered;
    int closedBy = 0;
    try {
      pty.host()->wait(pty.host()->now() + 30'000'000'000, true, delivered);
    } catch (const zz::HostClosed& closed) {
      closedBy = closed.signal;
    }
    EXPECT_EQ(closedBy, c.signal);
  }
}

// Each option fits one line of an 80-column terminal with its description, and the README
// shows the same lines, so that neither drifts from the other.
// The kernel raises SIGXFSZ for a write of the process itself past its file-size limit (the
// sound library's client truncating a file of its own, from a thread of its own): the write
// fails with EFBIG and the game plays on. The same signal sent by another process ends the run.
// In a child, which the limit's signal would end if it went astray.
TEST(TerminalHostWaitTest, TheFileSizeSignalOfAWriteOfOursEndsNothingOneSentDoes) {
  const zz::TempFolder dir("zz-fsize");
  const fs::path file = dir / "large";
  int ready[2] = {-1, -1};
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    PtyHost pty;
    if (pty.host() == nullptr) _exit(10);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &limit);
    int failure = 0;
    std::thread writer([&] {
      const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const std::string bytes(4000, 'x');
      while (failure == 0) {
        if (write(fd, bytes.data(), bytes.size()) < 0) failure = errno;
      }
      close(fd);
    });
    writer.join();
    if (failure != EFBIG) _exit(11);
    // The signal came and went while the writer wrote: the wait takes the key alone.
    pty.type("a");
    zz::KeyRecorder delivered;
    try {
      pty.host()->wait(pty.host()->now() + 30'000'000'000, true, delivered);
    } catch (const zz::HostClosed&) {
      _exit(12);
    }
    if (delivered.keys.size() != 1) _exit(13);
    // Now from the test, another process.
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(14);
    try {
      pty.host()->wait(pty.host()->now() + 30'000'000'000, false, delivered);
    } catch (const zz::HostClosed& closed) {
      _exit(closed.signal == SIGXFSZ ? 0 : 15);
    }
    _exit(16);
  }
  close(ready[1]);
  char byte = 0;
  const bool childReady = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (childReady) kill(child, SIGXFSZ);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  // 11: no EFBIG; 12: the write's signal ended the run; 16: the one sent did not.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProgramCommandLineTest, HelpGivesEachOptionOnOneLineAsTheReadmeWritesIt) {
  std::istringstream help(run(std::string(ZZ_BINARY) + " --help"));
  const std::string readme = zz::fileContents(fs::path(ZZ_SOURCE_DIR) / "README.md");
  std::string line;
  while (std::getline(help, line) && line != "Options:") {
  }
  ASSERT_EQ(line, "Options:");
  int options = 0;
  while (std::getline(help, line) && !line.empty()) {
    SCOPED_TRACE(line);
    ++options;
    EXPECT_EQ(line.rfind("  -", 0), 0u);
    const std::size_t gap = line.find("  ", 2);
    ASSERT_NE(gap, std::string::npos);
    EXPECT_NE(line.find_first_not_of(' ', gap), std::string::npos);
    EXPECT_LE(zz::decodeUtf8(line).size(), 80u);
    EXPECT_NE(readme.find("\n" + line + "\n"), std::string::npos);
  }
  EXPECT_GT(options, 0);
}

TEST(ProgramCommandLineTest, OptionsAndWhereItCannotRunLeaveEveryFileAlone) {
  struct Case {
    std::string arguments;
    int status;
    std::string inOutput;
    std::string inErrors;  // a usage error or a refusal: one line, which holds this
  };
  const zz::TempFolder dir("zz-cli");
  const std::string precious = (dir / "precious.wav").string();
  const std::vector<Case> table = {
      {"--help", 0, "F11", ""},
      {"-h", 0, "Ctrl+\\", ""},
      {"--version", 0, "zibozabo ", ""},
      {"--bogus", 2, "", "--bogus"},
      {"--record-sound", 2, "", "--record-sound"},
      {"--steady --mute extra", 2, "", "extra"},
      {"--colors=bogus", 2, "", "bogus"},
      // What was typed is quoted as the terminal can show it.
      {"\"--colors=$(printf 'x\\033[2J')\"", 2, "", "x<U+001B>[2J"},
      // Standard input not a terminal: the run is refused before the recording is begun.
      {"", 2, "", "standard input and output must be a terminal"},
      {"--record-sound " + precious, 2, "", "standard input and output must be a terminal"},
      {"--terminal", 2, "", "standard input and output must be a terminal"},
      {"--window --terminal", 2, "", "excludes"},
      // No display: the window cannot open, and says so before any file is touched.
      {"--window --record-sound " + precious, 2, "", "no window"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.arguments);
    std::ofstream(precious) << "a recording worth keeping";
    const std::string status =
        run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= " + std::string(ZZ_BINARY) + " " +
            c.arguments + " </dev/null >" + (dir / "out").string() + " 2>" +
            (dir / "err").string() + "; echo $?");
    EXPECT_EQ(std::stoi(status), c.status);
    EXPECT_NE(zz::fileContents(dir / "out").find(c.inOutput), std::string::npos);
    const std::string errors = zz::fileContents(dir / "err");
    if (c.status == 0) {
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_EQ(errors.rfind("zibozabo: ", 0), 0u) << errors;
      EXPECT_NE(errors.find(c.inErrors), std::string::npos) << errors;
      EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    }
    EXPECT_EQ(zz::fileContents(precious), "a recording worth keeping");
  }
}

}  // namespace
