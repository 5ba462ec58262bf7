#pragma once

#include <vector>

#include "console/Host.h"

namespace zz {

// Takes whatever a host delivers while it waits, and keeps it: the keys in order, the breaks
// counted. It never refuses a key.
struct KeyRecorder : KeyInput {
  bool keyTyped(KeyStroke key) override {
    keys.push_back(key);
    return true;
  }
  void breakPressed() override { ++breaks; }

  std::vector<KeyStroke> keys;
  int breaks = 0;
};

}  // namespace zz
