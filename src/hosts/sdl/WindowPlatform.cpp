#include "hosts/sdl/WindowPlatform.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "console/Cp437.h"
#include "hosts/pixels/AppIcon.h"
#include "hosts/posix/QuietStderr.h"
#include "hosts/posix/SteadyClock.h"
#include "hosts/sdl/Screenshot.h"
#include "hosts/sdl/WindowGeometry.h"
#include "hosts/sdl/WindowKeys.h"
#include "hosts/sdl/WindowRendererDrawer.h"
#include "hosts/sdl/WindowSurfaceDrawer.h"

namespace zz {
namespace {

constexpr Nanos kNanosPerMilli = 1'000'000;
// Long enough to read where the picture went.
constexpr Nanos kPictureNoteNanos = 5'000'000'000;

// SDL's wait in whole milliseconds, rounded up so that it never wakes before `wake`.
int timeoutMillis(Nanos wake, Nanos now) {
  if (wake == kNever) return -1;
  const Nanos millis = (std::max<Nanos>(wake - now, 0) + kNanosPerMilli - 1) / kNanosPerMilli;
  return static_cast<int>(std::min<Nanos>(millis, std::numeric_limits<int>::max()));
}

// SDL falls back on drivers that show nothing when no display answers: a window there is one
// nobody sees, unless SDL_VIDEODRIVER asked for it (the tests do).
bool onDisplay(const char* driver) {
  const std::string_view name = driver != nullptr ? driver : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return true;
  return name != "offscreen" && name != "dummy" && !name.empty();
}

}  // namespace

Opened<std::unique_ptr<WindowPlatform>> WindowPlatform::open() {
  // Before SDL can start a thread; a request to end ends the process at once until the window
  // is up and its event loop takes them.
  auto signals = std::make_unique<WindowSignals>();
  auto loaded = SdlVideoFunctions::load(SdlLibrary::kFileName);
  if (!loaded) return OpenFailure{loaded.failure()};
  auto sdl = std::move(*loaded);
  // SDL would turn SIGINT and SIGTERM into a closed window; the requests to end are ours.
  sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Nearest neighbour: the PC's pixels stay sharp squares of colour, never blurred.
  sdl->setHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // The display's own surface for the window (shared memory on X11), not one that SDL emulates
  // with a texture and redraws whole through OpenGL at every frame.
  sdl->setHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The display's libraries complain on stderr where no display answers; SDL's error says it.
  const int started = [&] {
    const QuietStderr quiet;
    return sdl->initSubSystem(SDL_INIT_VIDEO);
  }();
  if (started != 0) return OpenFailure{std::string("no window: ") + sdl->getError()};
  std::unique_ptr<WindowPlatform> host(new WindowPlatform(std::move(signals), std::move(sdl)));
  if (!onDisplay(host->sdl_->getCurrentVideoDriver())) return OpenFailure{"no window: no display"};
  SdlVideoFunctions& video = *host->sdl_;
  SDL_DisplayMode desktop{};
  if (video.getDesktopDisplayMode(0, &desktop) != 0) desktop = {};
  const WindowSize size = firstWindowSize(desktop.w, desktop.h);
  host->window_ =
      video.createWindow("ZIBO-ZABO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // The window's own surface, changed where the picture changed; a renderer that redraws it all
  // only where the video driver gives no surface.
  if (host->window_ != nullptr) host->drawer_ = WindowSurfaceDrawer::create(video, host->window_);
  if (host->window_ != nullptr && !host->drawer_) {
    host->drawer_ = WindowRendererDrawer::create(video, host->window_);
  }
  if (!host->drawer_) return OpenFailure{std::string("no window: ") + video.getError()};
  video.setWindowMinimumSize(host->window_, kShownWidth, kShownHeight);
  host->setIcon();
  video.startTextInput();
  // A word file dropped on the window plays its lists.
  video.eventState(SDL_DROPFILE, SDL_ENABLE);
  // From here the event loop takes the requests to end.
  host->signals_->start([&video] {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    video.pushEvent(&wake);
  });
  return host;
}

WindowPlatform::WindowPlatform(std::unique_ptr<WindowSignals> signals,
                               std::shared_ptr<SdlVideoFunctions> sdl)
    : signals_(std::move(signals)), sdl_(std::move(sdl)) {}

WindowPlatform::~WindowPlatform() {
  signals_->stop();  // it pushes events: stopped while SDL is up
  drawer_.reset();   // before its window
  if (window_ != nullptr) sdl_->destroyWindow(window_);
  sdl_->quitSubSystem(SDL_INIT_VIDEO);
}

Nanos WindowPlatform::now() {
  return steadyClockNanos();
}

Nanos WindowPlatform::ownWakeNanos(Nanos now) const {
  return pictureNoteUntil_ > now ? pictureNoteUntil_ : kNever;  // the title's note goes away
}

void WindowPlatform::waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) {
  SDL_Event event{};
  // Everything that came, then no more waiting until the next round.
  for (int timeout = timeoutMillis(wake, now()); sdl_->waitEventTimeout(&event, timeout) != 0;
       timeout = 0) {
    if (!handle(event, events)) return;
  }
  // A request to end: whoever started the run finishes the sound, closes the window and dies
  // of it.
  if (const int signal = signals_->received()) events.push_back(PlatformEvent::closed(signal));
}

bool WindowPlatform::handle(const SDL_Event& event, std::vector<PlatformEvent>& events) {
  switch (event.type) {
    case SDL_QUIT:
      events.push_back(PlatformEvent::closed(0));  // the player closed the window
      return false;
    case SDL_WINDOWEVENT:
      outputStale_ = true;
      break;
    case SDL_TEXTINPUT:
      if (const auto digit = windowDigitRowText(std::exchange(pressed_, SDL_SCANCODE_UNKNOWN),
                                                event.text.text, sdl_->getModState())) {
        events.push_back(PlatformEvent::typed(*digit));
        break;
      }
      for (const KeyStroke key : windowTextTyped(event.text.text, sdl_->getModState())) {
        events.push_back(PlatformEvent::typed(key));
      }
      break;
    case SDL_KEYDOWN:
      keyDown(event.key, events);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (refusal_) closeRefusal();
      break;
    case SDL_DROPFILE: {
      // The answer to this file replaces what was said of the last.
      if (refusal_) closeRefusal();
      // SDL's copy of the path, freed by SDL's allocator whatever becomes of the file.
      const std::unique_ptr<char, decltype(sdl_->free)> path(event.drop.file, sdl_->free);
      if (path != nullptr) events.push_back(PlatformEvent::fileDropped(path.get()));
      break;
    }
    case SDL_DROPTEXT:
      sdl_->free(event.drop.file);  // text dragged onto the window is no file
      break;
    default:
      break;
  }
  return true;
}

void WindowPlatform::keyDown(const SDL_KeyboardEvent& event, std::vector<PlatformEvent>& events) {
  const SDL_Keycode sym = event.keysym.sym;
  if (refusal_ && (sym == SDLK_ESCAPE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
    pressed_ = SDL_SCANCODE_UNKNOWN;
    closedBy_ = sym;
    closeRefusal();  // the key was for the box
    return;
  }
  // The key that closed the box, held down, was for the box too.
  if (event.repeat != 0 && sym == closedBy_) return;
  closedBy_ = SDLK_UNKNOWN;
  pressed_ = event.keysym.scancode;  // the text SDL sends next is this key's
  const WindowKey key = windowKeyDown(event.keysym.sym, event.keysym.mod);
  switch (key.action) {
    case WindowAction::Key:
      events.push_back(PlatformEvent::typed(key.key));
      break;
    case WindowAction::Break:
      events.push_back(PlatformEvent::breakPressed());
      break;
    case WindowAction::ToggleFullscreen:
      toggleFullscreen();
      break;
    case WindowAction::Screenshot:
      // One picture a press, however long the key is held.
      if (event.repeat == 0) savePicture();
      break;
    case WindowAction::None:
      break;
  }
}

void WindowPlatform::showRefusal(const std::vector<std::string>& lines) {
  refusal_.emplace(lines);
  showPicture();
}

void WindowPlatform::closeRefusal() {
  refusal_.reset();
  outputStale_ = true;  // the picture where the box was
  showPicture();
}

void WindowPlatform::toggleFullscreen() {
  const bool full = (sdl_->getWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  sdl_->setWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  outputStale_ = true;
}

void WindowPlatform::savePicture() {
  const SavedPicture saved = saveScreenshot(picture_.pixels(), std::time(nullptr));
  const char* home = std::getenv("HOME");
  pictureNote_ = screenshotNote(saved, home != nullptr ? home : "");
  pictureNoteUntil_ = now() + kPictureNoteNanos;
}

void WindowPlatform::setIcon() {
  // The icon the desktop's menu shows, from memory: the window reads no file.
  std::vector<std::uint32_t> pixels = rgbPixels(appIcon(kWindowIconPixels));
  SDL_Surface* icon = sdl_->createRgbSurfaceWithFormatFrom(
      pixels.data(), kWindowIconPixels, kWindowIconPixels, 32,
      kWindowIconPixels * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_RGB888);
  if (icon == nullptr) return;  // the window goes without, as it would on a desktop with none
  sdl_->setWindowIcon(window_, icon);
  sdl_->freeSurface(icon);
}

void WindowPlatform::showStatus(const StatusNote& note, Nanos now) {
  std::string title = "ZIBO-ZABO";
  // Only what the player should know: nothing while the sound is heard, or not yet tried.
  const SoundState sound = note.soundOutput ? note.sound : SoundState::On;
  if (note.quitHint) {
    title += " \u2014 " + cp437ToUtf8(std::string(kQuitHintWords));
  } else if (now < pictureNoteUntil_) {
    title += " \u2014 " + pictureNote_;
  } else if (sound == SoundState::Muted) {
    title += " \u2014 son " + cp437ToUtf8(std::string(soundWords(sound)));
  } else if (sound == SoundState::NoDevice) {
    title += " \u2014 " + cp437ToUtf8(std::string(soundWords(sound)));
  }
  if (title == title_) return;
  title_ = std::move(title);
  sdl_->setWindowTitle(window_, title_.c_str());
}

void WindowPlatform::show(const ShownScreen& shown, bool blinkShown) {
  picture_.draw(shown, blinkShown);
  if (picture_.changedArea().empty() && !outputStale_) return;
  showPicture();
}

void WindowPlatform::showPicture() {
  const OutputOverlay* overlay = refusal_ ? &refusal_->at(drawer_->outputSize()) : nullptr;
  drawer_->show(picture_, outputStale_, overlay);
  outputStale_ = false;
}

void WindowPlatform::end(ProgramEnd how, std::string_view /*message*/, const Screen& /*last*/) {
  if (how == ProgramEnd::Normal) return;
  // The message is on the screen: the window stays until the player closes it or presses a key
  // (or a request to end comes).
  for (SDL_Event event{}; sdl_->waitEventTimeout(&event, -1) != 0;) {
    if (const int signal = signals_->received()) throw HostClosed{signal};
    if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN) return;
    // The program is over: a file dropped now plays nothing.
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) sdl_->free(event.drop.file);
    if (event.type == SDL_WINDOWEVENT) {
      outputStale_ = true;
      showPicture();
    }
  }
}

}  // namespace zz
