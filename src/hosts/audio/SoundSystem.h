#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/ToneOutput.h"
#include "hosts/audio/QuietStderr.h"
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
  // The device's: when it may be let go, and letting it go.
  Nanos nextWakeNanos() const override;
  void wake(Nanos now) override;

  // The end of the run: completes the recording and lets the device play out.
  void finish();

  // What went wrong, a line each, for stderr; none when all went well.
  const std::vector<std::string>& report() const { return problems_; }

 private:
  SdlAudioOutput::Clock clock_;
  std::optional<QuietStderr> quiet_;  // while the device is open
  std::unique_ptr<SdlAudioOutput> device_;
  std::string recordPath_;
  std::ofstream file_;
  std::optional<SoundRecorder> recorder_;
  bool recordingFailed_ = false;
  std::vector<std::string> problems_;
};

}  // namespace zz
