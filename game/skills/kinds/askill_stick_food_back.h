#pragma once
// Takes foods off the stick and flies each back onto the board where it
// completes a line of three equal foods, so the board's next match pops
// them; once the stick runs out it sends new random foods of the level. It
// keeps the stick's actions of the step, always passes its check and marks
// nothing before the cast.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/dudod_tile.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

using PiecePtr = std::shared_ptr<DudodPiece>;

class ASkill_StickFoodBack : public DudodSkill {
public:
  // A placement found for one piece: the cell it goes to and the two cells
  // of the line it completes (all three the same for a fallback).
  struct PosOption {
    PosOption(Int2 position, Int2 match1, Int2 match2) : Position(position), Match1(match1), Match2(match2) {}
    Int2 Position;
    Int2 Match1;
    Int2 Match2;
  };
  // The cells taken by the pieces of one cast so far.
  using Excepts = std::vector<Int2>;

  static constexpr float kFlightDuration = 1.2f;

  std::int32_t Count() const { return _count; }
  bool RequireUndoStickAction() const override { return false; }

  // The placement searches, open for tests; each draws from Random.
  std::optional<PosOption> FindPoppablePosition(DudodBoard& board, const std::string& pieceKey, Excepts& excepts);
  std::optional<PosOption> FindRandomSiblingPlaceBackOne(DudodBoard& board, const std::string& pieceKey,
                                                         Excepts& excepts);
  std::optional<PosOption> FindRandomPlaceBackOne(DudodBoard& board, Excepts& excepts);
  static bool GetCanPlaceFoodBack(DudodBoard& board, Int2 cell);

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard&) override { return Model::SkillStatusCode::Success; }
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  void PieceBack(DudodBoard& board, const PiecePtr& piece, std::int32_t u, std::int32_t v);
  void Land(DudodBoard& board, const PiecePtr& piece, std::int32_t u, std::int32_t v);

  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
