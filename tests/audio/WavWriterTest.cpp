/*
 * Writes a few samples through a WavWriter into memory and parses the bytes back, once before
 * finish() and once after, since the sizes in the header become final with finish().
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "SoundAnalysis.h"
#include "hosts/audio/WavWriter.h"

namespace zz {
namespace {

TEST(WavWriterTest, WritesMonoSixteenBitAt48kHzWithItsSizesOnceFinished) {
  std::ostringstream out;
  WavWriter wav(out);
  const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f, 0.25f};
  wav.write(samples);
  const testing::WavFile unfinished = testing::readWav(out.str());
  EXPECT_EQ(unfinished.dataSize, 0xFFFFFFFFu - 44);  // unknown until finished: still plays
  wav.finish();
  const std::string bytes = out.str();
  const testing::WavFile file = testing::readWav(bytes);
  EXPECT_EQ(file.channels, 1);
  EXPECT_EQ(file.sampleRateHz, 48000);
  EXPECT_EQ(file.bitsPerSample, 16);
  // Seven samples of two bytes. The RIFF size leaves out the first 8 bytes: 58 - 8 = 50.
  EXPECT_EQ(file.dataSize, 14u);
  EXPECT_EQ(file.riffSize, bytes.size() - 8);
  EXPECT_EQ(bytes.size(), 44u + 14u);
  // Rounded to the nearest step, clipped beyond full scale.
  const std::vector<float> expected = {0.0f, 1.0f,  -1.0f,          16384 / 32767.0f,
                                       1.0f, -1.0f, 8192 / 32767.0f};
  // 0.5 * 32767 = 16383.5 goes up to 16384, and 8191.75 to 8192.
  EXPECT_EQ(file.samples, expected);
}

}  // namespace
}  // namespace zz
