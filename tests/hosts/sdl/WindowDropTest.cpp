// A file dropped on the window: handed to whoever runs the program, and either new lists, which
// end the wait so the program starts again on them, or a refusal the window shows while the
// game goes on as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LoadedSdl.h"
#include "app/WordFilePath.h"
#include "data/GameData.h"
#include "game/Program.h"
#include "hosts/pc/ScreenText.h"
#include "hosts/sdl/SdlWindowHost.h"
#include "support/FileContents.h"
#include "support/KeyRecorder.h"
#include "support/TempFolder.h"

namespace zz {
namespace {

class WindowDropTest : public testing::Test {
 protected:
  void SetUp() override {
    // No desktop to show a message box on: the refusal goes to stderr, where the test reads it.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    host_ = openWindowHost({}, error);
    if (!host_) GTEST_SKIP() << error;
    pushEvent_ = sdlFunction<decltype(&SDL_PushEvent)>("SDL_PushEvent");
    strdup_ = sdlFunction<decltype(&SDL_strdup)>("SDL_strdup");
    ASSERT_NE(pushEvent_, nullptr);
    ASSERT_NE(strdup_, nullptr);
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

TEST_F(WindowDropTest, AFileRefusedIsSaidAndTheGameGoesOnAsItWas) {
  const WordFileOnDisk birds("oiseaux.txt", "# les oiseaux\nmerle\nchat-huant\n");
  GameDataSlot slot(builtInGameData());
  host_->setFileDropHandler(offeringTo(slot));
  ScriptedWindow window(*host_, [&](int wait) {
    if (wait == 0) {
      pushDrop(SDL_DROPFILE, birds.path().c_str());
      pushText("9");  // the key after the drop still reaches the game: the rules come
    }
    if (wait == 1) pushQuit();
  });
  testing::internal::CaptureStderr();
  EXPECT_THROW(runZiboZabo(window, slot), HostClosed);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "zibozabo: oiseaux.txt : refusé, 1 faute / refused, 1 fault\n"
            "  ligne 3 : « chat-huant » : le trait d'union n'est pas une lettre du jeu ; écrivez "
            "un blanc à sa place\n"
            "  line 3: \"chat-huant\": the hyphen is not a letter of the game; write a blank in "
            "its place\n");
  EXPECT_EQ(slot.current().categories.size(), 8u);
  EXPECT_NE(rowText(window.lastPresented(), 1).find("REGLES DU JEU"), std::string::npos)
      << rowText(window.lastPresented(), 1);
}

// A FIFO nobody writes to is refused as soon as it is dropped, where reading it would hold the
// game, its keys and its closing until someone wrote: the menu takes the key after it (one it
// refuses, so that it asks again) and waits on as it was.
TEST_F(WindowDropTest, AFifoDroppedIsRefusedAtOnce) {
  const std::string fifo = testing::TempDir() + "mots.fifo";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  GameDataSlot slot(builtInGameData());
  host_->setFileDropHandler(offeringTo(slot));
  int keyWaits = 0;
  ScriptedWindow window(*host_, [&](int wait) {
    keyWaits = wait + 1;
    if (wait == 0) {
      pushDrop(SDL_DROPFILE, fifo.c_str());
      pushText("a");
    }
    if (wait == 1) pushQuit();
  });
  testing::internal::CaptureStderr();
  EXPECT_THROW(runZiboZabo(window, slot), HostClosed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zibozabo: mots.fifo : ce n'est pas un fichier ordinaire / not a regular file\n");
  EXPECT_EQ(keyWaits, 2);
  EXPECT_FALSE(slot.offered());
  EXPECT_EQ(menuItems(window.lastPresented()).size(), 8u);  // the built-in lists, still
  EXPECT_NE(rowText(window.lastPresented(), 20).find("VOTRE CHOIX (0 à 9)"), std::string::npos);
  std::remove(fifo.c_str());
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
