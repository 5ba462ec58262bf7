#include "hosts/audio/SdlAudioOutput.h"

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

}  // namespace

SdlAudioOutput::SdlAudioOutput(Clock clock) : clock_(clock) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem_ = std::string("no sound: ") + SDL_GetError();
    return;
  }
  initialised_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRateHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBlockSamples;
  wanted.callback = &SdlAudioOutput::fillCallback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the device takes, the timeline stays 48 kHz.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    problem_ = std::string("no sound: ") + SDL_GetError();
    return;
  }
  blockSamples_ = obtained.samples;
  const Nanos fade = blockNanos(ToneSynthesizer::kFadeSamples);
  stream_ = PlaybackStream(blockNanos(blockSamples_) + fade + kLateToneMarginNanos);
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) {
    bool quiet = false;
    {
      const std::lock_guard lock(mutex_);
      const std::int64_t position = stream_.synthesizer().nextSample();
      quiet = stream_.synthesizer().silentBetween(position, INT64_MAX);
    }
    if (!quiet) {
      // What is still due (a fade, the end of the last tone) plays out: at most the lag and
      // the blocks the device holds.
      std::this_thread::sleep_for(
          std::chrono::nanoseconds(stream_.lagNanos() + 2 * blockNanos(blockSamples_)));
    }
    SDL_CloseAudioDevice(device_);
  }
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::fillCallback(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  const std::span<float> samples(reinterpret_cast<float*>(stream),
                                 static_cast<std::size_t>(bytes) / sizeof(float));
  const Nanos now = output->clock_();
  const std::lock_guard lock(output->mutex_);
  output->stream_.fill(now, samples);
  output->lastDelayNanos_.store(output->stream_.lastDelayNanos());
}

void SdlAudioOutput::checkDevice() {
  if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return;
  problem_ = "sound stopped: the audio device failed";
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlAudioOutput::toneStarted(const Tone& tone) {
  if (device_ == 0) return;
  checkDevice();
  if (device_ == 0) return;
  const std::lock_guard lock(mutex_);
  stream_.synthesizer().toneStarted(tone);
}

void SdlAudioOutput::toneStopped(Nanos at) {
  if (device_ == 0) return;
  const std::lock_guard lock(mutex_);
  stream_.synthesizer().toneStopped(at);
}

}  // namespace zz
