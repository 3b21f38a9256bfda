#pragma once
// The battle scene opened directly (--battle), as the level tester starts a
// game: the sample rules, the level tester's setup of one level, and the
// battle scene "Vavovi" with every battle view component registered. No
// login and no servers. The world then steps by its fixed frame delta in
// both backends, so a slow frame slows the game down and never makes a
// step longer.
#include <cstdint>
#include <filesystem>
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

// Files the battle scene's piece shape as the pictures' fallback template,
// which every kind of the rules draws with; false when the loaded scene has
// none.
bool UseTheBattleScenesPieceShape(Engine::World& world);

}  // namespace Vavovi
