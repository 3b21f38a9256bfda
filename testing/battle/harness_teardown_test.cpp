// A battle harness torn down while something is in the air: what the flight
// holds (its piece, whose view holds the harness's view log and through it
// the world the flight lives in) goes with the harness instead of keeping
// itself alive (the sanitizer suite checks leaks).
#include <gtest/gtest.h>

#include <memory>

#include "framework/engine/tessel_rez_device.h"
#include "framework/foundation/environment.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tweens.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

TEST(HarnessTeardownTest, AHarnessEndedWithAFlightInTheAirLetsTheFlightsPieceGo) {
  // The program's engine device, as every battle of this program has it.
  Vessa::Environment::InitializeDevice(Vessa::Extensions::Tessel::TesselRezDevice::Instance());
  LoadMovesRules(DUDOD_BATTLE_TEST_RULES);
  GamePlays::ResetForTests();
  BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
  const auto level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
  ASSERT_NE(level, nullptr);
  std::weak_ptr<DudodPiece> flying;
  {
    BattleHarness h(*level, 77, 3, 100);
    // A piece of the board's, with its view: off the board it lives only in
    // the flight.
    std::shared_ptr<DudodPiece> piece = h.Board->CreatePiece("Apple");
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece->PieceView, nullptr);
    flying = piece;
    // A flight's landing, as the piece actions' flights hold theirs.
    Engine::Tweens::DelayedCall(h.View->Log->World(), 10, [piece] { (void)piece; });
  }
  EXPECT_TRUE(flying.expired()) << "the flight's piece outlived its battle";
  BoardMatching::Clear();
  GamePlays::ResetForTests();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
