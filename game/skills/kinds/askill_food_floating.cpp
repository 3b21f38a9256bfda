/*
 * Selects foods, sends a projectile to each and switches on their floating when it arrives. Check,
 * aiming and cast each run the search anew with the skill's Random, so each may draw. The cast
 * sets _count to the number of projectiles, and the last arrival ends the skill.
 */
#include "game/skills/kinds/askill_food_floating.h"

#include "framework/foundation/action_queue.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/tile_logic.h"
#include "game/board/zozad_entries.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/level_records.h"
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

// Random is used only when the stick gives no usable key. An empty key counts as none in both
// sources, so a returned key is never empty.
Vessa::NullableString ASkill_FoodFloating::FoodKey(DudodBoard& board) {
  const std::shared_ptr<DudodStick> stick = board.StickMain();
  if (NullableKey key = stick ? stick->GetPieceTypeIdAt(0) : std::nullopt; key && !key->empty()) return key;
  const auto& level = board.PlayingLevel();
  if (!level) return std::nullopt;
  std::string drawn = level->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, Random, true, {}, 10);
  if (drawn.empty()) return std::nullopt;
  return drawn;
}

std::vector<PiecePtr> ASkill_FoodFloating::GetPieces(DudodBoard& board) {
  // Same-food mode takes precedence: when both flags are set, the upper limit is ignored.
  if (_same) {
    const Vessa::NullableString key = FoodKey(board);
    if (!key) return {};
    auto of = [&key](const DudodPiece& p) { return p.IsFood() && !p.IsFloating() && p.TypeId() == *key; };
    // Two filters are passed, attack area first and defend area second; a matching food in neither
    // area is not chosen.
    return PieceFinderExtensions::FindMainPieces(
        board, SkillValue, Random, Model::AreaModes::All,
        [&](const DudodPiece& p) { return of(p) && board.GetIsInAttackArea(p.U(), p.V()); },
        [&](const DudodPiece& p) { return of(p) && board.GetIsInDefendArea(p.U(), p.V()); });
  }
  const bool upper = _upper;
  return PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, Model::AreaModes::All,
                                               [upper](const DudodPiece& p) {
                                                 // Upper means rows 0 to 3. With upper false the row
                                                 // test is always true, and foods already floating
                                                 // are left out in either case.
                                                 return p.IsFood() && !p.IsFloating() && (!upper || p.V() <= 3);
                                               });
}

SkillStatusCode ASkill_FoodFloating::OnCheckSkill(DudodBoard& board) {
  if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
  // On purpose, the check draws its own key before the search draws again.
  if (_same && !FoodKey(board)) return SkillStatusCode::ValueNotValid;
  return GetPieces(board).empty() ? SkillStatusCode::NoFood : SkillStatusCode::Success;
}

void ASkill_FoodFloating::OnShowSkillAiming(DudodBoard& board) {
  ISupportKindHost* host = SupportKindHostOf(board);
  if (!host) return;
  for (const PiecePtr& piece : GetPieces(board)) host->ShowSkillAiming(piece->U(), piece->V(), true);
}

SkillStatusCode ASkill_FoodFloating::OnDoSkill(DudodBoard& board) {
  if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
  const std::vector<PiecePtr> pieces = GetPieces(board);
  // The loop below indexes pieces up to n, so n must not exceed the size handed in here.
  const std::int32_t n = GetPieceCountMax(static_cast<std::int32_t>(pieces.size()));
  // A negative value finds nothing: no flight would ever end the cast.
  if (n < 1) return SkillStatusCode::NoFood;
  // Set before the first projectile starts, so an early arrival cannot bring the counter to zero
  // while others are still to be launched.
  _count = n;
  for (std::int32_t i = 0; i < n; ++i) DoFloat(board, pieces[static_cast<std::size_t>(i)]);
  return SkillStatusCode::Success;
}

void ASkill_FoodFloating::DoFloat(DudodBoard& board, const PiecePtr& piece) {
  std::weak_ptr<DudodSkill> weak = weak_from_this();
  std::weak_ptr<char> alive = board.TurnLifeToken();
  DudodBoard* target = &board;
  SupportKinds::FlyEffectToPiece(board, *this, piece, 1.0f, 0.75f, CurvePower(), [weak, alive, target, piece]() {
    if (alive.lock()) {
      BoardZozad::PlaySound(std::string("Game_PieceReplace"));
      // A piece that left the board while the projectile flew stays as it went.
      auto* floating = piece->IsInBoard() && piece->IsFood() ? piece->GetLogic<ISelfFloatingLogic>() : nullptr;
      if (floating) {
        floating->SetSelfFloating();
        if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
        Vessa::QueuedAction::Do(SupportKinds::WhileBoardAlive(*target, [piece](DudodBoard& b) {
          // Set in the same queued action as the event, so a second food landing in between cannot
          // leave its own piece here when this event is raised.
          b.LastPlacedPiece = piece;
          BoardZozad::DoControllerEvent(std::string("FloatingPlaced"));
        }));
      }
    }
    // Stands outside the board test and counts every arrival, even when the food had gone and
    // nothing was made to float; otherwise the cast would not end.
    if (auto self = std::static_pointer_cast<ASkill_FoodFloating>(weak.lock()))
      if (--self->_count < 1) self->FinishSkill();
  });
}

}  // namespace Vavovi::Game
