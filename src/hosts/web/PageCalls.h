#pragma once

#include <cstdint>
#include <string>

namespace zz {

// What the host asks of the page's script (web/page.js), the page's side of the host.

// Sleeps until `millis` have passed (never, when negative) or the page has a key for the
// game, handing the browser its event loop meanwhile; the game's code resumes afterwards.
void pageSleep(double millis);
// Puts the rectangle `width` x `height` at (`x`, `y`) of the 320x200 RGBA picture `rgba` on the
// canvas; the picture stays where it is from one call to the next.
void pageBlit(const std::uint8_t* rgba, int x, int y, int width, int height);
// While the next sleep lasts, the page swaps the rectangle `width` x `height` at (`x`, `y`)
// between the picture `shown` (the canvas's, in the blink phase `shownPhase`) and `other` (the
// other phase), at each `phaseMillis` of its clock; woken, the canvas is given `shown` back.
void pageHoldBlink(const std::uint8_t* shown, const std::uint8_t* other, bool shownPhase,
                   double phaseMillis, int x, int y, int width, int height);
// Starts the page's audio for a sound; false while the browser allows none (no key or touch
// yet) or has no Web Audio.
bool pageAudioStart();
// Lets the page's audio rest: no more blocks are asked for until it starts again.
void pageAudioStop();
// Whether the page is on show: a hidden tab shows no blink.
bool pageShown();
// The game waits for a key, with no time set (the page notes when it first does: the menu is
// up).
void pageWaitingForKey();
// The game's cursor appeared (the name entry is on) or went: the page's keyboard shows its
// editing keys only while it is shown.
void pageCursorShown(bool shown);
// The game can take word files: the page hands over the one its address carries, if any.
void pageReady();
// The program is over, by the menu's choice 0 or by a fatal stop.
void pageEnded(bool fatalStop);
// The screen has settled: its text for a screen reader beside the canvas, and what changed to
// announce (src/hosts/pc/ScreenReading.h), both UTF-8.
void pageScreenReading(const std::string& text, const std::string& announcement);

}  // namespace zz
