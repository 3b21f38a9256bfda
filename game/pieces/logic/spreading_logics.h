#pragma once
// The behaviours that change the board around their piece once per step:
// cloners, spawn points, deliverers, swappers, seedlings, plants, water and
// pieces with a life counted in steps. Each draws only from the board's
// seeded random, in the counts replays rely on.
#include <array>
#include <cstdint>
#include <vector>

#include "game/board/dudod_board.h"
#include "game/board/tile_logic.h"

namespace Vavovi::Game::PieceLogic {

class PieceLogic_Clone : public DudodPieceLogic {
public:
  // A clone that clones at once goes on from its own cell, depth first;
  // one chain makes at most this many clones, the rest are refused with an
  // error line (a pair of foods cloning each other would otherwise never
  // end). A flood of the whole board needs 63.
  static constexpr std::int32_t MaxClonesPerChain = 256;
  // The most random clones one turn makes (CloneAutoNum).
  static constexpr std::int32_t MaxCloneAutoNum = 64;

  std::int32_t nowRanPieceAround = 0;

  void OnPieceAction(DudodBoard& board) override;

  void CloneEmptyNeignborOne(DudodBoard& board);
  void CloneEmptyNeignbor(DudodBoard& board);
  void CloneFoodNeignbor(DudodBoard& board);
  void CloneFoodNeignborOne(DudodBoard& board);
  void CloneEmptyAll4(DudodBoard& board);
  void CloneEmptyAll8(DudodBoard& board);
  void CloneRandom(DudodBoard& board);

  static bool CanClone_Std(DudodBoard& board, const DudodPiece& myPiece, std::int32_t u, std::int32_t v);
  static bool CanClone_Food(DudodBoard& board, const DudodPiece& myPiece, std::int32_t u, std::int32_t v);
  static bool IsNullOrClonePop(const DudodPiece& myPiece, const DudodPiece* piece);
  PiecePtr DoClone(DudodBoard& board, std::int32_t u, std::int32_t v, bool fakeMove);
  PiecePtr DoCloneAndAction(DudodBoard& board, std::int32_t u, std::int32_t v, bool fakeMove);
  static bool DestroyOrPopPiece(DudodBoard& board, const DudodPiece& myPiece, const PiecePtr& piece);
  void CloneAutoOnce(DudodBoard& board, std::int32_t u, std::int32_t v);
  void BossSkillMode(DudodBoard& board);

private:
  template <std::size_t N>
  void CloneOne(DudodBoard& board, const std::array<Int2, N>& cells, bool food);
  template <std::size_t N>
  void CloneEach(DudodBoard& board, const std::array<Int2, N>& cells, bool food, bool andAction);
};

class PieceLogic_Spawn : public DudodPieceLogic {
public:
  void OnPieceAction(DudodBoard& board) override;
};

class PieceLogic_Deliver : public DudodPieceLogic {
public:
  void OnPieceAction(DudodBoard& board) override { DoDeliver2(board); }
  void DoDeliver2(DudodBoard& board);
  // Moves the deliverer's Main piece to a random empty neighbour and fills
  // the cell; nothing calls it.
  void DoDeliver(DudodBoard& board);
};

class PieceLogic_Swap : public DudodPieceLogic {
public:
  void OnPieceAction(DudodBoard& board) override;
  static bool CanSwap(DudodBoard& board, const BoardLayer& layer, std::int32_t u, std::int32_t v);
};

class PieceLogic_Seedling : public DudodPieceLogic {
public:
  void OnPieceAction(DudodBoard& board) override { CheckPop(board); }
  void OnPositionUpdated(DudodBoard& board) override { CheckPop(board); }
  void CheckPop(DudodBoard& board);
};

class PieceLogic_Plant : public DudodPieceLogic {
public:
  bool IncreasedRound = false;
  void OnNewStep(DudodBoard&) override { IncreasedRound = false; }
};

class PieceLogic_Water : public DudodPieceLogic {
public:
  void OnNewStep(DudodBoard& board) override;
  static bool CheckUpgradePlant(DudodBoard& board, BoardLayer& layer, std::int32_t u, std::int32_t v);
  static bool ContainsUpgradablePlants(DudodBoard& board, const BoardLayer& layer, std::int32_t u, std::int32_t v);
  bool ReadyToUpgrade() const { return _readyToUpgrade; }

private:
  bool _readyToUpgrade = false;
};

class PieceLogic_StepLife : public DudodPieceLogic, public IStepLifeLogic {
public:
  void OnPieceInfo() override;
  void OnNextStep(DudodBoard& board) override;
  void SetStepLife(std::int32_t life);
  void SetRestSteps(std::int32_t steps) override { SetStepLife(steps); }
  std::int32_t Life() const { return _life; }

private:
  std::int32_t _life = 0;
};

// Registers the factories of the kinds above (Clone, Spawn, Deliver, Swap,
// Seedling, Plant, Water, StepLife).
void RegisterSpreadingLogics();

}  // namespace Vavovi::Game::PieceLogic
