#pragma once
// The behaviours of foods and of the pieces that act on them: heat on a
// stove and the garbage it makes, the size rules, floating, the freezer,
// the heat popper, the tap that puts a food on the stick and the fan.
#include <cstdint>
#include <memory>

#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/tile_logic.h"
#include "game/pieces/logic/behaviour_host.h"

namespace Vavovi::Game::PieceLogic {

class PieceLogic_Food : public DudodPieceLogic, public IFoodLogic {
public:
  std::int32_t OverHot() const override { return _overHot; }
  void SetOverHot(DudodBoard& board, std::int32_t overHot) override;

  void OnInitialize(DudodBoard& board) override { CheckStep(board); }
  void OnNewStep(DudodBoard& board) override { CheckStep(board); }
  void OnNextStep(DudodBoard& board) override;
  void OnPositionUpdated(DudodBoard& board) override;
  void OnPieceCollect(DudodBoard& board) override { SetOverHot(board, 0); }
  void OnDestroy() override;

  void CheckStep(DudodBoard& board);
  void ChangeToGarbage(DudodBoard& board);
  void SetStoveSmokeParticle(std::int32_t level);

private:
  std::int32_t _overHot = 0;
};

class PieceLogic_SelfFloating : public DudodPieceLogic, public ISelfFloatingLogic {
public:
  bool IsSelfFloating() const { return _selfFloating; }
  void SetSelfFloating() override;
  void CheckStep(DudodBoard& board);

  void OnInitialize(DudodBoard& board) override { CheckStep(board); }
  void OnNewStep(DudodBoard& board) override { CheckStep(board); }
  void OnUndoBoard(DudodBoard& board) override { CheckStep(board); }
  void OnNextStep(DudodBoard& board) override;

private:
  bool _selfFloating = false;
};

class PieceLogic_FoodFreeze : public DudodPieceLogic {
public:
  void OnNewStep(DudodBoard& board) override;
};

class PieceLogic_PopByHeat : public DudodPieceLogic {
public:
  void OnNewStep(DudodBoard& board) override;
};

class PieceLogic_PutInStick : public DudodPieceLogic {
public:
  void OnClickInteraction(DudodBoard& board) override;
};

class PieceLogic_RandomFan : public DudodPieceLogic {
public:
  void OnPieceInfo() override;
  void OnDirectionAction(DudodBoard& board) override { DoRandom(board); }
  void DoRandom(DudodBoard& board);
  void RandomFanPiece(DudodBoard& board);
  static bool GetSelfFloating(const DudodPiece& piece);
  static void SetSelfFloating(DudodPiece& piece);
};

// Registers the factories of the kinds above (Food, SelfFloating,
// FoodFreeze, PopByHeat, PutInStick, RandomFan).
void RegisterFoodLogics();

}  // namespace Vavovi::Game::PieceLogic
