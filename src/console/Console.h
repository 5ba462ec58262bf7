#pragma once

#include <string>
#include <string_view>

#include "console/Host.h"
#include "console/Keyboard.h"
#include "console/LineEditor.h"
#include "console/PcColors.h"
#include "console/Screen.h"
#include "console/Speaker.h"

namespace zz {

// A text of `count` copies of the character `code`. count 0 to 255, code 0 to 255, else
// "Illegal function call".
std::string repeatChar(int count, int code);
// The nearest whole number; a half goes away from zero.
int roundToNearest(double value);

// The emulated PC: text screen, keyboard, speaker and line entry, as one set of operations
// over program-wide state. Arguments out of range stop the program with FatalStop
// ("Illegal function call"). Waiting (an empty poll, a tone waiting for the one before) hands
// control to the host, which blocks.
class Console {
 public:
  explicit Console(Host& host) : host_(host) {}
  // The host is handed the console's own key input, which must not be shared by a copy.
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Text screen
  void setTextMode();
  // Colours by the PC's numbers (color::kCyan...); a foreground of blinking(colour) blinks.
  void setColor(int foreground);
  void setColor(int foreground, int background);
  void locate(int row, int column, int cursorFlag);
  void printText(std::string_view text);
  void printLine(std::string_view text);
  void newLine();
  void printNumber(int number);
  void printFormatted(std::string_view picture, int number);
  void clearScreen();

  // Keyboard and sound
  // The next key text, or the empty text when none waits; an empty poll first lets the host
  // block until a key comes, so that loops polling for a key never spin.
  std::string pollKey();
  void setFunctionKeyText(int n, std::string_view text);
  void forceCapsLock();
  void playTone(int frequencyHz, float durationTicks);

  // Line entry: one line typed at the cursor, returned on Enter. Ctrl+C or Ctrl+Break ends
  // the program with "*Break*".
  std::string readLine();

  // The end of the program by the player's choice: ends the line, stops the tone, hands the
  // display back (the screen is cleared) and shows the cursor, then tells the host.
  void endProgram();
  // The end of the program on a FatalStop: its message on a new line, the tone stopped, the
  // cursor shown, the screen otherwise kept; then tells the host.
  void endProgramOnFatalStop(std::string_view message);

  const Screen& screen() const { return screen_; }
  Host& host() { return host_; }

 private:
  // Where the host delivers the keys and breaks that come while it waits.
  class Input : public KeyInput {
   public:
    explicit Input(Console& console) : console_(console) {}
    bool keyTyped(KeyStroke key) override;
    void breakPressed() override;
    void capsLockPressed() override;

   private:
    Console& console_;
  };

  CellAttribute currentAttribute() const;
  void writeCharacter(std::uint8_t code);
  void fitText(std::size_t length);
  void stopTone();
  // Presents the screen if it changed, then waits.
  void waitForHost(Nanos deadline, bool wakeOnKey);

  Host& host_;
  Screen screen_{};
  Keyboard keyboard_{};
  Speaker speaker_{};
  Input input_{*this};
  int foreground_ = color::kLightGrey;
  int background_ = color::kBlack;
  LineEntryState lineEntry_{};
  std::uint64_t presentedGeneration_ = UINT64_MAX;
};

}  // namespace zz
