// Random keys through many games: the score, the words found and the champions table must
// stay right whatever is typed. ZZ_SOAK_GAMES sets the number of games (300 by default).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "console/Console.h"
#include "console/FatalStop.h"
#include "data/BuiltInData.h"
#include "data/DataStream.h"
#include "game/Game.h"
#include "hosts/headless/HeadlessHost.h"

namespace zz {
namespace {

// Types a random key whenever the program waits for one and nothing is scripted, weighted
// toward the keys the game acts on. A player of some skill: at the level prompt and in the
// answer, that share of the keys are a level digit and the next character of the word.
class RandomKeysHost : public HeadlessHost {
 public:
  enum class Phase { LevelPrompt, Answer, Elsewhere };

  explicit RandomKeysHost(std::uint32_t seed) : random_(seed) {}

  void watch(const GameState& state) { state_ = &state; }

  void play(Phase phase, int skillPercent) {
    phase_ = phase;
    skillPercent_ = skillPercent;
  }

  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override {
    if (wakeOnKey && scriptDone()) typeWhenWaiting(nextKey());
    HeadlessHost::wait(deadline, wakeOnKey, input);
  }

 private:
  KeyStroke nextKey() {
    if (pick(0, 99) < skillPercent_) {
      if (phase_ == Phase::LevelPrompt) {
        return characterKey(static_cast<std::uint8_t>('1' + pick(0, 2)));
      }
      if (phase_ == Phase::Answer && state_->answerLength < state_->wordLength) {
        return unshifted(state_->word[state_->answerLength]);
      }
    }
    const int roll = pick(0, 99);
    if (roll < 12) return characterKey(static_cast<std::uint8_t>('1' + pick(0, 2)));
    if (roll < 30) return characterKey(13);
    if (roll < 50) return unshifted(static_cast<char>('A' + pick(0, 25)));
    if (roll < 60) return extendedKey(scan::kF1);
    if (roll < 65) return extendedKey(scan::kF2);
    if (roll < 70) return characterKey(' ');
    if (roll < 78) return characterKey(static_cast<std::uint8_t>('A' + pick(0, 25)));  // Shift
    if (roll < 85) return characterKey(static_cast<std::uint8_t>('0' + pick(0, 9)));
    // Anything else the keyboard can deliver but Ctrl+C, which ends the name entry.
    static constexpr KeyStroke kOthers[] = {
        {8, 0},   {9, 0},   {27, 0},  {0x90, 0}, {0x8F, 0}, {',', 0}, {'"', 0},
        {0, 72},  {0, 75},  {0, 77},  {0, 79},   {0, 82},   {0, 83},  {0, 61},
        {0, 117}, {0, 118}, {127, 0}, {200, 0},  {1, 0},    {0, 84},  {0, 71}};
    return kOthers[pick(0, std::size(kOthers) - 1)];
  }

  static KeyStroke unshifted(char c) {
    // Caps Lock is on: the key without Shift delivers the capital.
    return characterKey(static_cast<std::uint8_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::mt19937 random_;
  const GameState* state_ = nullptr;
  Phase phase_ = Phase::Elsewhere;
  int skillPercent_ = 0;
};

int soakGames() {
  const char* games = std::getenv("ZZ_SOAK_GAMES");
  return games != nullptr ? std::atoi(games) : 300;
}

TEST(SoakTest, RandomKeysKeepTheScoreTheCountAndTheChampionsRight) {
  RandomKeysHost host(20240611);
  Console console(host);
  DataStream data(builtInBlock());
  Game game(console, data);
  const GameState& state = game.state();
  host.watch(state);
  std::mt19937 choices(7);
  using Phase = RandomKeysHost::Phase;

  try {
    game.startUp();
    const int games = soakGames();
    for (int played = 0; played < games; ++played) {
      SCOPED_TRACE(played);
      const int choice = std::uniform_int_distribution<int>(1, 9)(choices);
      static constexpr int kSkills[] = {60, 85, 95, 99};
      const int skill = kSkills[std::uniform_int_distribution<int>(0, 3)(choices)];
      host.play(Phase::Elsewhere, skill);
      host.typeWhenWaiting(characterKey(static_cast<std::uint8_t>('0' + choice)));
      ASSERT_EQ(game.runMainMenu(), choice);
      const ChampionTable before = game.champions();
      if (choice == 9) {
        game.showRules();
        ASSERT_EQ(game.champions(), before);
        continue;
      }

      // The game's own loop, turn by turn, keeping the books apart from the game.
      data.seekRecord(wordListStart[choice]);
      game.drawGameBoard();
      int expectedScore = 0;
      int expectedFound = 0;
      for (;;) {
        host.play(Phase::LevelPrompt, skill);
        if (!game.beginWordTurn()) break;
        const int points = state.points;
        ASSERT_TRUE(points == 5 || points == 3 || points == 1);
        host.play(Phase::Answer, skill);
        const bool found = game.finishWordTurn();
        ASSERT_LE(state.answerLength, state.wordLength);
        ASSERT_EQ(state.answer.size(), static_cast<std::size_t>(state.answerLength));
        if (!found) {
          ASSERT_TRUE(state.answer != state.word || state.answerLength < state.wordLength);
          break;
        }
        ASSERT_EQ(state.answer, state.word);
        expectedScore += points;
        ++expectedFound;
      }
      ASSERT_EQ(state.score, expectedScore);
      ASSERT_EQ(state.wordsFound, expectedFound);

      host.play(Phase::Elsewhere, skill);
      game.runEndOfGame();
      for (int category = 1; category <= ChampionTable::kCategories; ++category) {
        const ChampionEntry& entry = game.champions().entry(category);
        if (category != choice || before.entry(category).bestScore > state.score) {
          ASSERT_EQ(entry, before.entry(category)) << category;
        } else {
          ASSERT_EQ(entry.bestScore, state.score);
          ASSERT_LE(entry.name.size(), 10u);
        }
      }
    }
  } catch (const FatalStop& stop) {
    FAIL() << "fatal stop: " << stop.message();
  }
}

}  // namespace
}  // namespace zz
