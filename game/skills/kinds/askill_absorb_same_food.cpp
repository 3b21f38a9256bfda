/*
 * Reads the type of the stick's first piece, picks up every main piece of that type and flies it
 * to the stick. Dishes among them are queued to go off as they leave. A timer then makes one new
 * piece of the type, inserts it and pops matches, and the cast finishes shortly after. The check,
 * the aiming and the cast all start from StickKey, so they agree on which type counts.
 */
#include "game/skills/kinds/askill_absorb_same_food.h"

#include <optional>
#include <string>

#include "framework/foundation/logs.h"
#include "framework/foundation/random_helper.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/zozad_entries.h"
#include "game/pieces/actions/action_factories.h"
#include "game/skills/kinds/support_kind_host.h"
#include "game/skills/skill_board_view.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {

// The key of the stick's first piece, when the stick has room and one.
std::optional<std::string> StickKey(const DudodBoard& board) {
  const std::shared_ptr<DudodStick> stick = board.StickMain();
  // A full stick gives no key even when its first piece is there, because the piece made at the
  // end needs a free slot.
  if (!stick || stick->RestSpace() < 1 || !stick->GetPieceRefAt(0)) return std::nullopt;
  const NullableKey key = stick->GetPieceTypeIdAt(0);
  if (!key) return std::nullopt;
  // The caller gets its own string, which no longer depends on the piece it came from.
  return std::string(*key);
}

std::vector<PiecePtr> PiecesOf(const DudodBoard& board, const std::string& key) {
  std::vector<PiecePtr> out;
  for (DudodPiece* p :
       board.FindMainPieces([&key](const DudodPiece& piece) { return piece.TypeId() == key; }, Model::AreaModes::All))
    out.push_back(p->shared_from_this());
  return out;
}

}  // namespace

SkillStatusCode ASkill_AbsorbSameFood::OnCheckSkill(DudodBoard& board) {
  return StickKey(board) ? SkillStatusCode::Success : SkillStatusCode::AtLeastOneFoodOnStick;
}

void ASkill_AbsorbSameFood::OnShowSkillAiming(DudodBoard& board) {
  const std::optional<std::string> key = StickKey(board);
  ISupportKindHost* host = SupportKindHostOf(board);
  if (!key || !host) return;
  std::vector<PiecePtr> pieces = PiecesOf(board, *key);
  // Shuffling changes only the order here; every matching piece is still marked.
  Vessa::Helpers::RandomHelper::Shuffle(pieces, Random);
  for (const PiecePtr& piece : pieces) host->ShowSkillAiming(piece->U(), piece->V(), true);
}

SkillStatusCode ASkill_AbsorbSameFood::OnDoSkill(DudodBoard& board) {
  const std::optional<std::string> key = StickKey(board);
  if (!key) return SkillStatusCode::AtLeastOneFoodOnStick;
  std::vector<PiecePtr> pieces = PiecesOf(board, *key);
  Vessa::Helpers::RandomHelper::Shuffle(pieces, Random);
  ISupportKindHost* host = SupportKindHostOf(board);
  for (const PiecePtr& piece : pieces) {
    if (piece->IsCompondDish()) {
      // Cell and dish type are read before Pickup, since the dish must go off where the piece
      // stood.
      const std::int32_t u = piece->U(), v = piece->V();
      const Infos::DishTypes dishType = piece->CompondDishType();
      piece->Pickup(board);
      board.QueueDish(piece->TypeId(), u, v, dishType, BlastOptions::None, 1);
    } else {
      piece->Pickup(board);
    }
    if (host) host->SetRenderOrderFlying(*piece);
    SupportKinds::FlyToOrigin(board, piece, OriginPositionTypes::Stick, Side, 0.5f, 0.8f, CurvePower(),
                              SupportKinds::WhileBoardAlive(board, [piece](DudodBoard& b) {
                                // Gone already (the board was cleared): nothing more to end.
                                if (!piece->Popped) piece->Destroy(b);
                              }));
  }
  BoardZozad::PlaySound(std::string("Game_Pierce"));
  DudodBoard* target = &board;
  std::shared_ptr<ISkillBoardView> view = SkillView;
  // Set once per cast, outside the loop: seven flown pieces still add one to the stick, and so
  // does a board with no matching piece.
  PopperExtension::CreatePopperTimer(
      board, OriginPositionTypes::None, Model::PlayerSides::MySide, 0.8f, [target, view, key = *key]() {
        // However many pieces flew, one piece of the key goes on the stick.
        const std::shared_ptr<DudodStick> stick = target->StickMain();
        PiecePtr piece = target->CreatePiece(key);
        if (!piece) {
          Vessa::Logs::LogError("ASkill_AbsorbSameFood: no piece of " + key + " could be made for the stick");
          return;
        }
        // Matches pop only if the insert succeeded; once a piece was made, the basic UI is
        // refreshed in either case.
        if (stick && SupportKinds::InsertOnStick(*stick, piece, "ASkill_AbsorbSameFood")) {
          if (view)
            view->UnsafeMatchPop();
          else
            stick->InternalMatchPop();
        }
        target->UpdateBasicUI(false);
      });
  // Slightly longer than the 0.8 timer, so the stick has its new piece before the skill finishes.
  DelayFinishSkill(board, 0.82f);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
