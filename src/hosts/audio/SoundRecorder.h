#pragma once

#include <cstdint>
#include <vector>

#include "hosts/audio/ToneSynthesizer.h"
#include "hosts/audio/WavWriter.h"
#include "hosts/pc/ToneOutput.h"

namespace zz {

// Records what the player hears as a WAV stream: the tone timeline rendered on the host
// clock from the start of the recording, silences included. It renders in the caller's
// thread, and only the samples that no later tone or stop can change any more (each event can
// reach back one fade), so the file is exact to the sample whatever an audio device does.
class SoundRecorder : public ToneOutput {
 public:
  SoundRecorder(ByteSink& out, Nanos startNanos);

  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  // Ends the recording at `endNanos` (cutting any tone still sounding) and completes the file.
  void finish(Nanos endNanos);

 private:
  void renderBefore(Nanos eventNanos);
  void renderUpTo(std::int64_t endSample);

  ToneSynthesizer synthesizer_;
  WavWriter wav_;
  std::vector<float> buffer_;
};

}  // namespace zz
