#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/Host.h"
#include "hosts/pc/HostChores.h"
#include "hosts/pc/Platform.h"
#include "hosts/pc/ShownScreen.h"

namespace zz {

// The one host loop of every real display: the shown screen and its blink, the tones handed to
// the output and its housekeeping, the quit gesture and the status note, and the wait itself,
// over a Platform that blocks, shows and ends.
class PcHost : public Host {
 public:
  struct Options {
    bool steadyBlink = false;  // blinking cells drawn steady
    bool quitGesture = true;   // Ctrl+C twice ends the run (a page has nothing to quit to)
  };

  PcHost(std::unique_ptr<Platform> platform, Options options);

  // Shows the screen of a PC just switched on, blank, before the program draws anything.
  void start() { draw(now()); }

  // Blinking cells drawn steady from now on, or blinking again (a page's button, the system's
  // wish for less motion): the frame is drawn again at once. A wait under way set its time
  // without the blink, so one that must blink again is to be woken by the platform.
  void setSteadyBlink(bool steady);

  // Where the tones go from now on, and whose housekeeping the wait runs; none: silent. It
  // must outlive the host.
  void setToneOutput(ToneOutput* output) { chores_.setToneOutput(output); }

  // What a file dropped on the display becomes: its lists offered to the run (no lines: the
  // wait then throws ListsOffered) or the refusal's lines, which the platform shows. Without
  // one, a drop does nothing.
  using FileDropHandler = std::function<std::vector<std::string>(const std::string& path)>;
  void setFileDropHandler(FileDropHandler handler) { fileDropHandler_ = std::move(handler); }

  // What to tell the player once the display is theirs again (the host destroyed), a line each.
  std::vector<std::string> closingNotes() const { return platform_->closingNotes(); }

  // The screen last presented, as the game made it.
  const Screen& screen() const { return screen_; }
  // How many keys the console's keyboard took, of those the platform gave.
  int keysKept() const { return keysKept_; }

  Nanos now() override;
  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override;
  void present(const Screen& screen) override;
  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  void programEnded(ProgramEnd how, std::string_view message) override;

 protected:
  Platform& platform() { return *platform_; }

 private:
  // Hands what came to the console; true once a key or a break reached it.
  bool deliver(KeyInput& input, bool& broke);
  // When the round starting at `now` must wake at the latest.
  Nanos wakeBy(Nanos deadline, Nanos now) const;
  // Whether the frame on show changes with the blink phases.
  bool blinking() const;
  // The screen at `now` onto the display where it changed, and the note.
  void draw(Nanos now);

  std::unique_ptr<Platform> platform_;
  Options options_;
  HostChores chores_{};
  Screen screen_{};
  ShownScreen shown_{};
  // The phase shown_ was drawn in, and the same frame in the other, for a platform that holds
  // the blink itself.
  bool shownPhase_ = true;
  ShownScreen otherPhase_{};
  FileDropHandler fileDropHandler_;
  std::vector<PlatformEvent> events_;
  int keysKept_ = 0;
  // The game's waits since the screen was last presented.
  int waitsOnScreen_ = 0;
};

}  // namespace zz
