#include "hosts/web/PageExports.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "hosts/web/PageClock.h"
#include "hosts/web/ScreenHook.h"

namespace zz {
namespace {

WebHost* exposedHost = nullptr;
WebAudioOutput* exposedSound = nullptr;
// Where the page writes a key's name (UTF-8, terminated) before zz_key_down.
std::array<char, 32> keyName{};
// The hook's last answer, valid until the next one.
std::string hookAnswer;
// Where the page writes a word file's bytes, and its name (UTF-8, terminated), before
// zz_word_file; and the refusal it answers, valid until the next one.
std::vector<std::uint8_t> wordFileBytes;
std::array<char, 256> wordFileName{};
std::string wordFileRefusal;

// The bits of the modifiers held, as the page sends them.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
constexpr int kAltGraph = 8;

}  // namespace

void exposeToPage(WebHost& host, WebAudioOutput& sound) {
  exposedHost = &host;
  exposedSound = &sound;
}

}  // namespace zz

extern "C" {

EMSCRIPTEN_KEEPALIVE char* zz_key_name_buffer() {
  return zz::keyName.data();
}

EMSCRIPTEN_KEEPALIVE int zz_key_size() {
  return static_cast<int>(zz::keyName.size());
}

// Returns 1 when the browser's own action for the key is to be prevented. `digitRow` is the
// digit's character code for a key of the digit row by its place, else 0; `unshifted` that
// key's character without Shift, or 0.
EMSCRIPTEN_KEEPALIVE int zz_key_down(int modifierBits, int digitRow, int unshifted) {
  if (zz::exposedHost == nullptr) return 0;
  zz::keyName.back() = '\0';
  const zz::WebModifiers modifiers{.shift = (modifierBits & zz::kShift) != 0,
                                   .ctrl = (modifierBits & zz::kCtrl) != 0,
                                   .alt = (modifierBits & zz::kAlt) != 0,
                                   .altGraph = (modifierBits & zz::kAltGraph) != 0};
  const char row = digitRow >= '0' && digitRow <= '9' ? static_cast<char>(digitRow) : '\0';
  const auto base = static_cast<char32_t>(std::clamp(unshifted, 0, 0x10FFFF));
  return zz::exposedHost->keyDown(zz::keyName.data(), modifiers, row, base) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* zz_screen_text() {
  zz::hookAnswer = zz::exposedHost != nullptr ? zz::hookScreenText(zz::exposedHost->screen()) : "";
  return zz::hookAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zz_screen_attributes() {
  zz::hookAnswer =
      zz::exposedHost != nullptr ? zz::hookScreenAttributes(zz::exposedHost->screen()) : "";
  return zz::hookAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* zz_word_file_buffer(int bytes) {
  zz::wordFileBytes.assign(static_cast<std::size_t>(std::max(bytes, 0)), 0);
  return zz::wordFileBytes.data();
}

EMSCRIPTEN_KEEPALIVE char* zz_word_file_name_buffer() {
  return zz::wordFileName.data();
}

EMSCRIPTEN_KEEPALIVE int zz_word_file_name_size() {
  return static_cast<int>(zz::wordFileName.size());
}

// The refusal's lines, or the empty text when the file's lists were offered to the run.
EMSCRIPTEN_KEEPALIVE const char* zz_word_file() {
  zz::wordFileName.back() = '\0';
  zz::wordFileRefusal = zz::exposedHost != nullptr ? zz::exposedHost->wordFileGiven(
                                                         zz::wordFileBytes, zz::wordFileName.data())
                                                   : "";
  zz::wordFileBytes = {};
  return zz::wordFileRefusal.c_str();
}

EMSCRIPTEN_KEEPALIVE const float* zz_audio_fill(int samples) {
  if (zz::exposedSound == nullptr) return nullptr;
  return zz::exposedSound->fill(samples).data();
}

// The hook's view of the game's pace, keyboard and sound; times in milliseconds of the game's
// clock.
EMSCRIPTEN_KEEPALIVE double zz_clock_millis() {
  return static_cast<double>(zz::pageClockNanos()) / 1e6;
}

EMSCRIPTEN_KEEPALIVE int zz_tones_started() {
  return zz::exposedHost != nullptr ? zz::exposedHost->tonesStarted() : 0;
}

EMSCRIPTEN_KEEPALIVE double zz_last_tone_end_millis() {
  return zz::exposedHost != nullptr ? static_cast<double>(zz::exposedHost->lastToneEndNanos()) / 1e6
                                    : 0.0;
}

EMSCRIPTEN_KEEPALIVE int zz_keys_kept() {
  return zz::exposedHost != nullptr ? zz::exposedHost->keysKept() : 0;
}

EMSCRIPTEN_KEEPALIVE void zz_capture_sound(int samples) {
  if (zz::exposedSound != nullptr) zz::exposedSound->startCapture(samples);
}

EMSCRIPTEN_KEEPALIVE const char* zz_captured_events() {
  zz::hookAnswer = zz::exposedSound != nullptr ? zz::exposedSound->capturedEvents() : "";
  return zz::hookAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const float* zz_captured_samples() {
  return zz::exposedSound != nullptr ? zz::exposedSound->capturedSamples().data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int zz_captured_sample_count() {
  return zz::exposedSound != nullptr ? static_cast<int>(zz::exposedSound->capturedSamples().size())
                                     : 0;
}

EMSCRIPTEN_KEEPALIVE void zz_set_muted(int muted) {
  if (zz::exposedSound != nullptr) zz::exposedSound->setMuted(muted != 0);
}

}  // extern "C"
