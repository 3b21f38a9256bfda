#pragma once
// The fixture of the food, tapped and board-feature behaviour tests: the
// board sample with the spreading rows, the behaviours registered over the
// stand-ins, the seams' doubles, a stick of size 4, a game setup with fresh
// abilities and the recording host.
#include <memory>
#include <string>
#include <vector>

#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/logic/behaviour_host_double.h"
#include "game/pieces/logic/feature_logics.h"
#include "game/pieces/logic/food_logics.h"
#include "game/pieces/logic/tapped_logics.h"
#include "game/rules/game_config_info.h"
#include "testing/board/areas_fixture.h"
#include "testing/board/match_doubles.h"
#include "testing/board/sides_doubles.h"
#include "testing/board/stick_doubles.h"

namespace Vavovi::Game::Testing {

class BehavioursTest : public AreasTest {
protected:
  void SetUp() override {
    AreasTest::SetUp();
    PieceLogic::RegisterFoodLogics();
    PieceLogic::RegisterTappedLogics();
    PieceLogic::RegisterFeatureLogics();
    Infos::GameConfigInfo::Default()->GarbagePieces = "GarbageGroup";
    auto setup = std::make_shared<TestGameSetup>();
    setup->Level = board->PlayingLevel();
    GamePlays::SetupLevel(setup);
    log = std::make_shared<CallLog>();
    actions = std::make_shared<FakePieceActions>(log);
    board->PieceActions = actions;
    stickView = std::make_unique<FakeStickView>(board.get(), log);
    stickView->Stick->StickSize = 4;
    board->SetStickMain(stickView->Stick);
    host = std::make_shared<BehaviourHostDouble>();
    PieceLogic::SetPieceBehaviourHost(host);
  }
  void TearDown() override {
    PieceLogic::SetPieceBehaviourHost(nullptr);
    stickView.reset();
    GamePlays::ResetForTests();
    AreasTest::TearDown();
  }

  GamePlayAbility& Ability() { return *GamePlays::Ability(); }
  Vessa::Helpers::SeededRandom Twin() {
    Vessa::Helpers::SeededRandom twin(kSeed);
    for (std::int32_t i = Draws(); i > 0; --i) twin.NextInt();
    return twin;
  }
  PiecePtr DownAt(std::int32_t u, std::int32_t v) const { return board->LayerDown().GetPieceShared(u, v); }
  // A food for the stick, off the board.
  void StickHolds(const std::string& key) {
    PiecePtr p = board->LayerMain().CreatePiece(7, 7, key, false);
    board->LayerMain().PickPiece(7, 7);
    stickView->Stick->InternalInsert(p, false);
  }

  std::shared_ptr<CallLog> log;
  std::shared_ptr<FakePieceActions> actions;
  std::unique_ptr<FakeStickView> stickView;
  std::shared_ptr<BehaviourHostDouble> host;
};

}  // namespace Vavovi::Game::Testing
