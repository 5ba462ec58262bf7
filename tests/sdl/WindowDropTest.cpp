// A file dropped on the window: handed to whoever runs the program, and either new lists, which
// end the wait so the program starts again on them, or a refusal the window shows while the
// game goes on as it was.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/sdl/SdlWindowHost.h"

namespace zz {
namespace {

template <typename Function>
Function sdlFunction(const char* name) {
  void* handle = dlopen(SdlLibrary::kFileName, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  auto function = reinterpret_cast<Function>(dlsym(handle, name));
  dlclose(handle);  // the host's own handle keeps it loaded
  return function;
}

class KeptKeys : public KeyInput {
 public:
  bool keyTyped(KeyStroke key) override {
    keys.push_back(key);
    return true;
  }
  void breakPressed() override {}

  std::vector<KeyStroke> keys;
};

class WindowDropTest : public testing::Test {
 protected:
  void SetUp() override {
    // No desktop to show a message box on: the refusal goes to stderr, where the test reads it.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    host_ = SdlWindowHost::open({}, error);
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
  void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    ASSERT_EQ(pushEvent_(&event), 1);
  }
  // Waits for a key, a second at most.
  void waitForKey() { host_->wait(host_->now() + 1'000'000'000, true, input_); }

  std::unique_ptr<SdlWindowHost> host_;
  KeptKeys input_;
  std::vector<std::string> handed_;
  decltype(&SDL_PushEvent) pushEvent_ = nullptr;
  decltype(&SDL_strdup) strdup_ = nullptr;
};

TEST_F(WindowDropTest, AFileTakenEndsTheWaitWithNewLists) {
  host_->setFileDropHandler([this](const std::string& path, std::string&) {
    handed_.push_back(path);
    return true;
  });
  pushDrop(SDL_DROPFILE, "/tmp/les mots de la semaine.txt");
  EXPECT_THROW(waitForKey(), ListsOffered);
  EXPECT_EQ(handed_, std::vector<std::string>{"/tmp/les mots de la semaine.txt"});
  // The offer is over: the next wait is the new day's, and takes keys again.
  pushText("1");
  waitForKey();
  EXPECT_EQ(input_.keys.size(), 1u);
}

TEST_F(WindowDropTest, AFileRefusedIsSaidAndTheGameGoesOn) {
  host_->setFileDropHandler([this](const std::string& path, std::string& refusal) {
    handed_.push_back(path);
    refusal =
        "oiseaux.txt : refusé, 1 faute / refused, 1 fault\n"
        "  ligne 2 : « chat-huant » : le trait d'union n'est pas une lettre du jeu\n"
        "  line 2: \"chat-huant\": the hyphen is not a letter of the game\n";
    return false;
  });
  pushDrop(SDL_DROPFILE, "/tmp/oiseaux.txt");
  pushText("a");
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(waitForKey());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(handed_, std::vector<std::string>{"/tmp/oiseaux.txt"});
  EXPECT_NE(said.find("oiseaux.txt : refusé, 1 faute / refused, 1 fault\n"), std::string::npos)
      << said;
  EXPECT_NE(said.find("  line 2: \"chat-huant\""), std::string::npos) << said;
  EXPECT_EQ(input_.keys.size(), 1u);  // the key typed after the drop still reached the game
}

// Text dragged onto the window is no file, and a window nobody asked to take files ignores them.
TEST_F(WindowDropTest, DroppedTextAndUnhandledFilesChangeNothing) {
  pushDrop(SDL_DROPFILE, "/tmp/mots.txt");
  pushText("a");
  EXPECT_NO_THROW(waitForKey());

  host_->setFileDropHandler([this](const std::string& path, std::string&) {
    handed_.push_back(path);
    return true;
  });
  pushDrop(SDL_DROPTEXT, "lundi mardi");
  pushText("b");
  EXPECT_NO_THROW(waitForKey());
  EXPECT_TRUE(handed_.empty());
  EXPECT_EQ(input_.keys.size(), 2u);
}

}  // namespace
}  // namespace zz
