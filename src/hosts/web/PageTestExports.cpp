// The test page's own functions (build-web/test-page/ alone), beside those of PageExports.cpp:
// web/test-hook.js adds each to the hook, window.zibozabo, under the name in the first column,
// for the page's tests to read how the game kept pace, what its keyboard took and what its
// sound made. Times are milliseconds of the game's clock.
//
//   zibozabo.          export                        what it gives
//   clockMillis        zz_clock_millis               the game's clock
//   tonesStarted       zz_tones_started              the tones WebHost has started
//   lastToneEndMillis  zz_last_tone_end_millis       when the last of them ends
//   keysKept           zz_keys_kept                  the keys the game's keyboard took
//   captureSound       zz_capture_sound              starts a SoundCapture of so many samples
//   soundCapture       zz_captured_events            its events, as text
//                      zz_captured_samples           its samples
//                      zz_captured_sample_count      and how many there are

#include <emscripten.h>

#include "hosts/web/PageClock.h"
#include "hosts/web/PageSide.h"
#include "hosts/web/SoundCapture.h"

namespace {

zz::SoundCapture& soundCapture() {
  static zz::SoundCapture capture;
  return capture;
}

double millis(zz::Nanos nanos) {
  return static_cast<double>(nanos) / 1e6;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double zz_clock_millis() {
  return millis(zz::pageClockNanos());
}

EMSCRIPTEN_KEEPALIVE int zz_tones_started() {
  const zz::WebHost* host = zz::pageSide().host();
  return host != nullptr ? host->tonesStarted() : 0;
}

EMSCRIPTEN_KEEPALIVE double zz_last_tone_end_millis() {
  const zz::WebHost* host = zz::pageSide().host();
  return host != nullptr ? millis(host->lastToneEndNanos()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE int zz_keys_kept() {
  const zz::WebHost* host = zz::pageSide().host();
  return host != nullptr ? host->keysKept() : 0;
}

EMSCRIPTEN_KEEPALIVE void zz_capture_sound(int samples) {
  zz::WebAudioOutput* sound = zz::pageSide().sound();
  if (sound == nullptr) return;
  soundCapture().start(samples);
  sound->setWatcher(&soundCapture());
}

EMSCRIPTEN_KEEPALIVE const char* zz_captured_events() {
  return zz::pageSide().answer(soundCapture().events());
}

EMSCRIPTEN_KEEPALIVE const float* zz_captured_samples() {
  return soundCapture().samples().data();
}

EMSCRIPTEN_KEEPALIVE int zz_captured_sample_count() {
  return static_cast<int>(soundCapture().samples().size());
}

}  // extern "C"
