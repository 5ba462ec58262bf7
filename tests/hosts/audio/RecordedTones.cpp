/*
 * Replays tone records through a recorder in list order, each start ahead of its own stop.
 */
#include "RecordedTones.h"

#include "StreamSink.h"
#include "hosts/audio/SoundRecorder.h"

namespace zz {

void recordTones(const std::vector<HeadlessHost::ToneRecord>& tones, Nanos startNanos,
                 Nanos endNanos, std::ostream& wav) {
  StreamSink sink(wav);
  SoundRecorder recorder(sink, startNanos);
  for (const HeadlessHost::ToneRecord& record : tones) {
    recorder.toneStarted(record.tone);
    // kNever means no stop was recorded, so none is passed on.
    if (record.stoppedAt != kNever) recorder.toneStopped(record.stoppedAt);
  }
  recorder.finish(endNanos);
}

}  // namespace zz
