#pragma once

namespace zz {

// The numbers the page's script (web/page.js) and the host agree on, beside the names of the
// exports (PageExports.cpp) and of the calls (PageCalls.cpp). The script's copy,
// `pageProtocol`, is written from these at build time (zz_make_page_protocol), with the sample
// rate and the word-file limit, which have their own homes.

// The modifiers held with a key, as bits of the number the page sends.
inline constexpr int kPageShiftBit = 1;
inline constexpr int kPageCtrlBit = 2;
inline constexpr int kPageAltBit = 4;
inline constexpr int kPageAltGraphBit = 8;

// The page's audio node asks for this many samples at a time.
inline constexpr int kPageAudioBlockSamples = 2048;

// The room the host lends the page for a key's name and a word file's name, in UTF-8 bytes,
// the terminating zero included; a longer name is cut.
inline constexpr int kPageKeyNameBytes = 32;
inline constexpr int kPageWordFileNameBytes = 256;

}  // namespace zz
