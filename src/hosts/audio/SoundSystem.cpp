/*
 * Each tone and stop is passed to an audio device and to a recorder, either of which may be
 * absent. A device found not playing after a tone is dropped and its problem kept, while the
 * recording goes on. finish() closes both and gathers what is left to report.
 */
#include "hosts/audio/SoundSystem.h"

#include "console/Printable.h"
#include "hosts/audio/SoundProcess.h"

namespace zz {

SoundSystem::SoundSystem(const SoundOptions& options, SdlAudioOutput::Clock clock)
    : clock_(clock), muted_(options.mute), recordPath_(options.recordPath) {
  // Muting leaves only the device out: a recording can still be made.
  if (muted_) return;
  if (options.ownProcess) {
    device_ = std::make_unique<SoundProcess>();
  } else {
    device_ = std::make_unique<SdlAudioOutput>(clock_);
  }
}

std::optional<OpenFailure> SoundSystem::openRecording() {
  if (recordPath_.empty() || file_) return std::nullopt;
  Opened<std::unique_ptr<RecordingFile>> opened = RecordingFile::open(recordPath_);
  if (!opened) return OpenFailure{opened.failure()};
  file_ = std::move(*opened);
  // The clock is read after the file is opened, so time spent opening it is not recorded. The
  // recorder writes through a reference to *file_, which must outlive it.
  recorder_.emplace(*file_, clock_());
  return std::nullopt;
}

void SoundSystem::toneStarted(const Tone& tone) {
  if (device_) {
    if (!quiet_) quiet_.emplace();
    device_->toneStarted(tone);
    deviceTried_ = true;
    if (!device_->playing()) {  // no SDL, no device: silent from now on, stderr given back
      // Copied before the reset, as the text belongs to the device. With device_ null, finish()
      // cannot report it twice.
      problems_.push_back(device_->problem());
      device_.reset();
      quiet_.reset();
    }
  }
  if (recorder_) recorder_->toneStarted(tone);
}

void SoundSystem::toneStopped(Nanos at) {
  if (device_) device_->toneStopped(at);
  if (recorder_) recorder_->toneStopped(at);
}

Nanos SoundSystem::nextWakeNanos() const {
  return device_ ? device_->nextWakeNanos() : kNever;
}

void SoundSystem::wake(Nanos now) {
  if (device_) device_->wake(now);
}

SoundState SoundSystem::soundState() const {
  if (muted_) return SoundState::Muted;
  if (device_ && !deviceTried_) return SoundState::Unknown;
  return device_ && device_->playing() ? SoundState::On : SoundState::NoDevice;
}

void SoundSystem::finish() {
  if (recorder_) {
    recorder_->finish(clock_());
    recorder_.reset();
    // Closed only after the recorder has written its tail and header through it.
    const std::string failure = file_->close();
    if (!failure.empty()) {
      problems_.push_back("the recording " + printable(recordPath_) + " is incomplete: " + failure);
    }
    file_.reset();
  }
  if (device_) {
    // Catches a device that failed on a stop, with no later tone to notice it.
    if (!device_->problem().empty()) problems_.push_back(device_->problem());
    device_.reset();
    quiet_.reset();
  }
}

}  // namespace zz
