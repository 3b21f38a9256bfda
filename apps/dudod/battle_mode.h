#pragma once
// The battle scene opened directly (--battle), as the level tester starts a
// game: the sample rules, the level tester's setup of one level, and the
// battle scene "Vavovi" with every battle view component registered. No
// login and no servers. The world then steps by its fixed frame delta in
// both backends, so a slow frame slows the game down and never makes a
// step longer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace Engine {
class World;
}

namespace Vavovi {

// What starts the same game again. The world is made with the effect seed
// and a UTC clock standing at the anchor; the scene takes the rest.
struct BattleStart {
  std::string Level = "BoardNone";
  std::int32_t Steps = 20;
  // The board's random (the food it fills in and draws later).
  std::int32_t Seed = 1;
  // The world's effect random: looks only, never the game's outcome.
  std::uint64_t EffectSeed = 1;
  // The device's UTC at frame 0, in seconds since 1970-01-01 UTC
  // (2026-01-01, a fixed day).
  std::int64_t ClockAnchor = 1767225600;
};

// Empty when the battle started; otherwise what is missing.
std::string OpenBattleScene(Engine::World& world, const std::filesystem::path& dataFolder, const BattleStart& start);
// The board's state as the battle's trace digests it, for the last line of
// a run; 0 without a board.
std::uint64_t BattleBoardDigest(Engine::World& world);

// The level tester's end of a game. The battle scene shows its result
// windows in the battle modes only, so the tester ends a game itself: once
// the game is decided and its score has stood still for the result's
// animations, it prints the result and the program quits. A scene that
// refused to start ends the program at once, as a failure.
class BattleModeEnd {
public:
  explicit BattleModeEnd(std::ostream& out) : out_(out) {}
  // After every frame: nothing while the game goes on; the status to exit
  // with once the game ended (0) or the scene refused its start (non-zero,
  // with the scene's reason in `Refusal`).
  std::optional<int> AfterFrame(Engine::World& world);
  const std::string& Refusal() const { return refusal_; }

  // Frames the score stands still after the decision before the result is
  // printed: the clear bonus's pops and the result's effects have played.
  static constexpr std::int32_t kRestFrames = 180;
  // The most frames waited after the decision, however the score moves.
  static constexpr std::int32_t kMostFrames = 60 * 60;

private:
  std::ostream& out_;
  std::string refusal_;
  bool decided_ = false;
  std::int32_t stepsLeft_ = 0;
  std::int32_t framesSince_ = 0;
  std::int32_t stillFrames_ = 0;
  float lastScore_ = 0;
};

// Files the battle scene's piece shape as the pictures' fallback template,
// which every kind of the rules draws with; false when the loaded scene has
// none.
bool UseTheBattleScenesPieceShape(Engine::World& world);

}  // namespace Vavovi
