#pragma once

#include <string_view>

#include "console/Keyboard.h"
#include "console/Screen.h"
#include "console/Speaker.h"

namespace zz {

// Where a host delivers what the player does while it waits.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // A key typed; returns false if the keyboard refused it (15 keys already waiting).
  virtual bool keyTyped(KeyStroke key) = 0;
  // Ctrl+Break: silences the speaker at once and marks the break for the next poll.
  virtual void breakPressed() = 0;
  // The Caps Lock key, from a host that can tell it from Shift; the others never call it.
  virtual void capsLockPressed() {}
};

enum class ProgramEnd { Normal, FatalStop };

// Thrown by a host's `wait` when the world ends the run: the window or the tab closed, the
// terminal hung up, a signal whose default is to end the process. Like a fatal stop it unwinds
// through the game and the runner (which lets it through) to whoever started the run, who
// finishes the sound, gives the display back, and then ends with status 0 (`signal` 0: the
// player closed the window) or by `signal` itself, re-raised with its default action, so the
// parent sees the process die by it. Nothing ends the process inside `wait`.
struct HostClosed {
  int signal = 0;
};

// Thrown by a host's `wait` once it has offered the run other lists (a word file dropped on the
// window, opened in the page): new lists are a new day. It unwinds through the game to the
// runner, which starts the program again on them from its start-up screen, whatever screen it
// was on: the game's code never has to look for an offer between its screens.
struct ListsOffered {};

// The console's only way out to the world. One thread calls every method; none of them is
// called again after programEnded.
class Host {
 public:
  virtual ~Host() = default;

  // Monotonic time in nanoseconds from an arbitrary origin; never goes back. It must be fine
  // enough to place each tone to the microsecond.
  virtual Nanos now() = 0;

  // Blocks until `now() >= deadline`, or until a break has been delivered to `input` during
  // this call, or, when `wakeOnKey` is set, until at least one key has. Meanwhile the host delivers
  // keys as they come (a key that arrives while waiting for the deadline only is delivered too, and
  // the wait goes on), keeps the last presented screen on show (blinking it, redrawing it on a
  // resize) and returns early on nothing else. `deadline` may be kNever with `wakeOnKey`.
  // It must block in the operating system: never spin. Throws HostClosed when the world ends
  // the run meanwhile, ListsOffered when it has offered the run other lists.
  virtual void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) = 0;

  // The screen as it stands; called before every wait whose screen has changed since the last
  // call. The host draws what differs from what it last drew.
  virtual void present(const Screen& screen) = 0;

  // A tone begins at `tone.startNanos` (which may lie a little in the past, on the ideal
  // timeline, or coincide with the end of the previous tone) and runs until `tone.endNanos`
  // unless toneStopped comes first. Tones never overlap.
  virtual void toneStarted(const Tone& tone) = 0;
  // The tone now sounding, if any, stops at `at`: at once, not at its planned end.
  virtual void toneStopped(Nanos at) = 0;

  // The program is over. Normal: the player chose to leave; the host restores its display as
  // it found it. FatalStop: `message` ("Illegal function call", "Out of DATA", "Syntax error",
  // "*Break*") is already on the screen, which the host leaves readable to the user.
  virtual void programEnded(ProgramEnd how, std::string_view message) = 0;
};

}  // namespace zz
