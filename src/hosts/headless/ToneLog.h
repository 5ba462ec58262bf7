#pragma once

#include <vector>

#include "hosts/pc/ToneOutput.h"

namespace zz {

// A tone output that keeps every tone handed to it, and when it was cut short.
class ToneLog final : public ToneOutput {
 public:
  struct Record {
    Tone tone{};
    Nanos stoppedAt = kNever;  // set when the tone was cut short
  };

  const std::vector<Record>& tones() const { return tones_; }

  void toneStarted(const Tone& tone) override { tones_.push_back({tone, kNever}); }
  void toneStopped(Nanos at) override;

 private:
  std::vector<Record> tones_;
};

}  // namespace zz
