#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "hosts/pc/PcHost.h"
#include "hosts/web/PagePlatform.h"

namespace zz {

// The game in a web page: the kit's host loop on the page's platform. The page's handlers
// reach it while the game sleeps.
class WebHost final : public PcHost {
 public:
  WebHost();

  bool keyDown(std::string_view key, WebModifiers modifiers, char digitRow, char32_t unshifted) {
    return page_.keyDown(key, modifiers, digitRow, unshifted);
  }
  void setWordFileHandler(PagePlatform::WordFileHandler handler) {
    page_.setWordFileHandler(std::move(handler));
  }
  std::string wordFileGiven(std::span<const std::uint8_t> bytes, std::string_view name) {
    return page_.wordFileGiven(bytes, name);
  }
  const std::string& wordFileNotes() const { return page_.wordFileNotes(); }
  // For the page's hook: how the game kept pace.
  int tonesStarted() const { return tonesStarted_; }
  Nanos lastToneEndNanos() const { return lastToneEndNanos_; }

  void toneStarted(const Tone& tone) override;

 private:
  PagePlatform& page_;
  int tonesStarted_ = 0;
  Nanos lastToneEndNanos_ = 0;
};

}  // namespace zz
