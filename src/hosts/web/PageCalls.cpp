/*
 * Carries the host's requests to the page's script and brings its yes-or-no answers back. Each C++
 * function forwards to a JavaScript body that calls one function on Module. Only numbers cross
 * between the two, so a bool goes over as 0 or 1 and is compared with 0 on the far side, while
 * pictures and texts go as addresses in the program's memory. Nothing is kept here between calls.
 */
#include "hosts/web/PageCalls.h"

#include <emscripten.h>

// The functions of web/page.js, reached through Module: the page names them all in one place,
// the Object.assign at its end.
// clang-format off
EM_ASYNC_JS(void, zz_page_sleep, (double millis), {
  await Module.zzSleep(millis);
});
EM_JS(void, zz_page_blit, (const std::uint8_t* rgba, int x, int y, int width, int height), {
  Module.zzBlit(rgba, x, y, width, height);
});
EM_JS(void, zz_page_hold_blink, (const std::uint8_t* shown, const std::uint8_t* other,
                                 int shownPhase, double phaseMillis, int x, int y, int width,
                                 int height), {
  Module.zzHoldBlink(shown, other, shownPhase !== 0, phaseMillis, x, y, width, height);
});
EM_JS(int, zz_page_audio_start, (), {
  return Module.zzAudioStart() ? 1 : 0;
});
EM_JS(void, zz_page_audio_stop, (), {
  Module.zzAudioStop();
});
EM_JS(int, zz_page_shown, (), {
  return Module.zzShown() ? 1 : 0;
});
EM_JS(void, zz_page_waiting_for_key, (), {
  Module.zzWaitingForKey();
});
EM_JS(void, zz_page_cursor_shown, (int shown), {
  Module.zzCursor(shown !== 0);
});
EM_JS(void, zz_page_ready, (), {
  Module.zzReady();
});
EM_JS(void, zz_page_ended, (int fatalStop), {
  Module.zzEnded(fatalStop !== 0);
});
// Both addresses are decoded into JavaScript strings before the call, so the page may keep the
// texts after the C++ strings are gone.
EM_JS(void, zz_page_screen_reading, (const char* text, const char* announcement), {
  Module.zzScreenReading(UTF8ToString(text), UTF8ToString(announcement));
});
// clang-format on

namespace zz {

// Alone among these calls, this one suspends its C++ caller until the promise of zzSleep settles;
// the page's event handlers can run in between.
void pageSleep(double millis) {
  zz_page_sleep(millis);
}

void pageBlit(const std::uint8_t* rgba, int x, int y, int width, int height) {
  zz_page_blit(rgba, x, y, width, height);
}

void pageHoldBlink(const std::uint8_t* shown, const std::uint8_t* other, bool shownPhase,
                   double phaseMillis, int x, int y, int width, int height) {
  zz_page_hold_blink(shown, other, shownPhase ? 1 : 0, phaseMillis, x, y, width, height);
}

bool pageAudioStart() {
  return zz_page_audio_start() != 0;
}

void pageAudioStop() {
  zz_page_audio_stop();
}

bool pageShown() {
  return zz_page_shown() != 0;
}

void pageWaitingForKey() {
  zz_page_waiting_for_key();
}

void pageCursorShown(bool shown) {
  zz_page_cursor_shown(shown ? 1 : 0);
}

void pageReady() {
  zz_page_ready();
}

void pageEnded(bool fatalStop) {
  zz_page_ended(fatalStop ? 1 : 0);
}

void pageScreenReading(const std::string& text, const std::string& announcement) {
  zz_page_screen_reading(text.c_str(), announcement.c_str());
}

}  // namespace zz
