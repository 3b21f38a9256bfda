/*
 * Launches attacks and heals as projectiles between board cells, buff slots and the step anchor,
 * and applies their effect when they land. An action's OnStart goes through AfterDelay to its main
 * method, which picks targets, adds one to _num per counted flight and sends each through Fly. On
 * landing Fly runs the hit first and the callback after it; the callback lowers _num and finishes
 * the action at zero, so an action that launched nothing must finish itself. AttackHelper keeps no
 * state and can be called on its own. Counterattacks fly without a callback, so an action may
 * finish while one is still in the air. The factory methods at the end translate the board's calls
 * into the placer and popper extensions.
 */
#include "game/pieces/actions/attack_actions.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/random_helper.h"
#include "game/board/board_effects.h"
#include "game/board/board_records.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/actions/flight.h"
#include "game/pieces/rule_counts.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"
#include "model/config/effect_config.h"

namespace Vavovi::Game::PieceActions {

namespace {

using Model::PlayerSides;
using End = AttackFlightEnd;

// Shifts a cell's position to the point its projectile leaves from: a piece at (3, 2) launches
// from (3.5, 1.5).
constexpr float kCurveOffsetX = 0.5f;
constexpr float kCurveOffsetY = -0.5f;
constexpr float kWindUpScale = 2.0f;
constexpr float kWindUpDuration = 0.3f;
// Passed to DestroyAfter at the landing, so the projectile stays on after its Impact message
// instead of vanishing with the hit.
constexpr float kImpactLinger = 2.0f;

// Answers a reference in every case, so callers read options without a null check; a default-built
// config stands in when none is loaded.
const Infos::GameConfigInfo& Config() {
  static const Infos::GameConfigInfo fallback;
  auto config = Infos::GameConfigInfo::Default();
  // The table's row outlives the call: the loaded tables keep it.
  return config ? *config : fallback;
}

// The member pointer selects which key to read, so one null check serves every key. A missing
// config and an unset field both answer an empty string.
std::string ClientEffectKey(const Vessa::NullableString Model::ClientEffectConfig::*field) {
  auto config = Model::ClientEffectConfig::Default();
  if (!config || !((*config).*field)) return {};
  return *((*config).*field);
}
std::string PopFoodEachStepKey() { return ClientEffectKey(&Model::ClientEffectConfig::PopFoodEachStep); }
std::string FloatFoodEachStepKey() { return ClientEffectKey(&Model::ClientEffectConfig::FloatFoodEachStep); }

// Null when the board has no buff host, so every user of a row has to cope with null.
std::shared_ptr<IBoardBuffList> Row(const DudodBoard& board, PlayerSides side) {
  return board.BuffHost ? board.BuffHost->BuffList(side) : nullptr;
}

// Accepts any slot: a negative one, one past the end and a missing row all answer null. ShieldOr
// relies on this when it passes on the -1 of ShieldSlot. A slot inside the row may hold null as
// well.
BoardBuffPtr BuffAt(const std::shared_ptr<IBoardBuffList>& row, std::int32_t slot) {
  if (!row || slot < 0) return nullptr;
  const auto buffs = row->Buffs();
  return static_cast<std::size_t>(slot) < buffs.size() ? buffs[static_cast<std::size_t>(slot)] : nullptr;
}

// The slot of the row's shield, or -1.
std::int32_t ShieldSlot(const DudodBoard& board, const std::shared_ptr<IBoardBuffList>& row) {
  if (!row) return -1;
  const auto buffs = row->Buffs();
  // Whether a buff is a shield is asked through the board's buff reads, so a board with its own
  // reads decides it. Empty slots are skipped and the first shield wins.
  const IAttackBuffReads& reads = AttackBuffReadsOf(board);
  for (std::size_t i = 0; i < buffs.size(); ++i)
    if (buffs[i] && reads.IsShield(*buffs[i])) return static_cast<std::int32_t>(i);
  return -1;
}

// A group attack on slots `groupAttack` down to 0 of the side's row: every
// hit on the shield when it absorbs the group, else each slot holding a buff
// that is not a weapon. Answers how many slots had nothing to hit (0 when the
// shield took them all).
template <class HitSlot>
std::int32_t HitGroup(const DudodBoard& board, PlayerSides side, std::int32_t groupAttack, bool shieldAbsorbs,
                      HitSlot hit) {
  auto row = Row(board, side);
  const std::int32_t shield = ShieldSlot(board, row);
  if (shield >= 0 && shieldAbsorbs) {
    // The range includes 0, so a group attack of 2 strikes the shield three times and one of 0
    // strikes it once.
    for (std::int32_t i = 0; i <= groupAttack; ++i) hit(shield);
    return 0;
  }
  std::int32_t rest = 0;
  // With groupAttack 2 and a single non-weapon buff in slot 0, slots 2 and 1 count as rest, slot 0
  // is hit and the answer is 2. Without a row every slot is rest. A negative groupAttack hits
  // nothing and answers 0.
  for (std::int32_t slot = groupAttack; slot >= 0; --slot) {
    auto buff = BuffAt(row, slot);
    if (buff && !buff->IsWeapon())
      hit(slot);
    else
      ++rest;
  }
  return rest;
}


// The shield of the buff's side when it has one, else the buff.
BoardBuffPtr ShieldOr(const DudodBoard& board, const BoardBuffPtr& buff) {
  // Looks in the row of the buff's own side, so the hit moves to a shield beside the buff and not
  // to one of the attacker.
  auto row = Row(board, buff->Side());
  const std::int32_t shield = ShieldSlot(board, row);
  auto found = BuffAt(row, shield);
  return found ? found : buff;
}

// Null without a row or without a weapon in it; the step attacks then strike back with 1.
BoardBuffPtr FirstWeapon(const DudodBoard& board, PlayerSides side) {
  auto row = Row(board, side);
  if (!row) return nullptr;
  for (const auto& b : row->Buffs())
    if (b && b->IsWeapon()) return b;
  return nullptr;
}

// HasPetItem is tested first, so the ability is read just from buffs that carry a pet item.
bool HasCounterAttack(const IBoardBuff& buff) {
  return buff.HasPetItem() && buff.GetAbilityValue(Model::AttackAbilities::CounterAttack) > 0;
}

// The layer test has to come first, because the main layer is what answers the bounds question.
bool InGrid(const DudodBoard& board, Int2 cell) {
  return board.HasLayers() && board.LayerMain().IsInBoardUV(cell.x, cell.y);
}

// Without a view the cell counts as the origin, so the start is the curve offset alone. The cell
// is not checked against the grid.
Engine::Vector3 CellStart(DudodBoard& board, Int2 cell) {
  IAttackActionView* view = AttackActionViewOf(board);
  Engine::Vector3 p = view ? view->GetPiecePosition(cell) : Engine::Vector3{};
  return {p.x + kCurveOffsetX, p.y + kCurveOffsetY, p.z};
}

Engine::Vector3 StepAnchor(DudodBoard& board, bool local) {
  IAttackActionView* view = AttackActionViewOf(board);
  return view ? view->GetOriginPosition(OriginPositionTypes::Step, PlayerSides::MySide, local) : Engine::Vector3{};
}

// Launches one projectile; `hit` runs at its landing while the board is
// there, after the impact, and the callback after it.
void Fly(DudodBoard& board, std::string_view key, const End& from, const End& to, float duration,
         std::function<void(DudodBoard&)> hit, AttackHelper::CallBack callBack) {
  // The landing can come after the board is destroyed. The token is held weakly and tested there
  // before the raw board pointer is used.
  std::weak_ptr<int> alive = board.AreasLifeToken;
  DudodBoard* b = &board;
  IAttackActionView* view = AttackActionViewOf(board);
  // Stays null without a view, and the landing allows for that, so the hit works with nothing to
  // show.
  std::shared_ptr<IFlyingEffect> effect = view ? view->CreateProjectile(key, from) : nullptr;
  auto landed = [alive, b, effect, hit = std::move(hit), callBack = std::move(callBack)] {
    // With the board gone neither the hit nor the callback runs.
    if (alive.expired()) return;
    if (effect) {
      effect->SendMessage("Impact");
      effect->DestroyAfter(kImpactLinger);
    }
    // The damage comes before the callback, because a callback made by CountDown may finish the
    // action. Swapped, an action could report itself finished with its last hit still to be
    // applied.
    if (hit) hit(*b);
    if (callBack) callBack();
  };
  // Without a view a scaled wait of the same duration takes the place of the flight, so damage
  // still lands later and not inside the call that launched it.
  if (view)
    view->CurveMove(effect, to, duration, std::move(landed));
  else
    WaitScaled(duration, std::move(landed));
}

// Each point of damage is a pop of its own: damage 3 pops the cell three times. Damage 0 pops
// nothing but still plays the sound, while a cell outside the grid gets neither.
void CellHit(DudodBoard& board, Int2 cell, std::int32_t damage) {
  if (!InGrid(board, cell)) return;
  // Damage drives the loop below, so it is capped first; a huge attack value would otherwise mean
  // as many pops in one frame.
  damage = AttackHelper::ClampHits("AttackHelper: damage", damage);
  for (std::int32_t i = 0; i < damage; ++i)
    board.PopPosition(cell.x, cell.y, Model::PopIntent::Attack, PopSiblingMode::ByPiece, true, false, true, false);
  if (board.Effects) board.Effects->PlaySound_Compo();
}

// The row tells no amount dealt: a drop of Hp is damage dealt. A buff
// already defeated takes nothing, so no defeat is counted twice.
void DamageBuff(DudodBoard& board, const std::shared_ptr<IBoardBuffList>& row, const BoardBuffPtr& target,
                std::int32_t attack, float factor) {
  if (!row || !target || target->Hp() < 1) return;
  // Remembered because the row's call answers nothing: with 5 before and 3 after, damage was
  // dealt, and with 5 after, none was.
  const std::int32_t before = target->Hp();
  row->HandleBuffDamage(target, attack, factor);
  if (target->Hp() < before) board.CalculateAbility();
  // Reported even when no Hp was lost, unlike the ability call above. Damaged comes before
  // defeated, so a finishing blow reports both in that order.
  board.HandleBuffDamaged(target);
  if (target->Hp() < 1) board.HandleBuffDefeated(target);
}

// The row is looked up when the hit lands, so a row replaced during the flight is the one that
// takes the damage.
void BuffHit(DudodBoard& board, const BoardBuffPtr& target, std::int32_t attack, float factor) {
  DamageBuff(board, Row(board, target->Side()), target, attack, factor);
}

// The rest targets of the player's buffs and the energy pieces the
// defender's rest hits look for.
std::vector<Int2> FindBoardTarget(DudodBoard& board, Infos::BuffAutoAttackLevels level) {
  const DudodBoard& b = board;
  CellPredicate boss = [&b](Int2 c) { return b.GetIsBoss(c.x, c.y); };
  CellPredicate bomb = [&b](Int2 c) { return b.LayerMain().GetIsDefenderBomb(c.x, c.y); };
  // A poppable lock on the upper layer counts as an obstacle too, whatever lies beneath it.
  CellPredicate obstacle = [&b](Int2 c) { return b.GetIsObstacle(c.x, c.y) || b.LayerUp().GetIsLockedPoppable(c.x, c.y); };
  CellPredicate tower = [&b](Int2 c) { return b.GetIsBattleTower(c.x, c.y); };
  CellPredicate target = [&b](Int2 c) { return b.GetIsTarget(c.x, c.y); };
  switch (level) {
    case Infos::BuffAutoAttackLevels::None:
      return PieceFinderExtensions::FindPositions(board, 1, board.Random(), Model::AreaModes::All, boss, bomb,
                                                  obstacle);
    case Infos::BuffAutoAttackLevels::Tower:
      return PieceFinderExtensions::FindPositions(board, 1, board.Random(), Model::AreaModes::All, boss, bomb,
                                                  obstacle, tower);
    case Infos::BuffAutoAttackLevels::AllTargets:
      return PieceFinderExtensions::FindPositions(board, 1, board.Random(), Model::AreaModes::All, boss, bomb,
                                                  obstacle, target);
  }
  // Reached by a level outside the enumeration; the empty list makes the caller launch nothing.
  return {};
}

// Asks for one cell among the attacker's bombs and pieces. Boards without layers answer empty
// here, which sends the caller on to the step attack.
std::vector<Int2> FindMyEnergyPiece(DudodBoard& board) {
  if (!board.HasLayers()) return {};
  const DudodBoard& b = board;
  CellPredicate bomb = [&b](Int2 c) { return b.LayerMain().GetIsAttackerBomb(c.x, c.y); };
  CellPredicate piece = [&b](Int2 c) { return b.GetIsAttackerPiece(c.x, c.y); };
  return PieceFinderExtensions::FindPositions(board, 1, board.Random(), Model::AreaModes::All, bomb, piece);
}

// Runs the action's attack after the request's delay on unscaled time, or
// at once. The delayed call holds the action until it runs, as every
// flight and delayed call of the actions does: a Kill cancels no attack
// already scheduled. Nothing runs once the board is gone.
template <class Action>
void AfterDelay(Action& action, void (Action::*attack)()) {
  const float delay = action.Request().Delay;
  // Runs inside OnStart itself, so an action with nothing to hit can already be finished when its
  // start returns. Negative delays count as none.
  if (delay <= 0) {
    (action.*attack)();
    return;
  }
  std::weak_ptr<int> alive = action.Board().AreasLifeToken;
  std::shared_ptr<PieceAction> self = action.weak_from_this().lock();
  // Without a shared owner nothing could keep the action alive until the delayed call, so the
  // delay is refused.
  if (!self) throw Vessa::InvalidOperationException("a piece action that flies must be owned by a shared pointer");
  // The captured pointer is the action itself, which is why the cast back to Action in the call is
  // valid.
  DelayUnscaled(delay, [alive, self = std::move(self), attack] {
    if (alive.expired()) return;
    (static_cast<Action&>(*self).*attack)();
  });
}

}  // namespace

// ---- seams ----

std::int32_t AttackHelper::ClampHits(std::string_view what, std::int32_t count) {
  return CappedRuleCount(what, count, MaxHits);
}

// Null when the board has no attack actions, when they are of another type or when no view was
// set. The pointer is borrowed from the board's actions and must not be kept beyond them.
IAttackActionView* AttackActionViewOf(const DudodBoard& board) {
  auto* actions = dynamic_cast<BoardAttackActions*>(board.AttackActions.get());
  return actions ? actions->View.get() : nullptr;
}

IAttackBuffReads& AttackBuffReadsOf(const DudodBoard& board) {
  // One default object serves all boards without reads of their own, so it must not hold anything
  // that belongs to a single board.
  static IAttackBuffReads defaults;
  auto* actions = dynamic_cast<BoardAttackActions*>(board.AttackActions.get());
  return actions && actions->Buffs ? *actions->Buffs : defaults;
}

// ---- AttackHelper ----

OriginPositionTypes AttackHelper::GetPositionType(std::int32_t index) {
  // Slots 0 to 11 map to consecutive enumerators: slot 3 gives the third after Buff1. This needs
  // the twelve buff anchors to stay in a row in the enumeration. Any other index falls back to
  // Buff1.
  if (index < 0 || index > 11) return OriginPositionTypes::Buff1;
  return static_cast<OriginPositionTypes>(static_cast<std::int32_t>(OriginPositionTypes::Buff1) + index);
}

// The buff's own effect goes first, then the configured food effect. The answer can still be empty
// when no effect config is loaded.
std::string AttackHelper::GetEffectKey(const DudodBoard& board, const BoardBuffPtr& buff) {
  if (buff) {
    std::string key = AttackBuffReadsOf(board).AttackEffectActor(*buff);
    if (!key.empty()) return key;
  }
  return PopFoodEachStepKey();
}

void AttackHelper::HandleBuffAttackPiece(DudodBoard& board, const BoardBuffPtr& buff, Int2 pos, float duration,
                                         CallBack callBack) {
  // Leaves without calling back. A caller that counts flights has to check the buff before
  // counting, or its count would not return to zero.
  if (!buff) return;
  // Copied at launch, so a change of the buff's attack during the flight does not alter this hit.
  const std::int32_t damage = buff->Attack();
  Fly(board, GetEffectKey(board, buff), End::AtAnchor(buff->PositionType(), buff->Side()), End::AtCell(pos), duration,
      [pos, damage](DudodBoard& b) { CellHit(b, pos, damage); }, std::move(callBack));
}

void AttackHelper::HandleAttackPieceFromOriginPosition(DudodBoard& board, OriginPositionTypes originPosition,
                                                       PlayerSides side, std::int32_t damage,
                                                       std::string_view effectKey, Int2 pos, float duration,
                                                       CallBack callBack) {
  Fly(board, effectKey, End::AtAnchor(originPosition, side), End::AtCell(pos), duration,
      [pos, damage](DudodBoard& b) { CellHit(b, pos, damage); }, std::move(callBack));
}

void AttackHelper::HandleAttackPieceFromVectorPosition(DudodBoard& board, Engine::Vector3 position,
                                                       std::int32_t damage, std::string_view effectKey, Int2 pos,
                                                       float duration, CallBack callBack) {
  Fly(board, effectKey, End::AtLocal(position), End::AtCell(pos), duration,
      [pos, damage](DudodBoard& b) { CellHit(b, pos, damage); }, std::move(callBack));
}

void AttackHelper::HandleAttackPieceByPiece(DudodBoard& board, Int2 attackPos, Int2 pos, float duration,
                                            CallBack callBack) {
  // The attacking cell is valued at launch, while its piece is still there. Outside the grid the
  // value is 0, and the flight then lands without popping anything.
  const std::int32_t damage = InGrid(board, attackPos) ? board.GetPieceAttackValue(attackPos.x, attackPos.y) : 0;
  HandleAttackPieceFromVectorPosition(board, CellStart(board, attackPos), damage, PopFoodEachStepKey(), pos, duration,
                                      std::move(callBack));
}

void AttackHelper::HandleAttackBuffByPiece(DudodBoard& board, const BoardBuffPtr& buff, Int2 pos, float duration,
                                           CallBack callBack) {
  if (!buff) return;
  // Outside the grid this is 0, which the call below raises to 1: an attack on a buff has a
  // minimum, an attack on a cell has none.
  const std::int32_t attack = InGrid(board, pos) ? board.GetPieceAttackValue(pos.x, pos.y) : 0;
  HandleAttackBuffFromVectorPosition(board, buff, CellStart(board, pos), attack, duration, std::move(callBack));
}

void AttackHelper::HandleAttackBuffFromVectorPosition(DudodBoard& board, const BoardBuffPtr& buff,
                                                      Engine::Vector3 fromPosition, std::int32_t attack,
                                                      float duration, CallBack callBack) {
  if (!buff) return;
  attack = std::max(attack, 1);
  // The target is settled at launch and held as an object, not as a slot. If it moves to another
  // slot meanwhile it is still the one hit, and a shield raised during the flight does not draw
  // this hit.
  BoardBuffPtr target = ShieldOr(board, buff);
  Fly(board, PopFoodEachStepKey(), End::AtLocal(fromPosition), End::AtAnchor(target->PositionType(), buff->Side()),
      duration, [target, attack](DudodBoard& b) { BuffHit(b, target, attack, 1.0f); }, std::move(callBack));
}

void AttackHelper::HandleBuffCounterAttack(DudodBoard& board, const BoardBuffPtr& buff,
                                           const BoardBuffPtr& counterBuff, float duration, CallBack callBack) {
  if (!buff || !counterBuff) return;
  Vessa::Logs::LogDebug("Counter attack : " + AttackBuffReadsOf(board).PetKey(*counterBuff));
  BoardBuffPtr target = ShieldOr(board, buff);
  Fly(board, PopFoodEachStepKey(), End::AtAnchor(counterBuff->PositionType(), counterBuff->Side()),
      End::AtAnchor(target->PositionType(), buff->Side()), duration,
      [target, counterBuff](DudodBoard& b) {
        // Read at the landing, unlike the attacks above that copy their damage at launch, so the
        // counter uses the strength the buff has by then.
        std::int32_t damage = counterBuff->Attack();
        // In 32-bit float, truncated towards zero.
        if (Config().BuffHalfAttackCounter) damage = static_cast<std::int32_t>(static_cast<float>(damage) * 0.5f);
        // With half counters on, an attack of 7 becomes 3.5 and then 3; the result is then raised
        // to BaseCounterDamage if it is lower.
        BuffHit(b, target, std::max(damage, BaseCounterDamage), 1.0f);
      },
      std::move(callBack));
}

void AttackHelper::HandleAttackStepFromOriginPosition(DudodBoard& board, OriginPositionTypes originPosition,
                                                      PlayerSides side, std::int32_t attack, float shieldAttackRate,
                                                      std::string_view effectKey, float duration, CallBack callBack) {
  Fly(board, effectKey, End::AtAnchor(originPosition, side),
      End::AtAnchor(OriginPositionTypes::Step, DudodHelper::Opposite(side)), duration,
      [attack, shieldAttackRate](DudodBoard& b) { b.HandleStepAttackDamage(attack, shieldAttackRate); },
      std::move(callBack));
}

// The piece's value is taken at launch and the shield rate is fixed at 1, as a piece brings no
// rate of its own.
void AttackHelper::HandleAttackStepByPiece(DudodBoard& board, Int2 attackPos, float duration, CallBack callBack) {
  const std::int32_t attack = InGrid(board, attackPos) ? board.GetPieceAttackValue(attackPos.x, attackPos.y) : 0;
  HandleAttackStepFromVectorPosition(board, CellStart(board, attackPos), attack, 1.0f, PopFoodEachStepKey(), duration,
                                     std::move(callBack));
}

void AttackHelper::HandleAttackStepFromVectorPosition(DudodBoard& board, Engine::Vector3 fromPosition,
                                                      std::int32_t attack, float shieldAttackRate,
                                                      std::string_view effectKey, float duration, CallBack callBack) {
  // Aims at the step of MySide, whatever the start; the version that starts from an anchor aims at
  // the side opposite the attacker.
  Fly(board, effectKey, End::AtLocal(fromPosition), End::AtAnchor(OriginPositionTypes::Step, PlayerSides::MySide),
      duration, [attack, shieldAttackRate](DudodBoard& b) { b.HandleStepAttackDamage(attack, shieldAttackRate); },
      std::move(callBack));
}

// ---- BuffAttacker ----

BuffAttacker::BuffAttacker(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, BoardBuffPtr buff)
    : PieceAction(board, std::move(request)), _buff(std::move(buff)) {
  // The base constructor has run by now and rejects a null board, so the board may be dereferenced
  // below.
  if (!_buff) throw Vessa::ArgumentNullException("buff");
  const IAttackBuffReads& reads = AttackBuffReadsOf(*board);
  effectKey_ = reads.AttackEffectActor(*_buff);
  // Strength, group size and shield rate are copied here, so a buff that changes during the
  // request's delay still attacks with the values it had when the action was made.
  _attack = _buff->Attack();
  _groupAttack = reads.GroupAttack(*_buff);
  _shieldAttackRate = reads.ShieldAttackRate(*_buff, _buff->Side());
  if (effectKey_.empty()) effectKey_ = PopFoodEachStepKey();
}

// Attacks on behalf of a pet card with no buff in a slot. _buff stays null, which turns off the
// wind-up and every strike back, as there is nothing to animate or to hit.
BuffAttacker::BuffAttacker(DudodBoard* board, std::shared_ptr<PieceActionRequest> request,
                           std::shared_ptr<const AttackPetCard> petItem, std::int32_t damage, std::int32_t groupAttack)
    : PieceAction(board, std::move(request)) {
  if (!petItem) throw Vessa::ArgumentNullException();
  effectKey_ = petItem->AttackEffectActor.empty() ? PopFoodEachStepKey() : petItem->AttackEffectActor;
  _attack = damage;
  _groupAttack = groupAttack;
  _shieldAttackRate = petItem->ShieldAttackRate;
}

void BuffAttacker::OnStart() { AfterDelay(*this, &BuffAttacker::DoAttack); }

// The closure owns the action, so it lives until its last flight lands even if the queue has
// dropped it. With three flights _num goes 3, 2, 1, 0 and the third landing finishes the action.
std::function<void()> BuffAttacker::CountDown() {
  auto self = std::static_pointer_cast<BuffAttacker>(Self());
  return [self] {
    if (--self->_num < 1) self->SetFinished(true);
  };
}

void BuffAttacker::WindUp() {
  if (!_buff) return;
  if (IAttackActionView* view = AttackActionViewOf(Board())) view->ReadyAttackEffect(*_buff, kWindUpScale, kWindUpDuration);
}

void BuffAttacker::DoAttack() {
  DudodBoard& board = Board();
  const PieceActionRequest& r = Request();
  const Infos::GameConfigInfo& config = Config();
  // Capped before the slots are walked, since both the hits and the rest count grow with this
  // number.
  _groupAttack = AttackHelper::ClampHits("BuffAttacker: group attack", _groupAttack);
  const std::int32_t rest = HitGroup(board, DudodHelper::Opposite(r.Side), _groupAttack,
                                      config.ShieldAbsorbGroupAttack,
                                      [this](std::int32_t slot) { AttackOneBuff(slot); });
  if (rest > 0) {
    // The sides use their rest differently. The defender makes one extra attack however many slots
    // were empty; MySide makes one for each, so a rest of 2 launches two more.
    if (r.Side == PlayerSides::DefenderSide && config.BuffRestAttackStep) {
      // The step is struck just when no energy piece was found, which AttackMyEnergyPiece reports
      // by answering false.
      if (!AttackMyEnergyPiece()) AttackStep();
    } else if (r.Side == PlayerSides::MySide && config.BuffRestAttackTower) {
      for (std::int32_t i = 0; i < rest; ++i) AttackBase_MySide();
    }
  }
  // With nothing launched there is no landing to finish the action, and it would stay in its
  // queue.
  if (_num < 1) SetFinished(true);
}

void BuffAttacker::AttackOneBuff(std::int32_t slot) {
  DudodBoard& board = Board();
  const PieceActionRequest& r = Request();
  const PlayerSides targetSide = DudodHelper::Opposite(r.Side);
  WindUp();
  // Counted before the launch, so that a landing always finds its own flight in the count.
  ++_num;
  auto self = std::static_pointer_cast<BuffAttacker>(Self());
  // Flies to the slot's anchor, not to a buff. There is no redirection to a shield here: that was
  // decided by HitGroup when it chose the slot.
  Fly(board, effectKey_, End::AtAnchor(r.OriginPosition, r.Side),
      End::AtAnchor(AttackHelper::GetPositionType(slot), targetSide), r.Duration,
      [self, slot, targetSide](DudodBoard& b) {
        // Whatever sits at the slot now takes the hit.
        auto row = Row(b, targetSide);
        auto buff = BuffAt(row, slot);
        // An emptied slot or a defeated buff takes nothing, yet the flight still counts down
        // afterwards.
        if (buff && buff->Hp() > 0) DamageBuff(b, row, buff, self->_attack, self->_shieldAttackRate);
      },
      CountDown());
  if (_buff) {
    // The strike back leaves together with the attack and takes as long, so it does not depend on
    // whether the buff survives. It is not counted.
    auto now = BuffAt(Row(board, targetSide), slot);
    if (now && HasCounterAttack(*now)) AttackHelper::HandleBuffCounterAttack(board, _buff, now, r.Duration, nullptr);
  }
}

void BuffAttacker::AttackBase_MySide() {
  DudodBoard& board = Board();
  // The target search reads the main layer, so a board without layers has to be turned away first.
  if (!board.HasLayers()) return;
  const PieceActionRequest& r = Request();
  Infos::BuffAutoAttackLevels level = Config().BuffAttackLevel;
  // The buff's ability overrides the configured level and widens the search to all targets.
  if (_buff && _buff->GetAbilityValue(Model::AttackAbilities::NoOpponentAttackTarget) > 0)
    level = Infos::BuffAutoAttackLevels::AllTargets;
  // Each rest hit searches anew while earlier ones may still be flying, so two of them can choose
  // the same cell.
  const auto cells = FindBoardTarget(board, level);
  if (cells.empty()) return;
  const Int2 cell = cells.front();
  WindUp();
  ++_num;
  AttackHelper::HandleAttackPieceFromOriginPosition(board, r.OriginPosition, r.Side, _attack, effectKey_, cell,
                                                    r.Duration, CountDown());
  // A cell able to counter strikes the buff at once, with the value its piece has at launch.
  if (_buff && board.GetCanCounterAttack(cell.x, cell.y))
    AttackHelper::HandleAttackBuffByPiece(board, _buff, cell, r.Duration, nullptr);
}

// Answers whether a flight was launched, not whether it will do damage; false is the caller's sign
// to attack the step instead.
bool BuffAttacker::AttackMyEnergyPiece() {
  DudodBoard& board = Board();
  const PieceActionRequest& r = Request();
  const auto cells = FindMyEnergyPiece(board);
  if (cells.empty()) return false;
  const Int2 cell = cells.front();
  WindUp();
  ++_num;
  AttackHelper::HandleAttackPieceFromOriginPosition(board, r.OriginPosition, r.Side, _attack, effectKey_, cell,
                                                    r.Duration, CountDown());
  if (_buff && board.GetCanCounterAttack(cell.x, cell.y))
    AttackHelper::HandleAttackBuffByPiece(board, _buff, cell, r.Duration, nullptr);
  return true;
}

void BuffAttacker::AttackStep() {
  DudodBoard& board = Board();
  const PieceActionRequest& r = Request();
  WindUp();
  ++_num;
  AttackHelper::HandleAttackStepFromOriginPosition(board, r.OriginPosition, r.Side, _attack, _shieldAttackRate,
                                                   effectKey_, r.Duration, CountDown());
  // The step's strike back needs a buff to aim at, so an attack made from a pet card ends here.
  if (!_buff) return;
  auto weapon = FirstWeapon(board, PlayerSides::MySide);
  // Without a weapon, or with one whose attack is 0, the step still strikes back with 1.
  const std::int32_t damage = std::max(weapon ? weapon->Attack() : 1, 1);
  AttackHelper::HandleAttackBuffFromVectorPosition(board, _buff, StepAnchor(board, false), damage, r.Duration,
                                                   nullptr);
}

void BuffAttacker::AttackBase_DefenderSide() {
  if (!AttackMyEnergyPiece()) AttackStep();
}

// ---- PieceAttacker ----

PieceAttacker::PieceAttacker(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, PiecePtr piece)
    : PieceAction(board, std::move(request)), _piece(std::move(piece)) {
  if (!_piece) throw Vessa::ArgumentNullException("piece");
  // Taken now because the piece is let go at launch, before the group attack uses the number.
  _groupAttack = _piece->Info().GroupAttack;
}

void PieceAttacker::OnStart() { AfterDelay(*this, &PieceAttacker::DoAttack); }

std::function<void()> PieceAttacker::CountDown() {
  auto self = std::static_pointer_cast<PieceAttacker>(Self());
  return [self] {
    if (--self->_num < 1) self->SetFinished(true);
  };
}

// Needs attackPos_ to be set already, as the distances are measured from it. Answers null when the
// other side has no boss.
PiecePtr PieceAttacker::FindOpponentBoss() {
  DudodBoard& board = Board();
  const Infos::PieceSides opponent =
      Request().Side == PlayerSides::MySide ? Infos::PieceSides::Defender : Infos::PieceSides::Attacker;
  std::vector<DudodPiece*> bosses = board.FindMainPieces(
      [opponent](const DudodPiece& p) { return p.IsBoss() && p.PieceSide == opponent; }, Model::AreaModes::All);
  Vessa::Helpers::RandomHelper::Shuffle(bosses, board.Random());
  const Int2 from = attackPos_;
  // Sorting by steps along rows and columns: from (2, 2) a boss at (2, 4) is 2 away and beats one
  // at (4, 3), which is 3 away. The sort is stable, so bosses at equal distance keep the shuffled
  // order and the tie falls at random.
  std::stable_sort(bosses.begin(), bosses.end(), [from](const DudodPiece* a, const DudodPiece* b) {
    return std::abs(a->U() - from.x) + std::abs(a->V() - from.y) <
           std::abs(b->U() - from.x) + std::abs(b->V() - from.y);
  });
  return bosses.empty() ? nullptr : bosses.front()->shared_from_this();
}

void PieceAttacker::DoAttack() {
  DudodBoard& board = Board();
  const PieceActionRequest& r = Request();
  // An attacker popped while the attack waited has no cell to attack from.
  if (!_piece->IsInBoard() || !InGrid(board, {_piece->U(), _piece->V()})) {
    SetFinished(true);
    return;
  }
  // Saved before the piece is released; the boss search and every launch below work from this
  // cell.
  attackPos_ = {_piece->U(), _piece->V()};
  // Only the launch needs the piece; the flights must not keep it.
  _piece.reset();
  // A boss takes the whole attack: one flight, with the group size and the buff row left out.
  if (auto boss = FindOpponentBoss()) {
    AttackOnePiece(boss->U(), boss->V());
    if (_num < 1) SetFinished(true);
    return;
  }
  _groupAttack = AttackHelper::ClampHits("PieceAttacker: group attack", _groupAttack);
  const Infos::GameConfigInfo& config = Config();
  const std::int32_t rest = HitGroup(board, DudodHelper::Opposite(r.Side), _groupAttack,
                                      config.ShieldAbsorbGroupAttack,
                                      [this](std::int32_t slot) { AttackOneBuff(slot); });
  // Rest hits exist here just for the defender, and one attack covers any number of empty slots. A
  // piece of MySide with nothing to hit goes straight to the finish below.
  if (rest > 0 && r.Side == PlayerSides::DefenderSide && config.BuffRestAttackStep)
    if (!AttackMyEnergyPiece()) AttackStep();
  if (_num < 1) SetFinished(true);
}

void PieceAttacker::AttackOnePiece(std::int32_t u, std::int32_t v) {
  DudodBoard& board = Board();
  const float duration = Request().Duration;
  ++_num;
  AttackHelper::HandleAttackPieceByPiece(board, attackPos_, {u, v}, duration, CountDown());
  // The roles are swapped for the answer: the target's cell is valued at launch, so it strikes
  // back with its present strength even if the first hit then removes it.
  if (board.GetCanCounterAttack(u, v)) AttackHelper::HandleAttackPieceByPiece(board, {u, v}, attackPos_, duration, nullptr);
}

void PieceAttacker::AttackOneBuff(std::int32_t slot) {
  DudodBoard& board = Board();
  const PieceActionRequest& r = Request();
  auto row = Row(board, DudodHelper::Opposite(r.Side));
  auto buff = BuffAt(row, slot);
  // Leaves before counting, since no flight would follow to lower the count again.
  if (!buff) return;
  ++_num;
  // This call redirects to a shield in the row. So even when the shield does not absorb group
  // attacks as such, a piece's hits on single slots still end on it, unlike those of BuffAttacker.
  AttackHelper::HandleAttackBuffByPiece(board, buff, attackPos_, r.Duration, CountDown());
  auto now = BuffAt(row, slot);
  // The strike back lands on the attacker's cell and pops whatever is there by then. It comes from
  // the buff in the slot, not from the shield that may take the hit.
  if (now && HasCounterAttack(*now)) AttackHelper::HandleBuffAttackPiece(board, now, attackPos_, r.Duration, nullptr);
}

bool PieceAttacker::AttackMyEnergyPiece() {
  DudodBoard& board = Board();
  const auto cells = FindMyEnergyPiece(board);
  if (cells.empty()) return false;
  ++_num;
  AttackHelper::HandleAttackPieceByPiece(board, attackPos_, cells.front(), Request().Duration, CountDown());
  return true;
}

void PieceAttacker::AttackStep() {
  DudodBoard& board = Board();
  const float duration = Request().Duration;
  ++_num;
  AttackHelper::HandleAttackStepByPiece(board, attackPos_, duration, CountDown());
  auto weapon = FirstWeapon(board, PlayerSides::MySide);
  const std::int32_t damage = std::max(weapon ? weapon->Attack() : 1, 1);
  // The step answers with the weapon's damage, at least 1, against the cell the attack came from.
  // The flight has no callback and does not hold up the finish.
  AttackHelper::HandleAttackPieceFromVectorPosition(board, StepAnchor(board, true), damage, PopFoodEachStepKey(),
                                                    attackPos_, duration, nullptr);
}

void PieceAttacker::AttackBase_DefenderSide() {
  if (!AttackMyEnergyPiece()) AttackStep();
}

// ---- BuffHealer ----

BuffHealer::BuffHealer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, bool maxLimit, bool holyShield)
    : PieceAction(board, std::move(request)), _maxLimit(maxLimit), _holyShield(holyShield) {}

void BuffHealer::OnStart() { AfterDelay(*this, &BuffHealer::DoHeal); }

void BuffHealer::DoHeal() {
  auto row = Row(Board(), Request().Side);
  const std::int32_t count = Request().Count;
  // A missing row or a count below 1 heals nothing and falls through to the finish below.
  if (row && count > 0) {
    const auto buffs = row->Buffs();
    std::int32_t healed = 0;
    // Buffs without a pet item are passed over and do not use up the count. With count 2 and pet
    // items in slots 1, 3 and 4, slots 1 and 3 are healed.
    for (std::size_t i = 0; i < buffs.size() && healed < count; ++i) {
      if (!buffs[i] || !buffs[i]->HasPetItem()) continue;
      HealOneBuff(buffs[i], static_cast<std::int32_t>(i));
      ++healed;
    }
  }
  if (_num < 1) SetFinished(true);
}

void BuffHealer::HealOneBuff(const BoardBuffPtr& buff, std::int32_t index) {
  const PieceActionRequest& r = Request();
  ++_num;
  // A missing and an empty key both mean the configured floating-food effect. The key is copied
  // into a string of its own.
  const std::string key =
      r.EffectActorKey && !r.EffectActorKey->empty() ? *r.EffectActorKey : FloatFoodEachStepKey();
  auto self = std::static_pointer_cast<BuffHealer>(Self());
  const PlayerSides side = r.Side;
  Fly(Board(), key, End::AtAnchor(r.OriginPosition, side), End::AtAnchor(AttackHelper::GetPositionType(index), side),
      r.Duration,
      [self, buff, index, side](DudodBoard& b) {
        IAttackBuffReads& reads = AttackBuffReadsOf(b);
        auto row = Row(b, side);
        // The heal is applied if the same buff still sits in its slot; one that was moved or
        // replaced during the flight is not healed in the row.
        if (row && BuffAt(row, index) == buff)
          reads.HandleBuffHeal(*row, buff, self->Request().Power, self->_maxLimit);
        if (self->_holyShield) reads.SetHolyShield(*buff, true);
      },
      [self] {
        // The same countdown as the attackers use: the last landing finishes the action.
        if (--self->_num < 1) self->SetFinished(true);
      });
}

}  // namespace Vavovi::Game::PieceActions

namespace Vavovi::Game {

namespace {
// The board's calls mark a missing key by an empty string, while the extensions take a null key
// for it.
NullableKey KeyOrNull(const std::string& key) { return key.empty() ? NullableKey() : NullableKey(key); }
}  // namespace

// Picks the factory by the order's kind. Not all of them use the same fields: Bubble takes no
// value and Egg takes Opened in its place.
void BoardAttackActions::CreatePlacer(DudodBoard& board, const BoardPlacerOrder& o) {
  using K = BoardPlacerKind;
  using P = PlacerExtensions;
  switch (o.Kind) {
    case K::Stone: P::CreatePlacerStone(board, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Value, o.Delay); return;
    case K::Bubble: P::CreatePlacerBubble(board, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Delay); return;
    case K::StoneHot:
      P::CreatePlacerStoneHot(board, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Value, o.Delay);
      return;
    case K::Mushroom:
      P::CreatePlacerMushroom(board, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Value, o.Delay);
      return;
    case K::Egg: P::CreatePlacerEgg(board, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Opened, o.Delay); return;
    case K::Ice: P::CreatePlacerIce(board, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Value, o.Delay); return;
    case K::FreezeFood:
      P::CreateFreezeFood(board, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Value, o.Delay);
      return;
    case K::Lock: P::CreatePlacerLock(board, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Value, o.Delay); return;
    case K::LockOnTarget:
      P::CreatePlacerLockOnTarget(board, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Value, o.Delay);
      return;
  }
  // Every known kind has returned by now. An order of another kind is logged and places nothing,
  // and the battle goes on.
  Vessa::Logs::LogError("BoardAttackActions: unknown placer kind " + std::to_string(static_cast<int>(o.Kind)));
}

void BoardAttackActions::CreatePlacerBombGarbage(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                                 Model::AreaModes area, Model::SkillOpenAreaMode openArea,
                                                 std::int32_t count, std::int32_t power, bool detonate,
                                                 const std::string& typeHint) {
  PlacerExtensions::CreatePlacerBombGarbage(board, from, side, area, openArea, count, power, detonate,
                                            KeyOrNull(typeHint));
}

void BoardAttackActions::CreatePlacerDish(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                          Model::AreaModes area, Infos::DishTypes dishType,
                                          const std::string& typeHint, const std::string& contentChangeKey,
                                          std::int32_t scoreAdd) {
  PlacerExtensions::CreatePlacerDish(board, from, side, area, dishType, KeyOrNull(typeHint),
                                     KeyOrNull(contentChangeKey), static_cast<float>(scoreAdd));
}

void BoardAttackActions::CreateFoodPlacers(DudodBoard& board, const std::string& foodKey, std::int32_t count,
                                           OriginPositionTypes from, Model::PlayerSides side, float duration) {
  // Hands over the board's own random source, so the placement draws from the same sequence as the
  // rest of the board.
  PlacerExtensions::CreateFoodPlacers(board, foodKey, count, board.Random(), from, side, duration);
}

void BoardAttackActions::CreateDonutPlacers(DudodBoard& board, std::int32_t count, OriginPositionTypes from,
                                            Model::PlayerSides side, float duration) {
  PlacerExtensions::CreateDonutPlacers(board, count, board.Random(), from, side, duration);
}

void BoardAttackActions::CreatePopperPositions(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                               Model::AreaModes area, const std::vector<Int2>& cells,
                                               std::int32_t count, std::int32_t power, PopSiblingMode siblingMode,
                                               bool doCollect, bool skipDefend, const std::string& effectKey) {
  PopperExtension::CreatePopper(board, from, side, area, cells, count, power, siblingMode, doCollect, skipDefend,
                                KeyOrNull(effectKey));
}

void BoardAttackActions::CreatePopperFood(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                          Model::AreaModes area, std::int32_t count, std::int32_t power,
                                          PopSiblingMode siblingMode, bool doCollect, const std::string& effectKey) {
  PopperExtension::CreatePopperFood(board, from, side, area, count, power, siblingMode, doCollect,
                                    KeyOrNull(effectKey));
}

void BoardAttackActions::CreatePopperTarget(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                            Model::AreaModes area, bool bossTaunt, std::int32_t count,
                                            std::int32_t power, PopSiblingMode siblingMode, bool doCollect,
                                            bool skipDefend, const std::string& effectKey) {
  PopperExtension::CreatePopperTarget(board, from, side, area, bossTaunt, count, power, siblingMode, doCollect,
                                      skipDefend, KeyOrNull(effectKey));
}

void BoardAttackActions::CreatePopperDishContentChange(DudodBoard& board, OriginPositionTypes from,
                                                       Model::PlayerSides side, Model::AreaModes area,
                                                       PieceCondition condition, std::int32_t count,
                                                       const std::string& changeKey, const std::string& sound) {
  // An empty condition is stopped before it is wrapped: the wrapper would look like a usable
  // predicate and fail when first called.
  if (!condition) {
    Vessa::Logs::LogError("BoardAttackActions: CreatePopperDishContentChange without a condition");
    return;
  }
  PopperExtension::CreatePopperDishContentChange(board, from, side, area, PiecePredicate(std::move(condition)), count,
                                                 KeyOrNull(changeKey), KeyOrNull(sound));
}

void BoardAttackActions::CreatePopperUpgradeAnyObstacle(DudodBoard& board, OriginPositionTypes from,
                                                        Model::PlayerSides side, Model::AreaModes area,
                                                        std::int32_t count, const std::string& effectKey) {
  PopperExtension::CreatePopperUpgradeAnyObstacle(board, from, side, area, count, KeyOrNull(effectKey));
}

void BoardAttackActions::CreatePopperStickFoodAttack(DudodBoard& board, Model::AreaModes area, std::int32_t count,
                                                     std::int32_t power, PopSiblingMode siblingMode,
                                                     const std::string& effectName) {
  PopperExtension::CreatePopperStickFoodAttack(board, area, count, power, siblingMode, KeyOrNull(effectName));
}

void BoardAttackActions::CreateBuffAttack(DudodBoard& board, const BoardBuffPtr& buff, float delay) {
  // Logged and dropped here, as the BuffAttacker constructor answers a null buff with an
  // exception.
  if (!buff) {
    Vessa::Logs::LogError("BoardAttackActions: CreateBuffAttack without a buff");
    return;
  }
  PopperExtension::CreateBuffAttack(board, buff, delay);
}

void BoardAttackActions::CreatePieceAttack(DudodBoard& board, DudodPiece& piece, Model::PlayerSides side,
                                           float delay) {
  // The attacker keeps the piece through its delay and needs shared ownership for that. Locking
  // the weak pointer yields null for a piece without an owner, where shared_from_this would throw.
  PiecePtr owned = piece.weak_from_this().lock();
  if (!owned) {
    Vessa::Logs::LogError("BoardAttackActions: CreatePieceAttack with a piece nothing owns");
    return;
  }
  PopperExtension::CreatePieceAttack(board, std::move(owned), side, delay);
}

}  // namespace Vavovi::Game
