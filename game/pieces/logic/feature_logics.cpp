/*
 * Turns piece events into calls on the board, on its PieceActions or on the behaviour host that
 * draws the effects. Each handler first asks PieceMain() for its piece and does nothing without
 * one; those that need a cell also require the piece to be in the board, because a popped piece
 * has no valid cell left. The direction behaviour does the most work: it finds the cell it points
 * at, reads the direction there and passes the turn between the two to the host.
 * RegisterFeatureLogics ties each behaviour to its kind, so pieces can be given them.
 */
#include "game/pieces/logic/feature_logics.h"

#include <string>

#include "framework/foundation/logs.h"
#include "game/board/board_sides.h"
#include "game/pieces/rule_counts.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game::PieceLogic {

using Infos::DirectionType;

namespace {

// Degrees counter-clockwise from up; None has no angle.
float Angle(DirectionType d) {
  switch (d) {
    case DirectionType::Dir_Up: return 0;
    case DirectionType::Dir_Left: return 90;
    case DirectionType::Dir_Down: return 180;
    case DirectionType::Dir_Right: return -90;
    default: return 0;
  }
}

}  // namespace

// ---- PieceLogic_Direction ----

float PieceLogic_Direction::Rotation(DirectionType own, DirectionType targetDir) {
  // The range test relies on the enum keeping the four directions contiguous, with Dir_Up first
  // and Dir_Right last. None on either side gives no turn.
  const auto known = [](DirectionType d) { return d >= DirectionType::Dir_Up && d <= DirectionType::Dir_Right; };
  if (!known(own) || !known(targetDir)) return 0;
  // The difference can leave the half circle, so it is folded back to the shorter way round. Right
  // to Down is 180 - (-90) = 270, which becomes -90; Down to Right is -90 - 180 = -270, which
  // becomes 90.
  float r = Angle(targetDir) - Angle(own);
  if (r > 180) r -= 360;
  if (r < -180) r += 360;
  // A reversal turns by +180.
  if (r == -180) r = 180;
  return r;
}

float PieceLogic_Direction::GetRotation_Up(DirectionType t) { return Rotation(DirectionType::Dir_Up, t); }
float PieceLogic_Direction::GetRotation_Down(DirectionType t) { return Rotation(DirectionType::Dir_Down, t); }
float PieceLogic_Direction::GetRotation_Left(DirectionType t) { return Rotation(DirectionType::Dir_Left, t); }
float PieceLogic_Direction::GetRotation_Right(DirectionType t) { return Rotation(DirectionType::Dir_Right, t); }

// The own direction comes from the piece's info; the argument is the direction found at the target
// cell. A piece without one of the four directions does not turn.
float PieceLogic_Direction::GetRotation(DirectionType targetDir) const {
  const DudodPiece* me = PieceMain();
  if (!me) return 0;
  switch (me->Info().Direction) {
    case DirectionType::Dir_Up: return GetRotation_Up(targetDir);
    case DirectionType::Dir_Down: return GetRotation_Down(targetDir);
    case DirectionType::Dir_Left: return GetRotation_Left(targetDir);
    case DirectionType::Dir_Right: return GetRotation_Right(targetDir);
    default: return 0;
  }
}

// v grows downwards, so up is v - 1. The result is not clipped to the board: an up piece at (3, 0)
// gives (3, -1), and the caller must check it before reading a layer. A piece without a direction
// gets its own cell.
Int2 PieceLogic_Direction::GetTargetUV() const {
  const DudodPiece* me = PieceMain();
  if (!me) return {-1, -1};
  Int2 t{me->U(), me->V()};
  switch (me->Info().Direction) {
    case DirectionType::Dir_Up: t = t.Add({0, -1}); break;
    case DirectionType::Dir_Down: t = t.Add({0, 1}); break;
    case DirectionType::Dir_Left: t = t.Add({-1, 0}); break;
    case DirectionType::Dir_Right: t = t.Add({1, 0}); break;
    default: break;
  }
  return t;
}

void PieceLogic_Direction::OnPieceInfo() {
  DudodPiece* me = PieceMain();
  if (auto host = PieceBehaviourHost(); host && me) host->HideDirectionLight(*me);
}

void PieceLogic_Direction::DirectionMove(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard() || !board.HasLayers()) return;
  const Int2 target = GetTargetUV();
  const BoardLayer& layer = board.LayerDirection();
  // Off the board there is no direction piece: the None column.
  const DirectionType targetDir =
      layer.IsInBoardUV(target.x, target.y) ? layer.GetPieceDirection(target.x, target.y) : DirectionType::None;
  const float rotation = GetRotation(targetDir);
  // The host is told even when the target is off the board; the rotation is then 0.
  if (auto host = PieceBehaviourHost()) host->DirectionMove(*me, target.x, target.y, rotation, Size);
}

void PieceLogic_Direction::DirectionIndicate() {
  DudodPiece* me = PieceMain();
  if (auto host = PieceBehaviourHost(); host && me) host->DirectionIndicate(*me);
}

void PieceLogic_Direction::DirectionIndicateOff() {
  DudodPiece* me = PieceMain();
  if (auto host = PieceBehaviourHost(); host && me) host->DirectionIndicateOff(*me);
}

// ---- the others ----

void PieceLogic_Rainbow::OnPieceInfo() {
  DudodPiece* me = PieceMain();
  if (auto host = PieceBehaviourHost(); host && me) host->BackLightEffect(*me, 2);
}

void PieceLogic_Crystal::OnPiecePopped(DudodBoard& board) {
  const DudodPiece* me = PieceMain();
  // Only a pop at stack level 1 reaches the board; a pop higher in the stack leaves the crystal's
  // colour alone.
  if (me && me->Info().StackNum == 1) board.HandleCrystalActivated(me->Info().Crystal);
}

void PieceLogic_LightTower::OnReduceHp(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard() || !board.HasLayers() || !board.PieceActions) return;
  const auto config = Infos::GameConfigInfo::Default();
  // Read again at every loss of hp, so a changed config counts from the next volley. Without a
  // config the count is 3, and 65 is cut to 64.
  const std::int32_t count =
      CappedRuleCount("LightTowerEmitCount", config ? config->LightTowerEmitCount : 3, MaxEmitCount);
  const BoardLayer* layer = board.GetLayer(me->Layer());
  // With no layer for the piece the volley starts from a default vector, while the cell passed
  // along is still the piece's own.
  const Engine::Vector3 origin = layer ? layer->GetPiecePosition(me->U(), me->V()) : Engine::Vector3{};
  board.PieceActions->CreateLightSourcePlacer(board, origin, Int2{me->U(), me->V()}, Model::PlayerSides::MySide,
                                              count);
}

void PieceLogic_BossTianGou::OnPieceAction(DudodBoard& board) {
  const DudodPiece* me = PieceMain();
  // The guard matters for an action that arrives after the pop: the cell is then -1 and there is
  // no area to close.
  if (me && me->IsInBoard()) board.RemoveAttackArea(me->U(), me->V());
}

void PieceLogic_StoneHot::OnPieceAction(DudodBoard& board) {
  const DudodPiece* me = PieceMain();
  if (me && me->IsInBoard()) board.RemoveAttackArea(me->U(), me->V());
}

void PieceLogic_Spring::OnSlowTick(DudodBoard& board) {
  const DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard() || !board.HasLayers()) return;
  const DudodPiece* main = board.LayerMain().GetPiece(me->U(), me->V());
  [[maybe_unused]] const bool canJump = main && main->CanJump();
}

void RegisterFeatureLogics() {
  // Each factory returns a new object, so no two pieces share a behaviour's state.
  PieceLogicFactories::Register(PieceLogicKind::Direction, [] { return std::make_unique<PieceLogic_Direction>(); });
  PieceLogicFactories::Register(PieceLogicKind::Rainbow, [] { return std::make_unique<PieceLogic_Rainbow>(); });
  PieceLogicFactories::Register(PieceLogicKind::Crystal, [] { return std::make_unique<PieceLogic_Crystal>(); });
  PieceLogicFactories::Register(PieceLogicKind::LightTower, [] { return std::make_unique<PieceLogic_LightTower>(); });
  PieceLogicFactories::Register(PieceLogicKind::BossTianGou,
                                [] { return std::make_unique<PieceLogic_BossTianGou>(); });
  PieceLogicFactories::Register(PieceLogicKind::StoneHot, [] { return std::make_unique<PieceLogic_StoneHot>(); });
  PieceLogicFactories::Register(PieceLogicKind::Spring, [] { return std::make_unique<PieceLogic_Spring>(); });
}

}  // namespace Vavovi::Game::PieceLogic
