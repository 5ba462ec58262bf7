#pragma once

#include <optional>
#include <utility>

#include "data/GameData.h"

namespace zz {

// The lists a run plays. Whoever runs the program may offer others while it runs (a file
// dropped on the window), then the host's wait throws ListsOffered: the program starts again on
// them at once, a new day with its own champions.
class GameDataSlot {
 public:
  explicit GameDataSlot(GameData data) : current_(std::move(data)) {}

  void offer(GameData data) { offered_ = std::move(data); }
  bool offered() const { return offered_.has_value(); }
  // The offered lists, if any, become the current ones.
  void takeOffer() {
    if (!offered_) return;
    current_ = std::move(*offered_);
    offered_.reset();
  }
  const GameData& current() const { return current_; }
  // The lists the next start plays: the offered ones, else the current ones.
  const GameData& next() const { return offered_ ? *offered_ : current_; }

 private:
  GameData current_;
  std::optional<GameData> offered_;
};

}  // namespace zz
