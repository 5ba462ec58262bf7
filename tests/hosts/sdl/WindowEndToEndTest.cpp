// The built program in its window on a private X server: the pixels read back from the
// server, keys typed through the XTEST extension, the window closed as a window manager does.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/pidfd.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "support/FileContents.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"
#include "support/WavFile.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

// The PC's 16 text colours, as its colour monitor shows them.
constexpr std::array<std::uint32_t, 16> kPc{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
enum : int { kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6 };
enum : int { kLightRed = 12, kLightMagenta = 13, kYellow = 14 };

std::set<std::uint32_t> pcColors(std::initializer_list<int> colors) {
  std::set<std::uint32_t> out;
  for (int color : colors) out.insert(kPc[color]);
  return out;
}

// The colours in the cells of `row` from `first` to `last` (from 1, as on the PC's screen),
// the cells' outer pixel rows and columns left out, where a scaled picture's rounding falls.
std::set<std::uint32_t> cellColors(const WindowPicture& picture, int row, int first, int last) {
  std::set<std::uint32_t> colors;
  const int top = (row - 1) * picture.height / 25 + 1;
  const int bottom = row * picture.height / 25 - 1;
  const int left = (first - 1) * picture.width / 40 + 1;
  const int right = last * picture.width / 40 - 1;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) colors.insert(picture.at(x, y));
  }
  return colors;
}

// The program, started in a window on `display`, and how it ended.
class WindowRun {
 public:
  WindowRun(const std::string& display, const std::vector<std::string>& arguments) {
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with its test, however that ends
      setenv("DISPLAY", display.c_str(), 1);
      unsetenv("SDL_VIDEODRIVER");            // the tests' own offscreen driver: this one is real
      setenv("SDL_AUDIODRIVER", "dummy", 1);  // a sound card nobody hears
      // In the sanitizers' build: the desktop's libraries under SDL (D-Bus, Mesa) keep memory
      // to the end, which is no leak of ours, and a crash must meet its default action rather
      // than the sanitizer's report.
      const char* asan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS",
             ((asan != nullptr ? std::string(asan) + ":" : "") + "detect_leaks=0:handle_segv=0")
                 .c_str(),
             1);
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);  // the crash leaves no core file behind
      std::vector<char*> argv{const_cast<char*>(ZZ_BINARY), const_cast<char*>("--window")};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(ZZ_BINARY, argv.data());
      _exit(127);
    }
    pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  }
  ~WindowRun() {
    if (!ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (pidFd_ >= 0) close(pidFd_);
  }
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  pid_t pid() const { return pid_; }

  // Waits for the process to end (a generous deadline as a fail-safe); its wait status.
  std::optional<int> ended() {
    if (!ended_) {
      pollfd fd{pidFd_, POLLIN, 0};
      if (poll(&fd, 1, 40'000) != 1) return std::nullopt;
      waitpid(pid_, &status_, 0);
      ended_ = true;
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int pidFd_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

class WindowEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    // 800x600: the first window is twice the PC's 320x240.
    server_.emplace(800, 600);
    ASSERT_FALSE(server_->name().empty()) << "Xvfb did not start";
    probe_.emplace(server_->name());
    ASSERT_TRUE(probe_->connected());
  }

  // Starts the program and waits for its window to show the menu.
  void startAtTheMenu(const std::vector<std::string>& arguments = {}) {
    run_.emplace(server_->name(), arguments);
    ASSERT_TRUE(eventually([&] { return (window_ = probe_->windowOf(run_->pid())) != 0; }))
        << "no window";
    ASSERT_TRUE(eventually([&] { return titleShown(probe_->picture(window_)); }))
        << "no menu in the window";
  }

  static bool titleShown(const WindowPicture& picture) {
    return picture.width > 0 && cellColors(picture, 5, 10, 28) == pcColors({kLightRed, kBrown});
  }

  std::optional<Xvfb> server_;
  std::optional<WindowProbe> probe_;
  std::optional<WindowRun> run_;
  Window window_ = 0;
};

TEST_F(WindowEndToEndTest, MenuInThePcsColoursThenTheBoardThenTheClosedWindowEndsTheRun) {
  startAtTheMenu();
  const WindowPicture menu = probe_->picture(window_);
  ASSERT_EQ(menu.width, 640);
  ASSERT_EQ(menu.height, 480);
  // No colour but the menu's, nothing blended at the glyphs' edges.
  std::set<std::uint32_t> all(menu.pixels.begin(), menu.pixels.end());
  EXPECT_EQ(all, pcColors({kBlack, kBlue, kGreen, kCyan, kRed, kBrown, kLightRed}));
  EXPECT_EQ(cellColors(menu, 20, 10, 28), pcColors({kLightRed, kBrown}));
  // The items, blue, green, cyan, red and round again, each to the end of its label.
  const std::array<int, 10> labelLengths{13, 10, 12, 12, 14, 12, 11, 13, 13, 13};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cellColors(menu, 8 + i, 10, 14 + labelLengths[i]), pcColors({kBlack, i % 4 + 1}));
    EXPECT_EQ(cellColors(menu, 8 + i, 15 + labelLengths[i], 40), pcColors({kBlack}));
  }
  for (int row : {1, 6, 7, 18, 19, 25}) EXPECT_EQ(cellColors(menu, row, 1, 40), pcColors({kBlack}));
  EXPECT_EQ(cellColors(menu, 5, 1, 9), pcColors({kBlack}));
  EXPECT_EQ(cellColors(menu, 5, 29, 40), pcColors({kBlack}));

  probe_->typeKey(window_, XK_6);
  // The board of "les rapaces", once the sweep is over: the score's band, the frame, the foot.
  ASSERT_TRUE(eventually([&] {
    return cellColors(probe_->picture(window_), 17, 3, 18) == pcColors({kLightMagenta, kCyan});
  })) << "no board";
  const WindowPicture board = probe_->picture(window_);
  EXPECT_EQ(cellColors(board, 1, 1, 40), pcColors({kBlack, kBrown}));
  EXPECT_EQ(cellColors(board, 21, 2, 25), pcColors({kBlack, kBrown}));
  EXPECT_EQ(cellColors(board, 5, 2, 11), pcColors({kBlack, kMagenta}));  // CONSONNES:

  probe_->askToClose(window_);
  const std::optional<int> status = run_->ended();
  ASSERT_TRUE(status) << "still running after its window was closed";
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// The part of `picture` at (x, y), `width` by `height`.
WindowPicture cropped(const WindowPicture& picture, int x, int y, int width, int height) {
  WindowPicture part{width, height, {}};
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column)
      part.pixels.push_back(picture.at(column, row));
  }
  return part;
}

// Black wherever the picture is not: the rectangle (x, y, width, height) of `picture` holds it.
bool blackAround(const WindowPicture& picture, int x, int y, int width, int height) {
  for (int row = 0; row < picture.height; ++row) {
    for (int column = 0; column < picture.width; ++column) {
      const bool inside = column >= x && column < x + width && row >= y && row < y + height;
      if (!inside && picture.at(column, row) != kPc[kBlack]) return false;
    }
  }
  return true;
}

TEST_F(WindowEndToEndTest, ResizedAndUncoveredTheWindowShowsTheWholePictureCentredOnBlack) {
  startAtTheMenu();
  struct Step {
    const char* name;
    std::function<void()> act;
    // The window's size then, and where in it the 4:3 picture must be, the rest black.
    int width;
    int height;
    int x;
    int y;
    int pictureWidth;
    int pictureHeight;
  };
  const Step steps[] = {
      // Twice 320x240 fits, with bars all round.
      {"resized", [&] { probe_->resize(window_, 700, 500); }, 700, 500, 30, 10, 640, 480},
      // Once is the most that fits, as low as it is.
      {"made smaller", [&] { probe_->resize(window_, 660, 400); }, 660, 400, 170, 80, 320, 240},
      {"uncovered", [&] { probe_->coverAll(); }, 660, 400, 170, 80, 320, 240},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    WindowPicture shown;
    const bool placed = eventually([&] {
      shown = probe_->picture(window_);
      return shown.width == step.width && shown.height == step.height &&
             titleShown(cropped(shown, step.x, step.y, step.pictureWidth, step.pictureHeight)) &&
             blackAround(shown, step.x, step.y, step.pictureWidth, step.pictureHeight);
    });
    EXPECT_TRUE(placed) << "the window is " << shown.width << "x" << shown.height;
    if (!placed) return;
    // The menu's other rows, at their places in the picture.
    const WindowPicture picture =
        cropped(shown, step.x, step.y, step.pictureWidth, step.pictureHeight);
    EXPECT_EQ(cellColors(picture, 8, 10, 22), pcColors({kBlack, kBlue}));
    EXPECT_EQ(cellColors(picture, 25, 1, 40), pcColors({kBlack}));
  }
}

// A finished WAV file: the RIFF and data sizes run to its end, and it holds sound.
void expectFinishedRecording(const fs::path& path) {
  const std::string bytes = fileContents(path);
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(littleEndian(bytes, 4, 4), bytes.size() - 8);
  const std::optional<std::size_t> chunk = dataChunkAt(bytes);
  ASSERT_TRUE(chunk) << "no data chunk";
  EXPECT_EQ(littleEndian(bytes, *chunk + 4, 4), bytes.size() - *chunk - 8);
  EXPECT_NE(bytes.find_first_not_of('\0', *chunk + 8), std::string::npos) << "only silence";
}

TEST_F(WindowEndToEndTest, ARequestToEndFinishesTheRecordingAndDiesOfItsSignal) {
  const TempFolder dir("zz-window");
  struct Case {
    int signal;
    bool recordingFinished;  // a crash keeps its default action: nothing is finished
  };
  for (const Case c :
       {Case{SIGTERM, true}, Case{SIGHUP, true}, Case{SIGQUIT, true}, Case{SIGSEGV, false}}) {
    SCOPED_TRACE(c.signal);
    const fs::path recording = dir / ("sound-" + std::to_string(c.signal) + ".wav");
    startAtTheMenu({"--record-sound", recording.string()});
    probe_->typeKey(window_, XK_6);
    // The digit's echo, yellow on red, as its sweep starts.
    ASSERT_TRUE(eventually([&] {
      return cellColors(probe_->picture(window_), 20, 30, 30) == pcColors({kYellow, kRed});
    }));
    kill(run_->pid(), c.signal);
    const std::optional<int> status = run_->ended();
    ASSERT_TRUE(status) << "still running after the signal";
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), c.signal);
    if (c.recordingFinished) expectFinishedRecording(recording);
  }
}

}  // namespace
}  // namespace zz
