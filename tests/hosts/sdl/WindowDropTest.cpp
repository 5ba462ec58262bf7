// A file dropped on the window: handed to whoever runs the program, and either new lists, which
// end the wait so the program starts again on them, or a refusal the window shows while the
// game goes on as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LoadedSdl.h"
#include "app/WordFilePath.h"
#include "console/Cp437.h"
#include "data/GameData.h"
#include "game/Program.h"
#include "hosts/pc/ScreenText.h"
#include "hosts/pixels/PcFont.h"
#include "hosts/sdl/RefusalBox.h"
#include "hosts/sdl/SdlWindowHost.h"
#include "support/FileContents.h"
#include "support/KeyRecorder.h"
#include "support/TempFolder.h"

namespace zz {
namespace {

// The refusal's box as the window shows it, a row of text each: every 8x8 cell of its text read
// back as the PC's glyph it is, white on the box's red, up to the button; none without a box.
std::vector<std::string> boxRows() {
  const auto getWindowFromId = sdlFunction<decltype(&SDL_GetWindowFromID)>("SDL_GetWindowFromID");
  const auto getWindowSurface =
      sdlFunction<decltype(&SDL_GetWindowSurface)>("SDL_GetWindowSurface");
  const SDL_Surface* surface = getWindowSurface(getWindowFromId(1));
  EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGB888);
  auto pixel = [&](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  };
  std::vector<std::string> rows;
  constexpr int kEdge = RefusalBox::kMarginPixels;
  if (pixel(kEdge, kEdge) != RefusalBox::kBackground) return rows;
  constexpr int kText = kEdge + RefusalBox::kPaddingPixels;
  for (int y = kText; y + kGlyphHeightPixels <= surface->h; y += RefusalBox::kRowPixels) {
    std::string row;
    for (int x = kText; x + kGlyphWidthPixels <= surface->w; x += kGlyphWidthPixels) {
      Glyph glyph{};
      bool inBox = true;
      for (int dy = 0; dy < kGlyphHeightPixels; ++dy) {
        for (int dx = 0; dx < kGlyphWidthPixels; ++dx) {
          const std::uint32_t p = pixel(x + dx, y + dy);
          if (p == RefusalBox::kText) glyph[dy] |= 0x80 >> dx;
          inBox = inBox && (p == RefusalBox::kText || p == RefusalBox::kBackground);
        }
      }
      if (!inBox) break;
      int code = 32;
      while (code < 256 && kPcFont[code] != glyph) ++code;
      row += code < 256 ? cp437ToUtf8(std::string(1, static_cast<char>(code))) : "\uFFFD";
    }
    row.erase(row.find_last_not_of(' ') + 1);
    if (row.empty()) break;
    rows.push_back(row);
  }
  return rows;
}

class WindowDropTest : public testing::Test {
 protected:
  void SetUp() override {
    // No desktop: nothing is shown but in the window itself.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    host_ = openWindowHost({}, error);
    if (!host_) GTEST_SKIP() << error;
    pushEvent_ = sdlFunction<decltype(&SDL_PushEvent)>("SDL_PushEvent");
    strdup_ = sdlFunction<decltype(&SDL_strdup)>("SDL_strdup");
    ASSERT_NE(pushEvent_, nullptr);
    ASSERT_NE(strdup_, nullptr);
    // Wide enough for a line of a refusal in both its languages.
    const auto setWindowSize = sdlFunction<decltype(&SDL_SetWindowSize)>("SDL_SetWindowSize");
    const auto getWindowFromId = sdlFunction<decltype(&SDL_GetWindowFromID)>("SDL_GetWindowFromID");
    setWindowSize(getWindowFromId(1), 960, 720);
    host_->present(Screen());
    host_->wait(host_->now(), true, input_);
  }

  // As SDL's video driver reports a drop: the path in memory of SDL's, which the host frees.
  void pushDrop(Uint32 type, const char* text) {
    SDL_Event event{};
    event.type = type;
    event.drop.file = strdup_(text);
    ASSERT_EQ(pushEvent_(&event), 1);
  }
  void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    ASSERT_EQ(pushEvent_(&event), 1);
  }
  void pushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    ASSERT_EQ(pushEvent_(&event), 1);
  }
  void pushClick() {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    ASSERT_EQ(pushEvent_(&event), 1);
  }
  void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    ASSERT_EQ(pushEvent_(&event), 1);
  }
  // Waits for a key, a second at most.
  void waitForKey() { host_->wait(host_->now() + 1'000'000'000, true, input_); }
  void setHandler(bool taken) {
    host_->setFileDropHandler([this, taken](const std::string& path) {
      handed_.push_back(path);
      return taken ? std::vector<std::string>{} : std::vector<std::string>{"refused"};
    });
  }

  std::unique_ptr<SdlWindowHost> host_;
  KeyRecorder input_;
  std::vector<std::string> handed_;
  decltype(&SDL_PushEvent) pushEvent_ = nullptr;
  decltype(&SDL_strdup) strdup_ = nullptr;
};

// The window host as the game sees it, pushing the next scripted event into SDL's queue at
// each wait, so that an event comes while the game waits where the test wants it.
class ScriptedWindow : public Host {
 public:
  ScriptedWindow(SdlWindowHost& window, std::function<void(int wait)> atWait)
      : window_(window), atWait_(std::move(atWait)) {}

  const Screen& lastPresented() const { return screen_; }

  Nanos now() override { return window_.now(); }
  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override {
    if (wakeOnKey) atWait_(keyWaits_++);
    window_.wait(deadline, wakeOnKey, input);
  }
  void present(const Screen& screen) override {
    screen_ = screen;
    window_.present(screen);
  }
  void toneStarted(const Tone& tone) override { window_.toneStarted(tone); }
  void toneStopped(Nanos at) override { window_.toneStopped(at); }
  void programEnded(ProgramEnd how, std::string_view message) override {
    window_.programEnded(how, message);
  }

 private:
  SdlWindowHost& window_;
  std::function<void(int)> atWait_;
  Screen screen_{};
  int keyWaits_ = 0;
};

// A word file written for the test, in a folder of its own removed with it.
class WordFileOnDisk {
 public:
  WordFileOnDisk(const char* name, std::string_view text) : path_((folder_ / name).string()) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  const std::string& path() const { return path_; }

 private:
  const TempFolder folder_{"word-file"};
  std::string path_;
};

// What the app gives the window: the dropped file read and offered to the run's lists.
PcHost::FileDropHandler offeringTo(GameDataSlot& slot) {
  return [&slot](const std::string& path) { return offerWordFileAt(slot, path); };
}

std::vector<std::string> menuItems(const Screen& screen) {
  std::vector<std::string> items;
  for (int row = 9; row <= 16; ++row) {
    std::string item = rowText(screen, row);
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

TEST_F(WindowDropTest, AFileDroppedWhileTheGameWaitsPlaysAtOnce) {
  const WordFileOnDisk days("jours.txt", "# les jours\nlundi\nmardi\n# les mois\njanvier\n");
  GameDataSlot slot(builtInGameData());
  host_->setFileDropHandler(offeringTo(slot));
  // At the menu (the game's tests drop files on every other screen too); then the new menu,
  // once up, is closed.
  ScriptedWindow window(*host_, [&](int wait) {
    if (wait == 0) pushDrop(SDL_DROPFILE, days.path().c_str());
    if (wait == 1) pushQuit();
  });
  EXPECT_THROW(runZiboZabo(window, slot), HostClosed);
  EXPECT_EQ(menuItems(window.lastPresented()),
            (std::vector<std::string>{"1 = les jours", "2 = les mois"}));
  EXPECT_NE(rowText(window.lastPresented(), 20).find("VOTRE CHOIX (0 à 9)"), std::string::npos);
}

// The box says what the page's says, its words, its first lines and their count, over the
// picture; the game goes on beneath it and takes the next key.
TEST_F(WindowDropTest, AFileRefusedIsSaidOverThePictureAndTheGameGoesOnAsItWas) {
  const WordFileOnDisk birds("oiseaux.txt", "# les oiseaux\nmerle\nchat-huant\n");
  GameDataSlot slot(builtInGameData());
  host_->setFileDropHandler(offeringTo(slot));
  std::vector<std::string> shown;
  ScriptedWindow window(*host_, [&](int wait) {
    if (wait == 0) {
      pushDrop(SDL_DROPFILE, birds.path().c_str());
      pushText("9");  // the key after the drop still reaches the game: the rules come
    }
    if (wait == 1) {
      shown = boxRows();
      pushQuit();
    }
  });
  testing::internal::CaptureStderr();
  EXPECT_THROW(runZiboZabo(window, slot), HostClosed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "oiseaux.txt : refusé, 1 faute / refused, 1 fault",
                       "  ligne 3 : « chat-huant » : le trait d'union n'est pas une lettre du "
                       "jeu ; écrivez un blanc à sa place",
                       "  line 3: \"chat-huant\": the hyphen is not a letter of the game; "
                       "write a blank in its place"}));
  EXPECT_EQ(slot.current().categories.size(), 8u);
  EXPECT_NE(rowText(window.lastPresented(), 1).find("REGLES DU JEU"), std::string::npos)
      << rowText(window.lastPresented(), 1);
}

// Past the faults the page shows, the count of the rest, as the page says it.
TEST_F(WindowDropTest, ARefusalShowsTheFirstFaultsAndHowManyMore) {
  std::string text = "# les nombres\n";
  for (char letter = 'a'; letter < 'a' + 25; ++letter) text += std::string("mot-") + letter + "\n";
  const WordFileOnDisk numbers("nombres.txt", text);
  GameDataSlot slot(builtInGameData());
  host_->setFileDropHandler(offeringTo(slot));
  pushDrop(SDL_DROPFILE, numbers.path().c_str());
  pushText("a");
  waitForKey();
  const std::vector<std::string> rows = boxRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "nombres.txt : refusé, 25 fautes / refused, 25 faults");
  EXPECT_EQ(rows.back(), "  et 5 autres fautes / and 5 more faults") << rows.size();
}

// Esc, Enter or a click closes the box and goes no further, nor does the closing key held down;
// the picture is whole again, and the next key reaches the game.
TEST_F(WindowDropTest, EscEnterOrAClickClosesTheRefusalAndNothingElse) {
  setHandler(false);
  const auto held = [&](SDL_Keycode key) {
    pushKey(key);
    pushKey(key, true);
    pushKey(key, true);
  };
  const std::vector<std::function<void()>> closers = {
      [&] { held(SDLK_ESCAPE); }, [&] { held(SDLK_RETURN); }, [&] { held(SDLK_KP_ENTER); },
      [&] { pushClick(); }};
  for (std::size_t k = 0; k < closers.size(); ++k) {
    SCOPED_TRACE(k);
    input_.keys.clear();
    pushDrop(SDL_DROPFILE, "/tmp/mots.txt");
    pushText("a");
    waitForKey();
    ASSERT_EQ(boxRows(), std::vector<std::string>{"refused"});
    closers[k]();
    pushText("b");
    waitForKey();
    EXPECT_TRUE(boxRows().empty());
    ASSERT_EQ(input_.keys.size(), 2u);
    EXPECT_EQ(input_.keys[1].code, 'b');
  }
}

// The box holds nothing up: a request to end, or the window closed, ends the run as ever.
TEST_F(WindowDropTest, EveryWayOutEndsTheRunWhileTheRefusalShows) {
  setHandler(false);
  struct Case {
    std::function<void()> leave;
    int signal;
  };
  const std::vector<Case> cases = {{[&] { pushQuit(); }, 0},
                                   {[] { kill(getpid(), SIGTERM); }, SIGTERM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    pushDrop(SDL_DROPFILE, "/tmp/mots.txt");
    pushText("a");
    waitForKey();
    ASSERT_FALSE(boxRows().empty());
    c.leave();
    int closedBy = -1;
    try {
      host_->wait(host_->now() + 30'000'000'000, true, input_);
    } catch (const HostClosed& closed) {
      closedBy = closed.signal;
    }
    EXPECT_EQ(closedBy, c.signal);
  }
}

// A FIFO nobody writes to is refused as soon as it is dropped, where reading it would hold the
// game, its keys and its closing until someone wrote: the menu takes the key after it (one it
// refuses, so that it asks again) and waits on as it was.
TEST_F(WindowDropTest, AFifoDroppedIsRefusedAtOnce) {
  const TempFolder folder("zz-drop");
  const std::string fifo = (folder / "mots.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  GameDataSlot slot(builtInGameData());
  host_->setFileDropHandler(offeringTo(slot));
  int keyWaits = 0;
  std::vector<std::string> shown;
  ScriptedWindow window(*host_, [&](int wait) {
    keyWaits = wait + 1;
    if (wait == 0) {
      pushDrop(SDL_DROPFILE, fifo.c_str());
      pushText("a");
    }
    if (wait == 1) {
      shown = boxRows();
      pushQuit();
    }
  });
  EXPECT_THROW(runZiboZabo(window, slot), HostClosed);
  EXPECT_EQ(shown, std::vector<std::string>{"mots.fifo : ce n'est pas un fichier ordinaire / not a "
                                            "regular file"});
  EXPECT_EQ(keyWaits, 2);
  EXPECT_FALSE(slot.offered());
  EXPECT_EQ(menuItems(window.lastPresented()).size(), 8u);  // the built-in lists, still
  EXPECT_NE(rowText(window.lastPresented(), 20).find("VOTRE CHOIX (0 à 9)"), std::string::npos);
}

// Text dragged onto the window is no file, and a window nobody asked to take files ignores them.
TEST_F(WindowDropTest, DroppedTextAndUnhandledFilesChangeNothing) {
  pushDrop(SDL_DROPFILE, "/tmp/mots.txt");
  pushText("a");
  EXPECT_NO_THROW(waitForKey());

  setHandler(true);
  pushDrop(SDL_DROPTEXT, "lundi mardi");
  pushText("b");
  EXPECT_NO_THROW(waitForKey());
  EXPECT_TRUE(handed_.empty());
  EXPECT_EQ(input_.keys.size(), 2u);
}

}  // namespace
}  // namespace zz
