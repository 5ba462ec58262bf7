/*
 * Pushes made-up SDL events at a real window host and checks what its wait hands on: text as a
 * key, Ctrl+Pause as a break, a quit as HostClosed. The fixture opens the host first, then loads
 * the same SDL library, so both share one event queue. Each event is pushed before the wait that
 * must take it, since those waits are given kNever and nothing else here would end them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hosts/sdl/SdlWindowHost.h"

namespace zz {
namespace {

class RecordingInput : public KeyInput {
 public:
  bool keyTyped(KeyStroke key) override {
    keys.push_back(key);
    return true;
  }
  void breakPressed() override { ++breaks; }

  std::vector<KeyStroke> keys;
  int breaks = 0;
};

class SdlWindowHostTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host_ = SdlWindowHost::open({}, error);
    if (!host_) GTEST_SKIP() << error;
    // The same library, already loaded: its events go to the host's queue.
    sdl_ = SdlLibrary::load(SdlLibrary::kFileName, error);
    ASSERT_NE(sdl_, nullptr) << error;
  }

  void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is left alone, so text cut to fit still ends in a
    // null.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    ASSERT_EQ(sdl_->pushEvent(&event), 1);
  }
  void pushKey(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(sdl_->pushEvent(&event), 1);
  }
  void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    ASSERT_EQ(sdl_->pushEvent(&event), 1);
  }

  std::unique_ptr<SdlWindowHost> host_;
  std::unique_ptr<SdlLibrary> sdl_;
};

TEST_F(SdlWindowHostTest, WaitDeliversKeysThenTheClosedWindowEndsTheRun) {
  host_->present(Screen());
  RecordingInput input;
  pushText("\xC3\xA9");
  host_->wait(kNever, true, input);
  ASSERT_EQ(input.keys.size(), 1u);
  // The two UTF-8 bytes C3 A9 (é) make one key, 130 in code page 437.
  EXPECT_EQ(input.keys[0].code, 130);

  pushKey(SDLK_PAUSE, KMOD_LCTRL);
  host_->wait(kNever, false, input);  // a break ends even a wait for no key
  EXPECT_EQ(input.breaks, 1);

  pushQuit();
  try {
    host_->wait(kNever, true, input);
    FAIL() << "the wait went on after the window closed";
  } catch (const HostClosed& closed) {
    EXPECT_EQ(closed.signal, 0);
  }
}

}  // namespace
}  // namespace zz
