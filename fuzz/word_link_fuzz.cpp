// Reads arbitrary text as a link's fragment. Whatever it is, the link is refused, or gives a
// word file; a compact link that gives lists is the one spelling of them: made again from the
// lists read, it is the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "data/CompactLink.h"
#include "data/WordFile.h"
#include "data/WordLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fragment =
      std::string(zz::kWordLinkKey) + std::string(reinterpret_cast<const char*>(data), size);
  const zz::LinkedFile file = zz::readWordLink(fragment);
  if (file.fault != zz::LinkFault::kNone) {
    if (!file.bytes.empty()) std::abort();
    return 0;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
  const zz::WordFile read =
      zz::readWordFile(std::span<const std::uint8_t>(bytes, file.bytes.size()));
  const std::string_view value = std::string_view(fragment).substr(zz::kWordLinkKey.size());
  if (!read.data || !value.starts_with(zz::kCompactMark) || read.warningCount > 0) return 0;
  // A list of a word given twice is played, and made again, once: no longer the same link.
  if (zz::compactLinkFragment(*read.data) != fragment) std::abort();
  return 0;
}
