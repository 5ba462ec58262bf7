// Writes the page script's copy of the numbers it shares with the host, `pageProtocol`, which
// the page's build puts before web/page.js: so each of them is written once, in C++.
//   zz_make_page_protocol OUT.js
#include <fstream>
#include <iostream>

#include "app/WordInbox.h"
#include "hosts/audio/SampleClock.h"
#include "hosts/web/PageProtocol.h"

namespace {

struct Constant {
  const char* name;
  long long value;
};

constexpr Constant kConstants[] = {
    {"shiftBit", zz::kPageShiftBit},
    {"ctrlBit", zz::kPageCtrlBit},
    {"altBit", zz::kPageAltBit},
    {"altGraphBit", zz::kPageAltGraphBit},
    {"sampleRateHz", zz::kSampleRateHz},
    {"audioBlockSamples", zz::kPageAudioBlockSamples},
    {"keyNameBytes", zz::kPageKeyNameBytes},
    {"wordFileNameBytes", zz::kPageWordFileNameBytes},
    {"maxWordFileBytes", static_cast<long long>(zz::kMaxWordFileBytes)},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zz_make_page_protocol OUT.js\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "// The numbers the page shares with the host (src/hosts/web/PageProtocol.h and the\n"
         "// others named in zz_make_page_protocol), written by that tool: edit them there.\n"
         "const pageProtocol = Object.freeze({\n";
  for (const Constant& constant : kConstants) {
    out << "  " << constant.name << ": " << constant.value << ",\n";
  }
  out << "});\n";
  out.close();
  if (!out) {
    std::cerr << "zz_make_page_protocol: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
