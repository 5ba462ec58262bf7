/*
 * Runs the emulated PC's screen, keyboard and speaker, and calls on the host when it has to wait.
 * Printed text passes through writeCharacter and newLine into the screen, which the host does not
 * see until waitForHost presents it. While the host blocks there, it delivers keys through
 * Console::Input into the keyboard, where the next pollKey finds them.
 */
#include "console/Console.h"

#include <cmath>
#include <string>
#include <utility>

#include "console/FatalStop.h"

namespace zz {

namespace {

[[noreturn]] void illegalFunctionCall() {
  throw FatalStop(kIllegalFunctionCall);
}

// The operations below make these checks before they change anything, so a refused call leaves the
// console as it was.
void require(bool condition) {
  if (!condition) illegalFunctionCall();
}

}  // namespace

std::string repeatChar(int count, int code) {
  require(count >= 0 && count <= 255 && code >= 0 && code <= 255);
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

// 2.5 gives 3 and -2.5 gives -3. The rounded value must fit an int.
int roundToNearest(double value) {
  return static_cast<int>(std::round(value));
}

void Console::setTextMode() {
  // The colours are reset before the fill, which takes its attribute from them.
  foreground_ = color::kLightGrey;
  background_ = color::kBlack;
  screen_.fill(currentAttribute());
  screen_.setCursor(1, 1);
}

void Console::setColor(int foreground) {
  require(foreground >= 0 && foreground <= blinking(color::kWhite));
  foreground_ = foreground;
}

void Console::setColor(int foreground, int background) {
  require(foreground >= 0 && foreground <= blinking(color::kWhite) && background >= 0 &&
          background <= color::kWhite);
  foreground_ = foreground;
  background_ = background;
}

// A cell's background is one of the first eight colours: the bright ones show as dark.
CellAttribute Console::currentAttribute() const {
  // Foregrounds from kCount up are the same colours blinking: kCount + 3 is stored as colour 3
  // with blink set. Background 9 is stored as 1.
  return CellAttribute{static_cast<std::uint8_t>(foreground_ % color::kCount),
                       foreground_ >= color::kCount, static_cast<std::uint8_t>(background_ % 8)};
}

void Console::locate(int row, int column, int cursorFlag) {
  require(row >= 1 && row <= Screen::kRows && column >= 1 && column <= Screen::kColumns);
  screen_.setCursor(row, column);
  screen_.setCursorVisible(cursorFlag != 0);
}

void Console::writeCharacter(std::uint8_t code) {
  const int row = screen_.cursorRow();
  const int column = screen_.cursorColumn();
  screen_.put(row, column, Cell{code, currentAttribute()});
  // The cursor wraps as soon as the last column is written. A printLine that exactly fills a row
  // therefore ends with two line breaks and leaves a blank row.
  if (column == Screen::kColumns) {
    newLine();
  } else {
    screen_.setCursor(row, column + 1);
  }
}

void Console::newLine() {
  const int row = screen_.cursorRow();
  if (row <= 23) {
    screen_.setCursor(row + 1, 1);
    return;
  }
  // Rows 1 to 24 scroll; row 25 never moves.
  screen_.scrollUp(1, 24, currentAttribute());
  // Line entry shares this state, so the count can tell it that rows have moved up.
  ++lineEntry_.scrollCount;
  // A line break on row 25 also lands here: rows 1 to 24 scroll and the cursor goes up to row 24.
  screen_.setCursor(24, 1);
}

void Console::fitText(std::size_t length) {
  const int column = screen_.cursorColumn();
  const auto cellsLeft = static_cast<std::size_t>(Screen::kColumns - column + 1);
  // On 80 columns, column 71 leaves 10 cells: a text of 10 stays and one of 11 starts on the next
  // row. From column 1 a longer text stays and wraps in writeCharacter.
  if (length > cellsLeft && column != 1) newLine();
}

void Console::printText(std::string_view text) {
  fitText(text.size());
  for (char c : text) writeCharacter(static_cast<std::uint8_t>(c));
}

void Console::printLine(std::string_view text) {
  printText(text);
  newLine();
}

void Console::printNumber(int number) {
  std::string text = number < 0 ? "-" : " ";
  // Widened before the sign is changed, because the lowest int has no positive int counterpart. 5
  // prints as " 5 " and -5 as "-5 ".
  text += std::to_string(number < 0 ? -static_cast<long long>(number) : number);
  text += ' ';
  printText(text);
}

void Console::printFormatted(std::string_view picture, int number) {
  require(!picture.empty() && picture.find_first_not_of('#') == std::string_view::npos);
  std::string digits = std::to_string(number);
  // With the picture "###", 7 prints as "  7" and 1234 as "%1234". A minus sign takes up one of
  // the places.
  if (digits.size() > picture.size()) {
    digits.insert(0, 1, '%');
  } else {
    digits.insert(0, picture.size() - digits.size(), ' ');
  }
  // Written without fitText, so a number near the right edge can be split over two rows.
  for (char c : digits) writeCharacter(static_cast<std::uint8_t>(c));
}

void Console::clearScreen() {
  screen_.fill(currentAttribute());
  screen_.setCursor(1, 1);
}

void Console::waitForHost(Nanos deadline, bool wakeOnKey) {
  if (screen_.generation() != presentedGeneration_) {
    host_.present(screen_);
    presentedGeneration_ = screen_.generation();
  }
  host_.wait(deadline, wakeOnKey, input_);
}

std::string Console::pollKey() {
  std::string key = keyboard_.pollKey();
  // The empty text is returned even if a key arrived during the wait; the caller gets that key
  // from its next poll.
  if (key.empty()) waitForHost(kNever, true);
  return key;
}

void Console::setFunctionKeyText(int n, std::string_view text) {
  require(n >= 1 && n <= 10);
  keyboard_.setFunctionKeyText(n, text);
}

void Console::forceCapsLock() {
  keyboard_.forceCapsLock();
}

void Console::playTone(int frequencyHz, float durationTicks) {
  require(frequencyHz >= 37 && frequencyHz <= 32767);
  require(std::isfinite(durationTicks) && durationTicks >= 0.0f && durationTicks < 65536.0f);
  const int units = durationUnits(durationTicks);
  // A duration that comes to no units silences the current tone at once instead of waiting for it
  // to end.
  if (units == 0) {
    stopTone();
    return;
  }
  while (speaker_.soundingAt(host_.now())) waitForHost(speaker_.endNanos(), false);
  // The wait above is not woken by keys, which are stored for later polls; a break stops the
  // earlier tone through Input::breakPressed.
  host_.toneStarted(speaker_.start(frequencyHz, units, host_.now()));
}

void Console::stopTone() {
  // The speaker and the host are given the same instant, and the host hears of it only if the
  // speaker reports a stop.
  const Nanos now = host_.now();
  if (speaker_.stop(now)) host_.toneStopped(now);
}

std::string Console::readLine() {
  // The editor is given writeCharacter, so what it writes wraps and scrolls like printed text.
  LineEntryAccess access{screen_, lineEntry_, [this](std::uint8_t code) { writeCharacter(code); }};
  return LineEditor(*this, std::move(access)).run();
}

bool Console::Input::keyTyped(KeyStroke key) {
  return console_.keyboard_.type(key);
}

void Console::Input::capsLockPressed() {
  console_.keyboard_.toggleCapsLock();
}

void Console::Input::breakPressed() {
  console_.stopTone();
  console_.keyboard_.pressBreak();
}

void Console::endProgram() {
  newLine();
  stopTone();
  // Back to the display the program started on: a cleared screen, the cursor shown.
  screen_.fill(CellAttribute{});
  screen_.setCursor(1, 1);
  screen_.setCursorVisible(true);
  host_.programEnded(ProgramEnd::Normal, "");
}

void Console::endProgramOnFatalStop(std::string_view message) {
  // Skipped at column 1, where a line break would only add a blank row.
  if (screen_.cursorColumn() != 1) newLine();
  printText(message);
  newLine();
  stopTone();
  screen_.setCursorVisible(true);
  // Presented directly, since no wait follows to do it and the message must be on show before
  // programEnded.
  host_.present(screen_);
  presentedGeneration_ = screen_.generation();
  host_.programEnded(ProgramEnd::FatalStop, message);
}

}  // namespace zz
