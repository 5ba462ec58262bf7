// The window draws a frame only where the screen shows something new, and sends the display
// only the part that changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadedSdl.h"
#include "hosts/sdl/SdlWindowHost.h"
#include "support/KeyRecorder.h"

namespace zz {
namespace {

// Counts the frames the host sends to the display, and keeps the rectangles of the last,
// through the SDL table it shares with the test.
int gPresents = 0;
std::vector<SDL_Rect> gSent;
decltype(&SDL_UpdateWindowSurfaceRects) gRealUpdateRects = nullptr;
int countedUpdateRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  ++gPresents;
  gSent.assign(rects, rects + count);
  return gRealUpdateRects(window, rects, count);
}

// The size of the window the host opened, from the SDL it loaded.
void windowSize(int& width, int& height) {
  const auto getWindowFromId = sdlFunction<decltype(&SDL_GetWindowFromID)>("SDL_GetWindowFromID");
  const auto getWindowSize = sdlFunction<decltype(&SDL_GetWindowSize)>("SDL_GetWindowSize");
  ASSERT_NE(getWindowFromId, nullptr);
  ASSERT_NE(getWindowSize, nullptr);
  getWindowSize(getWindowFromId(1), &width, &height);
}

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
    auto host = openWindowHost({.steadyBlink = c.steady}, error);
    if (!host) GTEST_SKIP() << error;
    const auto loaded = SdlVideoFunctions::load(SdlLibrary::kFileName);  // the host's own table
    ASSERT_TRUE(loaded) << loaded.failure();
    const auto& sdl = *loaded;
    gRealUpdateRects = sdl->updateWindowSurfaceRects;
    sdl->updateWindowSurfaceRects = countedUpdateRects;
    int windowWidth = 0;
    int windowHeight = 0;
    windowSize(windowWidth, windowHeight);
    KeyRecorder keys;
    host->present(c.screen);
    host->wait(host->now(), true, keys);  // the window's first events (shown, exposed) redraw
    gPresents = 0;
    host->present(c.screen);
    host->wait(host->now() + 400'000'000, true, keys);
    EXPECT_EQ(gPresents, 0) << "frames drawn with nothing new to show";
    Screen changed = c.screen;
    changed.put(25, 40, {.code = '*', .attribute = {.foreground = 14}});
    host->present(changed);
    sdl->updateWindowSurfaceRects = gRealUpdateRects;
    EXPECT_EQ(gPresents, 1);
    // Only the changed cell's part of the window: the last 40th across, the last 25th down.
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].x, windowWidth * 39 / 40);
    EXPECT_EQ(gSent[0].w, windowWidth / 40);
    EXPECT_NEAR(gSent[0].y, windowHeight * 24 / 25, 1);
    EXPECT_EQ(gSent[0].y + gSent[0].h, windowHeight);
  }
}

}  // namespace
}  // namespace zz
