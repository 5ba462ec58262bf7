// The page's sound made again natively, from what its stream was given (the hook's capture):
//   zz_web_sound_replay stream EVENTS OUT     the same PlaybackStream calls: the samples the
//                                            page's blocks must hold, one after another
//   zz_web_sound_replay timeline EVENTS OUT   the captured tones as the desktop's recording
//                                            renders them, on the sample clock the stream
//                                            took at its first block, from its sample 0 on:
//                                            as many as the page made and two seconds more,
//                                            for a stream that jumped ahead
// EVENTS holds the capture's lines (stream, tone, stop, fill); OUT gets float32 samples in the
// machine's byte order.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/audio/PlaybackStream.h"
#include "hosts/audio/ToneSynthesizer.h"

namespace zz {
namespace {

// A captured tone, from the rest of its line.
Tone readTone(std::istream& fields) {
  Tone tone;
  fields >> tone.frequencyHz >> tone.pitFrequencyHz >> tone.startNanos >> tone.endNanos >>
      tone.lengthUnits;
  return tone;
}

std::vector<float> replayStream(std::istream& events) {
  std::optional<PlaybackStream> stream;
  std::vector<float> samples;
  std::string line;
  while (std::getline(events, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "stream") {
      Nanos lag = 0;
      Nanos first = 0;
      fields >> lag >> first;
      stream.emplace(lag, first);
      continue;
    }
    if (!stream) throw std::runtime_error("the capture does not begin with a stream");
    if (kind == "tone") {
      stream->synthesizer().toneStarted(readTone(fields));
    } else if (kind == "stop") {
      Nanos at = 0;
      fields >> at;
      stream->synthesizer().toneStopped(at);
    } else if (kind == "fill") {
      Nanos now = 0;
      std::size_t count = 0;
      fields >> now >> count;
      std::vector<float> block(count, 0.0f);
      stream->fill(now, block);
      samples.insert(samples.end(), block.begin(), block.end());
    }
    if (!fields) throw std::runtime_error("unreadable capture line: " + line);
  }
  return samples;
}

std::vector<float> renderTimeline(std::istream& events) {
  ToneSynthesizer synthesizer;
  Nanos lag = 0;
  Nanos firstSound = kNever;
  bool anchored = false;
  std::size_t count = 0;
  std::string line;
  while (std::getline(events, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "stream") {
      // One stream's timeline: the capture's later streams would each have a clock of their own.
      if (lag != 0) break;
      fields >> lag >> firstSound;
    } else if (kind == "tone") {
      synthesizer.toneStarted(readTone(fields));
    } else if (kind == "stop") {
      Nanos at = 0;
      fields >> at;
      synthesizer.toneStopped(at);
    } else if (kind == "fill") {
      Nanos now = 0;
      std::size_t samples = 0;
      fields >> now >> samples;
      // As the stream anchors itself: its first block, a lag behind, or the first sound if later.
      if (!anchored) synthesizer.setClock(SampleClock(0, std::min(now - lag, firstSound)));
      anchored = true;
      count += samples;
    }
  }
  std::vector<float> samples(count + 2 * kSampleRateHz, 0.0f);
  synthesizer.render(0, samples);
  return samples;
}

}  // namespace
}  // namespace zz

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[1] : "";
  if (mode != "stream" && mode != "timeline") {
    std::cerr << "usage: zz_web_sound_replay stream|timeline EVENTS OUT\n";
    return 2;
  }
  try {
    std::ifstream events(argv[2]);
    if (!events) throw std::runtime_error(std::string("cannot read ") + argv[2]);
    const std::vector<float> samples =
        mode == "stream" ? zz::replayStream(events) : zz::renderTimeline(events);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "zz_web_sound_replay: " << error.what() << '\n';
    return 1;
  }
}
