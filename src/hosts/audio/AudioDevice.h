#pragma once

#include <string>

#include "hosts/pc/ToneOutput.h"

namespace zz {

// The way to the player's audio device, for the sound of a run.
class AudioDevice : public ToneOutput {
 public:
  // The tones are heard, or will be by the next tone's taking the device. False for good once
  // the device could not be had, or failed.
  virtual bool playing() const = 0;
  // Why not, in one line; empty while all is well.
  virtual const std::string& problem() const = 0;
};

}  // namespace zz
