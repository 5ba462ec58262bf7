#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Host.h"
#include "console/Keyboard.h"
#include "console/Nanos.h"
#include "hosts/pc/ShownScreen.h"
#include "hosts/pc/StatusNote.h"

namespace zz {

// What came while a platform waited, in the order it came.
struct PlatformEvent {
  enum class Kind {
    Key,          // `key` typed
    Break,        // Ctrl+Break
    CapsLock,     // the Caps Lock key, where the platform can tell it from Shift
    Closed,       // the world ends the run: `signal`, or 0 for the player closing the window
    FileDropped,  // a file dropped on the display, at `path`
    ListsOffered  // the platform has offered the run other lists itself (the page's file)
  };
  Kind kind = Kind::Key;
  KeyStroke key{};
  int signal = 0;
  std::string path;

  static PlatformEvent typed(KeyStroke key) { return {Kind::Key, key, 0, {}}; }
  static PlatformEvent breakPressed() { return {Kind::Break, {}, 0, {}}; }
  static PlatformEvent capsLock() { return {Kind::CapsLock, {}, 0, {}}; }
  static PlatformEvent closed(int signal) { return {Kind::Closed, {}, signal, {}}; }
  static PlatformEvent fileDropped(std::string path) {
    return {Kind::FileDropped, {}, 0, std::move(path)};
  }
  static PlatformEvent listsOffered() { return {Kind::ListsOffered, {}, 0, {}}; }
};

// The few things a real display does on its own, under the kit's host loop (PcHost): block
// until a time or an event, show the changed cells, show the note, end. Everything else a PC
// does (the blink, the tones, the quit gesture, the wait's rules) is the loop's.
class Platform {
 public:
  virtual ~Platform() = default;

  // The platform's steady clock, in nanoseconds.
  virtual Nanos now() = 0;
  // Blocks in the operating system until `wake` (kNever: no time set) or until something
  // comes, and appends what came to `events`. It may return with nothing, as early as it likes.
  virtual void waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) = 0;
  // When the platform must be woken for its own sake (a lone Esc settled, a note's end), or
  // kNever.
  virtual Nanos ownWakeNanos(Nanos /*now*/) const { return kNever; }
  // The game waits for a key with no time set (the page notes when it first does).
  virtual void waitingForKeyOnly() {}
  // The game waits on `shown`, the screen it last presented, as one meant to be read: for a
  // key, or through a second tone in a row (a screen that holds, not a step of an animation).
  virtual void screenSettled(const ShownScreen& /*shown*/) {}

  // Shows `shown`'s changed cells, or all of them where the display no longer holds what it
  // showed; `blinkShown` is the phase of the blinking cells and of the cursor the frame holds.
  virtual void show(const ShownScreen& shown, bool blinkShown) = 0;
  // Whether the platform swaps the blink phases itself while it waits (a page's own timer, at
  // no wake of the game): the loop then hands it both phases before each wait, with holdBlink,
  // rather than waking at each phase.
  virtual bool holdsBlink() const { return false; }
  // The frame on show, `shown` in the phase `blinkShown`, and the same frame in the other phase:
  // the platform shows each in its phases of the kit's blink clock (hosts/pc/Blink.h) until its
  // wait ends, and then what it showed before.
  virtual void holdBlink(const ShownScreen& /*shown*/, bool /*blinkShown*/,
                         const ShownScreen& /*other*/) {}
  // Whether the screen itself is on show: a terminal too small shows a request for a larger
  // one instead, and blinks nothing.
  virtual bool screenOnShow() const { return true; }
  // Whether the game is given the keys typed: a terminal too small for the screen gives it none
  // but Ctrl+Break (the quit gesture still counts).
  virtual bool takesKeys() const { return true; }
  // Whether the cursor is drawn in the kit's blink phases, as in a picture; a terminal draws
  // its own cursor, which blinks by itself.
  virtual bool drawsCursor() const = 0;
  // Shows the note where the platform has room; called with every frame, changed or not.
  virtual void showStatus(const StatusNote& note, Nanos now) = 0;
  // A word file was refused: its lines, shown where the grown-up who gave it will read them.
  virtual void showRefusal(const std::vector<std::string>& /*lines*/) {}

  // The program is over: see Host::programEnded. `last` is the screen last presented. A
  // display may keep a fatal stop's screen up until the player dismisses it; a request to end
  // meanwhile throws HostClosed.
  virtual void end(ProgramEnd how, std::string_view message, const Screen& last) = 0;
  // What to tell the player once the display is theirs again, a line each.
  virtual std::vector<std::string> closingNotes() const { return {}; }
};

}  // namespace zz
