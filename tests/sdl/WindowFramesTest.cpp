// The window draws a frame only where the screen shows something new.
#include <gtest/gtest.h>

#include <string>

#include "hosts/sdl/SdlWindowHost.h"

namespace zz {
namespace {

// Counts the frames the host presents, through the SDL table it shares with the test.
int gPresents = 0;
decltype(&SDL_RenderPresent) gRealPresent = nullptr;
void countedPresent(SDL_Renderer* renderer) {
  ++gPresents;
  gRealPresent(renderer);
}

struct NoKeys : KeyInput {
  bool keyTyped(KeyStroke) override { return true; }
  void breakPressed() override {}
};

TEST(WindowFramesTest, NothingChangedDrawsNoFrame) {
  Screen still;
  still.put(5, 10, {.code = 'Z', .attribute = {.foreground = 12, .background = 6}});
  Screen blinking = still;
  blinking.put(10, 4, {.code = 'B', .attribute = {.foreground = 5, .blink = true}});
  struct Case {
    const char* name;
    bool steady;
    Screen screen;
  };
  for (const Case& c :
       {Case{"nothing blinks", false, still}, Case{"--steady, a blinking cell", true, blinking}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto host = SdlWindowHost::open({.steadyBlink = c.steady}, error);
    if (!host) GTEST_SKIP() << error;
    const auto sdl = SdlLibrary::load(SdlLibrary::kFileName, error);  // the host's own table
    ASSERT_TRUE(sdl) << error;
    gRealPresent = sdl->renderPresent;
    sdl->renderPresent = countedPresent;
    NoKeys keys;
    host->present(c.screen);
    host->wait(host->now(), true, keys);  // the window's first events (shown, exposed) redraw
    gPresents = 0;
    host->present(c.screen);
    host->wait(host->now() + 400'000'000, true, keys);
    EXPECT_EQ(gPresents, 0) << "frames drawn with nothing new to show";
    Screen changed = c.screen;
    changed.put(25, 40, {.code = '*', .attribute = {.foreground = 14}});
    host->present(changed);
    EXPECT_EQ(gPresents, 1);
    sdl->renderPresent = gRealPresent;
  }
}

}  // namespace
}  // namespace zz
