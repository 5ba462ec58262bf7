/*
 * Collects the tokenizer's tokens in a list reused between calls, then turns each into a key event
 * in order, dropping those that stand for no key.
 */
#include "hosts/terminal/KeyDecoder.h"

#include <utility>

namespace zz {

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyEvent>& out) {
  tokenizer_.feed(bytes, tokens_);
  map(out);
}

void KeyDecoder::flush(std::vector<KeyEvent>& out) {
  tokenizer_.flush(tokens_);
  map(out);
}

void KeyDecoder::map(std::vector<KeyEvent>& out) {
  for (const TerminalToken& token : tokens_) {
    if (auto event = terminalKeyEvent(token, variant_)) out.push_back(std::move(*event));
  }
  tokens_.clear();
}

}  // namespace zz
