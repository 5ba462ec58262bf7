#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/web/PageProtocol.h"
#include "hosts/web/WebAudioOutput.h"
#include "hosts/web/WebHost.h"

namespace zz {

// What the page's exports act on (the tables of PageExports.cpp and PageTestExports.cpp): the
// host and the sound given to the page, the room the page writes a key's name or a word file
// into before it calls, and the last text it was answered, valid until the next answer. Before
// the host and the sound are given, keys and files go nowhere and the answers are empty.
class PageSide {
 public:
  void expose(WebHost& host, WebAudioOutput& sound) {
    host_ = &host;
    sound_ = &sound;
    host.setSteadyBlink(steady_);
  }
  WebHost* host() const { return host_; }
  WebAudioOutput* sound() const { return sound_; }

  // Where the page writes a key's name, kPageKeyNameBytes at most.
  char* keyNameRoom() { return keyName_.data(); }
  // The key named in keyNameRoom(), with the modifier bits (PageProtocol.h), handed to the host:
  // whether the browser's own action is to be prevented. `digitRow` is the digit's character
  // code for a key of the digit row by its place, else 0; `unshifted` that key's character
  // without Shift, or 0.
  bool keyDown(int modifierBits, int digitRow, int unshifted);

  // The hook's screen, as ScreenHook gives it.
  const char* screenText();
  const char* screenAttributes();

  // Where the page writes a word file of `bytes` bytes, and its name (kPageWordFileNameBytes at
  // most); then wordFileGiven() hands both to the host and answers the refusal's lines, or the
  // empty text when the file's lists were offered to the run.
  std::uint8_t* wordFileRoom(int bytes);
  char* wordFileNameRoom() { return wordFileName_.data(); }
  const char* wordFileGiven();
  // The notes on the file last taken, lines of text, or the empty text.
  const char* wordFileNotes();

  // The sound's next block for the page's audio node, valid until the next; null before the
  // sound is given.
  const float* audioFill(int samples);
  // The page's mute button.
  void setMuted(bool muted);
  // Blinking cells drawn steady or blinking, kept for a host given later.
  void setSteady(bool steady);

  // `text`, kept for the page until the next answer.
  const char* answer(std::string text);

 private:
  WebHost* host_ = nullptr;
  WebAudioOutput* sound_ = nullptr;
  bool steady_ = false;
  std::array<char, kPageKeyNameBytes> keyName_{};
  std::vector<std::uint8_t> wordFileBytes_;
  std::array<char, kPageWordFileNameBytes> wordFileName_{};
  std::string answer_;
};

// The page's one side, which every export reaches.
PageSide& pageSide();

}  // namespace zz
