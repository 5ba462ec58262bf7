#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/audio/AudioDevice.h"
#include "hosts/audio/RecordingFile.h"
#include "hosts/audio/SdlAudioOutput.h"
#include "hosts/audio/SoundRecorder.h"
#include "hosts/pc/Opened.h"
#include "hosts/pc/ToneOutput.h"
#include "hosts/posix/QuietStderr.h"

namespace zz {

struct SoundOptions {
  bool mute = false;       // no device at all
  std::string recordPath;  // when set, also record what is heard to this WAV file
  // The device taken from a process of its own (SoundProcess), so that this one never maps
  // the sound's libraries: for a run of one thread on the steady clock, as the terminal's.
  bool ownProcess = false;
};

// The sound of a run as the command line asks for it: the audio device unless muted, and the
// recording when one is asked for. Once the run has started, whatever goes wrong leaves the
// game running, silent or unrecorded; report() tells the player once the screen is theirs
// again. In order: make it, openRecording(), the tones (and wake() when the host's wait comes
// to nextWakeNanos()), finish(), report().
class SoundSystem : public ToneOutput {
 public:
  // Unless muted, the audio device is taken by the first tone; the recording's file is left
  // alone until openRecording().
  SoundSystem(const SoundOptions& options, SdlAudioOutput::Clock clock);

  // Creates or empties the recording's file, when one is asked for, and starts the recording
  // at this moment; once, before the first tone. A FIFO that nobody reads is refused at once.
  // Where the file cannot be written, says why: the run should not start.
  std::optional<OpenFailure> openRecording();

  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  // The device's: when it may be let go, and letting it go.
  Nanos nextWakeNanos() const override;
  void wake(Nanos now) override;
  SoundState soundState() const override;

  // The end of the run: completes the recording, its header's sizes set for what the file
  // holds wherever it can be sought in, and lets the device play out. A recording some write
  // failed to is reported incomplete, in one line.
  void finish();

  // What went wrong, a line each, for stderr; none when all went well.
  const std::vector<std::string>& report() const { return problems_; }

 private:
  SdlAudioOutput::Clock clock_;
  std::optional<QuietStderr> quiet_;  // from the first tone while the device is in use
  std::unique_ptr<AudioDevice> device_;
  bool muted_ = false;
  bool deviceTried_ = false;  // by a first tone: the device's answer is known
  std::string recordPath_;
  std::unique_ptr<RecordingFile> file_;
  std::optional<SoundRecorder> recorder_;
  std::vector<std::string> problems_;
};

}  // namespace zz
