#include "hosts/sdl/SdlWindowHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "hosts/posix/QuietStderr.h"
#include "hosts/pc/Blink.h"
#include "hosts/posix/SteadyClock.h"
#include "hosts/pixels/AppIcon.h"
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

std::unique_ptr<SdlWindowHost> SdlWindowHost::open(Options options, std::string& error) {
  auto signals = std::make_unique<WindowSignals>();  // before SDL can start a thread
  auto loaded = SdlVideoFunctions::load(SdlLibrary::kFileName);
  if (!loaded) {
    error = loaded.failure();
    return nullptr;
  }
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
  if (started != 0) {
    error = std::string("no window: ") + sdl->getError();
    return nullptr;
  }
  std::unique_ptr<SdlWindowHost> host(
      new SdlWindowHost(options, std::move(signals), std::move(sdl)));
  host->signals_->start([&video = *host->sdl_] {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    video.pushEvent(&wake);
  });
  if (!onDisplay(host->sdl_->getCurrentVideoDriver())) {
    error = "no window: no display";
    return nullptr;
  }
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
  if (!host->drawer_) {
    error = std::string("no window: ") + video.getError();
    return nullptr;
  }
  video.setWindowMinimumSize(host->window_, kShownWidth, kShownHeight);
  host->setIcon();
  video.startTextInput();
  // A word file dropped on the window plays its lists.
  video.eventState(SDL_DROPFILE, SDL_ENABLE);
  host->draw(host->now());
  return host;
}

SdlWindowHost::SdlWindowHost(Options options, std::unique_ptr<WindowSignals> signals,
                             std::shared_ptr<SdlVideoFunctions> sdl)
    : options_(options), signals_(std::move(signals)), sdl_(std::move(sdl)) {}

SdlWindowHost::~SdlWindowHost() {
  signals_->stop();  // it pushes events: stopped while SDL is up
  drawer_.reset();   // before its window
  if (window_ != nullptr) sdl_->destroyWindow(window_);
  sdl_->quitSubSystem(SDL_INIT_VIDEO);
}

Nanos SdlWindowHost::now() {
  return steadyClockNanos();
}

void SdlWindowHost::wait(Nanos deadline, bool wakeOnKey, KeyInput& input) {
  bool delivered = false;
  bool broke = false;
  for (;;) {
    Nanos current = now();
    // Sleep until the first of: the deadline, the next blink phase, the tone output's
    // housekeeping.
    Nanos wake = deadline;
    if (!options_.steadyBlink && (shown_.blinks() || shown_.cursor().visible)) {
      wake = std::min(wake, nextBlinkChange(current));
    }
    wake = chores_.wakeBy(wake, current);
    if (pictureNoteUntil_ > current) wake = std::min(wake, pictureNoteUntil_);
    SDL_Event event{};
    // Everything that came, then no more waiting until the next round.
    for (int timeout = timeoutMillis(wake, current); sdl_->waitEventTimeout(&event, timeout) != 0;
         timeout = 0) {
      handle(event, input, delivered, broke);
    }
    // A request to end: main finishes the sound, closes the window and dies of it.
    if (const int signal = signals_->received()) throw HostClosed{signal};
    // New lists: the runner starts the program again on them.
    if (std::exchange(listsOffered_, false)) throw ListsOffered{};
    current = now();
    chores_.runDue(current);
    draw(current);
    if (current >= deadline || broke || (wakeOnKey && delivered)) return;
  }
}

void SdlWindowHost::handle(const SDL_Event& event, KeyInput& input, bool& delivered, bool& broke) {
  switch (event.type) {
    case SDL_QUIT:
      throw HostClosed{0};  // the window closed: main finishes the sound and lets SDL go
    case SDL_WINDOWEVENT:
      outputStale_ = true;
      break;
    case SDL_TEXTINPUT:
      if (const auto digit = windowDigitRowText(std::exchange(pressed_, SDL_SCANCODE_UNKNOWN),
                                                event.text.text, sdl_->getModState())) {
        typed(*digit, input, delivered);
        break;
      }
      for (const KeyStroke key : windowTextTyped(event.text.text, sdl_->getModState())) {
        typed(key, input, delivered);
      }
      break;
    case SDL_KEYDOWN: {
      pressed_ = event.key.keysym.scancode;  // the text SDL sends next is this key's
      const WindowKey key = windowKeyDown(event.key.keysym.sym, event.key.keysym.mod);
      switch (key.action) {
        case WindowAction::Key:
          typed(key.key, input, delivered);
          break;
        case WindowAction::Break:
          input.breakPressed();
          broke = true;
          delivered = true;
          break;
        case WindowAction::ToggleFullscreen:
          toggleFullscreen();
          break;
        case WindowAction::Screenshot:
          // One picture a press, however long the key is held.
          if (event.key.repeat == 0) savePicture();
          break;
        case WindowAction::None:
          break;
      }
      break;
    }
    case SDL_DROPFILE: {
      // SDL's copy of the path, freed by SDL's allocator whatever the handler does.
      const std::unique_ptr<char, decltype(sdl_->free)> path(event.drop.file, sdl_->free);
      fileDropped(path.get());
      break;
    }
    case SDL_DROPTEXT:
      sdl_->free(event.drop.file);  // text dragged onto the window is no file
      break;
    default:
      break;
  }
}

void SdlWindowHost::fileDropped(const char* path) {
  if (!fileDropHandler_ || path == nullptr) return;
  std::string refusal;
  if (fileDropHandler_(path, refusal)) {
    listsOffered_ = true;
  } else {
    showRefusal(refusal);
  }
}

void SdlWindowHost::showRefusal(const std::string& refusal) {
  // Modal over the window: the game waits while the grown-up reads what to change.
  if (sdl_->showSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "ZIBO-ZABO \u2014 liste refusée",
                                 refusal.c_str(), window_) == 0) {
    return;
  }
  // No message box (a desktop without one, SDL's dummy video): where the window was started from.
  std::fprintf(stderr, "zibozabo: %s", refusal.c_str());
}

void SdlWindowHost::typed(KeyStroke key, KeyInput& input, bool& delivered) {
  // The end of the program: the game unwinds and main closes the window.
  if (chores_.endsRun(key, now())) throw HostClosed{0};
  input.keyTyped(key);  // a key the full keyboard refuses is lost, as on the PC
  delivered = true;
}

void SdlWindowHost::toggleFullscreen() {
  const bool full = (sdl_->getWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  sdl_->setWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  outputStale_ = true;
}

void SdlWindowHost::savePicture() {
  const SavedPicture saved = saveScreenshot(picture_.pixels(), std::time(nullptr));
  const char* home = std::getenv("HOME");
  pictureNote_ = screenshotNote(saved, home != nullptr ? home : "");
  pictureNoteUntil_ = now() + kPictureNoteNanos;
}

void SdlWindowHost::setIcon() {
  // The icon the desktop's menu shows, from memory: the window reads no file.
  std::vector<std::uint32_t> pixels = rgbPixels(appIcon(kWindowIconPixels));
  SDL_Surface* icon = sdl_->createRgbSurfaceWithFormatFrom(
      pixels.data(), kWindowIconPixels, kWindowIconPixels, 32,
      kWindowIconPixels * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_RGB888);
  if (icon == nullptr) return;  // the window goes without, as it would on a desktop with none
  sdl_->setWindowIcon(window_, icon);
  sdl_->freeSurface(icon);
}

void SdlWindowHost::present(const Screen& screen) {
  screen_ = screen;
  draw(now());
}

void SdlWindowHost::showTitle(Nanos now) {
  std::string title = "ZIBO-ZABO";
  const SoundState sound = chores_.hasToneOutput() ? chores_.soundState() : SoundState::On;
  if (chores_.quitHintShown(now)) {
    title += " \u2014 Ctrl+C encore une fois pour quitter";
  } else if (now < pictureNoteUntil_) {
    title += " \u2014 " + pictureNote_;
  } else if (sound == SoundState::Muted) {
    title += " \u2014 son coup\u00e9";
  } else if (sound == SoundState::NoDevice) {
    title += " \u2014 pas de carte son";
  }
  if (title == title_) return;
  title_ = std::move(title);
  sdl_->setWindowTitle(window_, title_.c_str());
}

void SdlWindowHost::draw(Nanos now) {
  showTitle(now);
  const bool shown = blinkShown(now, options_.steadyBlink);
  shown_.update(screen_, shown);
  picture_.draw(shown_, shown);
  if (picture_.changedArea().empty() && !outputStale_) return;
  drawer_->show(picture_, outputStale_);
  outputStale_ = false;
}

void SdlWindowHost::toneStarted(const Tone& tone) {
  chores_.toneStarted(tone);
}

void SdlWindowHost::toneStopped(Nanos at) {
  chores_.toneStopped(at);
}

void SdlWindowHost::programEnded(ProgramEnd how, std::string_view /*message*/) {
  if (how == ProgramEnd::Normal) return;
  // The message is on the screen: the window stays until the player closes it or presses a key
  // (or a request to end comes).
  for (SDL_Event event{}; sdl_->waitEventTimeout(&event, -1) != 0;) {
    if (const int signal = signals_->received()) throw HostClosed{signal};
    if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN) return;
    if (event.type == SDL_WINDOWEVENT) outputStale_ = true;
    // The program is over: a file dropped now plays nothing.
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) sdl_->free(event.drop.file);
    draw(now());
  }
}

}  // namespace zz
