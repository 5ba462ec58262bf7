#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "StreamSink.h"
#include "hosts/audio/WavWriter.h"
#include "support/FileContents.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

namespace zz {
namespace {

TEST(WavWriterTest, WritesMonoSixteenBitAt48kHzWithItsSizesOnceFinished) {
  std::ostringstream out;
  StreamSink sink(out);
  WavWriter wav(sink);
  const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f, 0.25f};
  wav.write(samples);
  const WavFile unfinished = readWav(out.str());
  EXPECT_EQ(unfinished.dataSize, 0xFFFFFFFFu - 44);  // unknown until finished: still plays
  wav.finish();
  const std::string bytes = out.str();
  const WavFile file = readWav(bytes);
  EXPECT_EQ(file.channels, 1);
  EXPECT_EQ(file.sampleRateHz, 48000);
  EXPECT_EQ(file.bitsPerSample, 16);
  EXPECT_EQ(file.dataSize, 14u);
  EXPECT_EQ(file.riffSize, bytes.size() - 8);
  EXPECT_EQ(bytes.size(), 44u + 14u);
  // Rounded to the nearest step, clipped beyond full scale.
  const std::vector<float> expected = {0.0f, 1.0f,  -1.0f,          16384 / 32767.0f,
                                       1.0f, -1.0f, 8192 / 32767.0f};
  EXPECT_EQ(file.samples, expected);
}

// A long silence goes into a file as a hole, and into a stream that cannot seek past its end as
// zeros: both read back the same.
TEST(WavWriterTest, ASilenceReadsBackAsZerosWhateverTheStream) {
  const std::vector<float> before = {0.5f};
  const std::vector<float> after = {-0.5f};
  const auto writeTo = [&](std::ostream& out) {
    StreamSink sink(out);
    WavWriter wav(sink);
    wav.write(before);
    wav.writeSilence(100'000);
    wav.write(after);
    wav.finish();
    EXPECT_EQ(wav.sampleCount(), 100'002);
  };
  std::ostringstream text;
  writeTo(text);
  const TempFolder folder("zz-wav");
  const std::filesystem::path path = folder / "sound.wav";
  {
    std::ofstream file(path, std::ios::binary);
    writeTo(file);
  }
  const std::string fileBytes = fileContents(path);
  std::filesystem::remove(path);
  for (const std::string& bytes : {text.str(), fileBytes}) {
    const WavFile wav = readWav(bytes);
    ASSERT_EQ(wav.samples.size(), 100'002u);
    EXPECT_EQ(wav.dataSize, 200'004u);
    EXPECT_EQ(wav.samples.front(), 16384 / 32767.0f);
    EXPECT_EQ(wav.samples.back(), -16384 / 32767.0f);
    EXPECT_EQ(std::count(wav.samples.begin(), wav.samples.end(), 0.0f), 100'000);
  }
}

}  // namespace
}  // namespace zz
