#pragma once
// The behaviours a piece carries. The behaviour classes live above the board
// (game/pieces): the board declares their base, the blocking interface and
// the kinds a piece attaches, and the higher folder registers one factory per
// kind (PieceLogicFactories::Register). A kind without a factory attaches
// nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/board/board_fwd.h"

namespace Vavovi::Game {

class DudodPieceLogic {
public:
  virtual ~DudodPieceLogic() = default;

  // The piece the behaviour belongs to; set once when it is attached. The
  // piece owns its behaviours, so this never outlives it.
  DudodPiece* PieceMain() const { return pieceMain_; }

  // The sixteen events, in slot order; all empty here.
  virtual void OnPieceInfo() {}
  virtual void OnInitialize(DudodBoard&) {}
  virtual void OnPieceAction(DudodBoard&) {}
  virtual void OnPiecePopped(DudodBoard&) {}
  virtual void OnPieceCollect(DudodBoard&) {}
  virtual void OnDirectionAction(DudodBoard&) {}
  virtual void OnPositionUpdated(DudodBoard&) {}
  virtual void OnSlowTick(DudodBoard&) {}
  virtual void OnClickInteraction(DudodBoard&) {}
  virtual void OnNextStep(DudodBoard&) {}
  virtual void OnNewStep(DudodBoard&) {}
  virtual void OnUndoBoard(DudodBoard&) {}
  virtual void OnReduceHp(DudodBoard&) {}
  virtual void DirectionMove(DudodBoard&) {}
  virtual void DirectionIndicate() {}
  virtual void OnDestroy() {}

private:
  friend class DudodPiece;
  DudodPiece* pieceMain_ = nullptr;
};

// Answers a piece's blocking questions at run time (the stake does).
class IDynamicPiece {
public:
  virtual ~IDynamicPiece() = default;
  virtual bool IsBlockingStickUp() const = 0;
  virtual bool IsBlockingStickPan() const = 0;
  virtual bool IsHolding() const = 0;
  virtual bool BlockPiece() const = 0;
  virtual bool BlockBlast() const = 0;
};

// What the piece itself asks of two behaviour kinds.
class ISelfFloatingLogic {
public:
  virtual ~ISelfFloatingLogic() = default;
  virtual void SetSelfFloating() = 0;
};
class IStepLifeLogic {
public:
  virtual ~IStepLifeLogic() = default;
  virtual void SetRestSteps(std::int32_t steps) = 0;
};

// The behaviour kinds a piece can attach (PieceLogic_<Kind>).
enum class PieceLogicKind : std::int32_t {
  PutInStick, Food, SelfFloating, Spawn, Swap, Deliver, PopByHeat, Spring, RandomFan, Clone, FoodFreeze, Plant,
  EmptyDish, Rainbow, Stake, Bubble, Water, BombBubble, StoneHot, FloatButton, PlaceButton, DeliverButton,
  Direction, RotationButton, SmallButton, BossTianGou, Crystal, Seedling, LightTower, StepLife,
  Count,
};

const char* PieceLogicKindName(PieceLogicKind kind);

// One factory per kind, registered by the folder that implements the
// behaviours (and by tests with stand-ins). Main thread only.
class PieceLogicFactories {
public:
  using Factory = std::function<std::unique_ptr<DudodPieceLogic>()>;
  static void Register(PieceLogicKind kind, Factory factory);
  static void Clear();
  // Null when the kind has no factory.
  static std::unique_ptr<DudodPieceLogic> Create(PieceLogicKind kind);
};

}  // namespace Vavovi::Game
