#pragma once
// What the attack areas and the spreading behaviours call of the board's
// pops, the level goal, the blast queue and the battle view. Each side is
// filled by the part that owns it (the pops and blasts, the battle view); a
// board without one pops, collects, queues and shows nothing. Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/board_records.h"
#include "game/board/pop_modes.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "platform/engine/ease.h"

namespace Vavovi::Game {

class IBoardPieceOps {
public:
  virtual ~IBoardPieceOps() = default;
  // The board's central pop of one piece.
  virtual PopState PopPiece(const PiecePtr& piece, Model::PopIntent intent, PopSiblingMode siblingMode,
                            bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend) = 0;
  // The pop of whatever piece stands at the cell of one layer.
  virtual PopState PopLayerPiece(BoardLayer& layer, std::int32_t u, std::int32_t v, Model::PopIntent intent,
                                 PopSiblingMode siblingMode) = 0;
  // Collects a piece for the level goal; false for a popped piece or a
  // blasting dish.
  virtual bool CollectPiece(const PiecePtr& piece) = 0;
  // Turns the Main piece of the cell into a dish and queues it to blast.
  virtual void QueueDish(std::string_view fromTypeId, std::int32_t u, std::int32_t v, Infos::DishTypes dishType,
                         BlastOptions option, std::int32_t power) = 0;

  // What closing the bottom rows hands on: the close-area score of a cell,
  // the energy of a closed food for a side's pets (count 1, 0.6 s), a
  // rainbow placer and a dish placer from the stick's origin on the
  // player's side (area All; the dish placer's type hint is the dish's
  // key), and the timer popper that holds the turn while rows close.
  virtual void HandleCloseAreaScore(std::int32_t u, std::int32_t v) = 0;
  virtual void FillEnergyByFood(Model::PlayerSides side, const PiecePtr& piece) = 0;
  virtual void AddRainbowPlacer() = 0;
  virtual void AddDishPlacer(Infos::DishTypes dishType, std::string_view typeHint) = 0;
  virtual void AddTimerPopper(float seconds) = 0;
  // A food placer started at once at a cell of the player's side, flying
  // for `duration` seconds.
  virtual void AddFoodPlacer(std::int32_t u, std::int32_t v, float duration) = 0;
  // The seeded pick of up to `count` cells over the whole board that meet
  // the condition (the pieces' counted cell finder with the board's random).
  virtual std::vector<Int2> FindPositions(std::int32_t count, const CellPredicate& condition) = 0;
};

// The battle view's effects these parts show: piece effects by piece, the
// area border and effects by cell, and the level scripts' controller
// events.
class IBoardAreaEffects {
public:
  virtual ~IBoardAreaEffects() = default;
  // Puts the view at cell (uFrom, vFrom) of its layer and tweens it back.
  virtual void FakeMove(DudodPiece& piece, std::int32_t uFrom, std::int32_t vFrom, float duration,
                        Engine::Ease ease) = 0;
  virtual void ScaleInPop(DudodPiece& piece, bool doDestroy, float delay) = 0;
  virtual void StartShakeEffect(DudodPiece& piece, float strength, float rotate, float vibrato) = 0;
  virtual void StopShakeEffect(DudodPiece& piece) = 0;
  virtual void BossTianGouSkill(DudodPiece& piece) = 0;
  virtual void ScaleUpDownRepeatedly(DudodPiece& piece, float scale, float duration, float delay) = 0;
  virtual void ScaleToOrigin(DudodPiece& piece, float duration) = 0;
  virtual void SetActive(DudodPiece& piece, bool active) = 0;

  virtual void UpdateMyBorder() = 0;
  virtual void ClearMyBorder() = 0;
  virtual void CreateAttackAreaEffect(std::int32_t u, std::int32_t v) = 0;
  virtual void CreateDefendAreaEffect(std::int32_t u, std::int32_t v) = 0;
  // The close-area indication at a cell after `delay`; `onFinished` runs
  // when it ends (never once the board is gone: the board hands out a
  // guarded callback).
  virtual void ShowCloseAreaIndication(std::int32_t u, std::int32_t v, float delay,
                                       std::function<void()> onFinished) = 0;
  virtual void DoControllerEvent(std::string_view eventName) = 0;
};

// A level goal that can count its targets again (the goal components do);
// the board asks for it before it reads the rest count for the towers.
class ILevelGoalRecount {
public:
  virtual ~ILevelGoalRecount() = default;
  virtual void CalculateLevelClear() = 0;
};

}  // namespace Vavovi::Game
