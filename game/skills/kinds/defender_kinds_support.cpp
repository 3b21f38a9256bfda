/*
 * Carries the steps that defender kinds share during a cast: bounding a count, building a lock
 * request and queueing its placer, and flying effects or whole pieces with a callback that runs on
 * landing. The effect flights run that callback even on a board without a view, so a skill's later
 * work does not depend on graphics. Nothing here keeps state; what outlives a call is held by the
 * board or by the callbacks.
 */
#include "game/skills/kinds/defender_kinds_support.h"

#include <string>

#include "framework/foundation/logs.h"
#include "game/board/board_layer.h"
#include "game/pieces/actions/layer_placers.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/flight.h"
#include "game/skills/skill.h"
#include "game/skills/skill_board_view.h"
#include "game/skills/skill_kind_view.h"
#include "game/skills/kinds/support_kind_host.h"
#include "model/pets/pet_info.h"

namespace Vavovi::Game::DefenderKinds {

// Zero and negative counts become 0 without a log line, 1024 passes unchanged, and 2147483647 is
// logged and returned as 1024. The 64-bit parameter lets a product be bounded before it is
// narrowed to 32 bits.
std::int32_t BoundedCount(std::int64_t count, std::string_view kind) {
  if (count <= 0) return 0;
  if (count > kMaxRepeats) {
    Vessa::Logs::LogError(std::string(kind) + ": count " + std::to_string(count) + " cut to " +
                          std::to_string(kMaxRepeats));
    return kMaxRepeats;
  }
  return static_cast<std::int32_t>(count);
}

Model::PieceFindOptions DefendFindOption(const DudodSkill& skill) {
  return skill.Info ? skill.Info->DefendFindOption : Model::PieceFindOptions::None;
}

std::shared_ptr<PieceActions::PieceActionRequest> LockRequest(const DudodSkill& skill) {
  auto request = std::make_shared<PieceActions::PieceActionRequest>();
  request->OriginPosition = skill.FocusPosition();
  request->Side = skill.Side;
  request->Power = skill.SkillPower;
  request->Delay = 0;
  return request;
}

std::shared_ptr<PieceActions::PieceAction> AddLockPlacer(DudodBoard& board,
                                                         std::shared_ptr<PieceActions::PieceActionRequest> request,
                                                         std::optional<std::vector<Int2>> positions, bool start) {
  auto placer = std::make_shared<PieceActions::LockPlacer>(&board, std::move(request));
  // An absent list leaves MultipleRequest as the placer was built, while a present but empty list
  // still creates it with no cells. That keeps a kind that searched and found nothing apart from
  // one that leaves the search to the placer.
  if (positions) {
    placer->MultipleRequest = std::make_shared<PieceActions::MultiplePieceActionRequest>();
    placer->MultipleRequest->Positions = std::move(positions);
  }
  // The positions must be attached by now, because a placer started here may take its cells at
  // once.
  board.AddPlacer(placer, start);
  return placer;
}

std::vector<PiecePtr> MainPieces(const DudodBoard& board, const PiecePredicate& condition) {
  std::vector<PiecePtr> out;
  // The finder answers raw pointers, so each piece is looked up again by its cell to get a shared
  // pointer that keeps it alive in the list.
  for (DudodPiece* p : board.FindMainPieces(condition, Model::AreaModes::All))
    if (PiecePtr shared = board.LayerMain().GetPieceShared(p->U(), p->V())) out.push_back(std::move(shared));
  return out;
}

// Without a view the landing runs inside this call, so whatever it reads must be set beforehand.
void FlyEffectToCell(DudodBoard& board, const std::shared_ptr<IFlyingEffect>& effect, std::int32_t u,
                     std::int32_t v, float duration, float curvePower, FlightLanding landed) {
  if (const auto& view = board.BoardView())
    view->CurveMoveToUV(effect, u, v, duration, std::move(landed), CellFlightPath{curvePower});
  else if (landed)
    landed();
}

void FlyEffectToPiece(DudodBoard& board, const std::shared_ptr<IFlyingEffect>& effect, const PiecePtr& piece,
                      float duration, float curvePower, FlightLanding landed) {
  if (const auto& view = board.BoardView())
    view->CurveMoveToPiece(effect, piece, duration, std::move(landed), curvePower);
  else if (landed)
    landed();
}

void RemoveToFocus(DudodBoard& board, const DudodSkill& skill, const std::vector<PiecePtr>& pieces) {
  std::weak_ptr<char> alive = board.TurnLifeToken();
  DudodBoard* b = &board;
  auto landing = [alive, b](const PiecePtr& piece) {
    return [piece, alive, b] {
      // Destroyed while it flew (the board was cleared): ended once only.
      if (piece->Popped) return;
      // Once the token has expired, b may point to a board that is gone, so the piece is ended
      // without it. The board pointer is used only behind this check.
      if (alive.expired()) piece->Destroy();
      else piece->Destroy(*b);
    };
  };
  // The battle view flies the piece as the effect helper does, shrinking it
  // to half its size on the way; a board without one only keeps the clock.
  if (ISupportKindHost* host = SupportKindHostOf(board)) {
    for (const PiecePtr& piece : pieces) {
      piece->Pickup(board);
      host->SetRenderOrderFlying(*piece);
      host->CurveMoveToOriginPosition(piece, skill.FocusPosition(), skill.Side, kRemoveScale, kRemoveFlight,
                                      skill.CurvePower(), landing(piece));
    }
    // Falling through would pick up and fly each piece a second time.
    return;
  }
  auto* actionView = PieceActions::PieceActionViewOf(board);
  // Worked out once and captured by value, so the flights do not need the action view for their
  // goal.
  const Engine::Vector3 goal =
      actionView ? actionView->GetOriginPosition(skill.FocusPosition(), skill.Side) : Engine::Vector3{};
  for (const PiecePtr& piece : pieces) {
    piece->Pickup(board);
    if (actionView) actionView->SetRenderOrderFlying(*piece);
    PieceActions::FlyPiece(piece, [goal] { return goal; }, kRemoveFlight, skill.CurvePower(), landing(piece));
  }
}

void MarkPieceShape(const DudodSkill& skill, std::int32_t u, std::int32_t v, std::string_view pieceKey) {
  if (ISkillKindView* marks = KindViewOf(skill))
    marks->ShowSkillAiming(u, v, pieceKey, 2, true, 0.5f, -0.5f);
}

std::shared_ptr<IFlyingEffect> CreateEffect(DudodBoard& board, const DudodSkill& skill) {
  const auto& view = board.BoardView();
  if (!view) return nullptr;
  const auto origin = static_cast<std::int32_t>(skill.FocusPosition());
  const auto side = static_cast<std::int32_t>(skill.Side);
  std::shared_ptr<IFlyingEffect> effect;
  if (skill.Info && skill.Info->DefendEffectActor.has_value() && !skill.Info->DefendEffectActor->empty())
    effect = view->CreateProjectileAtOriginPosition(*skill.Info->DefendEffectActor, origin, side);
  // Also reached when the pet names an actor but the view returned no projectile for it.
  if (!effect) effect = view->CreateImageEffectAtOriginPosition(origin, side, 2);
  return effect;
}

void DestroyEffect(const std::shared_ptr<IFlyingEffect>& effect) {
  if (effect) effect->DestroyAfter(0);
}

}  // namespace Vavovi::Game::DefenderKinds
