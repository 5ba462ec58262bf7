#pragma once

// Samples measured as a listener would judge them: the pitch, the clicks, the spectrum.
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "hosts/audio/SampleClock.h"

namespace zz::testing {

// Where the signal crosses zero, to a fraction of a sample (linear between the two samples),
// over the samples [from, to).
inline std::vector<double> zeroCrossings(std::span<const float> samples, std::int64_t from,
                                         std::int64_t to) {
  std::vector<double> crossings;
  for (std::int64_t i = from + 1; i < to; ++i) {
    const double a = samples[static_cast<std::size_t>(i - 1)];
    const double b = samples[static_cast<std::size_t>(i)];
    if ((a < 0 && b >= 0) || (a >= 0 && b < 0)) {
      crossings.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
  }
  return crossings;
}

// The frequency of a square wave over [from, to): two crossings a cycle. 0 without two crossings.
inline double frequencyHz(std::span<const float> samples, std::int64_t from, std::int64_t to) {
  const std::vector<double> c = zeroCrossings(samples, from, to);
  if (c.size() < 2) return 0.0;
  const double halfPeriods = static_cast<double>(c.size() - 1);
  return halfPeriods / (2.0 * (c.back() - c.front())) * kSampleRateHz;
}

// The largest step from one sample to the next over [from, to): a click shows as a step far
// larger than the wave's own.
inline double largestStep(std::span<const float> samples, std::int64_t from, std::int64_t to) {
  double largest = 0.0;
  for (std::int64_t i = from + 1; i < to; ++i) {
    largest = std::max(largest, std::abs(double{samples[static_cast<std::size_t>(i)]} -
                                         samples[static_cast<std::size_t>(i - 1)]));
  }
  return largest;
}

// The magnitudes of the spectrum of a Hann-windowed run of 2^k samples.
inline std::vector<double> spectrum(std::span<const float> samples) {
  const std::size_t n = samples.size();
  std::vector<std::complex<double>> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / n);
    x[i] = samples[i] * window;
  }
  for (std::size_t i = 1, j = 0; i < n; ++i) {  // bit-reversed order
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> root =
        std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = x[start + k];
        const std::complex<double> odd = x[start + k + length / 2] * w;
        x[start + k] = even + odd;
        x[start + k + length / 2] = even - odd;
        w *= root;
      }
    }
  }
  std::vector<double> magnitudes(n / 2);
  for (std::size_t i = 0; i < n / 2; ++i) magnitudes[i] = std::abs(x[i]);
  return magnitudes;
}

}  // namespace zz::testing
