#include "game/pieces/logic/logic_registry.h"

#include <gtest/gtest.h>

#include "game/board/tile_logic.h"

namespace Vavovi::Game::PieceLogic {
namespace {

// A kind without a factory attaches nothing, so a piece of that kind would
// silently lose its behaviour in a real battle.
TEST(PieceLogicsRegistration, EveryKindGetsAFactory) {
  PieceLogicFactories::Clear();
  RegisterPieceLogics();
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(PieceLogicKind::Count); ++k) {
    auto kind = static_cast<PieceLogicKind>(k);
    EXPECT_NE(PieceLogicFactories::Create(kind), nullptr) << PieceLogicKindName(kind);
  }
  PieceLogicFactories::Clear();
}

}  // namespace
}  // namespace Vavovi::Game::PieceLogic
