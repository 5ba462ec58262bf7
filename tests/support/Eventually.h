#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace zz {

// Checks `condition` every `pollEvery` until it holds. False once `failSafe` has passed: a
// deadline far beyond any normal wait, which only ends a test that has failed.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::seconds failSafe = std::chrono::seconds(40),
                       std::chrono::milliseconds pollEvery = std::chrono::milliseconds(20)) {
  const auto giveUp = std::chrono::steady_clock::now() + failSafe;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(pollEvery);
  }
  return true;
}

}  // namespace zz
