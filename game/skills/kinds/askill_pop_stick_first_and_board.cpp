/*
 * Removes the stick's first piece type from the stick and pops matching pieces on the board.
 * OnDoSkill fixes the list, changes the stick, then launches a flight per piece through PopPiece,
 * at once or by way of PopPieceDelayed. Land handles the arrival, and _count, shared by the
 * flights, ends the skill on the last one.
 */
#include "game/skills/kinds/askill_pop_stick_first_and_board.h"

#include <string>

#include "framework/foundation/logs.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/skills/kinds/stick_kinds_view.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

// The type comes from stick slot 0. When there is no stick, or the slot is empty or holds a
// rainbow, the playing level draws a type from Random, so two calls may choose differently.
std::vector<PiecePtr> ASkill_PopStickFirstAndBoard::FindPieces(DudodBoard& board) {
  std::string type;
  bool typed = false;
  if (auto stick = board.StickMain()) {
    if (PiecePtr first = stick->GetPieceAt(0); first && !first->IsRainbow()) {
      type = first->TypeId();
      typed = true;
    }
  }
  if (!typed && board.PlayingLevel())
    type = board.PlayingLevel()->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, Random);
  // The two tests are opposites, so a piece fits one layer only, and those beside a poppable
  // target are taken first.
  const PiecePredicate besideTarget = [&board, type](const DudodPiece& p) {
    return p.TypeId() == type && board.GetIsBesideTargetPoppable(p.U(), p.V());
  };
  const PiecePredicate elsewhere = [&board, type](const DudodPiece& p) {
    return p.TypeId() == type && !board.GetIsBesideTargetPoppable(p.U(), p.V());
  };
  return PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, Model::AreaModes::All, besideTarget,
                                               elsewhere);
}

SkillStatusCode ASkill_PopStickFirstAndBoard::OnCheckSkill(DudodBoard& board) {
  if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
  return FindPieces(board).empty() ? SkillStatusCode::NoMatchedPieceInBoard : SkillStatusCode::Success;
}

void ASkill_PopStickFirstAndBoard::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue == 0) return;
  for (const PiecePtr& piece : FindPieces(board)) StickKinds::MarkCell(*this, piece->U(), piece->V());
}

SkillStatusCode ASkill_PopStickFirstAndBoard::OnDoSkill(DudodBoard& board) {
  if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
  // Chosen before the stick changes.
  std::vector<PiecePtr> pieces = FindPieces(board);
  const std::int32_t max = GetPieceCountMax();
  const std::int32_t n = static_cast<std::int32_t>(pieces.size()) < max ? static_cast<std::int32_t>(pieces.size()) : max;
  if (n < 1) return SkillStatusCode::NoMatchedPieceInBoard;
  pieces.resize(static_cast<std::size_t>(n));
  // Counts the flights still to land; it must be set before the first launch because Land
  // decrements it.
  _count = n;
  if (auto stick = board.StickMain()) {
    // The key is read from slot 0 itself, as FindPieces replaces a rainbow with a drawn type.
    const NullableKey first = stick->GetPieceTypeIdAt(0);
    if (first && !first->empty()) stick->PopPieceByTypeId(*first);
    stick->StickView().UpdatePiecesPosition(false);
  }
  board.HandleSkillPopScoreOnStick(1);
  for (const PiecePtr& piece : pieces) StickKinds::MarkCell(*this, piece->U(), piece->V());
  const float step = DelayTimeSpan();
  // With a step of 0.1 the flights start at 0, 0.1, 0.2 and so on; a step of zero or less launches
  // them together.
  for (std::int32_t i = 0; i < n; ++i) {
    const PiecePtr& piece = pieces[static_cast<std::size_t>(i)];
    if (step > 0)
      PopPieceDelayed(board, piece, static_cast<float>(i) * step);
    else
      PopPiece(board, piece);
  }
  return SkillStatusCode::Success;
}

// The callback holds the piece by shared pointer, so the object outlives a removal from the board
// during the wait.
void ASkill_PopStickFirstAndBoard::PopPieceDelayed(DudodBoard& board, const PiecePtr& piece, float delay) {
  StickKinds::RunAfter(true, delay, StickKinds::Guard<ASkill_PopStickFirstAndBoard>(
                                        *this, board, [piece](ASkill_PopStickFirstAndBoard& self, DudodBoard& b) {
                                          self.PopPiece(b, piece);
                                        }));
}

void ASkill_PopStickFirstAndBoard::PopPiece(DudodBoard& board, const PiecePtr& piece) {
  auto effect = board.BoardView()->CreateProjectileAtOriginPosition(
      StickKinds::EffectKey(*this), static_cast<std::int32_t>(FocusPosition()), static_cast<std::int32_t>(Side));
  board.BoardView()->CurveMoveToPiece(
      effect, piece, Duration(),
      StickKinds::Guard<ASkill_PopStickFirstAndBoard>(
          *this, board,
          [piece, effect](ASkill_PopStickFirstAndBoard& self, DudodBoard& b) { self.Land(b, piece, effect); }),
      CurvePower());
}

void ASkill_PopStickFirstAndBoard::Land(DudodBoard& board, const PiecePtr& piece,
                                        const std::shared_ptr<IFlyingEffect>& effect) {
  // Read on arrival: the piece may have moved, changed or left the board.
  const std::string type = piece->TypeId();
  const std::int32_t u = piece->U();
  const std::int32_t v = piece->V();
  StickKinds::Impact(effect);
  if (IStickKindView* view = StickKinds::ViewOf(*this); view && piece->PieceView && piece->PieceView->IsAlive())
    view->DestroyShape(*piece);
  // A piece gone from the board leaves no cell to pop or to make a dish on.
  if (board.HasLayers() && board.LayerMain().IsInBoardUV(u, v)) {
    std::int32_t power = SkillPower;
    // Bounds the pop loop below; the excess is logged and dropped, and the landing goes on with
    // the capped power.
    if (power > StickKinds::kMaxFlights) {
      Vessa::Logs::LogError("ASkill_PopStickFirstAndBoard: SkillPower " + std::to_string(power) + " pops only " +
                            std::to_string(StickKinds::kMaxFlights) + " times");
      power = StickKinds::kMaxFlights;
    }
    const auto config = Infos::GameConfigInfo::Default();
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < power; ++i) {
      const PopState state = board.PopPosition(u, v, Intent, PopSiblingMode::Sibling, true, false, true, false);
      // A failed pop does not stop the loop: with power 3 and a failure on the second, count is 2
      // and the score is given once for both.
      if (!state.Success) continue;
      if (config && config->CreateAttackAreaSkillPop) board.CreateAttackArea(u, v, SkillAreaMode, false, false);
      ++count;
    }
    // Runs even when no pop succeeded, unlike the score.
    OnPopped(board, *piece, Int2{u, v});
    if (count > 0) board.HandleSimplePopScore(count, u, v);
    // The dish uses the type and cell read on arrival, so changes the pops make to the piece do
    // not affect it; it does not depend on count.
    if (_blast) board.QueueDish(type, u, v, Infos::DishTypes::Cross, BlastOptions::None, 1);
  }
  StickKinds::PlayCombo(board);
  // Reached even when the piece had left the board; skipping the countdown there would keep the
  // skill from finishing.
  if (--_count < 1) {
    StickKinds::ClearAiming(*this);
    FinishSkill();
  }
}

}  // namespace Vavovi::Game
