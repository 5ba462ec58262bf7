// Arbitrary terminal input, fed in pieces of arbitrary length through the decoder, so through its
// tokenizer and its key map: neither must fault, every key given must be one a PC keyboard can
// give, and every reply a whole sequence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "hosts/terminal/KeyDecoder.h"

namespace {

bool isPcKey(const zz::KeyEvent& event) {
  if (event.kind == zz::KeyEvent::Kind::Reply) {
    // A reply is a whole sequence: an introducer, and never longer than a string may be.
    return event.key == zz::KeyStroke{} && event.reply.size() >= 3 && event.reply[0] == '\x1b' &&
           event.reply.size() <= zz::KeyDecoder::kMaxStringBytes + 1;
  }
  if (!event.reply.empty()) return false;
  if (event.kind != zz::KeyEvent::Kind::Key) return event.key == zz::KeyStroke{};
  const zz::KeyStroke& key = event.key;
  if (key.code != 0) return key.scanCode == 0;
  return key.scanCode != 0;  // an extended key always has its scan code
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the options and how the rest is cut into reads.
  const std::uint8_t control = data[0];
  zz::KeyDecoder decoder(
      {.encoding = (control & 1) ? zz::InputEncoding::Latin1 : zz::InputEncoding::Utf8,
       .linuxConsoleFunctionKeys = (control & 2) != 0});
  const std::size_t chunk = 1 + (control >> 2);
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<zz::KeyEvent> out;
  while (!rest.empty()) {
    const std::string_view piece = rest.substr(0, chunk);
    rest.remove_prefix(piece.size());
    decoder.feed(piece, out);
  }
  decoder.flush(out);
  if (decoder.pending()) std::abort();
  for (const zz::KeyEvent& event : out) {
    if (!isPcKey(event)) std::abort();
  }
  return 0;
}
