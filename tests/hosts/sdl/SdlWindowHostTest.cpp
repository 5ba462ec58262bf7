#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "LoadedSdl.h"
#include "hosts/pixels/PcFont.h"
#include "hosts/pixels/ScreenPixels.h"
#include "hosts/sdl/RefusalBox.h"
#include "hosts/sdl/SdlWindowHost.h"
#include "hosts/sdl/WindowGeometry.h"
#include "support/KeyRecorder.h"

namespace zz {
namespace {

class SdlWindowHostTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host_ = openWindowHost({}, error);
    if (!host_) GTEST_SKIP() << error;
    pushEvent_ = sdlFunction<decltype(&SDL_PushEvent)>("SDL_PushEvent");
    ASSERT_NE(pushEvent_, nullptr);
  }

  void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    ASSERT_EQ(pushEvent_(&event), 1);
  }
  void pushKey(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(pushEvent_(&event), 1);
  }
  void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    ASSERT_EQ(pushEvent_(&event), 1);
  }

  std::unique_ptr<SdlWindowHost> host_;
  decltype(&SDL_PushEvent) pushEvent_ = nullptr;
};

// The window's pixel at (x, y), as 0xRRGGBB: from its renderer where it draws with one, else
// from its surface.
std::uint32_t windowPixel(int x, int y) {
  const auto getWindowFromId = sdlFunction<decltype(&SDL_GetWindowFromID)>("SDL_GetWindowFromID");
  const auto getRenderer = sdlFunction<decltype(&SDL_GetRenderer)>("SDL_GetRenderer");
  SDL_Window* window = getWindowFromId(1);
  if (SDL_Renderer* renderer = getRenderer(window)) {
    const auto readPixels = sdlFunction<decltype(&SDL_RenderReadPixels)>("SDL_RenderReadPixels");
    const SDL_Rect rect{x, y, 1, 1};
    std::uint32_t pixel = 0;
    readPixels(renderer, &rect, SDL_PIXELFORMAT_RGB888, &pixel, sizeof pixel);
    return pixel & 0xFFFFFF;
  }
  const auto getWindowSurface =
      sdlFunction<decltype(&SDL_GetWindowSurface)>("SDL_GetWindowSurface");
  const SDL_Surface* surface = getWindowSurface(window);
  EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGB888);
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

TEST_F(SdlWindowHostTest, WaitDeliversKeysThenTheClosedWindowEndsTheRun) {
  host_->present(Screen());
  KeyRecorder input;
  pushText("\xC3\xA9");
  host_->wait(kNever, true, input);
  ASSERT_EQ(input.keys.size(), 1u);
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

// A French keyboard's "& 1" key as SDL gives it: the press, with the digit's key code on every
// layout, then its text "&"; the game gets 1 alone, as from the PC's keyboard with Caps Lock on.
// With Shift held, the text ("1") is typed as it comes.
TEST_F(SdlWindowHostTest, TheDigitRowTypesDigitsOnAFrenchKeyboard) {
  host_->present(Screen());
  KeyRecorder input;
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.scancode = SDL_SCANCODE_1;
  press.key.keysym.sym = SDLK_1;
  ASSERT_EQ(pushEvent_(&press), 1);
  pushText("&");
  pushText("&");  // no key press before it: typed as it comes
  while (input.keys.size() < 2) host_->wait(kNever, true, input);
  host_->wait(host_->now(), false, input);  // anything left in the queue
  ASSERT_EQ(input.keys.size(), 2u);
  EXPECT_EQ(input.keys[0].code, '1');
  EXPECT_EQ(input.keys[1].code, '&');
}

// The two ways the window draws: on its own surface, and with a renderer where the video driver
// gives it no surface (as if so, through the SDL table the host shares with the test).
enum class Drawing { Surface, Renderer };
SDL_Surface* noSurface(SDL_Window*) {
  return nullptr;
}

class WindowPictureTest : public testing::TestWithParam<Drawing> {
 protected:
  void SetUp() override {
    auto loaded = SdlVideoFunctions::load(SdlLibrary::kFileName);
    if (!loaded) GTEST_SKIP() << loaded.failure();
    sdl_ = std::move(*loaded);
    std::string error;
    realGetWindowSurface_ = sdl_->getWindowSurface;
    if (GetParam() == Drawing::Renderer) sdl_->getWindowSurface = noSurface;
    host_ = openWindowHost({}, error);
    if (!host_) GTEST_SKIP() << error;
    const auto getWindowFromId = sdlFunction<decltype(&SDL_GetWindowFromID)>("SDL_GetWindowFromID");
    window_ = getWindowFromId(1);
    const auto getRenderer = sdlFunction<decltype(&SDL_GetRenderer)>("SDL_GetRenderer");
    ASSERT_EQ(getRenderer(window_) != nullptr, GetParam() == Drawing::Renderer);
  }
  void TearDown() override {
    host_.reset();
    if (sdl_) sdl_->getWindowSurface = realGetWindowSurface_;
  }

  std::shared_ptr<SdlVideoFunctions> sdl_;
  decltype(&SDL_GetWindowSurface) realGetWindowSurface_ = nullptr;
  std::unique_ptr<SdlWindowHost> host_;
  SDL_Window* window_ = nullptr;
};

// Blue with a red last cell.
Screen blueWithRedCorner() {
  Screen screen;
  screen.fill({.foreground = 7, .background = 1});
  screen.put(Screen::kRows, Screen::kColumns, {.code = ' ', .attribute = {.background = 4}});
  return screen;
}

TEST_P(WindowPictureTest, PictureFillsTheWindowAtAWholeScaleInPcColours) {
  const auto getWindowSize = sdlFunction<decltype(&SDL_GetWindowSize)>("SDL_GetWindowSize");
  int width = 0;
  int height = 0;
  getWindowSize(window_, &width, &height);
  ASSERT_EQ(width % kShownWidth, 0);
  ASSERT_EQ(width * 3, height * 4);

  host_->present(blueWithRedCorner());
  EXPECT_EQ(windowPixel(0, 0), pcColorPixel(1));
  EXPECT_EQ(windowPixel(width / 2, height / 2), pcColorPixel(1));
  EXPECT_EQ(windowPixel(width - 1, height - 1), pcColorPixel(4));
  // The last cell's top: 192 of 200 rows down.
  EXPECT_EQ(windowPixel(width - 1, height * 192 / 200 - 1), pcColorPixel(1));
  EXPECT_EQ(windowPixel(width - 1, height * 192 / 200 + 1), pcColorPixel(4));

  // A cell changed alone, the rest as it was.
  Screen changed = blueWithRedCorner();
  changed.put(1, 1, {.code = ' ', .attribute = {.background = 2}});
  host_->present(changed);
  EXPECT_EQ(windowPixel(0, 0), pcColorPixel(2));
  EXPECT_EQ(windowPixel(width / Screen::kColumns, 0), pcColorPixel(1));
  EXPECT_EQ(windowPixel(width - 1, height - 1), pcColorPixel(4));
}

TEST_P(WindowPictureTest, AResizedWindowShowsThePictureAnewCentredOnBlack) {
  host_->present(blueWithRedCorner());
  const auto setWindowSize = sdlFunction<decltype(&SDL_SetWindowSize)>("SDL_SetWindowSize");
  setWindowSize(window_, 800, 500);
  KeyRecorder input;
  host_->wait(host_->now(), true, input);  // the resize's events
  // Twice 320x240 is what fits: 640x480, with 80 columns of black each side, 10 rows above and
  // below.
  struct Point {
    int x;
    int y;
    std::uint32_t colour;
  };
  for (const Point p :
       {Point{79, 250, 0}, Point{80, 250, pcColorPixel(1)}, Point{719, 250, pcColorPixel(1)},
        Point{720, 250, 0}, Point{400, 9, 0}, Point{400, 10, pcColorPixel(1)},
        Point{719, 489, pcColorPixel(4)}, Point{719, 490, 0}}) {
    EXPECT_EQ(windowPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

// A refused file's box over the picture at the window's own pixels, whichever way the window
// draws; closed, the picture is whole again.
TEST_P(WindowPictureTest, ARefusalIsDrawnOverThePictureUntilClosed) {
  host_->setFileDropHandler([](const std::string&) { return std::vector<std::string>{"A"}; });
  host_->present(blueWithRedCorner());
  const auto pushEvent = sdlFunction<decltype(&SDL_PushEvent)>("SDL_PushEvent");
  const auto strdup = sdlFunction<decltype(&SDL_strdup)>("SDL_strdup");
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = strdup("/tmp/mots.txt");
  ASSERT_EQ(pushEvent(&drop), 1);
  KeyRecorder input;
  host_->wait(host_->now(), true, input);
  const int margin = RefusalBox::kMarginPixels;
  const int text = margin + RefusalBox::kPaddingPixels;
  EXPECT_EQ(windowPixel(margin - 1, margin - 1), pcColorPixel(1));
  EXPECT_EQ(windowPixel(margin, margin), RefusalBox::kBackground);
  // The A, one window pixel a font pixel.
  for (int row = 0; row < kGlyphHeightPixels; ++row) {
    for (int column = 0; column < kGlyphWidthPixels; ++column) {
      const bool set = (kPcFont['A'][row] & (0x80 >> column)) != 0;
      EXPECT_EQ(windowPixel(text + column, text + row),
                set ? RefusalBox::kText : RefusalBox::kBackground);
    }
  }
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(pushEvent(&escape), 1);
  host_->wait(host_->now(), true, input);
  EXPECT_EQ(windowPixel(margin, margin), pcColorPixel(1));
  EXPECT_EQ(windowPixel(text + 4, text + 4), pcColorPixel(1));
  EXPECT_TRUE(input.keys.empty());
}

INSTANTIATE_TEST_SUITE_P(Drawings, WindowPictureTest,
                         testing::Values(Drawing::Surface, Drawing::Renderer),
                         [](const testing::TestParamInfo<Drawing>& info) {
                           return info.param == Drawing::Surface ? "Surface" : "Renderer";
                         });

class SilentOutput : public ToneOutput {
 public:
  void toneStarted(const Tone&) override {}
  void toneStopped(Nanos) override {}
  SoundState soundState() const override { return state; }

  SoundState state = SoundState::On;
};

TEST_F(SdlWindowHostTest, TitleSaysWhereTheSoundIsNotHeard) {
  const auto getWindowFromId = sdlFunction<decltype(&SDL_GetWindowFromID)>("SDL_GetWindowFromID");
  const auto getWindowTitle = sdlFunction<decltype(&SDL_GetWindowTitle)>("SDL_GetWindowTitle");
  SilentOutput output;
  host_->setToneOutput(&output);
  host_->present(Screen());
  EXPECT_STREQ(getWindowTitle(getWindowFromId(1)), "ZIBO-ZABO");
  output.state = SoundState::Unknown;  // not tried yet: nothing to tell
  host_->present(Screen());
  EXPECT_STREQ(getWindowTitle(getWindowFromId(1)), "ZIBO-ZABO");
  output.state = SoundState::Muted;
  host_->present(Screen());
  EXPECT_STREQ(getWindowTitle(getWindowFromId(1)), "ZIBO-ZABO \u2014 son coup\u00e9");
  output.state = SoundState::NoDevice;
  host_->present(Screen());
  EXPECT_STREQ(getWindowTitle(getWindowFromId(1)), "ZIBO-ZABO \u2014 pas de carte son");
}

}  // namespace
}  // namespace zz
