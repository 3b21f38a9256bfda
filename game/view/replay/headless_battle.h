#pragma once
// One battle on the battle scene ("Vavovi") in a headless engine world:
// the real board view with its stick, tiles, hands, rows, head-up display,
// flights and tweens, stepped by the canonical 1/60 s frame. The effects'
// random has a fixed seed and the device's UTC is a fixed anchor plus the
// world's unscaled time, so two runs of the same setup reach the same board
// at the same frame. Nothing here raises the time scale or the frame delta.
//
// One battle at a time per process: the engine device, the global tree, the
// mapper and the current game setup are the process's. The battle installs
// the program's engine device, so a process that installed another one
// first (a test double) cannot run it. The battle makes the
// setup current before its scene starts and clears it when it ends.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class World;
}
namespace Vavovi::GameSetups {
class DudodGameSetup;
}

namespace Vavovi::Game {

class BoardComponent;
class DudodBoard;
class BattleScreenLog;

struct HeadlessBattleOptions {
  // The folder holding "Vavovi.json".
  std::filesystem::path SceneFolder;
  std::uint64_t EffectSeed = 3;
  // The device's UTC at frame 0, in whole seconds since the Unix epoch
  // (2026-01-01T00:00:00Z).
  std::int64_t ClockAnchor = 1767225600;
};

// Loads the battle rules (levels, kinds) from an XML rule file, the sample
// pets from "PetSamples.json" beside it when there is one, and registers the
// board's matcher; empty when loaded, else the reason.
std::string LoadBattleRules(const std::filesystem::path& ruleFile);

class HeadlessBattle {
public:
  static constexpr double FrameDelta = 1.0 / 60.0;

  HeadlessBattle(std::shared_ptr<GameSetups::DudodGameSetup> setup, const HeadlessBattleOptions& options);
  ~HeadlessBattle();
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  // Empty when the scene is up with its board view and stick, and (after
  // the first frame) the board view started the battle with every board
  // seam set.
  const std::string& Error() const { return error_; }
  bool Ready() const { return error_.empty(); }

  void Frame();
  std::int64_t FrameCount() const;
  Engine::World& World() { return *world_; }
  // Null before the board view started its board, or once it is gone.
  DudodBoard* Board() const;
  BoardComponent* View() const;

  // The player may act: the board waits for input and the stick's
  // automation rests.
  bool CanAct() const;
  // What a player's tap and the fire button do, through the stick view's
  // own paths (recorded as a live game records them). The fire button does
  // nothing without a piece taken in this step.
  void Pierce(std::int32_t u, std::int32_t v);
  void Fire();
  // What the skill window's use button does for my card at `index` of the
  // hand; true when the cast went ahead.
  bool CastPet(std::int32_t index);

  // "WinVo", "LoseVo", "OkDialogVo(text)" in the order handed.
  const std::vector<std::string>& Screens() const;
  // The text of the last OK dialog, empty when none was shown.
  std::string LastDialog() const;

private:
  std::string error_;
  std::shared_ptr<BattleScreenLog> screens_;
  std::vector<std::shared_ptr<void>> handlers_;
  std::unique_ptr<Engine::World> world_;
  struct Refs;
  std::unique_ptr<Refs> refs_;
};

}  // namespace Vavovi::Game
