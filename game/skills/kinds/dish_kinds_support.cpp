/*
 * Shared steps for the dish skills: marking target cells, creating and removing the flying effect,
 * and flying a piece to a cell and setting it down. FlyPieceToCell only moves the view and reports
 * the landing; SetFlownPiece then puts the piece into the main layer. Views are optional
 * throughout, so the board rules still run when a view is missing or dead.
 */
#include "game/skills/kinds/dish_kinds_support.h"

#include <string>

#include "game/board/board_effects.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/flight.h"
#include "game/skills/skill.h"
#include "game/skills/skill_board_view.h"
#include "game/skills/skill_kind_view.h"
#include "model/pets/pet_info.h"

namespace Vavovi::Game::DishKinds {

namespace {

constexpr std::int32_t kImageEffectSortingOrder = 2;

ISkillKindView* Marks(const DudodSkill& skill) { return KindViewOf(skill); }

// Returns null for a missing piece, a missing view or a dead one. The pointer is borrowed from the
// piece, so it must not be kept.
IPieceView* LiveView(const PiecePtr& piece) {
  return piece && piece->PieceView && piece->PieceView->IsAlive() ? piece->PieceView.get() : nullptr;
}

}  // namespace

bool HasDishShape(Infos::DishTypes type) {
  using Infos::DishTypes;
  // Line is not in the list, so MarkDish marks just the one cell for it.
  return type == DishTypes::Horizontal || type == DishTypes::Vertical || type == DishTypes::Cross ||
         type == DishTypes::Around;
}

void MarkCell(const DudodSkill& skill, std::int32_t u, std::int32_t v) {
  if (ISkillKindView* marks = Marks(skill)) marks->ShowSkillAiming(u, v, true);
}

void MarkDish(const DudodSkill& skill, std::int32_t u, std::int32_t v, Infos::DishTypes type) {
  ISkillKindView* marks = Marks(skill);
  if (!marks) return;
  if (HasDishShape(type)) marks->ShowSkillAiming(u, v, type, true, 0.5f, -0.5f);
  else marks->ShowSkillAiming(u, v, true);
}

std::shared_ptr<IFlyingEffect> CreateEffect(DudodBoard& board, const DudodSkill& skill) {
  IBoardView* view = board.BoardView().get();
  if (!view) return nullptr;
  const auto origin = static_cast<std::int32_t>(OriginPositionTypes::SkillFocus);
  const auto side = static_cast<std::int32_t>(skill.Side);
  if (skill.EffectActor && skill.Info) {
    const auto& key = skill.Side == Model::PlayerSides::DefenderSide ? skill.Info->DefendEffectActor
                                                                     : skill.Info->AttackEffectActor;
    // A missing key is passed on as an empty string. If no projectile comes back, control falls
    // through to the image effect.
    if (auto effect = view->CreateProjectileAtOriginPosition(key.value_or(std::string()), origin, side))
      return effect;
  }
  return view->CreateImageEffectAtOriginPosition(origin, side, kImageEffectSortingOrder);
}

void DestroyEffect(const std::shared_ptr<IFlyingEffect>& effect) {
  if (effect) effect->DestroyAfter(0);
}

void PlaySound(DudodBoard& board, std::string_view key) {
  if (board.Effects && !key.empty()) board.Effects->PlaySound(key);
}

// Weak, so holding the token does not prolong its life; delayed work can test whether it has
// expired.
std::weak_ptr<int> BoardToken(DudodBoard& board) { return board.AreasLifeToken; }

void FlyPieceToCell(DudodBoard& board, const PiecePtr& piece, std::int32_t u, std::int32_t v, float curvePower,
                    std::function<void()> landed) {
  if (IPieceView* view = LiveView(piece)) {
    // The position is read before the parent changes and written back after, so the piece does not
    // jump when it takes off.
    const Engine::Vector3 world = view->GetWorldPosition();
    view->SetParent(board.BoardView() ? board.BoardView()->PieceSpace() : nullptr);
    view->SetWorldPosition(world);
    if (auto* actionView = PieceActions::PieceActionViewOf(board)) actionView->SetRenderOrderFlying(*piece);
  }
  // Worked out once at the start and captured by value, so the flight never reads the board for
  // its goal.
  const Engine::Vector3 goal = board.LayerMain().GetPiecePosition(u, v);
  PieceActions::FlyPiece(piece, [goal] { return goal; }, kFlightDuration, curvePower, std::move(landed));
}

bool SetFlownPiece(DudodBoard& board, const PiecePtr& piece, std::int32_t u, std::int32_t v) {
  BoardLayer& main = board.LayerMain();
  // False means the board was not touched: the piece was null, popped during its flight, or the
  // cell lies outside the board.
  if (!piece || piece->Popped || !main.IsInBoardUV(u, v)) return false;
  // Another piece in the cell is destroyed before its place is taken; the check against piece
  // itself keeps the flown piece from being destroyed when it already stands there.
  if (PiecePtr standing = main.GetPieceShared(u, v); standing && standing != piece) standing->Destroy(board);
  main.SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  if (auto* actionView = PieceActions::PieceActionViewOf(board)) actionView->SetRenderOrderNormal(*piece);
  if (IPieceView* view = LiveView(piece)) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
  return true;
}

std::function<Engine::Vector3()> FollowPiece(const PiecePtr& piece) {
  IPieceView* view = LiveView(piece);
  // Held by a shared pointer so that copies of the returned function share one last position. Once
  // the view dies they keep answering with it, and the flight still has a goal.
  auto last = std::make_shared<Engine::Vector3>(view ? view->GetLocalPosition() : Engine::Vector3{});
  return [piece, last] {
    if (IPieceView* v = LiveView(piece)) *last = v->GetLocalPosition();
    return *last;
  };
}

}  // namespace Vavovi::Game::DishKinds
