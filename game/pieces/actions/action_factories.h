#pragma once
// The popper and placer factories: each operation chooses its targets,
// builds one piece action per target with a fresh request and queues it on
// the board. BoardPieceActions is what the board calls of them (its seam
// IBoardPieceActions). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/pieces/actions/dish_placers.h"
#include "game/pieces/actions/empty_placer.h"
#include "game/pieces/actions/energy_placers.h"
#include "game/pieces/actions/layer_placers.h"
#include "game/pieces/actions/obstacle_placers.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/placer.h"
#include "game/pieces/actions/position_actions.h"
#include "game/pieces/actions/timer_action.h"

namespace Vavovi::Game {

namespace PieceActions {
class BuffAttacker;
class PieceAttacker;
class BuffHealer;
struct AttackPetCard;
}  // namespace PieceActions

// Poppers go to the popper queue, started; they hold the turn machine
// until they finish. Every draw (a finder's, or one per candidate for the
// full searches' shuffle) happens before the first action is built.
struct PopperExtension {
  using Condition = PiecePredicate;
  using Cells = std::vector<Int2>;

  // A null piece: ArgumentNullException "piece".
  static std::shared_ptr<PieceActions::PiecePopper> CreatePopperFood(DudodBoard& board, OriginPositionTypes posType,
                                                                     Model::PlayerSides side,
                                                                     Model::AreaModes areaMode, PiecePtr piece,
                                                                     PopSiblingMode popNeignbor, bool doCollect);
  // The layered finder with one to five conditions, count as the finder's;
  // the cells found go to the cell form.
  static void CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                           Model::AreaModes areaMode, const Condition& condition1, std::int32_t count,
                           std::int32_t power, PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                           const NullableKey& effectActorKey);
  static void CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                           Model::AreaModes areaMode, const Condition& condition1, const Condition& condition2,
                           std::int32_t count, std::int32_t power, PopSiblingMode popNeignbor, bool doCollect,
                           bool skipDefend, const NullableKey& effectActorKey);
  static void CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                           Model::AreaModes areaMode, const Condition& condition1, const Condition& condition2,
                           const Condition& condition3, std::int32_t count, std::int32_t power,
                           PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                           const NullableKey& effectActorKey);
  static void CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                           Model::AreaModes areaMode, const Condition& condition1, const Condition& condition2,
                           const Condition& condition3, const Condition& condition4, std::int32_t count,
                           std::int32_t power, PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                           const NullableKey& effectActorKey);
  static void CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                           Model::AreaModes areaMode, const Condition& condition1, const Condition& condition2,
                           const Condition& condition3, const Condition& condition4, const Condition& condition5,
                           std::int32_t count, std::int32_t power, PopSiblingMode popNeignbor, bool doCollect,
                           bool skipDefend, const NullableKey& effectActorKey);
  // One PositionPopper (0.5 s) per cell, the first `count` in order; a
  // count below 1 or above the cells' number pops them all.
  static void CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                           Model::AreaModes areaMode, const Cells& positions, std::int32_t count, std::int32_t power,
                           PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                           const NullableKey& effectActorKey);
  static void CreatePopperPosition(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side, Int2 pos,
                                   std::int32_t power, PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                                   const NullableKey& effectActorKey);
  // The first `count` cells of the whole board's target search (none below
  // 1); areaMode and bossTaunt do not change it.
  static void CreatePopperTarget(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                 Model::AreaModes areaMode, bool bossTaunt, std::int32_t count, std::int32_t power,
                                 PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                                 const NullableKey& effectActorKey);
  static void CreatePopperPieceAction(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                      Model::AreaModes areaMode, const Condition& condition, std::int32_t count,
                                      std::function<void(Int2)> action);
  // Foods (no energy pieces) beside a boss, an obstacle, a poppable lock,
  // then a battle tower (or, with BuffAttackLevel AllTargets, a target).
  static void CreatePopperFood(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                               Model::AreaModes areaMode, std::int32_t count, std::int32_t power,
                               PopSiblingMode popNeignbor, bool doCollect, const NullableKey& effectActorKey);
  static void CreatePopperFoodFloat(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                    Model::AreaModes areaMode, std::int32_t count,
                                    const NullableKey& effectActorKey);
  static void CreatePopperUpgradeAnyObstacle(DudodBoard& board, OriginPositionTypes posType,
                                             Model::PlayerSides side, Model::AreaModes areaMode, std::int32_t count,
                                             const NullableKey& effectActorKey);
  // From the stick, for the player; the stick's slots come from the board's
  // main stick (none without one).
  static void CreatePopperStickFoodAttack(DudodBoard& board, Model::AreaModes areaMode, std::int32_t count,
                                          std::int32_t power, PopSiblingMode popNeignbor,
                                          const NullableKey& effectActorKey);
  // One DishPlacer per shuffled candidate (Main pieces not operated on that
  // meet the condition), started, then queued; the number built.
  static std::int32_t CreatePopperDish(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                       Model::AreaModes areaMode, Infos::DishTypes dishType,
                                       const Condition& condition, std::int32_t count, const NullableKey& changeType,
                                       const NullableKey& soundKey);
  // One DishReplacer per shuffled dish; without a dish (and with
  // EnsureOnDishAbility, and no dish of changeType anywhere) a dish placer
  // is queued instead. The number of actions built: the fallback answers 0
  // when the board forbids dishes.
  static std::int32_t CreatePopperDishContentChange(DudodBoard& board, OriginPositionTypes posType,
                                                    Model::PlayerSides side, Model::AreaModes areaMode,
                                                    const Condition& condition, std::int32_t count,
                                                    const NullableKey& changeType, const NullableKey& soundKey);
  // The attacks and the heal: queued, then started; the attacker or healer
  // chooses its targets and waits `delay` itself. Every flight takes 0.6 s.
  // A buff's attack starts at its slot on its side, a card's attack and a
  // heal at SkillFocus, a piece's attack at the piece's cell.
  static std::shared_ptr<PieceActions::BuffAttacker> CreateBuffAttack(DudodBoard& board, BoardBuffPtr buff,
                                                                       float delay);
  static std::shared_ptr<PieceActions::BuffAttacker> CreateBuffAttack(
      DudodBoard& board, Model::PlayerSides side, std::shared_ptr<const PieceActions::AttackPetCard> petItem,
      std::int32_t damage, std::int32_t groupAttack, float delay);
  static std::shared_ptr<PieceActions::PieceAttacker> CreatePieceAttack(DudodBoard& board, PiecePtr piece,
                                                                        Model::PlayerSides side, float delay);
  static std::shared_ptr<PieceActions::BuffHealer> CreateBuffHeal(DudodBoard& board, Model::PlayerSides side,
                                                                   std::int32_t count, std::int32_t power,
                                                                   bool maxLimit, bool holyShield, float delay);
  // Fires in a later popper pass, never inside this call.
  static std::shared_ptr<PieceActions::TimerAction> CreatePopperTimer(DudodBoard& board, OriginPositionTypes posType,
                                                                      Model::PlayerSides side, float time,
                                                                      std::function<void()> callBack);
};

// Placers go to the placer queue unstarted (the first pass in Idle or
// UpdateDefenderSkill starts them) unless an operation says otherwise.
struct PlacerExtensions {
  using Placer = std::shared_ptr<PieceActions::PieceAction>;
  // The caller's request, unchanged.
  static std::shared_ptr<PieceActions::PiecePlacer> CreatePiecePlacer(
      DudodBoard& board, std::shared_ptr<PieceActions::PieceActionRequest> request);
  // One food drawn from the level's Default spawn table with `rnd` (10
  // tries); null without a playing level or a food.
  static std::shared_ptr<PieceActions::PiecePlacer> CreateFoodPlacer(DudodBoard& board, std::int32_t u,
                                                                     std::int32_t v,
                                                                     Vessa::Helpers::SeededRandom& rnd,
                                                                     OriginPositionTypes posType,
                                                                     Model::PlayerSides side, float duration);
  // Up to `count` foods of other types (unlocked first) become `key`; each
  // placer is queued, then started.
  static void CreateFoodPlacers(DudodBoard& board, std::string_view key, std::int32_t count,
                                Vessa::Helpers::SeededRandom& rnd, OriginPositionTypes posType,
                                Model::PlayerSides side, float duration);
  // Up to `count` donuts on obstacles, then the upper half, then the lower
  // half, through the replacement layers. The draws come from the board's
  // random, whatever `rnd` is handed.
  static void CreateDonutPlacers(DudodBoard& board, std::int32_t count, Vessa::Helpers::SeededRandom& rnd,
                                 OriginPositionTypes posType, Model::PlayerSides side, float duration);
  // Null while the board forbids dishes. For the player, with the ability
  // Attack_CreateCrossDish, Line, Horizontal, Vertical and Cross become
  // Cross. From the stick, Intent MatchInStick.
  static std::shared_ptr<PieceActions::DishPlacer> CreatePlacerDish(DudodBoard& board, OriginPositionTypes posType,
                                                                    Model::PlayerSides side,
                                                                    Model::AreaModes areaMode,
                                                                    Infos::DishTypes dishType,
                                                                    const NullableKey& typeIdHint,
                                                                    const NullableKey& changeType, float scoreAdd);
  static std::shared_ptr<PieceActions::DishPlacer> CreatePlacerDish(
      DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side, Model::AreaModes areaMode,
      Model::SkillOpenAreaMode openAreaMode, Infos::DishTypes dishType, const NullableKey& typeIdHint,
      const NullableKey& changeType, float scoreAdd);
  static Placer CreatePlacerPieceRemove(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                        Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                        std::int32_t u, std::int32_t v, bool pop);
  static Placer CreatePlacerDishDownGrade(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                          Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                          std::int32_t u, std::int32_t v);
  // Energy pieces, queued unstarted. Rainbows without an open-area mode
  // open Sibling4; from the stick, Intent MatchInStick. The bombs are null
  // while the board forbids dishes.
  static Placer CreatePlacerPowerPiece(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                       Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                       const NullableKey& typeIdHint);
  static Placer CreatePlacerRainbow(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                    Model::AreaModes areaMode, std::int32_t count, const NullableKey& typeIdHint);
  static Placer CreatePlacerRainbow(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                    Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                    std::int32_t count, const NullableKey& typeIdHint);
  static Placer CreatePlacerDonut(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                  Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                  std::int32_t count, const NullableKey& typeIdHint);
  static Placer CreatePlacerBomb(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                 Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode, std::int32_t count,
                                 const NullableKey& typeIdHint);
  static Placer CreatePlacerBombGarbage(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                        Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                        std::int32_t count, std::int32_t power, bool detonate,
                                        const NullableKey& typeIdHint);
  // Wraps and covers, queued unstarted. The lock on target takes the first
  // cell of the lock search (null without one); `option` is not used.
  static Placer CreateFreezeFood(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                 Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                 Model::PieceFindOptions option, std::int32_t stack, float delay);
  static Placer CreatePlacerLightSource(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                        Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                        const NullableKey& typeIdHint, float scoreAdd);
  static Placer CreatePlacerLock(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                 Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                 Model::PieceFindOptions option, std::int32_t power, float delay);
  static Placer CreatePlacerLockOnTarget(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                         Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                         Model::PieceFindOptions option, std::int32_t power, float delay);
  static Placer CreatePlacerVine(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                 Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                 Model::PieceFindOptions option, std::int32_t power, float delay);
  // The obstacles: "Game_Garbage" at the start; garbage and stones fly
  // "EffectActor.DishGarbage", stoves, monsters and the boss
  // "EffectActor.DishBoss"; ice, bubbles and eggs fly no projectile.
  static Placer CreatePlacerGarbage(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                    Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                    Model::PieceFindOptions option, std::int32_t stack, float delay);
  static Placer CreatePlacerStone(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                  Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                  Model::PieceFindOptions option, std::int32_t stack, float delay);
  static Placer CreatePlacerIce(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                Model::PieceFindOptions option, std::int32_t stack, float delay);
  static Placer CreatePlacerStove(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                  Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                  Model::PieceFindOptions option, std::int32_t stepLife, float delay);
  static Placer CreatePlacerStoneHot(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                     Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                     Model::PieceFindOptions option, std::int32_t life, float delay);
  static Placer CreatePlacerMushroom(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                     Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                     Model::PieceFindOptions option, std::int32_t life, float delay);
  static Placer CreatePlacerBossTianGou(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                        Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                        Model::PieceFindOptions option, std::int32_t hp, float delay);
  static Placer CreatePlacerBubble(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                   Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                   Model::PieceFindOptions option, float delay);
  static Placer CreatePlacerEgg(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                Model::PieceFindOptions option, bool opened, float delay);
  // Only Finish or Kill ends it; until then the board is not idle.
  static std::shared_ptr<PieceActions::EmptyPlacer> CreatePlacerEmpty(DudodBoard& board,
                                                                       OriginPositionTypes posType,
                                                                       Model::PlayerSides side);
  // Counts only while the placer queue runs.
  static std::shared_ptr<PieceActions::TimerAction> CreatePlacerTimer(DudodBoard& board, OriginPositionTypes posType,
                                                                      Model::PlayerSides side, float time,
                                                                      std::function<void()> callBack);
};

// What the board calls of the factories, and the battle view the
// placement helpers fly over (null: anchors at the origin, no projectiles).
class BoardPieceActions final : public IBoardPieceActions {
public:
  std::shared_ptr<PieceActions::IPieceActionView> View;

  void CreatePopperPosition(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Int2 cell,
                            std::int32_t power, PopSiblingMode siblingMode, bool doCollect, bool skipDefend,
                            const std::string& effectKey) override;
  void CreatePopper(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Model::AreaModes areaMode,
                    PieceCondition condition, std::int32_t count, std::int32_t power, PopSiblingMode siblingMode,
                    bool doCollect, bool skipDefend, const std::string& effectKey) override;
  void CreatePopperTimer(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                         float seconds) override;
  void CreatePopperFoodFloat(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                             Model::AreaModes areaMode, std::int32_t count, const std::string& effectKey) override;
  void CreateBuffHeal(DudodBoard& board, Model::PlayerSides side, std::int32_t value, std::int32_t power, bool flag1,
                      bool flag2, float delay) override;
  void CreatePlacerRainbow(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                           Model::AreaModes areaMode, std::int32_t count, const std::string& typeIdHint) override;
  void CreatePlacerDish(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                        Model::AreaModes areaMode, Infos::DishTypes dishType, const std::string& typeIdHint) override;
  void CreateLightSourcePlacer(DudodBoard& board, Engine::Vector3 originLocal, Int2 cell, Model::PlayerSides side,
                               std::int32_t count) override;
  void CreatePlacerGarbage(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                           Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                           Model::PieceFindOptions option, std::int32_t stack, float delay) override;
};

}  // namespace Vavovi::Game
