#pragma once
// The timed attacks of the battle board and the heal of a side's buffs:
// a buff (or a pet card) hitting the other side, an attacking piece hitting
// the opponent's boss or buffs, and a heal flying to the buffs of one side.
// Every hit travels as a projectile and is applied when it lands; each
// action counts its own projectiles and is finished by the last landing.
// BoardAttackActions is what the board calls (IBoardAttackActions). Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/board/board_buffs.h"
#include "game/board/board_views.h"
#include "game/pieces/actions/action.h"

namespace Vavovi::Game::PieceActions {

// The pet card an attack is made from when no buff makes it, as far as the
// attack reads it; the caller fills it from its card.
struct AttackPetCard {
  // Empty: the standard projectile.
  std::string AttackEffectActor;
  // The card's factor on a shield, for the side it attacks from.
  float ShieldAttackRate = 1.0f;
};

// What the attacks and heals read and change of a buff beyond the board's
// IBoardBuff and IBoardBuffList. The buffs live above the board; until the
// board's buff seam carries these, the buffs' owner hands them here. The
// defaults are what a buff known only through the board's seam answers:
// group attack 0 (one slot), factor 1, no shield, the standard projectile,
// and no heal.
class IAttackBuffReads {
public:
  virtual ~IAttackBuffReads() = default;
  virtual std::int32_t GroupAttack(const IBoardBuff& /*buff*/) const { return 0; }
  // The buff's card factor on a shield, for `side`.
  virtual float ShieldAttackRate(const IBoardBuff& /*buff*/, Model::PlayerSides /*side*/) const { return 1.0f; }
  virtual bool IsShield(const IBoardBuff& /*buff*/) const { return false; }
  virtual std::string AttackEffectActor(const IBoardBuff& /*buff*/) const { return {}; }
  virtual std::string PetKey(const IBoardBuff& /*buff*/) const { return {}; }
  // Raises the buff's Hp by `power` (to at most its HpMax with `maxLimit`,
  // never above the configured maximum shield). Only called for a buff that
  // still sits at its slot.
  virtual void HandleBuffHeal(IBoardBuffList& /*row*/, const BoardBuffPtr& /*buff*/, std::int32_t /*power*/,
                              bool /*maxLimit*/) {}
  virtual void SetHolyShield(IBoardBuff& /*buff*/, bool /*value*/) {}
};

// Where a projectile starts or ends: an anchor of a side, a board-local
// position, or the middle of a cell.
struct AttackFlightEnd {
  enum class Kinds : std::int32_t { Anchor, Local, Cell };
  Kinds Kind = Kinds::Anchor;
  OriginPositionTypes Origin = OriginPositionTypes::None;
  Model::PlayerSides Side = Model::PlayerSides::MySide;
  Engine::Vector3 Local;
  Int2 Cell;

  static AttackFlightEnd AtAnchor(OriginPositionTypes origin, Model::PlayerSides side) {
    AttackFlightEnd e;
    e.Origin = origin;
    e.Side = side;
    return e;
  }
  static AttackFlightEnd AtLocal(Engine::Vector3 local) {
    AttackFlightEnd e;
    e.Kind = Kinds::Local;
    e.Local = local;
    return e;
  }
  static AttackFlightEnd AtCell(Int2 cell) {
    AttackFlightEnd e;
    e.Kind = Kinds::Cell;
    e.Cell = cell;
    return e;
  }
};

// The battle view as the attacks fly over it. Every flight has scale 1 and
// curve power 3; `landed` runs on the first frame whose summed scaled time
// reaches `duration`, never inside the call. Without a view, no projectile
// is made, positions are the origin and a flight is a wait on scaled time.
class IAttackActionView {
public:
  virtual ~IAttackActionView() = default;
  // A projectile of `effectKey` with its sound at `from`; null when none.
  virtual std::shared_ptr<IFlyingEffect> CreateProjectile(std::string_view effectKey, const AttackFlightEnd& from) = 0;
  virtual void CurveMove(const std::shared_ptr<IFlyingEffect>& effect, const AttackFlightEnd& to, float duration,
                         std::function<void()> landed) = 0;
  // An anchor of a side, in the board view's local space or in the scene.
  virtual Engine::Vector3 GetOriginPosition(OriginPositionTypes origin, Model::PlayerSides side, bool local) = 0;
  // A cell's position in the board view's local space.
  virtual Engine::Vector3 GetPiecePosition(Int2 cell) = 0;
  // The wind-up of an attacking buff before each of its projectiles.
  virtual void ReadyAttackEffect(IBoardBuff& /*buff*/, float /*scale*/, float /*duration*/) {}
};

// The shared projectile-and-damage operations. Positions are board cells;
// `callBack` may be empty and runs after the hit was applied. A landing
// sends "Impact" to its projectile, destroys it 2 s later, applies the hit,
// then calls back; it does nothing once the board is gone.
struct AttackHelper {
  using CallBack = std::function<void()>;
  // No counter-hit deals less.
  static constexpr std::int32_t BaseCounterDamage = 1;
  // Group attacks and multi-pop hits read their counts from the pieces'
  // XML; a count past this is a bad number there, so the loop stops here.
  static constexpr std::int32_t MaxHits = 64;
  // `count`, or MaxHits with one error line naming `what` when above it.
  static std::int32_t ClampHits(std::string_view what, std::int32_t count);

  static void HandleBuffAttackPiece(DudodBoard& board, const BoardBuffPtr& buff, Int2 pos, float duration,
                                    CallBack callBack);
  static void HandleAttackPieceFromOriginPosition(DudodBoard& board, OriginPositionTypes originPosition,
                                                  Model::PlayerSides side, std::int32_t damage,
                                                  std::string_view effectKey, Int2 pos, float duration,
                                                  CallBack callBack);
  static void HandleAttackPieceFromVectorPosition(DudodBoard& board, Engine::Vector3 position, std::int32_t damage,
                                                  std::string_view effectKey, Int2 pos, float duration,
                                                  CallBack callBack);
  static void HandleAttackPieceByPiece(DudodBoard& board, Int2 attackPos, Int2 pos, float duration, CallBack callBack);
  // A null buff launches nothing and never calls back.
  static void HandleAttackBuffByPiece(DudodBoard& board, const BoardBuffPtr& buff, Int2 pos, float duration,
                                      CallBack callBack);
  static void HandleAttackBuffFromVectorPosition(DudodBoard& board, const BoardBuffPtr& buff,
                                                 Engine::Vector3 fromPosition, std::int32_t attack, float duration,
                                                 CallBack callBack);
  static void HandleBuffCounterAttack(DudodBoard& board, const BoardBuffPtr& buff, const BoardBuffPtr& counterBuff,
                                      float duration, CallBack callBack);
  static void HandleAttackStepFromOriginPosition(DudodBoard& board, OriginPositionTypes originPosition,
                                                 Model::PlayerSides side, std::int32_t attack, float shieldAttackRate,
                                                 std::string_view effectKey, float duration, CallBack callBack);
  static void HandleAttackStepByPiece(DudodBoard& board, Int2 attackPos, float duration, CallBack callBack);
  static void HandleAttackStepFromVectorPosition(DudodBoard& board, Engine::Vector3 fromPosition, std::int32_t attack,
                                                 float shieldAttackRate, std::string_view effectKey, float duration,
                                                 CallBack callBack);
  static std::string GetEffectKey(const DudodBoard& board, const BoardBuffPtr& buff);

  // Slots 0 to 11 give Buff1 to Buff12, any other index Buff1.
  static OriginPositionTypes GetPositionType(std::int32_t index);
};

// A buff of one side, or a pet card's assault, hits the other side.
class BuffAttacker final : public PieceAction {
public:
  static constexpr std::int32_t BaseCounterDamage = 1;
  // A null buff: ArgumentNullException "buff".
  BuffAttacker(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, BoardBuffPtr buff);
  // A null card: ArgumentNullException without a name.
  BuffAttacker(DudodBoard* board, std::shared_ptr<PieceActionRequest> request,
               std::shared_ptr<const AttackPetCard> petItem, std::int32_t damage, std::int32_t groupAttack);

protected:
  void OnStart() override;

private:
  void DoAttack();
  void AttackOneBuff(std::int32_t slot);
  void AttackBase_MySide();
  bool AttackMyEnergyPiece();
  void AttackStep();
  // The defender's rest hits as an operation of their own; nothing calls it.
  void AttackBase_DefenderSide();
  void WindUp();
  std::function<void()> CountDown();

  BoardBuffPtr _buff;
  std::string effectKey_;
  std::int32_t _attack = 0;
  std::int32_t _groupAttack = 0;
  float _shieldAttackRate = 1.0f;
  std::int32_t _num = 0;
};

// An attacking piece hits the opponent's boss, else the opponent's buffs.
class PieceAttacker final : public PieceAction {
public:
  // A null piece: ArgumentNullException "piece".
  PieceAttacker(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, PiecePtr piece);

protected:
  void OnStart() override;

private:
  void DoAttack();
  PiecePtr FindOpponentBoss();
  void AttackOnePiece(std::int32_t u, std::int32_t v);
  void AttackOneBuff(std::int32_t slot);
  bool AttackMyEnergyPiece();
  void AttackStep();
  // Energy piece, else step; nothing calls it.
  void AttackBase_DefenderSide();
  std::function<void()> CountDown();

  PiecePtr _piece;
  Int2 attackPos_;
  std::int32_t _groupAttack = 0;
  std::int32_t _num = 0;
};

// A skill or a stick match heals the buffs of one side (Request().Count of
// them, by Request().Power) and may give them a holy shield.
class BuffHealer final : public PieceAction {
public:
  BuffHealer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, bool maxLimit, bool holyShield);

protected:
  void OnStart() override;

private:
  void DoHeal();
  void HealOneBuff(const BoardBuffPtr& buff, std::int32_t index);

  bool _maxLimit;
  bool _holyShield;
  std::int32_t _num = 0;
};

// The view and the buff reads of the board's attack factory (null when the
// board has none, or another one).
IAttackActionView* AttackActionViewOf(const DudodBoard& board);
IAttackBuffReads& AttackBuffReadsOf(const DudodBoard& board);

}  // namespace Vavovi::Game::PieceActions

namespace Vavovi::Game {

// What the board calls of the attack, popper and placer factories beyond
// IBoardPieceActions. Each call builds its actions through the factories
// and queues them on the board.
class BoardAttackActions final : public IBoardAttackActions {
public:
  std::shared_ptr<PieceActions::IAttackActionView> View;
  std::shared_ptr<PieceActions::IAttackBuffReads> Buffs;

  void CreatePlacer(DudodBoard& board, const BoardPlacerOrder& order) override;
  void CreatePlacerBombGarbage(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                               Model::AreaModes area, Model::SkillOpenAreaMode openArea, std::int32_t count,
                               std::int32_t power, bool detonate, const std::string& typeHint) override;
  void CreatePlacerDish(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Model::AreaModes area,
                        Infos::DishTypes dishType, const std::string& typeHint, const std::string& contentChangeKey,
                        std::int32_t scoreAdd) override;
  void CreateFoodPlacers(DudodBoard& board, const std::string& foodKey, std::int32_t count, OriginPositionTypes from,
                         Model::PlayerSides side, float duration) override;
  void CreateDonutPlacers(DudodBoard& board, std::int32_t count, OriginPositionTypes from, Model::PlayerSides side,
                          float duration) override;
  void CreatePopperPositions(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                             Model::AreaModes area, const std::vector<Int2>& cells, std::int32_t count,
                             std::int32_t power, PopSiblingMode siblingMode, bool doCollect, bool skipDefend,
                             const std::string& effectKey) override;
  void CreatePopperFood(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Model::AreaModes area,
                        std::int32_t count, std::int32_t power, PopSiblingMode siblingMode, bool doCollect,
                        const std::string& effectKey) override;
  void CreatePopperTarget(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Model::AreaModes area,
                          bool bossTaunt, std::int32_t count, std::int32_t power, PopSiblingMode siblingMode,
                          bool doCollect, bool skipDefend, const std::string& effectKey) override;
  void CreatePopperDishContentChange(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                     Model::AreaModes area, PieceCondition condition, std::int32_t count,
                                     const std::string& changeKey, const std::string& sound) override;
  void CreatePopperUpgradeAnyObstacle(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                      Model::AreaModes area, std::int32_t count, const std::string& effectKey) override;
  void CreatePopperStickFoodAttack(DudodBoard& board, Model::AreaModes area, std::int32_t count, std::int32_t power,
                                   PopSiblingMode siblingMode, const std::string& effectName) override;
  void CreateBuffAttack(DudodBoard& board, const BoardBuffPtr& buff, float delay) override;
  void CreatePieceAttack(DudodBoard& board, DudodPiece& piece, Model::PlayerSides side, float delay) override;
};

}  // namespace Vavovi::Game
