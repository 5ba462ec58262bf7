// The functions the page's script calls, all of them: web/page.js wraps them in its object `zz`
// under the names of the first column, and calls them nowhere else. The test page has more of
// its own (PageTestExports.cpp). Texts are UTF-8, valid until the next call that answers one.
//
//   zz.               export                     what it does
//   keyDown           zz_key_name_buffer         lends the room for a key's name
//                     zz_key_down                hands over that key, with its modifier bits,
//                                                its place in the digit row and its character
//                                                without Shift: 1 when the browser's own action
//                                                is to be prevented
//   screenText        zz_screen_text             the screen's rows as text (ScreenHook)
//   screenAttributes  zz_screen_attributes       and as colour codes
//   wordFile          zz_word_file_buffer        lends the room for a word file's bytes
//                     zz_word_file_name_buffer   and for its name
//                     zz_word_file               hands over that file: the refusal's lines, or
//                                                the empty text when its lists are taken
//   wordFileNotes     zz_word_file_notes         the notes on the file last taken: the
//                                                encoding it was read in, words given twice
//   audioFill         zz_audio_fill              the audio node's next block of samples
//   setMuted          zz_set_muted               the mute button
//   setSteady         zz_set_steady              blinking cells drawn steady, or blinking: the
//                                                blink button, or the system's wish for less
//                                                motion
//
// And the word links', in src/app/PageLinks.cpp, where the lists are known:
//   wordLink          zz_word_link_buffer        lends the room for a link's fragment
//                     zz_word_link               hands over that link: the refusal's lines, or
//                                                the empty text when its lists are taken
//   listsLink         zz_lists_link              the link of the lists the run plays next
//   listLinks         zz_list_links              each of those lists alone: its label and its
//                                                link, one a line
//
// And the editor's, also in src/app/PageLinks.cpp (web/editor.js reaches them through the page):
//   checkDraft        zz_draft_buffer            lends the room for the editor's text
//                     zz_draft_report            reads it as a word file: its faults by line,
//                                                their advice and mends, or its lists' summary
//   listsDraft        zz_lists_draft             the lists the run plays next, as a text
//
// The linker keeps them because exposeToPage, which the program calls, is in this file.

#include "hosts/web/PageExports.h"

#include <emscripten.h>

#include "hosts/web/PageSide.h"

namespace zz {

void exposeToPage(WebHost& host, WebAudioOutput& sound) {
  pageSide().expose(host, sound);
}

}  // namespace zz

extern "C" {

EMSCRIPTEN_KEEPALIVE char* zz_key_name_buffer() {
  return zz::pageSide().keyNameRoom();
}

EMSCRIPTEN_KEEPALIVE int zz_key_down(int modifierBits, int digitRow, int unshifted) {
  return zz::pageSide().keyDown(modifierBits, digitRow, unshifted) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* zz_screen_text() {
  return zz::pageSide().screenText();
}

EMSCRIPTEN_KEEPALIVE const char* zz_screen_attributes() {
  return zz::pageSide().screenAttributes();
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* zz_word_file_buffer(int bytes) {
  return zz::pageSide().wordFileRoom(bytes);
}

EMSCRIPTEN_KEEPALIVE char* zz_word_file_name_buffer() {
  return zz::pageSide().wordFileNameRoom();
}

EMSCRIPTEN_KEEPALIVE const char* zz_word_file() {
  return zz::pageSide().wordFileGiven();
}

EMSCRIPTEN_KEEPALIVE const char* zz_word_file_notes() {
  return zz::pageSide().wordFileNotes();
}

EMSCRIPTEN_KEEPALIVE const float* zz_audio_fill(int samples) {
  return zz::pageSide().audioFill(samples);
}

EMSCRIPTEN_KEEPALIVE void zz_set_muted(int muted) {
  zz::pageSide().setMuted(muted != 0);
}

EMSCRIPTEN_KEEPALIVE void zz_set_steady(int steady) {
  zz::pageSide().setSteady(steady != 0);
}

}  // extern "C"
