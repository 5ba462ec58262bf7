#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "hosts/ToneOutput.h"
#include "hosts/audio/SdlAudioOutput.h"
#include "hosts/audio/SoundRecorder.h"

namespace zz {

struct SoundOptions {
  bool mute = false;       // no device at all
  std::string recordPath;  // when set, also record what is heard to this WAV file
};

// The sound of a run as the command line asks for it: the audio device unless muted, and the
// recording when one is asked for. Whatever goes wrong leaves the game running, silent or
// unrecorded; report() tells the player once the screen is theirs again.
class SoundSystem : public ToneOutput {
 public:
  SoundSystem(const SoundOptions& options, SdlAudioOutput::Clock clock);

  // The recording file could not be created: the run should not start.
  bool recordingFailed() const { return recordingFailed_; }

  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;

  // The end of the run: completes the recording and lets the device play out.
  void finish();

  // What went wrong, one line each, for stderr; empty when all went well.
  std::string report() const;

 private:
  SdlAudioOutput::Clock clock_;
  std::unique_ptr<SdlAudioOutput> device_;
  std::string recordPath_;
  std::ofstream file_;
  std::optional<SoundRecorder> recorder_;
  bool recordingFailed_ = false;
  std::string problems_;
};

}  // namespace zz
