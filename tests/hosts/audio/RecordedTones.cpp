/*
 * Replays a run's tone records in list order into a SoundRecorder, then finishes it.
 */
#include "RecordedTones.h"

#include "hosts/audio/SoundRecorder.h"

namespace zz {

void recordTones(const std::vector<HeadlessHost::ToneRecord>& tones, Nanos startNanos,
                 Nanos endNanos, std::ostream& wav) {
  SoundRecorder recorder(wav, startNanos);
  for (const HeadlessHost::ToneRecord& record : tones) {
    recorder.toneStarted(record.tone);
    // kNever means no stop was recorded, so none is passed on.
    if (record.stoppedAt != kNever) recorder.toneStopped(record.stoppedAt);
  }
  recorder.finish(endNanos);
}

}  // namespace zz
