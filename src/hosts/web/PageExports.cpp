#include "hosts/web/PageExports.h"

#include <emscripten.h>

#include <array>
#include <string>

#include "hosts/pc/SteadyClock.h"
#include "hosts/web/ScreenHook.h"

namespace zz {
namespace {

WebHost* exposedHost = nullptr;
WebAudioOutput* exposedSound = nullptr;
// Where the page writes a key's name (UTF-8, terminated) before zz_key_down.
std::array<char, 32> keyName{};
// The hook's last answer, valid until the next one.
std::string hookAnswer;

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

// Returns 1 when the browser's own action for the key is to be prevented.
EMSCRIPTEN_KEEPALIVE int zz_key_down(int modifierBits) {
  if (zz::exposedHost == nullptr) return 0;
  zz::keyName.back() = '\0';
  const zz::WebModifiers modifiers{.shift = (modifierBits & zz::kShift) != 0,
                                   .ctrl = (modifierBits & zz::kCtrl) != 0,
                                   .alt = (modifierBits & zz::kAlt) != 0,
                                   .altGraph = (modifierBits & zz::kAltGraph) != 0};
  return zz::exposedHost->keyDown(zz::keyName.data(), modifiers) ? 1 : 0;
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

EMSCRIPTEN_KEEPALIVE const float* zz_audio_fill(int samples) {
  if (zz::exposedSound == nullptr) return nullptr;
  return zz::exposedSound->fill(samples).data();
}

// The hook's view of the game's pace, keyboard and sound; times in milliseconds of the game's
// clock.
EMSCRIPTEN_KEEPALIVE double zz_clock_millis() {
  return static_cast<double>(zz::steadyClockNanos()) / 1e6;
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
