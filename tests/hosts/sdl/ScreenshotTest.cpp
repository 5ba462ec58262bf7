/*
 * Follows a screenshot from the key press to the file on disk and the window's title. The first
 * tests take the steps apart: naming and writing the file, wording the note, and mapping keys to
 * actions. The last one runs them together, pushing key events into SDL's queue, letting the
 * host's wait handle them, then reading back the PNG files and the title. The tests change TZ,
 * HOME and XDG_CONFIG_HOME for the whole process, so the fixture saves these first and restores
 * them afterwards.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "LoadedSdl.h"
#include "console/PcColors.h"
#include "hosts/pc/Palette.h"
#include "hosts/sdl/Screenshot.h"
#include "hosts/sdl/SdlWindowHost.h"
#include "hosts/sdl/WindowKeys.h"
#include "support/FileContents.h"
#include "support/KeyRecorder.h"
#include "support/TempFolder.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

// 2027-01-15 08:00:00 UTC, 09:00:00 in Paris.
constexpr std::time_t kMoment = 1'800'000'000;

// The environment variable as the test found it, given back at the end.
class SavedVariable {
 public:
  // Keeps only the pointer to the name, so pass a literal. The value is copied, because a later
  // setenv may invalidate what getenv returned.
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) value_ = value;
  }
  // Runs however the test ends, a skip or a failed assertion included. A variable that was unset
  // is unset again rather than left empty.
  ~SavedVariable() {
    if (value_)
      setenv(name_, value_->c_str(), 1);
    else
      unsetenv(name_);
    // The C library keeps its own reading of TZ, which has to be refreshed once the variable is
    // back.
    tzset();
  }
  // A copy would restore the variable a second time, at the wrong moment.
  SavedVariable(const SavedVariable&) = delete;
  SavedVariable& operator=(const SavedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> value_;
};

class ScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "CET-1", 1);  // Paris in winter, with no time zone files needed
    tzset();
  }

  // These are built before SetUp runs, so they hold the values from before TZ is changed.
  SavedVariable tz_{"TZ"};
  SavedVariable home_{"HOME"};
  SavedVariable configHome_{"XDG_CONFIG_HOME"};
  const TempFolder folder_{"screenshot"};
  const fs::path root_ = folder_.path();
};

TEST_F(ScreenshotTest, ANewNameForEachPictureAndNothingReplaced) {
  const std::uint8_t first[] = {1, 2, 3};
  const std::uint8_t second[] = {4, 5};
  const std::uint8_t third[] = {6};
  const fs::path named = root_ / "zibozabo-2027-01-15-090000.png";
  // A link at the third name leads nowhere the picture may go.
  const fs::path target = root_ / "elsewhere";
  // The link dangles, so an existence check that follows links would call the name free. The
  // writer must count it as taken and go on to -4; writing through it would create the target,
  // which is checked below.
  fs::create_symlink(target, root_ / "zibozabo-2027-01-15-090000-3.png");

  // The same moment is passed each time, so the names collide and only the suffix can tell the
  // pictures apart.
  const SavedPicture one = writeNewPicture(root_.string(), kMoment, first);
  const SavedPicture two = writeNewPicture(root_.string(), kMoment, second);
  const SavedPicture four = writeNewPicture(root_.string(), kMoment, third);
  EXPECT_TRUE(one.saved && two.saved && four.saved) << one.error << two.error << four.error;
  EXPECT_EQ(one.path, named.string());
  EXPECT_EQ(two.path, (root_ / "zibozabo-2027-01-15-090000-2.png").string());
  EXPECT_EQ(four.path, (root_ / "zibozabo-2027-01-15-090000-4.png").string());
  EXPECT_EQ(fileContents(named), "\x01\x02\x03");
  EXPECT_EQ(fileContents(two.path), "\x04\x05");
  EXPECT_FALSE(fs::exists(target));

  const SavedPicture refused = writeNewPicture((root_ / "missing").string(), kMoment, first);
  EXPECT_FALSE(refused.saved);
  // The system's own text for the error, since the missing folder is not created.
  EXPECT_EQ(refused.error, "No such file or directory");
}

TEST_F(ScreenshotTest, NoteSaysWhereWithHomeAsTilde) {
  struct Case {
    SavedPicture picture;
    const char* home;
    const char* note;
  };
  const Case cases[] = {
      {{.saved = true, .path = "/home/lea/Images/z.png", .error = {}},
       "/home/lea",
       "image enregistr\u00e9e : ~/Images/z.png"},
      {{.saved = true, .path = "/home/lea/Images/z.png", .error = {}},
       "/home/lea/",
       "image enregistr\u00e9e : ~/Images/z.png"},
      {{.saved = true, .path = "/home/leah/z.png", .error = {}},
       "/home/lea",
       "image enregistr\u00e9e : /home/leah/z.png"},
      {{.saved = true, .path = "/srv/\x1b]0;x\x07/\xC3\xA9t\xE9/z.png", .error = {}},
       "",
       "image enregistr\u00e9e : /srv/<U+001B>]0;x<U+0007>/\u00e9t\uFFFD/z.png"},
      {{.saved = false, .path = "/home/lea/z.png", .error = "Permission denied"},
       "/home/lea",
       "image non enregistr\u00e9e : Permission denied"},
  };
  for (const Case& c : cases) EXPECT_EQ(screenshotNote(c.picture, c.home), c.note) << c.note;
}

TEST(ScreenshotKeys, PrintScreenAndScrollLockTakeAPictureCtrlScrollLockBreaks) {
  const WindowKey screenshot{.action = WindowAction::Screenshot};
  EXPECT_EQ(windowKeyDown(SDLK_PRINTSCREEN, KMOD_NONE), screenshot);
  EXPECT_EQ(windowKeyDown(SDLK_PRINTSCREEN, KMOD_LSHIFT), screenshot);
  EXPECT_EQ(windowKeyDown(SDLK_SCROLLLOCK, KMOD_NONE), screenshot);
  // Ctrl changes what Scroll Lock means, so the modifiers count for this key, while Shift makes no
  // difference to Print Screen.
  EXPECT_EQ(windowKeyDown(SDLK_SCROLLLOCK, KMOD_LCTRL), WindowKey{.action = WindowAction::Break});
}

// The size of a PNG file and the PC colour of its top left pixel.
struct PngFacts {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  Rgb topLeft{};
};

// Decodes the whole file with libpng's simplified reader. A file that cannot be opened as PNG adds
// a failure and gives zeros; ASSERT macros cannot be used in a function that returns a value.
PngFacts pngFacts(const fs::path& path) {
  const std::string bytes = fileContents(path);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
    ADD_FAILURE() << path << ": " << png.message;
    return {};
  }
  // Set between the two reading calls: PNG_IMAGE_SIZE depends on it and on the size read from the
  // header. At 3 bytes a pixel, 1600 by 1200 needs 5,760,000 bytes.
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
  EXPECT_NE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr), 0) << png.message;
  return {png.width, png.height, {pixels[0], pixels[1], pixels[2]}};
}

TEST_F(ScreenshotTest, TheKeysSaveTheWindowsPictureAndTheTitleSaysWhere) {
  const fs::path home = root_ / "home";
  fs::create_directories(home / ".config");
  fs::create_directories(home / "Images");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Images\"\n";
  setenv("HOME", home.c_str(), 1);
  // Otherwise a config home from the tester's own session could be used instead of the .config
  // made above.
  unsetenv("XDG_CONFIG_HOME");

  std::string error;
  const auto host = openWindowHost({}, error);
  if (!host) GTEST_SKIP() << error;
  const auto pushEvent = sdlFunction<decltype(&SDL_PushEvent)>("SDL_PushEvent");
  const auto getWindowTitle = sdlFunction<decltype(&SDL_GetWindowTitle)>("SDL_GetWindowTitle");
  const auto getWindowFromId = sdlFunction<decltype(&SDL_GetWindowFromID)>("SDL_GetWindowFromID");
  // The event starts zeroed, so no modifier is held. A failed assertion leaves only this lambda,
  // not the test.
  const auto pushKey = [&](SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    ASSERT_EQ(pushEvent(&event), 1);
  };

  Screen screen;
  screen.fill({.foreground = color::kYellow, .background = color::kGreen});
  host->present(screen);
  KeyRecorder input;
  pushKey(SDLK_PRINTSCREEN);
  pushKey(SDLK_PRINTSCREEN, 1);  // the key held: no more pictures
  pushKey(SDLK_SCROLLLOCK);
  host->wait(host->now(), false, input);  // takes what came, then returns
  // Screenshot keys are used up by the window: the game sees neither a key nor a break.
  EXPECT_TRUE(input.keys.empty());
  EXPECT_EQ(input.breaks, 0);

  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(home / "Images"))
    pictures.push_back(entry.path());
  // Directory iteration has no set order, so sorting makes the checks run in a stable one.
  std::sort(pictures.begin(), pictures.end());
  // Three presses give two files, as the repeat is ignored. Both may fall in the same second, so
  // this also relies on the second picture getting a new name.
  ASSERT_EQ(pictures.size(), 2u);
  for (const fs::path& picture : pictures) {
    EXPECT_TRUE(picture.filename().string().starts_with("zibozabo-")) << picture;
    const PngFacts facts = pngFacts(picture);
    EXPECT_EQ(facts.width, 1600u);
    EXPECT_EQ(facts.height, 1200u);
    // Green is the background, so the corner pixel shows that the presented screen was saved in
    // the PC's colours.
    EXPECT_EQ(facts.topLeft, pcColorRgb(color::kGreen));
  }
  // Relies on the host's window being the first that SDL numbered.
  const std::string title = getWindowTitle(getWindowFromId(1));
  EXPECT_TRUE(title.starts_with("ZIBO-ZABO \u2014 image enregistr\u00e9e : ~/Images/zibozabo-"))
      << title;

  // No home folder to go to: the title says the picture was not saved.
  setenv("HOME", (root_ / "gone").c_str(), 1);
  // HOME changed while the window was open, so the folder has to be looked up for each picture
  // rather than once at the start.
  pushKey(SDLK_PRINTSCREEN);
  host->wait(host->now(), false, input);
  EXPECT_STREQ(getWindowTitle(getWindowFromId(1)),
               "ZIBO-ZABO \u2014 image non enregistr\u00e9e : no home folder");
}

}  // namespace
}  // namespace zz
