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

// Empty when the battle started; otherwise what is missing.
std::string OpenBattleScene(Engine::World& world, const std::filesystem::path& dataFolder, const std::string& level,
                            std::int32_t steps);
// The board's state as the battle's trace digests it, for the last line of
// a run; 0 without a board.
std::uint64_t BattleBoardDigest(Engine::World& world);

}  // namespace Vavovi
