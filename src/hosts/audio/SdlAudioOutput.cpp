#include "hosts/audio/SdlAudioOutput.h"

#include <chrono>
#include <span>
#include <thread>

namespace zz {
namespace {

// 256 samples (5.3 ms) per block keeps the delay small without waking the device too often.
constexpr int kBlockSamples = 256;
// Beyond one block and one fade, the margin a late game thread has to announce a tone that
// joins the one before before its samples are made.
constexpr Nanos kLateToneMarginNanos = 8'000'000;

Nanos blockNanos(int samples) {
  return static_cast<Nanos>(samples) * 1'000'000'000 / kSampleRateHz;
}

// How far behind the host clock the timeline is rendered on a device with this block.
Nanos lagNanosFor(int blockSamples) {
  return blockNanos(blockSamples) + blockNanos(ToneSynthesizer::kFadeSamples) +
         kLateToneMarginNanos;
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(Clock clock, Nanos releaseAfterNanos)
    : clock_(clock), release_(releaseAfterNanos) {}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ == 0) return;
  if (!quiet()) {
    // What is still due (a fade, the end of the last tone) plays out: at most the lag and
    // the blocks the device holds.
    std::this_thread::sleep_for(
        std::chrono::nanoseconds(lagNanosFor(blockSamples_) + 2 * blockNanos(blockSamples_)));
  }
  closeDevice();
}

bool SdlAudioOutput::goSilent(const std::string& problem) {
  problem_ = problem;
  playing_ = false;
  // SDL's threads are gone with its audio; its fifty libraries need not stay mapped.
  sdl_.reset();
  return false;
}

Opened<SdlAudioOutput::Device> SdlAudioOutput::openDevice() {
  if (!sdl_) {
    Opened<std::shared_ptr<SdlAudioFunctions>> loaded =
        SdlAudioFunctions::load(SdlLibrary::kFileName);
    if (!loaded) return OpenFailure{"no sound: " + loaded.failure()};
    sdl_ = std::move(*loaded);
  }
  if (sdl_->initSubSystem(SDL_INIT_AUDIO) != 0) {
    return OpenFailure{std::string("no sound: ") + sdl_->getError()};
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRateHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBlockSamples;
  wanted.callback = &SdlAudioOutput::fillCallback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the device takes, the timeline stays 48 kHz.
  const SDL_AudioDeviceID device = sdl_->openAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    OpenFailure failure{std::string("no sound: ") + sdl_->getError()};
    sdl_->quitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  return Device{device, obtained.samples};
}

bool SdlAudioOutput::takeDevice(Nanos firstSoundNanos) {
  Opened<Device> opened = openDevice();
  if (!opened) return goSilent(opened.failure());
  device_ = opened->id;
  blockSamples_ = opened->blockSamples;
  release_.taken(lagNanosFor(blockSamples_));
  const std::lock_guard lock(mutex_);
  stream_ = PlaybackStream(lagNanosFor(blockSamples_), firstSoundNanos);
  lastDelayNanos_.store(0);
  return true;
}

void SdlAudioOutput::closeDevice() {
  sdl_->closeAudioDevice(device_);
  device_ = 0;
  release_.letGo();
  // Some drivers keep a thread of their own while SDL's audio is up (ALSA looks for new
  // devices ten times a second).
  sdl_->quitSubSystem(SDL_INIT_AUDIO);
  // SDL and the libraries it brought go with it, but for PulseAudio's, which never unload;
  // the next tone loads them again, before the device asks for its first block.
  sdl_.reset();
}

bool SdlAudioOutput::deviceWorks() {
  if (sdl_->getAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return true;
  closeDevice();
  return goSilent("sound stopped: the audio device failed");
}

bool SdlAudioOutput::quiet() {
  const std::lock_guard lock(mutex_);
  return stream_.synthesizer().silentBetween(stream_.synthesizer().nextSample(), INT64_MAX);
}

Nanos SdlAudioOutput::lagNanos() const {
  return lagNanosFor(blockSamples_);
}

Nanos SdlAudioOutput::nextWakeNanos() const {
  return release_.nextWakeNanos();
}

void SdlAudioOutput::wake(Nanos now) {
  if (release_.wake(now, [this] { return quiet(); })) closeDevice();
}

void SdlAudioOutput::fillCallback(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  const std::span<float> samples(reinterpret_cast<float*>(stream),
                                 static_cast<std::size_t>(bytes) / sizeof(float));
  const Nanos now = output->clock_();
  const std::lock_guard lock(output->mutex_);
  output->stream_.fill(now, samples);
  output->lastDelayNanos_.store(output->stream_.lastDelayNanos());
  output->samplesTaken_.fetch_add(static_cast<std::int64_t>(samples.size()));
}

void SdlAudioOutput::toneStarted(const Tone& tone) {
  if (!playing_) return;
  const bool reopening = device_ == 0;
  if (reopening ? !takeDevice(tone.startNanos) : !deviceWorks()) return;
  release_.toneStarted(tone);
  {
    const std::lock_guard lock(mutex_);
    stream_.synthesizer().toneStarted(tone);
  }
  if (reopening) {
    // The tone is in the stream before the device asks for its first block.
    sdl_->pauseAudioDevice(device_, 0);
  }
}

void SdlAudioOutput::toneStopped(Nanos at) {
  if (!playing_ || device_ == 0) return;  // let go: nothing sounds
  release_.toneStopped(at);
  const std::lock_guard lock(mutex_);
  stream_.synthesizer().toneStopped(at);
}

}  // namespace zz
